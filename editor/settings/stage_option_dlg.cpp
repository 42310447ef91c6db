/*
 * Builds the control tables of the stage options and edit options dialogs, registers them under
 * the same resource ids the dialogs pass to cDialog, and runs either dialog modally through one
 * template. The stage options dialog binds the open stage's undo depth and wheel direction to its
 * controls when it is constructed, and fills the controls at init. On OK it reads them back, marks
 * the stage changed and resizes the undo history, or refuses a deeper history that free memory
 * cannot hold.
 */
#include "editor/settings/stage_option_dlg.h"

#include <memory>
#include <new>

#include "editor/settings/settings_templates.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/main_window_host.h"
#include "editor/shell/stage_doc.h"
#include "lib/message_box.h"
#include "model/stage.h"

namespace {

constexpr int kDialogKind = 1;
constexpr int kDisableOthers = 4;
// Upper bound of the undo depth edit, so the depth stays in 0..9.
constexpr int kMaxUndoDepth = 9;

cDialogTemplate StageOptionTable() {
    using D = cStageOptionDlg;
    cDialogTemplate t;
    t.title = "ステージオプション";
    t.ctrls = {
        {kCtrlEditVal, D::kUndoDepthId, "元に戻せる回数", 0, 0, 0, 4, 0, kStyleRight},
        {kCtrlSpin, D::kUndoDepthSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlCombo, D::kWheelId, "マウスホイールによるスクロール方向", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

cDialogTemplate EditOptionTable() {
    using D = cEditOptionDlg;
    cDialogTemplate t;
    t.title = "エディットオプション";
    t.ctrls = {
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

// True on a click of the dialog's own Cancel button or of the standard cancel id, so both close
// the dialog with 0.
bool EndsWith(int id, int code, uint16_t cancelId) {
    return code == kNotifyClick && (id == cancelId || id == win::IDCANCEL);
}

template <class Dlg>
int RunOptionDlg() {
    cEditorContext& editor = EditorContext();
    // A failed allocation gives null rather than throwing; it is reported and answered as 0, like
    // Cancel. The unique_ptr deletes the dialog once DoModal returns.
    std::unique_ptr<Dlg> dialog(new (std::nothrow) Dlg(MainWindowOwner(), &editor.WindowManager()));
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    return dialog->DoModal(kDisableOthers);
}

}  // namespace

// ---- Stage options

cStageOptionDlg::cStageOptionDlg(cWindow* owner, cWindowManager* manager)
    : cDialog(kResourceId, owner, kDialogKind, manager) {
    cEdStage& stage = EditorContext().Stage();
    m_Values.resize(1);
    m_Values[0].Param.Set(kUndoDepthId, &stage.m_UndoDepth, 0, kMaxUndoDepth, kUndoDepthSpinId, 1);
    m_Combos.resize(1);
    m_Combos[0].Param.Set(kWheelId, &stage.m_WheelDirection, kWheelDirectionNames, 0);
}

void cStageOptionDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Values);
    AttachCtrls(m_Combos);
    DataToControls();
    m_bReady = 1;
}

void cStageOptionDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (id == kOkId && code == kNotifyClick)
        Ok();
    else if (EndsWith(id, code, kCancelId))
        Close(0);
}

void cStageOptionDlg::Ok() {
    cEditorContext& editor = EditorContext();
    cEdStage& stage = editor.Stage();
    cStageDoc& doc = editor.StageDoc();
    // Kept before ControlsToData overwrites the field, both for the comparison below and to
    // restore a refused depth.
    const int32_t old = stage.m_UndoDepth;
    ControlsToData();
    // Set even when nothing changed or the new depth is refused below.
    doc.m_bModified = 1;
    const int32_t depth = stage.m_UndoDepth;
    if (depth > old) {
        // 64 bits: nine snapshot pairs of a large stage pass 4 GB.
        const uint64_t need = uint64_t(cStageDoc::SnapshotSize(stage.m_Pitch, stage.m_Height)) * (depth - old) * 2;
        // On refusal the history is left as it was and only the field is reset.
        if (editor.FreePhysicalMemory() < need) {
            stage.m_UndoDepth = old;
            ErrorBoxF("メモリ不足により、「元に戻せる回数」が変更できませんでした！");
        } else {
            doc.AllocHistory(stage, editor.FreePhysicalMemory());
        }
    } else if (depth < old) {
        // A lower depth reallocates with no memory check, since it needs less.
        doc.AllocHistory(stage, editor.FreePhysicalMemory());
    }
    if (cMainWindowHost* host = editor.MainWindowHost()) host->RedrawUndoState();
    // Closes with 1 even when the depth was refused.
    Close(1);
}

// ---- Edit options

cEditOptionDlg::cEditOptionDlg(cWindow* owner, cWindowManager* manager)
    : cDialog(kResourceId, owner, kDialogKind, manager) {
}

void cEditOptionDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    m_bReady = 1;
}

void cEditOptionDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // Nothing is bound yet, so OK only closes the dialog with 1.
    if (id == kOkId && code == kNotifyClick) {
        ControlsToData();  // nothing is bound yet
        Close(1);
    } else if (EndsWith(id, code, kCancelId)) {
        Close(0);
    }
}

// Each answers DoModal's result, or 0 when the dialog could not be allocated.
int RunStageOptionDlg() { return RunOptionDlg<cStageOptionDlg>(); }
int RunEditOptionDlg() { return RunOptionDlg<cEditOptionDlg>(); }

void RegisterStageOptionTemplates() {
    RegisterDialogTemplate(cStageOptionDlg::kResourceId, StageOptionTable());
    RegisterDialogTemplate(cEditOptionDlg::kResourceId, EditOptionTable());
}
