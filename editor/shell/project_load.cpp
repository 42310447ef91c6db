#include "editor/shell/project_load.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "editor/shell/editor_context.h"
#include "editor/shell/editor_objects.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "model/database_files.h"
#include "model/project_files.h"

const char* const kEditorPaletteFile = "bmp\\plt\\Palette.bmp";
const char* const kEditorPalette2File = "bmp\\plt\\Palette2.bmp";

namespace {

constexpr int kCellSize = 32;  // dots of a block

uint32_t EntryColour(const uint8_t* entries, int index) {
    const uint8_t* e = entries + index * 4;
    return (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
}

bool ShowPaletteMissing(const char* file) {
    ErrorBoxF("パレットの生成に失敗！\n%s が見つかりません！", file);
    return false;
}

bool LoadPalettes(cEditorObjects& objects) {
    if (!LoadProgramPalette(kEditorPaletteFile)) return ShowPaletteMissing(kEditorPaletteFile);
    SetTransparentColor8(EntryColour(g_ProgramPalette.entries, 0));
    // Opaque parts of 8-bit masks must be an index that clears the
    // destination in a masked copy (AND with the mask, then OR with the
    // image): index 0, which images always show black. Palettes laid out
    // with entry 15 in entry 0's colour give that index by lookup; the
    // factory palette keeps a colour of its pictures at entry 15.
    g_ProgramPalette.maskIndex = 0;
    if (!LoadPalette(objects.m_EditorPalette2, kEditorPalette2File)) return ShowPaletteMissing(kEditorPalette2File);
    const cEdSystem& system = objects.m_System;
    SetTransparentColor24((uint32_t(system.m_byKeyR) << 16) | (uint32_t(system.m_byKeyG) << 8) | system.m_byKeyB);
    return true;
}

// The file a background slot takes from the project: empty when there is none.
std::string BackgroundFile(cEditorObjects& objects, int slot) {
    if (slot == kSheetWorldBack) return objects.m_WorldMap.m_strBackImage;
    const cSafeVector<cEdStageBack>& backs = objects.m_Stage.m_Backs;
    return backs.empty() ? std::string() : backs[0].m_Picture;
}

bool LoadSheets(cEditorObjects& objects) {
    cImageSheets& sheets = objects.m_Sheets;
    for (int slot = 0; slot < kImageSheetCount; ++slot) {
        cImage& image = sheets.images[slot];
        cImageLoadDesc& desc = sheets.descs[slot];
        const bool background = slot == kSheetStageBack || slot == kSheetWorldBack;
        if (background) {
            const std::string file = BackgroundFile(objects, slot);
            if (file.empty()) {
                image.Release();
                continue;
            }
            desc.file = file;
        }
        // The loader has named a file it cannot read; a background may be
        // missing, every other sheet must be there.
        if (!image.LoadBmp(desc) && !background) {
            ErrorBoxF("%s が読み込めません！", desc.file.c_str());
            return false;
        }
    }
    return true;
}

// The settings file that remembers the last stage comes with a downloaded
// project, so the name it holds is a place in the program folder: an
// absolute one inside becomes relative (read as a name from data, never
// through a link leading out). One outside was chosen in an earlier session,
// or planted: reopened, the damaged-file repair and a plain save would write
// there without the user choosing the place now, so the start opens none.
std::string StageToReopen(const std::string& remembered) {
    std::string path = remembered;
    if (MakeRelativePath(path)) return path;
    ReportLog("%s: the last stage lies outside the program folder and is not reopened", remembered.c_str());
    return std::string();
}

// A whole sheet copied through its mask.
void CopyWhole(cImage& to, const cImage& from) { to.Blt(0, 0, from.Width(), from.Height(), from, 0, 0, 0); }

// The picker's sheets: every graphic of a kind in 8 columns of 15 cells.
void FillPickerSheets(cImageSheets& sheets) {
    cImage* images = sheets.images;
    CopyWhole(images[kSheetPickerBlocks], images[kSheetBlocks]);

    // The first cell column of each of the eight character sheets.
    cImage& charas = images[kSheetPickerCharas];
    charas.Fill(0);
    for (int j = 0; j < kCharaSheetFiles; ++j) {
        const cImage& sheet = images[CharaSheet(j, false)];
        charas.Blt(kCellSize * j, 0, kCellSize, sheet.Height(), sheet, 0, 0, 0);
    }

    // Every second cell column of the item sheet.
    cImage& items = images[kSheetPickerItems];
    const cImage& itemSheet = images[kSheetItems];
    items.Fill(0);
    for (int j = 0; j < 8; ++j)
        items.Blt(kCellSize * j, 0, kCellSize, itemSheet.Height(), itemSheet, 2 * kCellSize * j, 0, 0);

    // Each 16-dot shot centred in a cell: 8 columns of 15.
    cImage& shots = images[kSheetPickerShots];
    const cImage& shotSheet = images[kSheetShots];
    shots.Fill(0);
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 30; ++k)
            shots.Blt((k / 15) * kCellSize + 2 * kCellSize * j + 8, (k % 15) * kCellSize + 8, 16, 16, shotSheet,
                      kCellSize * j, 16 * k, 0);

    cImage& marks = images[kSheetPickerMarks];
    marks.Fill(0);
    CopyWhole(marks, images[kSheetMarks]);
}

// The mirror cell of a chara-specific bitmap: a block, or a giant's side.
int MirrorCellWidth(const cEdBmpCharaExc& entry) {
    if (!entry.m_bGiant) return kCellSize;
    return static_cast<int>(std::clamp<int64_t>(int64_t(entry.m_nGiantScale) * kCellSize, 0, INT_MAX));
}

}  // namespace

void CopyDefaultStageTemplate() {
    std::string found;
    if (FindNewestVersionedFile(found, ProjectDataPath(kStageTemplateFileName), kStageExtension)) return;
    if (!FindNewestVersionedFile(found, ProjectFactoryPath(kStageTemplateFileName), kStageExtension)) return;
    // "data\stg4\Default.stg4_" and the version digits of the found file.
    std::string target = ProjectDataPath(kStageTemplateFileName);
    target.replace(target.size() - 3, 3, found.substr(found.size() - 3));
    if (!FileExists(target)) CopyFileTo(found, target);
}

bool LoadCharaBitmaps(cSafeVector<cImage>& images, const cSafeVector<cEdBmpCharaExc>& table) {
    for (cImage& image : images) image.Release();
    images.resize(2 * table.size());
    for (std::size_t i = 1; i < table.size(); ++i) {
        const cEdBmpCharaExc& entry = table[i];
        if (entry.m_strPath.empty()) continue;
        if (!images[2 * i].LoadBmp(entry.m_strPath, 8, 1, 0, 0) ||
            !images[2 * i + 1].LoadBmp(entry.m_strPath, 8, 1, MirrorCellWidth(entry), 0)) {
            ErrorBoxF("%s の読み込みに失敗！", entry.m_strPath.c_str());
            return false;
        }
    }
    return true;
}

bool LoadProject() {
    cEditorContext& context = EditorContext();
    cEditorObjects& objects = context.Objects();
    LoadProjectFiles({objects.m_CommonVars, objects.m_Database, objects.m_System, objects.m_CommonPalette,
                      objects.m_PrjOption, objects.m_WorldMap});
    CopyDefaultStageTemplate();
    if (!LoadPalettes(objects) || !LoadSheets(objects)) return false;
    FillPickerSheets(objects.m_Sheets);
    if (!LoadCharaBitmaps(objects.m_CharaBitmaps, objects.m_Database.m_vBmpCharaExc)) return false;
    objects.m_StageDoc.m_bOpen = 0;
    objects.m_StageDoc.m_strPath.clear();
    return true;
}

bool OpenLastStage(const std::string& remembered) {
    const std::string path = StageToReopen(remembered);
    cEditorContext& context = EditorContext();
    cStageDoc& doc = context.StageDoc();
    cEdStage& stage = context.Stage();
    // A last stage that is gone since is passed over in silence; one that
    // cannot be read is reported as any stage opened is.
    const bool loaded = !path.empty() && FileExists(path) && stage.LoadFile(path, false, nullptr) == 1;
    if (loaded) {
        doc.m_bOpen = 1;
        doc.m_strPath = path;
    } else {
        if (!path.empty()) {
            stage.SetDefault();
            stage.SetSize(32, 32, 0, 0);
        }
        doc.m_bOpen = 0;
        doc.m_strPath.clear();
    }
    doc.AllocHistory(stage, context.FreePhysicalMemory());
    return loaded;
}
