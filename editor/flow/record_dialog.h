#pragma once
// The base of the flow editors' modal dialogs that edit one record in place
// (a command, a condition, a key condition). A dialog binds its controls in
// its constructor straight to the record's fields (Bind*) and gives its
// control table; the base attaches the bindings, shows the record and marks
// the dialog initialised. OK stores every control and closes with 1; Cancel,
// Escape and the close box close with 0 and store nothing. Once initialised,
// every notification of a bound control runs OnBoundCommand, which by
// default updates the control states (UpdateControlStates); the states read
// the controls as they stand, never the record.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "editor/ui/ctrl_slider.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cEdGValInfo;

class cRecordDlg : public cDialog {
public:
    cRecordDlg(uint16_t dialogId, cWindow* owner, cWindowManager* manager);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // Enables, shows and fills controls that depend on others.
    virtual void UpdateControlStates() {}

    // True once OK or Cancel ended the dialog.
    bool Finished() const { return m_bFinished; }

protected:
    // Controls a dialog attaches before the bindings (they are shown first).
    virtual void AttachFirst() {}
    // Initialisation after the record is shown, before the control states
    // are first updated.
    virtual void AfterDataShown() {}
    // A notification of a bound control once initialised.
    virtual void OnBoundCommand(int id) {
        (void)id;
        UpdateControlStates();
    }
    // OK: false stores nothing and keeps the dialog open (the dialog showed why).
    virtual bool CheckOk() { return true; }
    // OK after the check: every control into its field. Dialogs that keep a
    // record aside until OK store it here too.
    virtual void StoreControls() { ControlsToData(); }

    void BindEdit(uint16_t id, int8_t* field, int min, int max, uint16_t spin);
    void BindEdit(uint16_t id, int16_t* field, int min, int max, uint16_t spin);
    void BindEdit(uint16_t id, int32_t* field, int min, int max, uint16_t spin);
    void BindReal(uint16_t id, double* field, double min, double max, uint16_t spin, double step);
    void BindCheck(uint16_t id, int8_t* field);
    // A check box over a 32-bit field (a kind's integer parameter).
    void BindCheck(uint16_t id, int32_t* field);
    // Drop-down lists store the row plus the offset.
    void BindCombo(uint16_t id, int8_t* field, const char* const* texts, int offset = 0);
    void BindCombo(uint16_t id, int8_t* field, const cSafeVector<std::string>* texts, int offset = 0);
    void BindCombo(uint16_t id, int16_t* field, const char* const* texts, int offset = 0);
    void BindCombo(uint16_t id, int16_t* field, const cSafeVector<std::string>* texts, int offset = 0);
    void BindCombo(uint16_t id, int32_t* field, const char* const* texts, int offset = 0);
    void BindCombo(uint16_t id, int32_t* field, const cSafeVector<std::string>* texts, int offset = 0);
    void BindText(uint16_t id, std::string* field, int maxChars, int doubleByte);
    // A multi-line text: at most perLine characters a line (a double-byte
    // character counting once with doubleByte) and `lines` lines, the whole
    // text within the binding's default limit.
    void BindTextLines(uint16_t id, std::string* field, int perLine, int lines, int doubleByte);
    void BindStatic(uint16_t id);
    void BindButton(uint16_t id);

    // The controls as they stand. A list's value is its row plus its offset
    // (offset - 1 with no row); an edit's is its text as a number brought
    // within its range.
    int ComboData(uint16_t id);
    // A list's selected row, -1 for none.
    int ComboRow(uint16_t id);
    bool IsChecked(uint16_t id);
    int EditValue(uint16_t id);
    double RealValue(uint16_t id);
    void EnableId(uint16_t id, bool enable);
    void ShowId(uint16_t id, bool show);
    void SetIdText(uint16_t id, const std::string& text);
    // Sets a check box's mark without touching its field.
    void SetIdCheck(uint16_t id, int state);

    // Gives a list other rows when they are not the ones it shows: the value
    // selected before stays selected when the new rows have it, else the
    // first row is. The bound field changes only when OK stores.
    void SetComboList(uint16_t id, const char* const* texts);
    void SetComboList(uint16_t id, const cSafeVector<std::string>* texts);
    // The same with a new offset: row r now stands for r + offset.
    void SetComboList(uint16_t id, const char* const* texts, int offset);
    // Fills a list again from its rows (after they changed), keeping the value.
    void RefillCombo(uint16_t id);
    // A new range for an integral edit and its arrows; the text stays until
    // the next change or RecheckEdit.
    void SetEditRange(uint16_t id, int min, int max);
    // Shows the edit's text again as its value clamped to the range.
    void RecheckEdit(uint16_t id);
    // Renames the variable chosen in a list of variable names (from variable
    // 1) through the string input, then builds the texts again and shows them
    // in the list: true when the user confirmed (variable_names.h).
    bool RenameChosenVariable(uint16_t list, uint16_t button, cSafeVector<std::string>& texts,
                              cSafeVector<cEdGValInfo>& names);
    // The registered control of an id (a debug report when none).
    cCtrl* RegisteredCtrl(uint16_t id);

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
    void Finish(int result);

    bool m_bFinished = false;
};

// Runs the dialog of a kind that a selection dialog (of command or
// condition kinds) opens: its result. When the selection never showed (an
// existing record goes straight to its kind's dialog) the kind's dialog
// stands over the selection's owner. A null dialog (no memory) is the
// out-of-memory path (0).
int RunFromSelection(cDialog& selection, cRecordDlg* dialog);

// Hides a dialog's drawing surface (1006) when its table has one.
void HideSurface(cDialog& dialog);
