/*
 * Reads and writes the Editor's settings record. The registered fields come first, in an order
 * that depends on the file version, and from version 130 the window placements follow them as
 * separate records. Loaded placements have their corners kept within the screen size set through
 * SetPlacementScreenSize. The palette shown flags are synced after loading and before saving.
 */
#include "model/edit_config.h"

#include "lib/str_util.h"
#include "model/database_files.h"
#include "model/stage.h"

const char* const kEditConfigPath = "e_data\\EditConfig.dat";
const char* const kDefaultConvertOutputFolder = "bmp\\convert";

// ---- cWindowPlacement

namespace {
int32_t g_ScreenWidth = 0;
int32_t g_ScreenHeight = 0;

// With a known screen size, the value goes through ClampInt against 0 and that size; while the
// size is 0, only a negative value is changed, to 0.
void ClampCorner(int32_t* value, int32_t screenSize) {
    if (screenSize > 0)
        ClampInt(value, 0, screenSize);
    else if (*value < 0)
        *value = 0;
}
}  // namespace

void SetPlacementScreenSize(int32_t width, int32_t height) {
    g_ScreenWidth = width;
    g_ScreenHeight = height;
}

void cWindowPlacement::Register(int32_t version) {
    ClearFields();
    if (version >= 72) RegisterField(&m_bValid);
    RegisterField(&m_nX);
    RegisterField(&m_nY);
    RegisterField(&m_nWidth);
    RegisterField(&m_nHeight);
    if (version >= 122) RegisterField(&m_bShow);
}

void cWindowPlacement::SetDefault() {
    Clear();
    m_bShow = 1;
}

void cWindowPlacement::Load(cRecordReader& in) {
    cRecord::Load(in);
    ClampCorner(&m_nX, g_ScreenWidth);
    ClampCorner(&m_nY, g_ScreenHeight);
}

void cWindowPlacement::Set(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_bValid = 1;
    m_nX = x;
    m_nY = y;
    m_nWidth = width;
    m_nHeight = height;
}

// ---- cEditConfig

void cEditConfig::Register(int32_t version) {
    ClearFields();
    if (version >= 288) {
        RegisterField(&m_nStatusBarHeight);
        RegisterField(&m_nToolBarHeight);
    }
    if (version >= 130) RegisterField(&m_NewStagePalette);
    if (version >= 95)
        for (int32_t& page : m_SheetPage) RegisterField(&page);
    if (version >= 198) {
        RegisterField(&m_nWidthChangeSide);
        RegisterField(&m_nHeightChangeSide);
    }
    RegisterField(&m_bEditPlacedEvents);
    RegisterField(&m_bEditBeforePlacing);
    RegisterField(&m_bAutoWorldNumbers);
    RegisterField(&m_bUseTransparent);
    RegisterField(&m_nTransparentColour);
    if (version >= 87) {
        RegisterField(&m_bReplaceLineColour);
        RegisterField(&m_nLineColourIn);
        RegisterField(&m_nLineColourOut);
    }
    RegisterField(&m_bOverwriteInput);

    // Files up to version 128, and version 130 exactly, hold a string at these points. It is read
    // into g_DiscardString rather than into a member, so the following strings line up.
    if (version <= 128) RegisterString(&g_DiscardString);
    if (version >= 73) RegisterString(&m_LastStage);
    if (version >= 130) {
        RegisterString(&m_NewStageTemplate);
        RegisterString(&m_NewStagePaletteFile);
    }
    if (version == 130) RegisterString(&g_DiscardString);
    RegisterString(&m_ConvertOutputFolder);
}

void cEditConfig::SetDefault() {
    Clear();
    m_nStatusBarHeight = 20;
    m_nToolBarHeight = 28;
    m_NewStagePalette = 1;
    m_bEditBeforePlacing = 1;
    m_bAutoWorldNumbers = 1;
    m_bUseTransparent = 1;
    m_nLineColourIn = 1;
    m_nLineColourOut = 15;
    m_NewStageTemplate = ProjectDataPath(kStageTemplateFileName);
    m_ConvertOutputFolder = kDefaultConvertOutputFolder;
    m_Placements.fill(cWindowPlacement());
}

void cEditConfig::SyncPaletteShownFlags() {
    m_Placements[kPlaceCommonCharas].m_bShow = m_Placements[kPlaceCommonItems].m_bShow =
        m_Placements[kPlaceCommonBlocks].m_bShow;
    m_Placements[kPlaceStageCharas].m_bShow = m_Placements[kPlaceStageItems].m_bShow =
        m_Placements[kPlaceStageBlocks].m_bShow;
}

void cEditConfig::Load(cRecordReader& in) {
    cRecord::Load(in);
    // Placements exist only in files from version 130 on. Loading stops at the first failure and
    // leaves the remaining placements as they were.
    if (g_FileVersion >= 130)
        for (cWindowPlacement& placement : m_Placements) {
            if (in.Failed()) return;
            placement.Load(in);
        }
    if (g_FileVersion < 198) m_nWidthChangeSide = m_nHeightChangeSide = 0;
    // Files before version 288 have no bar heights, so the defaults are put back over whatever the
    // record held.
    if (g_FileVersion < 288) {
        m_nStatusBarHeight = 20;
        m_nToolBarHeight = 28;
    }
    SyncPaletteShownFlags();
}

void cEditConfig::Save(cRecordWriter& out) {
    // Syncing first keeps the saved flags consistent: a hidden common block palette saves hidden
    // common character and item palettes.
    SyncPaletteShownFlags();
    cRecord::Save(out);
    for (cWindowPlacement& placement : m_Placements) placement.Save(out);
}

bool operator==(const cEditConfig& a, const cEditConfig& b) {
    // Placements are not registered fields, so they are compared on their own.
    return cRecord::IsEqual(a, b) && a.m_Placements == b.m_Placements;
}
