// The stage file: the settings, the stage palette, the occupied cells of the
// three layers, the backgrounds and variable names, and the trailer word
// that marks a complete file.
#include <atomic>
#include <cstring>
#include <memory>

#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/str_util.h"
#include "lib/thread.h"
#include "model/common_palette.h"
#include "model/stage.h"

namespace {

// Bytes a layer entry holds at the least: its cell word and a record's counts.
constexpr std::size_t kMinLayerEntryBytes = 4 + 24;

bool OutsideGrid(int cell, int cells, int pitch, int width) {
    return cell < 0 || cell >= cells || (cell & (pitch - 1)) >= width;
}

template <class T>
bool LoadLayer(cRecordReader& in, cSafeVector<T>& layer, int pitch, int width) {
    int32_t n = 0;
    if (!in.ReadCount(n, kMinLayerEntryBytes)) return false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t cell = in.ReadInt32();
        if (in.Failed()) return false;
        if (OutsideGrid(cell, layer.Size(), pitch, width)) {
            // Read to keep the stream in step, then dropped.
            T dropped;
            dropped.Load(in);
            ReportLog("%s: an object of cell %d outside the stage was dropped", in.Name().c_str(), cell);
        } else {
            layer[static_cast<std::size_t>(cell)].Load(in);
        }
        if (in.Failed()) return false;
    }
    return true;
}

// Writes the records in use, row by row within the grid, each after its cell
// word and after inheriting afresh; each record and its cell are handed to
// `before` just before it is written.
template <class T, class Before>
void SaveLayer(cRecordWriter& out, cSafeVector<T>& layer, int width, int height, int shift, Before before) {
    int32_t count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            T& record = layer[static_cast<std::size_t>((y << shift) + x)];
            if (!record.InUse()) continue;
            record.Inherit();
            ++count;
        }
    out.WriteInt32(count);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int cell = (y << shift) + x;
            T& record = layer[static_cast<std::size_t>(cell)];
            if (!record.InUse()) continue;
            record.m_CellX = static_cast<int16_t>(x);
            record.m_CellY = static_cast<int16_t>(y);
            before(record, cell);
            out.WriteInt32(cell);
            record.Save(out);
        }
}

// A placed list of the Game: every record after a cell word that is not
// read, since each record carries its own cell.
template <class T>
bool LoadLayerList(cRecordReader& in, cSafeVector<T>& list) {
    int32_t n = 0;
    if (!in.ReadCount(n, kMinLayerEntryBytes)) return false;
    list.assign(static_cast<std::size_t>(n), T());
    for (T& record : list) {
        in.ReadInt32();
        record.Load(in);
        if (in.Failed()) return false;
    }
    return true;
}

template <class T>
void SaveDenseLayer(cRecordWriter& out, cSafeVector<T>& layer) {
    out.WriteInt32(layer.Size());
    for (T& record : layer) {
        out.WriteInt32(0);
        record.Save(out);
    }
}

bool EndsWithTrailer(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8) return false;
    int32_t last = 0;
    std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
    return last == kStageTrailer;
}

}  // namespace

const char* const kStageExtension = "stg4";
const char* const kStageTemplateFileName = "stg4\\Default.stg4_***";

std::string StageFileExtension() { return StrPrintf("%s_%d", kStageExtension, static_cast<int>(g_DataVersion)); }

void cEdStage::Load(cRecordReader& in) {
    // The stage's own palette is what kind-2 references of its records mean.
    cPaletteOverride stage(kPaletteStage, PaletteLists());
    cRecord::Load(in);
    if (in.Failed()) return;
    if (m_Width < 1 || m_Width > kMaxStageSize || m_Height < 1 || m_Height > kMaxStageSize) {
        in.Fail(StrPrintf("a stage size of %d x %d", m_Width, m_Height));
        return;
    }
    if (!LoadInts(in, m_RankingItems)) return;
    for (cEdStageSideSet& set : m_AutoRemove) {
        set.Load(in);
        if (in.Failed()) return;
    }
    if (!LoadPaletteList(in, m_PaletteBlocks) || !LoadPaletteList(in, m_PaletteCharas) ||
        !LoadPaletteList(in, m_PaletteItems))
        return;
    ResetPlaceholders(m_PaletteBlocks, m_PaletteCharas, m_PaletteItems);
    m_BlockLayer.clear();
    m_CharaLayer.clear();
    m_ItemLayer.clear();
    if (ModelContext().PlacedObjectsAsLists()) {
        if (!LoadLayerLists(in)) return;
    } else {
        SetSize(m_Width, m_Height, 0, 0);
        if (!LoadLayers(in)) return;
    }
    if (!LoadRecordList<cEdStageBack>(in, m_Backs) || !LoadRecordList<cEdGValInfo>(in, m_Vars)) return;
    const int32_t version = g_FileVersion;
    if (version > 172) in.ReadInt32();  // the trailer; CheckStageFile judges it
    if (in.Failed()) return;
    if (version < kCurrentDataVersion) Upgrade(version);
    Validate();
}

bool cEdStage::LoadLayers(cRecordReader& in) {
    return LoadLayer(in, m_BlockLayer, m_Pitch, m_Width) && LoadLayer(in, m_CharaLayer, m_Pitch, m_Width) &&
           LoadLayer(in, m_ItemLayer, m_Pitch, m_Width);
}

bool cEdStage::LoadLayerLists(cRecordReader& in) {
    return LoadLayerList(in, m_BlockLayer) && LoadLayerList(in, m_CharaLayer) && LoadLayerList(in, m_ItemLayer);
}

void cEdStage::Upgrade(int32_t v) {
    if (v < 155) {
        m_HeroFlyVsCharaW = m_HeroWalkVsCharaW;
        m_HeroFlyVsCharaH = m_HeroWalkVsCharaH;
        m_EnemyFlyVsCharaW = m_EnemyWalkVsCharaW;
        m_EnemyFlyVsCharaH = m_EnemyWalkVsCharaH;
        m_HeroWalkVsCharaPos = m_HeroFlyVsCharaPos = m_EnemyWalkVsCharaPos = m_EnemyFlyVsCharaPos = 0;
    }
    if (v < 166) m_BgmLoop = 1;
    if (v < 181) {
        m_RankingItems.resize(kRankingItemCount, 0);
        m_RankingItems[3] = 0;
        m_RankingItems[4] = 0;
    }
    if (v < 183) m_ShowStatus = 1;
    if (v < 184) m_SkipClearWait = 0;
    if (v < 199) m_BgmKeep = 0;
    if (v < 200) {
        m_HeroWalkVsBlockW = 16, m_HeroWalkVsBlockH = 24, m_HeroFlyVsBlockW = 16, m_HeroFlyVsBlockH = 16;
        m_HeroWalkVsBlockPos = 1, m_HeroFlyVsBlockPos = 0, m_HeroBlockBoxShow = 0, m_HeroBlockBoxColour = 5;
        m_EnemyWalkVsBlockW = 16, m_EnemyWalkVsBlockH = 30, m_EnemyFlyVsBlockW = 16, m_EnemyFlyVsBlockH = 30;
        m_EnemyWalkVsBlockPos = 1, m_EnemyFlyVsBlockPos = 1;
    }
    if (v < 208) m_WheelDirection = 0;
    if (v < 225) m_ShowReady = 0;
}

void cEdStage::Save(cRecordWriter& out) {
    cPaletteOverride stage(kPaletteStage, PaletteLists());
    Validate();
    cRecord::Save(out);
    SaveInts(out, m_RankingItems);
    for (cEdStageSideSet& set : m_AutoRemove) set.Save(out);
    SaveRecordList(out, m_PaletteBlocks);
    SaveRecordList(out, m_PaletteCharas);
    SaveRecordList(out, m_PaletteItems);
    if (ModelContext().PlacedObjectsAsLists())
        SaveDenseLayers(out);
    else
        SaveLayers(out);
    SaveRecordList(out, m_Backs);
    SaveRecordList(out, m_Vars);
    out.WriteInt32(kStageTrailer);
}

void cEdStage::SaveLayers(cRecordWriter& out) {
    SaveLayer(out, m_BlockLayer, m_Width, m_Height, m_PitchShift, [](cEdBlock&, int) {});
    // A computer character that carries the item of its cell names that
    // item's position among the items this save writes.
    std::vector<int32_t> itemOrdinal(static_cast<std::size_t>(m_ItemLayer.Size()), -1);
    int32_t ordinal = 0;
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x) {
            const int cell = CellIndex(x, y);
            if (m_ItemLayer[static_cast<std::size_t>(cell)].InUse()) itemOrdinal[static_cast<std::size_t>(cell)] = ordinal++;
        }
    SaveLayer(out, m_CharaLayer, m_Width, m_Height, m_PitchShift, [&](cEdChara& chara, int cell) {
        const bool carries = chara.m_Control == 1 && chara.m_CarriesItem != 0;
        chara.m_CarriedItemNo = carries ? itemOrdinal[static_cast<std::size_t>(cell)] : -1;
    });
    SaveLayer(out, m_ItemLayer, m_Width, m_Height, m_PitchShift, [](cEdItem&, int) {});
}

void cEdStage::SaveDenseLayers(cRecordWriter& out) {
    SaveDenseLayer(out, m_BlockLayer);
    SaveDenseLayer(out, m_CharaLayer);
    SaveDenseLayer(out, m_ItemLayer);
}

void cEdStage::SaveDense(cRecordWriter& out, cEdStage& settings) {
    cPaletteOverride stage(kPaletteStage, PaletteLists());
    Validate();
    settings.cRecord::Save(out);
    SaveInts(out, settings.m_RankingItems);
    for (cEdStageSideSet& set : settings.m_AutoRemove) set.Save(out);
    SaveRecordList(out, m_PaletteBlocks);
    SaveRecordList(out, m_PaletteCharas);
    SaveRecordList(out, m_PaletteItems);
    SaveDenseLayers(out);
    SaveRecordList(out, settings.m_Backs);
    SaveRecordList(out, settings.m_Vars);
    out.WriteInt32(kStageTrailer);
}

bool StageFileIsWhole(const std::string& path) {
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path, file_limit::kStage);
    if (!in) return true;
    // A file refused at its opening (larger than any stage) is no whole stage.
    if (in->Failed()) return false;
    if (in->Version() < 174) return true;
    // Only the last word is read.
    if (in->Size() < 8 || !in->Skip(in->Size() - 8)) return false;
    return in->ReadInt32() == kStageTrailer && !in->Failed();
}

int CheckStageFile(const std::string& path) {
    if (StageFileIsWhole(path)) return 1;

    const std::string backup = "data\\work\\" + FileNameOf(path);
    std::vector<uint8_t> backupBytes;
    bool recovered = false;
    if (ReadWholeFile(backup, backupBytes, file_limit::kStage) && EndsWithTrailer(backupBytes)) {
        // The damaged file is kept aside until the backup has taken its place.
        const std::string aside = path + ".damaged";
        DeleteFileAt(aside);
        if (MoveFileTo(path, aside)) {
            recovered = MoveFileTo(backup, path);
            if (recovered)
                DeleteFileAt(aside);
            else
                MoveFileTo(aside, path);
        }
    }
    if (recovered) {
        ReportLog("%s: restored from %s", path.c_str(), backup.c_str());
        MessageBoxActive(StrPrintf("破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない可能性があります…",
                                   path.c_str()),
                         "ファイルの復旧", win::MB_OK);
    } else {
        ReportLog("%s: damaged, and %s cannot restore it", path.c_str(), backup.c_str());
        MessageBoxActive(StrPrintf("破損ファイル %s を復旧できませんでした！\n※バックアップ %s が見つからないか、破損しています。",
                                   path.c_str(), backup.c_str()),
                         "ファイルの復旧", win::MB_OK | win::MB_ICONWARNING);
    }
    return 1;
}

bool FindNewestStageFile(std::string& path, const std::string& baseName) {
    std::string extension;
    const std::string base = GetExtension(extension, baseName) ? baseName : baseName + "." + kStageExtension;
    return FindNewestVersionedFile(path, base, kStageExtension);
}

namespace {
// Keeps a stage's layers aside while it lives.
class cLayersAside {
public:
    explicit cLayersAside(cEdStage& stage) : m_Stage(stage) { Swap(); }
    ~cLayersAside() { Swap(); }
    cLayersAside(const cLayersAside&) = delete;
    cLayersAside& operator=(const cLayersAside&) = delete;

private:
    void Swap() {
        m_Blocks.swap(m_Stage.m_BlockLayer);
        m_Charas.swap(m_Stage.m_CharaLayer);
        m_Items.swap(m_Stage.m_ItemLayer);
    }
    cEdStage& m_Stage;
    cSafeVector<cEdBlock> m_Blocks;
    cSafeVector<cEdChara> m_Charas;
    cSafeVector<cEdItem> m_Items;
};

// A copy of the stage without its layers, which a load replaces whole: a
// large stage's layers would cost as much to copy as to read.
std::shared_ptr<cEdStage> CopyWithoutLayers(cEdStage& stage) {
    cLayersAside aside(stage);
    return std::make_shared<cEdStage>(stage);
}
}  // namespace

bool LoadStageOnWorker(const std::string& path, cEdStage& stage, const std::function<bool()>& pump) {
    // The worker reads into a scratch stage it shares, so an abandoned load
    // never touches the stage or freed memory.
    auto scratch = CopyWithoutLayers(stage);
    auto loaded = std::make_shared<std::atomic<bool>>(false);
    // The worker reads with the caller's context, a scope of the caller's
    // thread included. The caller waits, so the context outlives the read.
    cModelContext* context = &ModelContext();
    cThread worker;
    const bool started = worker.Start([scratch, loaded, path, context](cThreadLink& link) -> uint32_t {
        cModelContextScope scope(context);
        // An abandoned load (the caller's loop quits) stops reading at once.
        cReadStopScope stop([&link] { return link.StopRequested(); });
        if (scratch->Load(path) == 1) loaded->store(true);
        return 0;
    });
    if (started) {
        if (!worker.WaitPumping(pump ? pump : [] { return true; })) {
            ErrorLog("msg.message == WM_QUIT");
            return false;
        }
        worker.Exit();
    }
    if (!loaded->load()) {
        ErrorBoxF("ステージファイル %s の読み込みに失敗しました！", path.c_str());
        return false;
    }
    stage = std::move(*scratch);
    return true;
}

int cEdStage::LoadFile(const std::string& name, bool byBaseName, cEdStage* receiver,
                       const std::function<bool()>& pump) {
    m_LoadByBaseName = byBaseName ? 1 : 0;
    std::string path = name;
    if (byBaseName && !FindNewestStageFile(path, name)) return 0;
    CheckStageFile(path);

    m_LoadResult = 0;
    if (!LoadStageOnWorker(path, *this, pump)) return 0;
    m_FilePath = path;
    m_LoadResult = 1;
    if (receiver) receiver->CopySettingsFrom(*this, true);
    return 1;
}
