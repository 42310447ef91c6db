/*
 * Builds the templates of the number input, text input and wait box dialogs, and implements those
 * dialogs and the functions that make and run them. Each function keeps its dialog in a file-level
 * slot that the Live functions return. The input functions clear a leftover, make the dialog with
 * nothrow new and hand the slot to RunModal, which runs the dialog and deletes it. The wait box
 * stays in its slot until CloseWaitBox or the next ShowWaitBox. Each input dialog binds its edit
 * in the constructor (Bind), attaches it in OnInitDialog after the base initialisation, then fills
 * it through ShowForEditing.
 */
#include "editor/shell/common_dialogs.h"

#include "editor/shell/editor_templates.h"

#include <new>

#include "lib/message_box.h"
#include "lib/str_util.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/file_dialogs.h"

namespace {

constexpr int kDialogKind = 1;

// The picture beside the edit shows nothing; it keeps its id, as the edit
// dialogs always had one.
cDialogTemplate ValueInputTable() {
    using D = cValueInputDlg;
    cDialogTemplate t;
    t.title = "値の入力";
    // The picture is 32 by 32, and the edit sits right-aligned on the picture's row, 11 wide, with
    // the spin after it. OK and ｷｬﾝｾﾙ share the button row; OK is the default button, so Enter
    // ends the dialog as OK.
    t.ctrls = {
        {kCtrlPicture, D::kPictureId, "", 0, 0, 0, 32, 32, 0},
        {kCtrlEditVal, D::kEditId, "", 0, 0, 0, 11, 0, kStyleSameRow | kStyleRight},
        {kCtrlSpin, D::kSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

cDialogTemplate StringInputTable() {
    using D = cStringInputDlg;
    cDialogTemplate t;
    t.title = "文字列の入力";
    // The text edit shares the picture's row like the number edit, but it is left-aligned, 24
    // wide, and has no spin.
    t.ctrls = {
        {kCtrlPicture, D::kPictureId, "", 0, 0, 0, 32, 32, 0},
        {kCtrlEditStr, D::kEditId, "", 0, 0, 0, 24, 0, kStyleSameRow},
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

// The box is built with its message, so that it is sized for it.
cDialogTemplate WaitBoxTable(const std::string& message) {
    cDialogTemplate t;
    // The single centred static carries the message itself, so the layout is computed from that
    // text.
    t.ctrls = {{kCtrlStatic, cWaitBox::kMessageId, message, 0, 0, 0, 0, 0, kStyleCentre}};
    return t;
}

// Null while no dialog of that kind exists; RunModal empties the two input slots again when their
// run ends.
cValueInputDlg* g_pValueInputDlg = nullptr;
cStringInputDlg* g_pStringInputDlg = nullptr;
cWaitBox* g_pWaitBox = nullptr;

// Deletes what a previous call left behind. A dialog still in its modal run
// (a call from inside that run) cannot go: false, and no second dialog opens.
template <class Dlg>
bool DeleteLeftover(Dlg*& slot) {
    // IsOpen is true only during the dialog's modal run. Refusing here makes the Do function
    // return 0, leaving the running dialog and the caller's value untouched.
    if (slot && slot->IsOpen()) return false;
    SafeDelete(slot);
    return true;
}

}  // namespace

// --- the input dialogs ---

cInputDlg::cInputDlg(uint16_t resourceId, cWindow* owner, cWindowManager* manager, const std::string& caption,
                     int x, int y)
    : cDialog(resourceId, owner, kDialogKind, manager), m_Caption(caption) {
    // The screen-point constructors store the point here; the other constructors pass the window
    // or control to cDialog instead.
    SetStoredPlacement(x, y);
}

cInputDlg::cInputDlg(uint16_t resourceId, cWindow* owner, cWindowManager* manager, const std::string& caption,
                     cWindow* placeOver, int centre)
    : cDialog(resourceId, owner, kDialogKind, manager, placeOver, centre), m_Caption(caption) {}

cInputDlg::cInputDlg(uint16_t resourceId, cWindow* owner, cWindowManager* manager, const std::string& caption,
                     cCtrl* placeOver, int centre)
    : cDialog(resourceId, owner, kDialogKind, manager, placeOver, centre), m_Caption(caption) {}

// The order matters: the caption first, then DataToControls copies the bound value into the edit,
// then the edit gets the focus with its whole text selected, so typing replaces it. m_bReady is
// set only once the controls hold the data.
void cInputDlg::ShowForEditing() {
    SetText(m_Caption);
    DataToControls();
    FocusWithAllSelected(GetDlgItem(kEditId));
    m_bReady = 1;
}

// The base handler runs first, and only click notifications count. OK copies the controls into the
// bound value before closing with IDOK. ｷｬﾝｾﾙ, Escape and the close box close with 0 without
// copying, so the caller's value stays as it was.
void cInputDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (code != kNotifyClick) return;
    if (id == kOkId) {
        ControlsToData();
        Close(win::IDOK);
    } else if (id == kCancelId || id == win::IDCANCEL) {
        Close(0);
    }
}

// The three constructors differ only in where the dialog opens; each binds the same single edit.
cValueInputDlg::cValueInputDlg(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                               const std::string& caption, int x, int y)
    : cInputDlg(kResourceId, owner, manager, caption, x, y), m_pValue(value) {
    Bind(minimum, maximum);
}

cValueInputDlg::cValueInputDlg(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                               const std::string& caption, cWindow* placeOver, int centre)
    : cInputDlg(kResourceId, owner, manager, caption, placeOver, centre), m_pValue(value) {
    Bind(minimum, maximum);
}

cValueInputDlg::cValueInputDlg(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                               const std::string& caption, cCtrl* placeOver, int centre)
    : cInputDlg(kResourceId, owner, manager, caption, placeOver, centre), m_pValue(value) {
    Bind(minimum, maximum);
}

// Edit 1003 is bound to the caller's int with its range and spin 1011. This runs in the
// constructor, so the entry exists when OnInitDialog attaches it.
void cValueInputDlg::Bind(int minimum, int maximum) {
    m_Values.resize(1);
    m_Values[0].Param.Set(kEditId, m_pValue, minimum, maximum, kSpinId, 1);
}

void cValueInputDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    // Attached after cDialog::OnInitDialog and before ShowForEditing, which needs the attached
    // edit to show the value.
    AttachCtrls(m_Values);
    ShowForEditing();
}

cStringInputDlg::cStringInputDlg(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars,
                                 int doubleByte, const std::string& caption, int x, int y)
    : cInputDlg(kResourceId, owner, manager, caption, x, y), m_pText(text) {
    Bind(maxChars, doubleByte);
}

cStringInputDlg::cStringInputDlg(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars,
                                 int doubleByte, const std::string& caption, cWindow* placeOver, int centre)
    : cInputDlg(kResourceId, owner, manager, caption, placeOver, centre), m_pText(text) {
    Bind(maxChars, doubleByte);
}

cStringInputDlg::cStringInputDlg(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars,
                                 int doubleByte, const std::string& caption, cCtrl* placeOver, int centre)
    : cInputDlg(kResourceId, owner, manager, caption, placeOver, centre), m_pText(text) {
    Bind(maxChars, doubleByte);
}

void cStringInputDlg::Bind(int maxChars, int doubleByte) {
    m_Texts.resize(1);
    // The character limit and the double-byte flag go to the edit, which counts a Shift-JIS pair
    // as one character when the flag is set.
    m_Texts[0].Param.Set(kEditId, m_pText, maxChars, doubleByte);
}

void cStringInputDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    AttachCtrls(m_Texts);
    ShowForEditing();
}

// --- wait box ---

cWaitBox::cWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption,
                   int x, int y)
    : cDialog(kResourceId, owner, kDialogKind, manager), m_Message(message), m_Caption(caption) {
    SetStoredPlacement(x, y);
    Bind();
}

cWaitBox::cWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption,
                   cWindow* placeOver, int centre)
    : cDialog(kResourceId, owner, kDialogKind, manager, placeOver, centre), m_Message(message), m_Caption(caption) {
    Bind();
}

cWaitBox::cWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption,
                   cCtrl* placeOver, int centre)
    : cDialog(kResourceId, owner, kDialogKind, manager, placeOver, centre), m_Message(message), m_Caption(caption) {
    Bind();
}

void cWaitBox::Bind() {
    // Registered without a message; each box is sized for its own.
    SetTemplate(WaitBoxTable(m_Message));
    m_Statics.resize(1);
    // Only the id is bound; the static gets its text in OnInitDialog, after the caption.
    m_Statics[0].Param.SetId(kMessageId);
}

void cWaitBox::OnInitDialog() {
    cDialog::OnInitDialog();
    AttachCtrls(m_Statics);
    SetText(m_Caption);
    m_Statics[0].m_Ctrl.SetText(m_Message);
    m_bReady = 1;
}

// --- the functions ---

int DoValueInputDialog(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                       const std::string& caption, cCtrl* placeOver, int centre) {
    // A call made while a number dialog is still in its modal run returns 0 at once, and no second
    // dialog opens.
    if (!DeleteLeftover(g_pValueInputDlg)) return 0;
    // With nothrow new a failed allocation leaves the slot null. RunModal then shows the
    // out-of-memory box and returns 0 with the value unchanged.
    g_pValueInputDlg =
        new (std::nothrow) cValueInputDlg(owner, manager, value, minimum, maximum, caption, placeOver, centre);
    return RunModal(g_pValueInputDlg);
}

int DoValueInputDialogAt(cWindow* owner, cWindowManager* manager, int* value, int minimum, int maximum,
                         const std::string& caption, int x, int y) {
    if (!DeleteLeftover(g_pValueInputDlg)) return 0;
    g_pValueInputDlg = new (std::nothrow) cValueInputDlg(owner, manager, value, minimum, maximum, caption, x, y);
    return RunModal(g_pValueInputDlg);
}

int DoStringInputDialog(cWindow* owner, cWindowManager* manager, std::string* text, int maxChars, int doubleByte,
                        const std::string& caption, cCtrl* placeOver, int centre) {
    // The text dialog follows the same steps as the number dialog, with its own slot, so one
    // dialog of each kind can be open at a time.
    if (!DeleteLeftover(g_pStringInputDlg)) return 0;
    g_pStringInputDlg =
        new (std::nothrow) cStringInputDlg(owner, manager, text, maxChars, doubleByte, caption, placeOver, centre);
    return RunModal(g_pStringInputDlg);
}

void ShowWaitBox(cWindow* owner, cWindowManager* manager, const std::string& message, const std::string& caption,
                 cWindow* parent, int centre, int waitCursor) {
    // Any earlier box is deleted first, so at most one wait box exists.
    SafeDelete(g_pWaitBox);
    g_pWaitBox = new (std::nothrow) cWaitBox(owner, manager, message, caption, parent, centre);
    if (!g_pWaitBox) {
        OutOfMemory();
        return;
    }
    if (waitCursor) SetWaitCursor();
    g_pWaitBox->Create(4, true);
    g_pWaitBox->m_Statics[0].m_Ctrl.SetText(message);
    // The work it waits for turns no event loop: it shows its text now.
    g_pWaitBox->DrawNow();
}

void CloseWaitBox() {
    SafeDelete(g_pWaitBox);
    // The arrow cursor is set even if the box was shown without the wait cursor.
    SetArrowCursor();
}

cValueInputDlg* LiveValueInputDlg() { return g_pValueInputDlg; }
cStringInputDlg* LiveStringInputDlg() { return g_pStringInputDlg; }
cWaitBox* LiveWaitBox() { return g_pWaitBox; }

// Registers each template under its class's resource id. The wait box's empty-message template is
// replaced per box in cWaitBox::Bind.
void RegisterCommonDialogTemplates() {
    RegisterDialogTemplate(cValueInputDlg::kResourceId, ValueInputTable());
    RegisterDialogTemplate(cStringInputDlg::kResourceId, StringInputTable());
    RegisterDialogTemplate(cWaitBox::kResourceId, WaitBoxTable(std::string()));
}
