#pragma once
// One stage: its settings, its own palette, three layers of placed blocks,
// characters and items (one record per cell, an empty cell holds graphic
// number 0), its backgrounds and the names of its variables. The stage file
// (stage_file.cpp) stores all of it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "lib/file_limits.h"
#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/gval_info.h"
#include "model/item.h"

// Automatic removal at the screen's edges: a switch and a margin in blocks per edge.
class cEdStageSideSet : public cRecord {
public:
    cEdStageSideSet() = default;
    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Set(int32_t on, int32_t margin);

    int32_t m_OnLeft = 0;
    int32_t m_OnRight = 0;
    int32_t m_OnTop = 0;
    int32_t m_OnBottom = 0;
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;
};

// One background: a picture or a colour, its scrolling and automatic scrolling.
class cEdStageBack : public cRecord {
public:
    cEdStageBack() = default;
    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE

    int32_t m_ShowAtStart = 1;
    int32_t m_ByColour = 0;
    int32_t m_ColourNo = 16;
    int32_t m_BackInFront = 0;
    double m_ScrollRateX = 0.1;
    double m_ScrollRateY = 0.1;
    int32_t m_AutoX = 0;
    int32_t m_AutoY = 0;
    std::string m_Picture;
    double m_ExtraX = 0;
    double m_ExtraY = 0;
};

constexpr int kSideSetCount = 5;  // enemies, block enemies, items, the hero's shots, enemies' shots
constexpr int kRankingItemCount = 5;
constexpr int kStageVarCount = 255;
constexpr int kMaxStageSize = 512;
constexpr int32_t kStageTrailer = 123456789;

class cEdStage : public cRecord {
public:
    cEdStage();

    using cRecord::Load;
    using cRecord::Save;
    void SetDefault();
    std::size_t FileSizeLimit() const override { return file_limit::kStage; }
    void Register(int32_t version) override;
    RECORD_STORAGE
    // The stage file (stage_file.cpp).
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    // Writes every cell of the layers (the stage part of a replay), with the
    // settings, backgrounds and variables of another stage.
    void SaveDense(cRecordWriter& out, cEdStage& settings);

    // Resizes the layers; expand 1 adds or removes columns at the left (rows
    // at the top), 0 at the right (bottom). 0, nothing changed, for a size
    // outside 1..512.
    int SetSize(int width, int height, int expandX, int expandY);
    void SetHitLevel(int level);
    void Validate();
    void ValidateAll(bool withRefs);

    // The cell of the first hero in row order, or (-1, -1); for the grid of
    // the Editor.
    std::pair<int, int> FindHero() const;
    // The position of the first hero among the placed characters in their
    // order: its index in the Game's list, its cell in the Editor's grid; -1
    // when there is none.
    int FindHeroIndex() const;
    bool HasHero() const { return FindHeroIndex() >= 0; }
    void PlaceChara(int x, int y, const cEdChara& chara) { PlaceCharaAt((y << m_PitchShift) + x, chara); }
    void PlaceCharaAt(int cell, const cEdChara& chara);
    void EnsureHero(const cEdChara& hero, int16_t index);
    void RemoveExtraHeroes();
    void CopySettingsFrom(const cEdStage& stage, bool empty);

    // Re-applying inheritance after a palette entry changed.
    void InheritBlocks();
    void InheritCharas();
    void InheritItems();
    void InheritBlocksFromStagePalette();
    void InheritCharasFromStagePalette();
    void InheritItemsFromStagePalette();

    // The stage palette becomes a copy of the common palette's lists: entry 0
    // of each a default record, every later entry i given the project's
    // default reference for new stage palette entries with index i (with the
    // common palette as that kind, each refers to the common entry of its
    // own number).
    void CopyPaletteFromCommon(const cPaletteLists& common);

    // Stage palette files. LoadPalette replaces the palette only when the
    // whole file was read, then re-applies inheritance to the placed objects.
    int SavePalette(const std::string& path);
    int LoadPalette(const std::string& path, bool strip);

    // Loads a stage file into this stage on the worker thread (the newest
    // version of a base name when asked so). This stage is replaced only when
    // the whole file was read; a failure shows its message. The pump runs the
    // caller's waiting messages while the worker reads and answers false when
    // the caller's loop is asked to quit (the load is then abandoned).
    int LoadFile(const std::string& name, bool byBaseName, cEdStage* receiver,
                 const std::function<bool()>& pump = std::function<bool()>());

    int CellIndex(int x, int y) const { return (y << m_PitchShift) + x; }
    int CellCount() const { return m_Pitch * m_Height; }
    cPaletteLists PaletteLists() { return {&m_PaletteBlocks, &m_PaletteCharas, &m_PaletteItems}; }

    cSafeVector<cEdBlock> m_BlockLayer;
    cSafeVector<cEdChara> m_CharaLayer;
    cSafeVector<cEdItem> m_ItemLayer;
    cSafeVector<cEdBlock> m_PaletteBlocks;
    cSafeVector<cEdChara> m_PaletteCharas;
    cSafeVector<cEdItem> m_PaletteItems;
    cSafeVector<cEdStageBack> m_Backs;
    cSafeVector<cEdGValInfo> m_Vars;
    cSafeVector<int32_t> m_RankingItems;
    cEdStageSideSet m_AutoRemove[kSideSetCount];
    int32_t m_WheelDirection = 0;
    std::string m_FilePath;
    int32_t m_LoadByBaseName = 0;
    int32_t m_LoadResult = 0;

    std::string m_Name;
    int32_t m_Width = 20;
    int32_t m_Pitch = 32;
    int32_t m_PitchShift = 5;
    int32_t m_Height = 15;
    int32_t m_UseScrollMinX = 0, m_UseScrollMaxX = 0, m_UseScrollMinY = 0, m_UseScrollMaxY = 0;
    int32_t m_ScrollMinX = 0, m_ScrollMaxX = 0, m_ScrollMinY = 0, m_ScrollMaxY = 0;
    int32_t m_FrameRate = 60;
    int32_t m_UseTimeLimit = 0;
    int32_t m_TimeLimit = 200;
    int32_t m_WarnTime = 20;
    int32_t m_ScrollKindX = 0, m_ScrollKindY = 0;
    int32_t m_AutoScrollX = 0, m_AutoScrollY = 0;
    double m_Gravity = 0.4;
    int32_t m_HitLevel = 10;
    int32_t m_ShotPrecision = 0;
    int32_t m_Bgm = 0;
    int32_t m_BgmLoop = 0;
    int32_t m_BgmKeep = 0;
    int32_t m_UseDepth = 1;
    int32_t m_StockIn = 0, m_StockOut = 0;
    int32_t m_ShowStatus = 1;
    int32_t m_SkipClearWait = 0;
    int32_t m_ShowStageX = 1, m_ShowReady = 1, m_ShowClear = 1, m_ShowGameOver = 1;
    // Hit boxes.
    int32_t m_HeroWalkVsBlockW = 16, m_HeroWalkVsBlockH = 24, m_HeroFlyVsBlockW = 16, m_HeroFlyVsBlockH = 16;
    int32_t m_HeroWalkVsCharaW = 16, m_HeroWalkVsCharaH = 24, m_HeroFlyVsCharaW = 16, m_HeroFlyVsCharaH = 16;
    int32_t m_HeroVsShotW = 12, m_HeroVsShotH = 8, m_HeroVsItemW = 16, m_HeroVsItemH = 16;
    int32_t m_HeroWalkVsBlockPos = 1, m_HeroFlyVsBlockPos = 0, m_HeroWalkVsCharaPos = 1, m_HeroFlyVsCharaPos = 0;
    int32_t m_HeroBlockBoxShow = 0, m_HeroCharaBoxShow = 0, m_HeroShotBoxShow = 0, m_HeroItemBoxShow = 0;
    int32_t m_HeroBlockBoxColour = 0, m_HeroCharaBoxColour = 0, m_HeroShotBoxColour = 0, m_HeroItemBoxColour = 0;
    int32_t m_EnemyWalkVsBlockW = 16, m_EnemyWalkVsBlockH = 24, m_EnemyFlyVsBlockW = 16, m_EnemyFlyVsBlockH = 16;
    int32_t m_EnemyWalkVsCharaW = 12, m_EnemyWalkVsCharaH = 24, m_EnemyFlyVsCharaW = 12, m_EnemyFlyVsCharaH = 16;
    int32_t m_EnemyVsShotW = 30, m_EnemyVsShotH = 30;
    int32_t m_EnemyWalkVsBlockPos = 1, m_EnemyFlyVsBlockPos = 0, m_EnemyWalkVsCharaPos = 1, m_EnemyFlyVsCharaPos = 0;
    int32_t m_ItemVsCharaW = 28, m_ItemVsCharaH = 28;
    int32_t m_HeroShotVsCharaW = 16, m_HeroShotVsCharaH = 16, m_HeroShotVsShotW = 16, m_HeroShotVsShotH = 16;
    int32_t m_EnemyShotVsCharaW = 16, m_EnemyShotVsCharaH = 16, m_EnemyShotVsShotW = 16, m_EnemyShotVsShotH = 16;
    int32_t m_UndoDepth = 1;
    int32_t m_WidthDots = 640;
    int32_t m_HeightDots = 480;
    // Derived from the hit level.
    int32_t m_HitSteps = 0;
    double m_HitStepsReal = 0;
    double m_HitStepsSquare = 0;
    double m_SpeedLimit = 0;
    double m_GravityPerStep = 0;
    double m_SpeedLimitPerStep = 0;
    int32_t m_HitSteps8 = 0;
    int32_t m_NoDamageOffScreen = 1;
    int32_t m_HeroSameGuard = 30;
    int32_t m_HeroGuard = 0;
    int32_t m_EnemySameGuard = 30;
    int32_t m_EnemyGuard = 0;

private:
    void CapScrollLimits();
    void Upgrade(int32_t version);
    bool LoadLayers(cRecordReader& in);
    bool LoadLayerLists(cRecordReader& in);
    void SaveLayers(cRecordWriter& out);
    void SaveDenseLayers(cRecordWriter& out);
};

// Reads a stage file into a copy of the stage on a worker thread while the
// pump runs the caller's waiting events (the pump answers false when the
// caller's loop is asked to quit, which abandons the read). The stage takes
// the copy only when the whole file was read; otherwise it stays as it was,
// a file that cannot be read is named in "ステージファイル %s の読み込みに失敗
// しました！" and an abandoned read goes to the error log. True when read.
bool LoadStageOnWorker(const std::string& path, cEdStage& stage, const std::function<bool()>& pump);
// The newest versioned file of a stage's base name: the name's extension
// (any version) gives way to the stage extension, a bare name gets it.
// False, path unchanged, when there is none.
bool FindNewestStageFile(std::string& path, const std::string& baseName);

// The stage file extension without its version digits: "stg4".
extern const char* const kStageExtension;
// The new-stage template below a project folder, "stg4\Default.stg4_***":
// the asterisks stand for the version digits of the newest such file.
extern const char* const kStageTemplateFileName;
// The extension of stage files of the current version: "stg4_586".
std::string StageFileExtension();
// True unless the file ends without the trailer word that files of version
// 174 and later end with. A file that cannot be opened counts as whole: the
// read that follows reports it.
bool StageFileIsWhole(const std::string& path);
// Repairs a stage file whose trailer is missing from its backup in the work
// folder (when the backup is whole) and tells the user what happened; always 1.
int CheckStageFile(const std::string& path);

// Option names of the stage settings.
extern const char* const kScrollKindNames[];
extern const char* const kResizeXNames[];
extern const char* const kResizeYNames[];
extern const char* const kHitLevelNames[];
extern const char* const kShotPrecisionNames[];
extern const char* const kBoxPositionNames[];
extern const char* const kBoxPositionShortNames[];
extern const char* const kBoxDisplayNames[];
extern const char* const kBoxColourNames[];
extern const char* const kWheelDirectionNames[];
