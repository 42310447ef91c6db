/*
 * Builds the background dialog's control table and runs one background layer's edit. The
 * constructor chooses the layer (the list's caret row, or the dialog's own m_Unlisted when the
 * list names no row) and binds each control to one of its fields. OnInitDialog attaches those
 * bindings, shows the values and then sets m_bReady, which gates the state refresh and the colour
 * preview. Nothing reaches the layer until OK runs ControlsToData. The list's row-dialog entry
 * points at the end open this dialog through the list's generic row editing.
 */
#include "editor/settings/stage_back_dlg.h"

#include "editor/settings/settings_pickers.h"
#include "editor/settings/settings_templates.h"
#include "editor/ui/stage_back_list.h"

namespace {

constexpr int kPreviewSize = 32;
constexpr int kPathBytes = 259;  // a 260-byte buffer with its end mark
constexpr int kPathWidth = 40;

// Each entry's first two fields give the control's kind and its id, and the ids are the ones the
// constructor binds, so a control added here also needs a binding there to carry a value.
cDialogTemplate BackTable() {
    using D = cStageBackDlg;
    cDialogTemplate t;
    t.title = "背景";
    t.ctrls = {
        {kCtrlCheck, D::kShowAtStartId, "最初から表示", 0, 0, 0, 0, 0, 0},
        {kCtrlEditStr, D::kPictureId, "画像", 0, 0, 0, kPathWidth, 0, kStylePath},
        {kCtrlButton, D::kBrowseId, "参照", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlCheck, D::kByColourId, "色で指定", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kColourId, "色番号", 0, 0, 0, 6, 0, kStyleRight},
        {kCtrlSpin, D::kColourSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlPicture, D::kPreviewId, "", 0, 0, 0, kPreviewSize, kPreviewSize, kStyleSameRow},
        {kCtrlCheck, D::kInFrontId, "キャラより手前に表示", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kSpeedXId, "横スクロールの速度", 0, 0, 0, 8, 0, kStyleRight},
        {kCtrlSpin, D::kSpeedXSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlCheck, D::kAutoXId, "オートスクロール", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditVal, D::kSpeedYId, "縦スクロールの速度", 0, 0, 0, 8, 0, kStyleRight},
        {kCtrlSpin, D::kSpeedYSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlCheck, D::kAutoYId, "オートスクロール", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlStatic, 0, "※1.00でプレイヤーと等速（オートスクロールOFFの場合）", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

// The layer at the list's caret row; none without a list or a data row there.
cEdStageBack* ListedBack(cCtrl* owner) {
    // dynamic_cast yields null when the owner is not a background list or is null, so a dialog
    // made without a list falls through to null.
    auto* list = dynamic_cast<cStageBackList*>(owner);
    if (!list || !list->m_pWorking) return nullptr;
    const int index = list->GetCurIndex();
    // InRange keeps the caret from naming a row past the last layer, as it does when the list is
    // empty.
    return list->m_pWorking->InRange(index) ? &list->m_pWorking->At(index) : nullptr;
}

}  // namespace

cStageBackDlg::cStageBackDlg(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* list,
                             int value)
    : cDialog(resourceId, parent, kind, manager, list, value) {
    // The fallback means m_pBack is never null. When no row names a layer, the bindings below
    // point at the member m_Unlisted, so OK stores into a layer that no list holds.
    m_pBack = ListedBack(list);
    if (!m_pBack) m_pBack = &m_Unlisted;
    cEdStageBack& back = *m_pBack;
    m_Checks.resize(5);
    m_Checks[0].Param.Set(kShowAtStartId, &back.m_ShowAtStart);
    m_Checks[1].Param.Set(kByColourId, &back.m_ByColour);
    m_Checks[2].Param.Set(kInFrontId, &back.m_BackInFront);
    m_Checks[3].Param.Set(kAutoXId, &back.m_AutoX);
    m_Checks[4].Param.Set(kAutoYId, &back.m_AutoY);
    m_Values.resize(1);
    // Colour number 16..207 in steps of 1 through spin 1252. The same edit's text also feeds the
    // preview.
    m_Values[0].Param.Set(kColourId, &back.m_ColourNo, 16, 207, kColourSpinId, 1);
    m_Speeds.resize(2);
    // Speeds move by 0.01 per spin step; per the dialog's note, 1.00 matches the player's speed
    // when auto-scroll is off.
    m_Speeds[0].Param.Set(kSpeedXId, &back.m_ScrollRateX, -640.0, 640.0, kSpeedXSpinId, 0.01);
    m_Speeds[1].Param.Set(kSpeedYId, &back.m_ScrollRateY, -480.0, 480.0, kSpeedYSpinId, 0.01);
    m_Texts.resize(1);
    m_Texts[0].Param.Set(kPictureId, &back.m_Picture, kPathBytes, 0);
    m_Buttons.resize(1);
    m_Buttons[0].Param.SetId(kBrowseId);
    m_Preview.Param.Set(kPreviewId, kPreviewSize, kPreviewSize);
}

// Attaching comes before DataToControls so the values have controls to land in.
// UpdateControlStates comes after it so it reads the loaded "色で指定" check. m_bReady is set before
// the last call because DrawColourPreview draws nothing until it is set.
void cStageBackDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Values);
    AttachCtrls(m_Speeds);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_Preview);
    DataToControls();
    UpdateControlStates();
    m_bReady = 1;
    DrawColourPreview();
}

// The base handler runs first, for every id.
void cStageBackDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    const bool click = code == kNotifyClick;
    // OK is the only path that copies the controls into the layer.
    if (id == kOkId && click) {
        ControlsToData();
        Close(1);
        return;
    }
    // Cancel and the close box end the dialog without ControlsToData, so the layer keeps its
    // fields.
    if ((id == kCancelId || id == win::IDCANCEL) && click) {
        Close(0);
        return;
    }
    if (id == kBrowseId && click) Browse();
    // Control states are refreshed only for ids that match a binding. The preview is redrawn on
    // every command, so typing a colour number shows at once.
    if (m_bReady && FindBinding(id, code)) UpdateControlStates();
    DrawColourPreview();
}

void cStageBackDlg::OnPaint() { DrawColourPreview(); }

void cStageBackDlg::UpdateControlStates() {
    // The check is read from the control, not from m_ByColour, because the field changes only on
    // OK.
    const bool byColour = GetCheckState(GetDlgItem(kByColourId)) != 0;
    EnableCtrl(m_Values, kColourId, byColour);
    EnableCtrl(m_Texts, kPictureId, !byColour);
    EnableCtrl(m_Buttons, kBrowseId, !byColour);
    EnableCtrl(m_Speeds, kSpeedXId, !byColour);
    EnableCtrl(m_Speeds, kSpeedYId, !byColour);
    EnableCtrl(m_Checks, kAutoXId, !byColour);
    EnableCtrl(m_Checks, kAutoYId, !byColour);
}

void cStageBackDlg::DrawColourPreview() {
    if (!m_bReady || m_Values.Size() < 1) return;
    // ParseText reads the edit's current text, so the preview follows unsaved input.
    PaintColourPreview(m_Preview.m_Ctrl, m_Values[0].m_Ctrl.ParseText());
}

void cStageBackDlg::Browse() {
    std::string path;
    // The path text changes only when the picker reports a choice; a cancelled pick leaves it as
    // it was.
    if (ChooseRelativeBitmap(m_hWnd, "bmp\\back\\", "ビットマップの選択", path)) m_Texts[0].m_Ctrl.SetText(path);
}

// ---- The background list's row dialog (declared with the list).

int cStageBackList::OpenBackDlg(cStageBackDlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode,
                                int withParent) {
    // Editing and opening share EditRow; inserting goes through InsertAndEdit, which adds the row
    // before the dialog opens on it.
    return EditRow(slot, dialogId, manager, mode, withParent);
}

int cStageBackList::EditBack(cStageBackDlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode,
                             int withParent) {
    return OpenBackDlg(slot, dialogId, manager, mode, withParent);
}

int cStageBackList::InsertBack(cStageBackDlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode,
                               int withParent) {
    return InsertAndEdit(slot, dialogId, manager, mode, withParent);
}

void RegisterStageBackTemplates() { RegisterDialogTemplate(cStageBackDlg::kResourceId, BackTable()); }
