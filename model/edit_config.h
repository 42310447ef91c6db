#pragma once
// The Editor's own settings ("e_data\EditConfig.dat", no factory twin): the
// geometry of its windows, the stage reopened at start, remembered choices of
// several dialogs and the settings of the bitmap conversion tool.
#include <array>
#include <cstdint>
#include <string>

#include "lib/record.h"

// The geometry of one window.
class cWindowPlacement : public cRecord {
public:
    using cRecord::Load;

    cWindowPlacement() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // Keeps the top-left corner on the screen.
    void Load(cRecordReader& in) override;
    void SetDefault();
    // Stores the geometry a window had when it was destroyed.
    void Set(int32_t x, int32_t y, int32_t width, int32_t height);

    int32_t m_bValid = 0;  // 0: the window takes its own initial position (from version 72)
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_bShow = 0;  // the window is shown (from version 122)
};

inline bool operator==(const cWindowPlacement& a, const cWindowPlacement& b) { return cRecord::IsEqual(a, b) == 1; }

// The size of the screen area a full-screen window gets, which a loaded
// placement's corner is kept within. The Editor sets it from its screen at
// start-up; until then (0) only negative positions are corrected.
void SetPlacementScreenSize(int32_t width, int32_t height);

// The windows whose geometry the settings keep, in file order.
enum eWindowPlacement {
    kPlaceMain,
    kPlaceCommonBlocks,
    kPlaceStageBlocks,
    kPlaceCommonCharas,
    kPlaceStageCharas,
    kPlaceCommonItems,
    kPlaceStageItems,
    kPlaceCharaGroups,   // "キャラのグループ情報"
    kPlaceWorldMap,
    kPlaceMapChips,      // "マップチップパレット"
    kPlaceEvents,        // "イベントパレット"
    kWindowPlacementCount
};

class cEditConfig : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEditConfig() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();
    // The three common palettes are shown or hidden together, and so are the
    // three stage palettes: they follow the block palettes.
    void SyncPaletteShownFlags();

    int32_t m_nStatusBarHeight = 0;   // measured by the main window (from version 288)
    int32_t m_nToolBarHeight = 0;     // (from version 288)
    int32_t m_NewStagePalette = 0;    // new-stage dialog "ステージパレット" choice (from version 130)
    int32_t m_SheetPage[3] = {0, 0, 0};  // page last shown in the block, character and item sheet (from 95)
    int32_t m_nWidthChangeSide = 0;   // stage size change: 0 right, 1 left (from version 198)
    int32_t m_nHeightChangeSide = 0;  // 0 bottom, 1 top (from version 198)
    int32_t m_bEditPlacedEvents = 0;  // event palette "配置済みなら編集"
    int32_t m_bEditBeforePlacing = 0; // "配置直前に編集"
    int32_t m_bAutoWorldNumbers = 0;  // "ワールド番号を自動で振り分け"
    // Bitmap conversion tool.
    int32_t m_bUseTransparent = 0;     // "透過色を使用している"
    int32_t m_nTransparentColour = 0;  // "透過色の色番号", 0 to 255
    int32_t m_bReplaceLineColour = 0;  // "線色を置換する" (from version 87)
    int32_t m_nLineColourIn = 0;       // (from version 87)
    int32_t m_nLineColourOut = 0;      // (from version 87)
    int32_t m_bOverwriteInput = 0;     // "入力と同じ（※上書きする）"
    std::string m_LastStage;              // the stage open when the Editor last closed (from 73)
    std::string m_NewStageTemplate;       // new-stage dialog template path (from 130)
    std::string m_NewStagePaletteFile;    // new-stage dialog palette file path (from 130)
    std::string m_ConvertOutputFolder;    // bitmap conversion tool "出力先のパス"
    std::array<cWindowPlacement, kWindowPlacementCount> m_Placements;
};

bool operator==(const cEditConfig& a, const cEditConfig& b);

extern const char* const kEditConfigPath;  // "e_data\EditConfig.dat"
// The bitmap conversion tool's output folder by default: "bmp\convert".
extern const char* const kDefaultConvertOutputFolder;
