// The main window's file operations: open a stage file, save it over its
// file with a backup or under a new name (upgrading a file of an older
// version), load and save a stage palette, save the common palette, and the
// questions before unsaved work would be lost.
#include "editor/shell/common_dialogs.h"
#include "editor/shell/editor_context.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/save_failure.h"
#include "lib/ui/file_dialogs.h"
#include "lib/ui/ui_codes.h"
#include "model/common_palette.h"
#include "model/prj_option.h"
#include "model/stage.h"

namespace {

const char* const kStageFolder = "data\\stg4";
const char* const kOldVersionFolder = "data\\stg4\\old_ver\\";
const char* const kWorkFolder = "data\\work\\";
const char* const kStagePaletteFolder = "data\\plt4";
const char* const kChooseToRead = "読み込むファイルの選択";
const char* const kChooseToSave = "保存先のファイルの選択";
const char* const kStagePaletteFilter = "StagePaletteFile ( *.plt4 )|*.plt4|";
const char* const kStagePaletteExtension = "plt4";
const char* const kSaveQuestionCaption = "保存確認";

enum eOldStageFile { kOldMoveAside = 0, kOldKeep = 1, kOldDelete = 2 };

cStageDoc& Doc() { return EditorContext().StageDoc(); }
cEdStage& Stage() { return EditorContext().Stage(); }

// A path made relative to the program folder; a file outside it keeps its
// absolute path after the warning that all files belong in one place.
void MakeStagePathRelative(std::string& path) {
    if (MakeRelativePath(path)) return;
    ErrorBox("Torvex4本体が存在するドライブとステージファイルが存在するドライブとが異なります！\n"
             "Torvex4における全てのデータファイルは同一ドライブに保存することを推奨します。");
}

// The stage file as the author chose it: the document keeps the relative
// form, but the file is the author's choice (an absolute path, PathOriginOf),
// not a name the project's folder decides where it leads.
std::string AsChosen(const std::string& docPath) {
    std::string path = docPath;
    MakeAbsolutePath(path);
    return path;
}

eSaveResult SaveFailed(const std::string& path) {
    SaveFailedBox(path);
    return kSaveFailed;
}

// An older-version file of the stage just saved under the current version:
// moved aside (never over a file there: a taken name leaves it where it is),
// kept or deleted, as the project options say.
void HandleOldVersionFile(const std::string& old) {
    switch (EditorContext().PrjOption().m_nOldStageFiles) {
        case kOldMoveAside:
            CreateFolders(kOldVersionFolder);
            MoveFileNoReplace(AsChosen(old), kOldVersionFolder + FileNameOf(old));
            break;
        case kOldDelete:
            DeleteFileAt(AsChosen(old));
            break;
        default:
            break;
    }
}

}  // namespace

int cMainWnd::OpenStage() {
    std::string path;
    if (!OpenFileDialog(m_hWnd, path, kStageFolder, kChooseToRead, "StageFile ( *.stg4_* )|*.stg4_*|", std::string(),
                        false, nullptr))
        return 0;
    // The stage open now is not given up unsaved without asking.
    if (!AskSaveStage()) return 0;
    cEditorContext& editor = EditorContext();
    cStageDoc& doc = Doc();
    ClearUndo();
    ShowWaitBox(this, &editor.WindowManager(), kWaitStageLoad.message, kWaitStageLoad.caption, this, 1, 1);
    const std::string chosen = path;
    MakeStagePathRelative(path);
    cFrameWnd* frame = m_pFrame;
    const int loaded = Stage().LoadFile(chosen, false, nullptr, [frame] { return frame->LoadPump(); });
    CloseWaitBox();
    if (!loaded) {
        // The stage stays open as it was; only its rings, emptied above, come back.
        doc.AllocHistory(Stage(), editor.FreePhysicalMemory());
        UpdateUndoMenu();
        UpdateUndoButtons();
        return 0;
    }
    doc.m_bOpen = 1;
    doc.m_strPath = path;
    return 1;
}

eSaveResult cMainWnd::SaveStage(int overwrite) {
    cEditorContext& editor = EditorContext();
    cStageDoc& doc = Doc();
    cEdStage& stage = Stage();
    if (stage.FindHero().first < 0)
        ShowMessageBox(m_hWnd, "まだプレイヤーが配置されていないので遊ぶことはできません！", "警告", win::MB_OK);
    stage.RemoveExtraHeroes();
    const std::string extension = StageFileExtension();
    std::string current;
    if (overwrite && !doc.m_strPath.empty() && GetExtension(current, doc.m_strPath) && current == extension) {
        if (!doc.m_bModified) return kSaved;
        ShowWaitBox(this, &editor.WindowManager(), kWaitStageSave.message, kWaitStageSave.caption, this, 1, 1);
        // The backup in the work folder repairs the file should the write
        // leave it damaged; a leftover one is older and gives way.
        const std::string backup = kWorkFolder + FileNameOf(doc.m_strPath);
        CopyFileTo(AsChosen(doc.m_strPath), backup);
        if (!stage.Save(AsChosen(doc.m_strPath))) {
            CloseWaitBox();
            return SaveFailed(doc.m_strPath);
        }
        if (!DeleteFileAt(backup) && FileExists(backup)) DebugErrorBoxF("バックアップファイルの削除に失敗しました！");
        CloseWaitBox();
        doc.m_bModified = 0;
        return kSaved;
    }

    const std::string old = doc.m_strPath;
    std::string file;
    if (!doc.m_strPath.empty() && overwrite) ReplaceExtension(file, doc.m_strPath, extension.c_str());
    const std::string filter = "StageFile ( *." + extension + " )|*." + extension + "|";
    if (!SaveFileDialog(m_hWnd, file, "data\\stg4\\", kChooseToSave, filter, extension, true)) return kSaveCancelled;
    ShowWaitBox(this, &editor.WindowManager(), kWaitStageSave.message, kWaitStageSave.caption, this, 1, 1);
    if (!stage.Save(file)) {
        CloseWaitBox();
        return SaveFailed(file);
    }
    MakeStagePathRelative(file);
    doc.m_strPath = file;
    std::string oldBase = old, newBase = doc.m_strPath;
    RemoveExtension(oldBase);
    RemoveExtension(newBase);
    if (overwrite && !old.empty() && old != doc.m_strPath && oldBase == newBase) HandleOldVersionFile(old);
    doc.m_bModified = 0;
    CloseWaitBox();
    return kSaved;
}

int cMainWnd::LoadStagePalette() {
    std::string path;
    if (!OpenFileDialog(m_hWnd, path, kStagePaletteFolder, kChooseToRead, kStagePaletteFilter, kStagePaletteExtension,
                        false, nullptr))
        return 0;
    if (!Stage().LoadPalette(path, false)) {
        // The palette stays as it was and the Editor goes on.
        ErrorBoxF("%s が読み込めません！", path.c_str());
        return 0;
    }
    Doc().m_bModified = 0;
    return 1;
}

eSaveResult cMainWnd::SaveStagePalette() {
    std::string path;
    if (!SaveFileDialog(m_hWnd, path, "data\\plt4\\", kChooseToSave, kStagePaletteFilter, kStagePaletteExtension, false))
        return kSaveCancelled;
    return Stage().SavePalette(path) ? kSaved : SaveFailed(path);
}

eSaveResult cMainWnd::SaveCommonPalette() {
    const std::string path = std::string("data\\") + kCommonPaletteFileName;
    if (!EditorContext().CommonPalette().Save(path)) return SaveFailed(path);
    Doc().m_bPaletteModified = 0;
    return kSaved;
}

bool cMainWnd::AskSaveStage() {
    cStageDoc& doc = Doc();
    if (!doc.m_bOpen || !doc.m_bModified) return true;
    const int answer = ShowMessageBox(m_hWnd, "ステージが変更された可能性があります。\n保存しますか？",
                                      kSaveQuestionCaption, win::MB_YESNOCANCEL);
    if (answer == win::IDCANCEL) return false;
    if (answer != win::IDYES) return true;
    const eSaveResult saved = SaveStage(1);
    UpdateTitle();
    return saved == kSaved;
}

int cMainWnd::ConfirmSave() {
    if (!AskSaveStage()) return 0;
    if (Doc().m_bPaletteModified) {
        const int answer = ShowMessageBox(m_hWnd, "コモンパレットが変更された可能性があります。\n保存しますか？",
                                          kSaveQuestionCaption, win::MB_YESNOCANCEL);
        if (answer == win::IDCANCEL) return 0;
        if (answer == win::IDYES && SaveCommonPalette() != kSaved) return 0;
    }
    return 1;
}
