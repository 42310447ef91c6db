#pragma once
// A list box bound to a table of records (a cSafeVector<T>). Each element
// is one row, optionally numbered ("01 name"), optionally followed by the
// append row that stands for a new element at the end; leading elements can
// be hidden (row r shows element r + hidden). The list works on a working
// table owned by the dialog; Update copies the bound table (if any) into it
// and Store copies it back. The dialog's edit record follows the current
// row: it is loaded when the row changes and written back by ApplyEdit.
// Seven editing commands (cut, copy, paste, append, insert, clear, delete)
// and SetCount change the working table; they are reached through
// accelerator keys while the list has the focus, the list's popup menu,
// OnKeyDown in modal dialogs and the dialog's own buttons. A row can also be
// edited in a modal dialog of its own (EditRow and its companions).
//
// The widget is the control table's list (kCtrlList; kStyleExtendedSel for a
// multi-select list). Its caret is the widget's current row, the anchor is
// kept here (Qt has none), the top row is the first visible row. Calls from
// the program raise no notification. How a dialog drives the list is set
// out in docs/architecture/ui-framework.md.
#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "editor/ui/list_resources.h"
#include "lib/safe_container.h"
#include "lib/str_util.h"
#include "lib/ui/ctrl.h"

class cWindowManager;

// What a list does to its widget and its rows; the element type is cCtrlList's.
class cCtrlListBase : public cCtrl {
public:
    // The last command of a row edited in its own dialog (after kListDelete).
    static constexpr int kListEditedInDialog = 7;
    // The text of the append row: 64 hyphens.
    static const char* const kAppendRowText;

    cCtrlListBase();

    // The working table becomes a copy of the bound one (the current row
    // moves onto the table when it shrank), then the rows are filled again.
    void Update() override;
    // The bound table becomes a copy of the working one.
    void Store() override;
    // Restores the selection after a command and switches redrawing on again.
    void AfterCommand() override;
    void OnKillFocus() override;
    // Modal dialogs: the command keys of the accelerator ids raise their commands.
    void OnKeyDown(int vk, unsigned flags, bool ctrlHeld) override;

    // Fills the rows again from the working table.
    void Redraw();
    // Makes a row current (multi-select: adds it to the selection); with
    // refresh, also loads the edit record.
    void SetCurSel(int row, int refresh);
    // Multi-select: clears the selection first; then SetCurSel.
    void SelectOnly(int row, int refresh);
    void LoadEditRecord();
    // Takes the selection the user made; 1 when a data row is current.
    int ReadSelection();
    // Writes the edit record into the current row's element; 1 when written.
    int ApplyEdit();
    // Makes the row under the screen point current; 1 when a row was hit.
    int SelectRowAt(int screenX, int screenY);
    // The current row, -1 for none; GetCurIndex: its element index, -1 for
    // none or the append row.
    int GetCurSel() const;
    int GetCurIndex() const;
    int IsAppendRow(int row) const;
    // Rows of the widget (the append row included), caret and anchor.
    int GetCount() const;
    int GetCaret() const;
    int GetAnchor() const { return m_nWidgetAnchor; }
    static int CountSelected(const cSafeVector<int>& flags);
    // Elements that have a row.
    int DataRows() const;

    // The editing commands; 1 when done, 0 when refused (with a beep).
    int Cut();
    int Copy();
    int Paste();
    int Append();
    int Insert();
    int Clear();
    // (-1, 0) is the delete command; (row, 1) deletes only the current row.
    int Delete(int row, int currentOnly);
    int SetCount(int dataRows);

    // Registers an accelerator table (105 to 112) for the list's widget and
    // takes the command ids of (style, set); 1 when the ids exist.
    int SetAccel(int tableId, int style, int set);
    // Takes a popup menu (112 to 117, 176, 177) and the menu ids of (style, set).
    int SetPopupMenu(int menuId, int style, int set);
    int SetAccelAndPopup(int tableId, int menuId, int style, int set);
    // Registers an accelerator table and takes the given ids (0: the slot has none).
    void SetAccelTable(int tableId, const cListCommandIds& ids);
    // Takes a popup menu and the given ids.
    void LoadPopupMenu(int menuId, const cListCommandIds& ids);
    void SetAccelIds(const cListCommandIds& ids) { m_AccelIds = ids; }
    void SetMenuIds(const cListCommandIds& ids) { m_MenuIds = ids; }
    // Runs the command of an accelerator or menu id while the list has the
    // focus; 1 when a command ran and succeeded.
    int OnAccelCommand(int id);
    int OnMenuCommand(int id);
    // A completed right click on the list: the popup menu on the row under the cursor.
    void PopupOnRightClick();

    // The row below the current one becomes the current (and only selected) row.
    void SelectNext(int refresh);
    // Edits the current row in a modal dialog of class Dlg, made with
    // (resource id, this list's dialog, 1, manager, this list or null, 1 or 0)
    // and run with DoModal(0). hideMode 1 hides, 2 disables the manager's
    // windows while it runs. Answers the dialog's result (non-zero:
    // confirmed); 0 at once when no data row is current. The slot holds the
    // dialog while it runs.
    template <class Dlg>
    int EditRow(Dlg*& slot, uint16_t resourceId, cWindowManager* manager, int hideMode, int withList);
    template <class Dlg>
    int EditCurrent(Dlg*& slot, uint16_t resourceId, cWindowManager* manager, int hideMode, int withList) {
        m_nLastCommand = kListEditedInDialog;
        return EditRow(slot, resourceId, manager, hideMode, withList);
    }
    // Inserts a default element before the current row and edits it; a
    // cancelled dialog takes it out again. 1 when confirmed or when the list
    // is full (nothing opens), 0 when cancelled.
    template <class Dlg>
    int InsertAndEdit(Dlg*& slot, uint16_t resourceId, cWindowManager* manager, int hideMode, int withList);
    // The same steps around a dialog that a function runs: it answers the
    // dialog's result (non-zero: confirmed). RunOnCurrentRow answers 0 at
    // once when no data row is current; InsertAndRun inserts first (1 and
    // nothing runs when the list is full).
    int RunOnCurrentRow(const std::function<int()>& run, cWindowManager* manager = nullptr, int hideMode = 0);
    int InsertAndRun(const std::function<int()>& run);

    int m_nCurRow = -1;
    int m_nAnchor = -1;
    cSafeVector<int> m_Flags;  // multi-select: 1 per selected row (append row included)
    int m_nSavedCurRow = -1;
    cSafeVector<int> m_SavedFlags;
    int m_nTopRow = 0;
    int m_bMultiSelect = 0;
    int m_bNumbered = 0;
    int m_nMinRows = 0;
    int m_nMaxRows = 0;
    int m_bAllowNoSelection = 0;  // 0: the list always has a current row
    int m_nHidden = 0;            // leading elements without a row
    int m_bAppendRow = 0;
    cListCommandIds m_AccelIds;
    cListCommandIds m_MenuIds;
    int m_nLastCommand = -1;  // ListCommand, or kListEditedInDialog
    std::string m_strAppendRowText;

protected:
    struct cOptions {
        int multiSelect;
        int numbered;
        int minRows;
        int maxRows;
        int hidden;
        int appendRow;
        int allowNoSelection;
    };
    // Attaches after the typed part took its tables (the working table is a copy of the bound one by then).
    void AttachList(cDialog* dialog, uint16_t id, const cOptions& options);

    // The elements, by index of the working table.
    virtual bool HasWorking() const = 0;
    virtual bool HasBound() const = 0;
    virtual bool HasEditRecord() const = 0;
    virtual int ElementCount() const = 0;
    virtual void BoundToWorking() = 0;
    virtual void WorkingToBound() = 0;
    virtual std::string RowText(int index) const = 0;
    virtual void LoadElement(int index) = 0;   // edit record = element
    virtual void StoreElement(int index) = 0;  // element = edit record
    virtual void LoadDefault() = 0;            // edit record = the default element
    virtual void ResetEditRecord() = 0;        // the edit record's SetDefault
    virtual void ResetElement(int index) = 0;  // the element's SetDefault
    virtual void InsertDefault(int index) = 0;  // at or past the end: appended
    virtual void EraseElement(int index) = 0;
    virtual void ResizeElements(int count) = 0;
    virtual void ClearClipboard() = 0;
    virtual void CopyToClipboard(int index) = 0;
    virtual int ClipboardSize() const = 0;
    virtual void PasteClipboard(int index) = 0;  // before element index, in order

private:
    bool IsDataRow(int row) const { return row >= 0 && row < DataRows(); }
    int RunCommand(int slot);
    int FindCommand(const cListCommandIds& ids, int id) const;
    int DeleteSelected(int currentOnly);
    static int Refuse();
    static void HideOthers(cWindowManager* manager, int hideMode, bool hide);
    static void RowDialogNotMade();

    // The widget, quietly.
    void FillRows(const cSafeVector<std::string>& texts);
    int WidgetCurSel() const;
    void SetWidgetCurSel(int row);
    bool WidgetSel(int row) const;
    void SetWidgetSel(bool selected, int row);  // row -1: every row
    void SetWidgetCaret(int row);
    void SetWidgetAnchor(int row) { m_nWidgetAnchor = row; }
    int WidgetTop() const;
    void SetWidgetTop(int row);
    void InstallWatcher();

    int m_nWidgetAnchor = -1;
};

template <class Dlg>
int cCtrlListBase::EditRow(Dlg*& slot, uint16_t resourceId, cWindowManager* manager, int hideMode, int withList) {
    return RunOnCurrentRow(
        [&]() {
            cCtrl* owner = withList ? this : nullptr;
            slot = new (std::nothrow) Dlg(resourceId, m_pDialog, 1, manager, owner, withList ? 1 : 0);
            if (!slot) {
                RowDialogNotMade();
                return 0;
            }
            const int result = slot->DoModal(0);
            SafeDelete(slot);
            return result;
        },
        manager, hideMode);
}

template <class Dlg>
int cCtrlListBase::InsertAndEdit(Dlg*& slot, uint16_t resourceId, cWindowManager* manager, int hideMode,
                                 int withList) {
    return InsertAndRun([&]() { return EditRow(slot, resourceId, manager, hideMode, withList); });
}

// A record's SetDefault where it has one, else a default-constructed record.
template <class T>
auto ResetToDefault(T& record, int) -> decltype(record.SetDefault(), void()) {
    record.SetDefault();
}
template <class T>
void ResetToDefault(T& record, long) {
    record = T();
}

// T: a record with defaults from its constructor, copy assignment and (if it
// has one) SetDefault.
template <class T>
class cCtrlList : public cCtrlListBase {
public:
    using Table = cSafeVector<T>;
    // Makes the text of one row from the element's index in the table and the element.
    using RowTextFn = void (*)(std::string& out, int index, const T* element);

    struct Param {
        uint32_t id = 0;
        int multiSelect = 0;
        Table* bound = nullptr;    // null: no bound table
        Table* working = nullptr;  // the table shown and edited, owned by the dialog
        T* editRecord = nullptr;   // null: the list loads no record
        int numbered = 0;
        int minRows = 0;  // fewest data rows delete leaves
        int maxRows = 0;  // most data rows append, insert and paste make
        int hidden = 0;   // leading elements without a row
        int appendRow = 0;
        int allowNoSelection = 0;
        RowTextFn rowText = nullptr;
        Param& Set(uint16_t controlId, Table* boundTable, Table* workingTable, T* edit, int multi, RowTextFn text,
                   int number, int minimum, int maximum, int hiddenLeading, int withAppendRow, int noSelection) {
            id = controlId;
            bound = boundTable;
            working = workingTable;
            editRecord = edit;
            multiSelect = multi;
            rowText = text;
            numbered = number;
            minRows = minimum;
            maxRows = maximum;
            hidden = hiddenLeading;
            appendRow = withAppendRow;
            allowNoSelection = noSelection;
            return *this;
        }
    };

    void Attach(cDialog* dialog, const Param& param) {
        m_pBound = param.bound;
        m_pWorking = param.working;
        if (m_pBound && m_pWorking) *m_pWorking = *m_pBound;
        m_pEdit = param.editRecord;
        m_pRowText = param.rowText;
        AttachList(dialog, static_cast<uint16_t>(param.id),
                   {param.multiSelect, param.numbered, param.minRows, param.maxRows, param.hidden, param.appendRow,
                    param.allowNoSelection});
    }

    Table* m_pBound = nullptr;
    Table* m_pWorking = nullptr;
    T* m_pEdit = nullptr;
    Table m_Clipboard;  // private to this list
    T m_Default;
    RowTextFn m_pRowText = nullptr;

protected:
    bool HasWorking() const override { return m_pWorking != nullptr; }
    bool HasBound() const override { return m_pBound != nullptr; }
    bool HasEditRecord() const override { return m_pEdit != nullptr; }
    int ElementCount() const override { return m_pWorking ? m_pWorking->Size() : 0; }
    void BoundToWorking() override {
        if (m_pBound && m_pWorking) *m_pWorking = *m_pBound;
    }
    void WorkingToBound() override {
        if (m_pBound && m_pWorking) *m_pBound = *m_pWorking;
    }
    std::string RowText(int index) const override {
        std::string text;
        if (m_pRowText && m_pWorking) m_pRowText(text, index, &m_pWorking->At(index));
        return text;
    }
    void LoadElement(int index) override {
        if (m_pEdit && m_pWorking) *m_pEdit = m_pWorking->At(index);
    }
    void StoreElement(int index) override {
        if (m_pEdit && m_pWorking) m_pWorking->At(index) = *m_pEdit;
    }
    void LoadDefault() override {
        if (m_pEdit) *m_pEdit = m_Default;
    }
    void ResetEditRecord() override {
        if (m_pEdit) ResetToDefault(*m_pEdit, 0);
    }
    void ResetElement(int index) override {
        if (m_pWorking) ResetToDefault(m_pWorking->At(index), 0);
    }
    void InsertDefault(int index) override {
        if (m_pWorking) m_pWorking->InsertAt(index, T());
    }
    void EraseElement(int index) override {
        if (m_pWorking) m_pWorking->EraseAt(index);
    }
    void ResizeElements(int count) override {
        if (m_pWorking) m_pWorking->resize(static_cast<std::size_t>(count));
    }
    void ClearClipboard() override { m_Clipboard.clear(); }
    void CopyToClipboard(int index) override {
        if (m_pWorking) m_Clipboard.PushBack(m_pWorking->At(index));
    }
    int ClipboardSize() const override { return m_Clipboard.Size(); }
    void PasteClipboard(int index) override {
        if (!m_pWorking) return;
        if (index > m_pWorking->Size()) index = m_pWorking->Size();
        m_pWorking->insert(m_pWorking->begin() + index, m_Clipboard.begin(), m_Clipboard.end());
    }
};
