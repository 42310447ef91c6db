#pragma once
// The base of every command kind's modal dialog. A kind dialog is opened by
// a selection dialog on one command of a list (new or being edited), binds
// its controls straight to the command record and the records it holds, and
// on OK stores them and closes with 1; Cancel, Escape and the close box close
// with 0 and store nothing. Its control states follow every change of a
// bound control (UpdateControlStates), reading the controls as they stand.
//
// A kind dialog fills the binding vectors below in its constructor (Bind*)
// and gives its control table (cCommandTable); the base attaches the
// bindings, shows the record and marks the dialog initialised.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "editor/ui/ctrl_slider.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cEdCommand;

// What the list that holds a command hands to the selection dialog and from
// there to the kind dialog.
struct cCommandEditRequest {
    cEdCommand* command = nullptr;
    int isNew = 0;  // 1: the record was just inserted as a default record
};

// What a kind dialog is built with.
struct cCommandDlgArgs {
    uint16_t dialogId = 0;
    cWindow* owner = nullptr;  // the selection dialog that opens it
    cWindowManager* manager = nullptr;
    cCommandEditRequest request;
    cCtrl* list = nullptr;  // the list control that shows the command, null when none
};

// Control ids every command dialog shares.
namespace cmdctl {
constexpr uint16_t kOk = 1000;
constexpr uint16_t kCancel = 1001;
constexpr uint16_t kTime = 1113;  // "実行時間(1/10s)", 1..9999
constexpr uint16_t kTimeSpin = 1114;
constexpr uint16_t kTimeClone = 1115;  // "＋分身値×", -500..500
constexpr uint16_t kTimeCloneSpin = 1116;
constexpr uint16_t kParallel = 1117;  // "並列実行"
constexpr uint16_t kSurface = 1006;   // the drawing surface, hidden
constexpr uint16_t kLabel = 0xFFFF;   // captions that no code reaches
}  // namespace cmdctl

class cCommandDlg : public cDialog {
public:
    // Sizes the command's parameter list to its kind's count (missing
    // parameters are 0, surplus ones are dropped) and opens at the top-left
    // corner of the page that hosts the command lists.
    explicit cCommandDlg(const cCommandDlgArgs& args);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // Enables, shows and fills controls that depend on others.
    virtual void UpdateControlStates() {}

    cEdCommand& Command() { return *m_Request.command; }
    bool IsNewCommand() const { return m_Request.isNew != 0; }
    cCtrl* List() const { return m_pList; }
    // True once OK or Cancel ended the dialog.
    bool Finished() const { return m_bFinished; }

protected:
    // OK: false stores nothing and keeps the dialog open (the kind showed why).
    virtual bool CheckOk() { return true; }
    // OK after the check: every control into its field. Kinds that keep a
    // record aside until OK store it here too.
    virtual void StoreControls() { ControlsToData(); }

    // The common controls: the time 1113 (1114), its clone factor 1115 (1116)
    // and the parallel flag 1117 of the command.
    void BindCommonTime();
    void BindEdit(uint16_t id, int8_t* field, int min, int max, uint16_t spin);
    void BindEdit(uint16_t id, int16_t* field, int min, int max, uint16_t spin);
    void BindEdit(uint16_t id, int32_t* field, int min, int max, uint16_t spin);
    void BindReal(uint16_t id, double* field, double min, double max, uint16_t spin, double step);
    void BindCheck(uint16_t id, int8_t* field);
    // A check box over a 32-bit field (a kind's integer parameter).
    void BindCheck(uint16_t id, int32_t* field);
    // Drop-down lists store the row plus the offset.
    void BindCombo(uint16_t id, int8_t* field, const char* const* texts, int offset = 0);
    void BindCombo(uint16_t id, int16_t* field, const char* const* texts, int offset = 0);
    void BindCombo(uint16_t id, int16_t* field, const cSafeVector<std::string>* texts, int offset = 0);
    void BindCombo(uint16_t id, int32_t* field, const char* const* texts, int offset = 0);
    void BindCombo(uint16_t id, int32_t* field, const cSafeVector<std::string>* texts, int offset = 0);
    void BindText(uint16_t id, std::string* field, int maxChars, int doubleByte);
    void BindStatic(uint16_t id);
    void BindButton(uint16_t id);

    // The controls as they stand. A list's value is its row plus its offset
    // (offset - 1 with no row); an edit's is its text as a number brought
    // within its range.
    int ComboData(uint16_t id);
    bool IsChecked(uint16_t id);
    int EditValue(uint16_t id);
    double RealValue(uint16_t id);
    void EnableId(uint16_t id, bool enable);
    void ShowId(uint16_t id, bool show);
    void SetIdText(uint16_t id, const std::string& text);
    // Sets a check box's mark without touching its field.
    void SetIdCheck(uint16_t id, int state);

    // One checked vector per binding kind, attached in this order.
    cSafeVector<cCtrlEntry<cCtrlEditVal<int8_t>>> m_Edits8;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int16_t>>> m_Edits16;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Edits32;
    cSafeVector<cCtrlEntry<cCtrlEditVal<double>>> m_EditsReal;
    cSafeVector<cCtrlEntry<cCtrlCheck<int8_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks32;
    cSafeVector<cCtrlEntry<cCtrlCombo<int8_t>>> m_Combos8;
    cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>> m_Combos16;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos32;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlSlider>> m_Sliders;
    cSafeVector<cCtrlEntry<cCtrlStatic>> m_Statics;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;

private:
    cCtrl* RegisteredCtrl(uint16_t id);
    void Finish(int result);

    cCommandEditRequest m_Request;
    cCtrl* m_pList;
    bool m_bFinished = false;
};

// Hides a dialog's drawing surface (1006) when its table has one.
void HideSurface(cDialog& dialog);

// Builds a kind dialog's control table row by row; the window layer lays it
// out (docs/architecture/ui-framework.md). Rows go into the current group
// box, or outside any after Loose().
class cCommandTable {
public:
    explicit cCommandTable(const char* caption);
    cCommandTable& Group(const char* title);
    cCommandTable& Loose();
    // A captioned numeric edit with its arrows (spin 0: none).
    cCommandTable& Value(uint16_t id, uint16_t spin, const char* label, int width = 6);
    // A further edit on the row of the previous control, its caption (if
    // any) before it.
    cCommandTable& ValueBeside(uint16_t id, uint16_t spin, const char* label, int width = 6);
    // "＋分身値×" and its edit on the row of the previous control.
    cCommandTable& Clone(uint16_t id, uint16_t spin);
    cCommandTable& Check(uint16_t id, const char* label);
    cCommandTable& CheckBeside(uint16_t id, const char* label);
    cCommandTable& Combo(uint16_t id, const char* label, int width = 0);
    cCommandTable& ComboBeside(uint16_t id, int width = 0);
    cCommandTable& Text(uint16_t id, const char* text);
    // A text on the row of the previous control, after it.
    cCommandTable& TextBeside(uint16_t id, const char* text);
    // A captioned one-line text edit, width in characters.
    cCommandTable& TextEdit(uint16_t id, const char* label, int width);
    cCommandTable& Button(uint16_t id, const char* text);
    cCommandTable& ButtonBeside(uint16_t id, const char* text);
    // The time, its clone factor and the parallel flag of every command.
    cCommandTable& CommonTime();
    cCommandTable& OkCancel();
    const cDialogTemplate& Table() const { return m_Table; }

private:
    cCommandTable& Add(int kind, uint16_t id, const char* label, int width, unsigned style);
    cDialogTemplate m_Table;
    int m_nGroup = 0;
    int m_nGroups = 0;
};
