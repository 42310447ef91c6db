/*
 * Keeps the project options: the default block, character and item records and, for each use and
 * class, the default palette kind and inheritance flags. Register lays out the kinds and settings
 * by version. Load reads the default records, skips the early window placements, reads the flag
 * lists and then upgrades old layouts. DefaultInherit hands one use and class to records through
 * the context, and Save always writes the current layout, with the flags of every use.
 */
#include "model/prj_option.h"

#include <algorithm>

#include "model/edit_config.h"

const char* const kPrjOptionFileName = "PrjOption.dat";
const char* const kOldStageFileNames[] = {"旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
                                          "旧バージョンのステージファイルをそのまま残す",
                                          "旧バージョンのステージファイルを削除", ""};

namespace {

// These are indices into the per-use and per-class arrays, in the order of the enums.
constexpr int kStage = static_cast<int>(eInheritUse::StagePalette);
constexpr int kFromCommon = static_cast<int>(eInheritUse::PlacedFromCommon);
constexpr int kFromStage = static_cast<int>(eInheritUse::PlacedFromStage);
constexpr int kBlock = static_cast<int>(ePaletteClass::Block);
constexpr int kChara = static_cast<int>(ePaletteClass::Chara);
constexpr int kItem = static_cast<int>(ePaletteClass::Item);

// Groups a placed object does not take from its palette entry by default:
// the appearance conditions (block group 1, character group 4, item group 1),
// and of a character its facing (5), its group (33) and its carried item (35).
constexpr int kBlockNotInherited[] = {1};
constexpr int kCharaNotInherited[] = {4, 5, 33, 35};
constexpr int kItemNotInherited[] = {1};

std::size_t GroupCount(int cls) { return static_cast<std::size_t>(InheritGroupCount(static_cast<ePaletteClass>(cls))); }

}  // namespace

void cEdPrjOption::Register(int32_t version) {
    ClearFields();
    // Files before 130 carry a value that is read into a discard field and dropped.
    if (version < 130) RegisterField(&g_DiscardInt);
    if (version >= 51)
        for (int32_t& kind : m_DefInheritPalette[kStage]) RegisterField(&kind);
    if (version >= 70)
        for (int32_t& kind : m_DefInheritPalette[kFromCommon]) RegisterField(&kind);
    if (version >= 51)
        for (int32_t& kind : m_DefInheritPalette[kFromStage]) RegisterField(&kind);
    RegisterField(&m_bAutoDetectGame);
    if (version >= 142) RegisterField(&m_nOldStageFiles);
    if (version < 130)
        for (int i = 0; i < 3; ++i) RegisterString(&g_DiscardString);
    RegisterString(&m_GamePath);
}

void cEdPrjOption::SetDefault() {
    Clear();
    m_bAutoDetectGame = 1;
    m_GamePath.clear();
    m_DefBlock.SetDefault();
    m_DefChara.SetDefault();
    m_DefItem.SetDefault();
    // Graphic 1 makes the three default records count as in use.
    m_DefBlock.m_GraphicNo = m_DefChara.m_GraphicNo = m_DefItem.m_GraphicNo = 1;
    for (int cls = 0; cls < kPaletteClassCount; ++cls) {
        m_DefInheritPalette[kStage][cls] = kPaletteNone;
        m_DefInheritPalette[kFromCommon][cls] = kPaletteCommon;
        m_DefInheritPalette[kFromStage][cls] = kPaletteStage;
        // A stage palette entry inherits no group by default, while an object placed from the
        // common palette inherits every group except those listed above.
        m_DefInheritCheck[kStage][cls].assign(GroupCount(cls), 0);
        m_DefInheritCheck[kFromCommon][cls].assign(GroupCount(cls), 1);
    }
    for (int group : kBlockNotInherited) m_DefInheritCheck[kFromCommon][kBlock][group] = 0;
    for (int group : kCharaNotInherited) m_DefInheritCheck[kFromCommon][kChara][group] = 0;
    for (int group : kItemNotInherited) m_DefInheritCheck[kFromCommon][kItem][group] = 0;
    // This runs after the exclusions, so the stage-to-placed defaults share them.
    for (int cls = 0; cls < kPaletteClassCount; ++cls)
        m_DefInheritCheck[kFromStage][cls] = m_DefInheritCheck[kFromCommon][cls];
}

void cEdPrjOption::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    const int32_t v = g_FileVersion;
    if (v >= 120) {
        m_DefBlock.Load(in);
        m_DefChara.Load(in);
        m_DefItem.Load(in);
    }
    if (v >= 71 && v <= 129) {
        // Window placements of early versions, now kept by the editor settings.
        for (int i = 0; i < kWindowPlacementCount && !in.Failed(); ++i) cWindowPlacement().Load(in);
    }
    for (int use = 0; use < kInheritUseCount; ++use) {
        // Flags of the common-to-placed use exist only from version 70, and those of the other two
        // uses from version 50.
        if (v < (use == kFromCommon ? 70 : 50)) continue;
        for (std::vector<uint8_t>& flags : m_DefInheritCheck[use])
            if (!LoadFlags(in, flags)) return;
    }
    if (in.Failed()) return;
    if (v < kCurrentDataVersion) Upgrade();
    // The default records never inherit themselves: their flags are zeroed after every read that
    // succeeds.
    for (cFlagList* flags : {&m_DefBlock.m_bbInherit, &m_DefChara.m_bbInherit, &m_DefItem.m_bbInherit})
        std::fill(flags->begin(), flags->end(), 0);
}

// Parameter groups were added over the versions; each insert opens the new
// group in the three vectors of a class: not inherited in a stage palette,
// inherited by placed objects.
void cEdPrjOption::Upgrade() {
    const int32_t v = g_FileVersion;
    auto insert = [this](int cls, std::size_t index) {
        for (int use = 0; use < kInheritUseCount; ++use)
            InsertShifted(m_DefInheritCheck[use][cls], GroupCount(cls), index, use == kStage ? 0 : 1);
    };
    auto resize = [this](int cls) {
        for (int use = 0; use < kInheritUseCount; ++use) m_DefInheritCheck[use][cls].resize(GroupCount(cls), 0);
    };
    // For files up to 80, the character flag lists are brought to the full count, and any new
    // flags are padded with zeros.
    if (v <= 80) resize(kChara);
    if (v < 88) {
        insert(kBlock, 5);
        insert(kChara, 14);
        insert(kItem, 7);
    }
    if (v < 92) resize(kBlock);
    // The inserts run oldest first, and each one shifts the later flags: for a file before 88, the
    // character flag opened at 14 moves to 15 when the one at 3 is opened.
    if (v < 105) insert(kChara, 3);
    if (v < 142) m_nOldStageFiles = 0;
    if (v < 168) insert(kChara, 27);
    // In the same way, the flag opened at 24 for files up to 200 ends at 25 after the insert at
    // 21.
    if (v <= 200) insert(kChara, 24);
    if (v < 210) insert(kChara, 21);
}

void cEdPrjOption::Save(cRecordWriter& out) {
    cRecord::Save(out);
    m_DefBlock.Save(out);
    m_DefChara.Save(out);
    m_DefItem.Save(out);
    for (auto& byUse : m_DefInheritCheck)
        for (const std::vector<uint8_t>& flags : byUse) SaveFlags(out, flags);
}

cInheritDefault cEdPrjOption::DefaultInherit(ePaletteClass cls, eInheritUse use) const {
    cInheritDefault result;
    result.kind = m_DefInheritPalette[static_cast<int>(use)][static_cast<int>(cls)];
    result.flags = m_DefInheritCheck[static_cast<int>(use)][static_cast<int>(cls)];
    return result;
}

bool operator==(const cEdPrjOption& a, const cEdPrjOption& b) {
    // m_DefInheritCheck is read and written outside the registered fields, so its lists are
    // compared one by one below.
    if (!cRecord::IsEqual(a, b) || !(a.m_DefBlock == b.m_DefBlock) || !(a.m_DefChara == b.m_DefChara) ||
        !(a.m_DefItem == b.m_DefItem))
        return false;
    for (int use = 0; use < kInheritUseCount; ++use)
        for (int cls = 0; cls < kPaletteClassCount; ++cls)
            if (a.m_DefInheritCheck[use][cls] != b.m_DefInheritCheck[use][cls]) return false;
    return true;
}
