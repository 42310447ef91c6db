#pragma once
// The page pattern of the system settings and project options sheets. A
// page binds its controls straight to fields of the record the sheet edits;
// the sheet stores them on OK or Apply (a page never shown stores nothing).
// Each control is added with its row of the page's table and, for bound
// controls, its binding, so table and bindings cannot drift apart.
//
// Initialisation: base set-up, the canvas hidden, every binding attached,
// the control states, the values, the control states again, then ready.
// Every command: the base routing; once ready, the control states after a
// bound control's change, the page's own command, and Apply enabled.
// Showing the page runs the control states again.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cSheetPage : public cDialog {
public:
    // The caption is the tab's text.
    cSheetPage(uint16_t dialogId, const std::string& caption, cWindow* owner, cWindowManager* manager);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnSetActive() override;
    // The sheet stores every page itself, once per OK or Apply.
    void OnSheetApply() override {}
    // Enables, disables, checks and clears controls by what the others show.
    virtual void UpdateControlStates() {}

    // A check box's mark as it stands (not its bound value).
    bool IsChecked(uint16_t id) const;
    // The control table the constructor built.
    const cDialogTemplate& Table() const { return m_Table; }

protected:
    // A click or change of a control that is not only bound (buttons).
    virtual void OnPageCommand(int id, int code) {
        (void)id, (void)code;
    }
    // After initialisation and every command (the preview of page 1).
    virtual void AfterMessage() {}

    // ---- Building the table: each call adds one row (or a control beside
    // the previous one with kStyleSameRow) to the current group.
    void Group(const std::string& title);  // a new framed group for the rows that follow
    void EndGroup();                       // rows that follow stand outside any group
    void Note(const std::string& text, unsigned style = 0);
    void AddCheck(uint16_t id, const std::string& label, int32_t* field, unsigned style = 0);
    void AddFlag(uint16_t id, const std::string& label, uint8_t* field, unsigned style = 0);
    // A number edit, with its up-down arrows when spinId is not 0.
    void AddValue(uint16_t id, const std::string& label, int32_t* field, int32_t min, int32_t max,
                  uint16_t spinId, unsigned style = 0);
    void AddByteValue(uint16_t id, const std::string& label, uint8_t* field, uint8_t min, uint8_t max,
                      uint16_t spinId, unsigned style = 0);
    // A text edit of at most maxChars characters (double-byte: a Shift-JIS
    // pair counts as one; else bytes).
    void AddText(uint16_t id, const std::string& label, std::string* field, int maxChars, int doubleByte,
                 int width, unsigned style = 0);
    void AddCombo(uint16_t id, const std::string& label, int32_t* field, const char* const* rows, int width,
                  unsigned style = 0);
    void AddCombo(uint16_t id, const std::string& label, int32_t* field, const cSafeVector<std::string>* rows,
                  int width, unsigned style = 0);
    // Row r stands for entry r of the values (not r).
    void AddCombo(uint16_t id, const std::string& label, int32_t* field, const char* const* rows,
                  const cSafeVector<int32_t>* values, int width, unsigned style = 0);
    void AddButton(uint16_t id, const std::string& label, unsigned style = 0);
    void AddPicture(cCtrlEntry<cCtrlPicture>& picture, uint16_t id, int width, int height, unsigned style = 0);
    // The table so far becomes the page's.
    void UseTable() { SetTemplate(m_Table); }

    // Enables or disables a bound control (a number edit with its arrows).
    void EnableId(uint16_t id, bool enable);
    void SetChecked(uint16_t id, bool checked);
    cCtrlCombo<int32_t>* Combo(uint16_t id);
    cCtrlEditStr* TextEdit(uint16_t id);

    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlCheck<uint8_t>>> m_Flags;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlEditVal<uint8_t>>> m_ByteValues;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
    cCtrlEntry<cCtrlPicture>* m_pPicture = nullptr;

private:
    void AddRow(int kind, uint16_t id, const std::string& label, int width, unsigned style);
    template <class T>
    void AddNumber(cSafeVector<cCtrlEntry<cCtrlEditVal<T>>>& edits, uint16_t id, const std::string& label, T* field,
                   T min, T max, uint16_t spinId, unsigned style);
    cCtrl* FindBound(uint16_t id);

    cDialogTemplate m_Table;
    int m_nGroup = 0;
    int m_nGroups = 0;
};

// A page builds its table as it binds the record's fields: the catalogue
// takes the table of a page built once on scratch records (within a
// cScratchEditorContext) and registers it under the page's id.
template <class Page>
void RegisterSheetPageTemplate() {
    const Page page(nullptr, nullptr);
    RegisterDialogTemplate(Page::kDialogId, page.Table());
}
