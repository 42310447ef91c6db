#include "editor/app/new_stage_dlg.h"

#include "editor/shell/common_dialogs.h"
#include "editor/shell/editor_context.h"
#include "editor/app/editor_catalogue.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/str_util.h"
#include "lib/ui/file_dialogs.h"
#include "lib/ui/ui_codes.h"
#include "model/common_palette.h"
#include "model/edit_config.h"
#include "model/stage.h"

const char* const kNewStagePaletteChoices[] = {"上記ステージのパレットをそのまま使用", "データなし", "コモンパレットをコピー",
                                               "ステージパレットファイルからコピー", ""};

namespace {

constexpr uint16_t kLabelId = 0xFFFF;  // static texts that nothing addresses
constexpr int kPathWidth = 48;         // characters shown by the path edits

cDialogTemplate NewStageTable() {
    using D = cNewStageDlg;
    cDialogTemplate t;
    t.title = "ステージの新規作成";
    t.ctrls = {
        {kCtrlStatic, kLabelId,
         "コピーするステージファイルのパス（テンプレート）\n※実際に読み込まれるファイルは、最も新しいバージョン（同名ファイルの中で拡張"
         "子の最後の番号が最も大きいもの）になります。",
         0, 0, 0, 0, 0, 0},
        {kCtrlEditStr, D::kTemplateEdit, "", 0, 0, 0, kPathWidth, 0, kStylePath},
        {kCtrlButton, D::kTemplateButton, "参照", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlCombo, D::kPaletteCombo, "ステージパレット", 0, 0, 0, 0, 0, 0},
        {kCtrlStatic, kLabelId, "ステージパレットファイルのパス", 0, 0, 0, 0, 0, 0},
        {kCtrlEditStr, D::kPaletteFileEdit, "", 0, 0, 0, kPathWidth, 0, kStylePath},
        {kCtrlButton, D::kPaletteFileButton, "参照", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

// The window the wait box stands over: the main window while it exists.
cWindow* WaitBoxOwner(cWindow* fallback) {
    cMainWnd* main = EditorMainWnd();
    return main ? static_cast<cWindow*>(main) : fallback;
}

}  // namespace

cNewStageDlg::cNewStageDlg(cWindow* owner, cWindowManager* manager) : cDialog(kResourceId, owner, 1, manager) {
    cEditConfig& config = EditorContext().EditConfig();
    m_Texts.resize(2);
    m_Texts[0].Param.Set(kTemplateEdit, &config.m_NewStageTemplate, kMaxPath, 1);
    m_Texts[1].Param.Set(kPaletteFileEdit, &config.m_NewStagePaletteFile, kMaxPath, 1);
    m_Combos.resize(1);
    m_Combos[0].Param.Set(kPaletteCombo, &config.m_NewStagePalette, kNewStagePaletteChoices, 0);
    m_Buttons.resize(2);
    m_Buttons[0].Param.id = kTemplateButton;
    m_Buttons[1].Param.id = kPaletteFileButton;
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
}

void cNewStageDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    AttachCtrls(m_Texts);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Buttons);
    DataToControls();
    UpdatePaletteFileCtrls();
    m_bReady = 1;
}

void cNewStageDlg::UpdatePaletteFileCtrls() {
    const int32_t choice = m_Combos[0].m_Ctrl.GetCurData();
    if (choice < kNewKeepPalette || choice > kNewPaletteFile) return;
    const bool file = choice == kNewPaletteFile;
    EnableCtrl(m_Texts, kPaletteFileEdit, file);
    EnableCtrl(m_Buttons, kPaletteFileButton, file);
}

void cNewStageDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (code == kNotifyClick) {
        switch (id) {
            case kTemplateButton:
                ChooseFile(kTemplateEdit, "StageFile ( *.stg4_* )|*.stg4_*|", "stg4_*", "data\\stg4\\", "ステージの選択");
                break;
            case kPaletteFileButton:
                ChooseFile(kPaletteFileEdit, "PaletteFile ( *.plt4 )|*.plt4|", "plt4", "data\\plt4\\",
                           "ステージパレットの選択");
                break;
            case kOkId:
                CreateStage();
                return;
            case kCancelId:
            case win::IDCANCEL:
                Close(0);
                return;
            default:
                break;
        }
    }
    if (m_bReady) UpdatePaletteFileCtrls();
}

void cNewStageDlg::ChooseFile(uint16_t edit, const char* filter, const char* extension, const char* folder,
                              const char* caption) {
    std::string path;
    if (!OpenFileDialog(m_hWnd, path, folder, caption, filter, extension, false, nullptr)) return;
    // A file outside the program folder cannot be named by a path the
    // project keeps: nothing is put in.
    if (!MakeRelativePath(path)) return;
    if (cCtrlEntry<cCtrlEditStr>* entry = FindCtrl(m_Texts, edit)) entry->m_Ctrl.SetText(path);
}

void cNewStageDlg::CreateStage() {
    cEditorContext& editor = EditorContext();
    cStageDoc& doc = editor.StageDoc();
    if (doc.m_bOpen && ShowMessageBox(m_hWnd, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認",
                                      win::MB_YESNO) != win::IDYES) {
        Close(0);
        return;
    }
    ControlsToData();
    cWindow* owner = WaitBoxOwner(this);
    ShowWaitBox(owner, &editor.WindowManager(), kWaitNewStage.message, kWaitNewStage.caption, owner, 1, 1);
    cEdStage stage = editor.Stage();
    std::string failure;
    const bool built = BuildStage(stage, failure);
    if (built) {
        // Only a whole new stage replaces the current one and its history.
        doc.ClearHistory();
        editor.Stage() = std::move(stage);
        doc.m_bOpen = 1;
        doc.m_strPath.clear();
        editor.EditConfig().Save(kEditConfigPath);
    }
    CloseWaitBox();
    if (!failure.empty()) ErrorBox(failure);
    Close(built ? win::IDOK : 0);
}

bool cNewStageDlg::BuildStage(cEdStage& stage, std::string& failure) {
    cEditorContext& editor = EditorContext();
    const cEditConfig& config = editor.EditConfig();
    const int choice = config.m_NewStagePalette;
    const std::string& paletteFile = config.m_NewStagePaletteFile;
    if (choice == kNewPaletteFile && !FileExists(paletteFile)) {
        failure = StrPrintf("ステージパレットファイル %s が見つかりません！", paletteFile.c_str());
        return false;
    }
    const std::string& templ = config.m_NewStageTemplate;
    if (!templ.empty()) {
        std::string path;
        if (!FindNewestStageFile(path, templ)) {
            failure = StrPrintf("ステージファイル %s が見つかりません！", templ.c_str());
            return false;
        }
        // The template is only read: no damaged-file repair runs on it, as
        // the settings file that names it comes with a downloaded project
        // and the repair would move the work folder's file over whatever it
        // names. A file that does not read has been named by the loader.
        // The main window that opened this dialog pumps the load through its frame.
        cMainWnd* main = EditorMainWnd();
        if (!LoadStageOnWorker(path, stage, [main] { return !main || main->Frame().LoadPump(); })) return false;
    } else {
        stage.SetDefault();
        stage.Validate();
    }
    switch (choice) {
        case kNewEmptyPalette:
            stage.m_PaletteBlocks.assign(1, cEdBlock());
            stage.m_PaletteCharas.assign(1, cEdChara());
            stage.m_PaletteItems.assign(1, cEdItem());
            break;
        case kNewCommonCopy:
            stage.CopyPaletteFromCommon(editor.CommonPalette().Lists());
            break;
        case kNewPaletteFile:
            if (!stage.LoadPalette(paletteFile, false)) {
                failure = StrPrintf("ステージパレットファイル %s の読み込みに失敗しました！", paletteFile.c_str());
                return false;
            }
            break;
        default:
            break;
    }
    stage.Validate();
    // The placed objects take what their palette entries now hold, as saving
    // and reopening the stage would make them: the map shows the file.
    stage.InheritBlocks();
    stage.InheritCharas();
    stage.InheritItems();
    return true;
}

void RegisterNewStageTemplates() { RegisterDialogTemplate(cNewStageDlg::kResourceId, NewStageTable()); }
