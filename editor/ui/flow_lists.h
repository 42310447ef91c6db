#pragma once
// The lists of the flow page: the flows of a character (or of a flow-change
// command), and of the flow being edited its key conditions and commands
// (its conditions are the condition list, condition_list.h). Item page 2
// shows its commands with the same command list. Each is the data-bound list
// of its record; what they add is configuration: the keys and popup menu
// each answers, and for the key condition and command lists a dialog that
// edits a row (set by the page, since the dialogs live above this library).
//
// The page drives them as ui-framework.md sets out; after every change of
// the key condition, condition or command list it writes its flow edit copy
// back into the flow list's current row.
#include <functional>
#include <utility>

#include "editor/ui/ctrl_list.h"
#include "model/flow.h"

// The accelerator table and popup menu of a list, with the ids it answers
// itself (0: the slot goes to the page, as the insert of these lists does).
struct cListKeys {
    int accelTable;
    cListCommandIds accelIds;
    int menuId;
    cListCommandIds menuIds;
};
// Registers the keys for the list's widget; called once the list is attached.
void SetListKeys(cCtrlListBase& list, const cListKeys& keys);

// A list whose rows are edited in a modal dialog: the list's row dialog
// (EditRow, InsertAndEdit) over a dialog the host page gives, since the
// dialogs live above this library. The opener runs the dialog on the
// record (isNew 1 for a row just inserted) and answers its result
// (non-zero: confirmed).
template <class T>
class cRecordDialogList : public cCtrlList<T> {
public:
    using Opener = std::function<int(T& record, int isNew)>;
    void SetOpener(Opener open) { m_Open = std::move(open); }

    // EditCurrent: the current row in the dialog; 0 at once without a
    // current data row (none, or the append row). On OK the rows are drawn again.
    int EditCurrentRecord() {
        this->m_nLastCommand = cCtrlListBase::kListEditedInDialog;
        return OpenRow(m_Open, 0);
    }
    // InsertAndEdit: a default record inserted before the current row (at
    // the top without one) and opened as new: Cancel takes that row out
    // again, OK makes the row after it current, so repeated inserts follow
    // one another. At the maximum it beeps and opens nothing (1); 0 when cancelled.
    int InsertRecord() { return InsertAndOpen(m_Open); }

protected:
    // EditRow over an opener: the current row's record, as new or not.
    int OpenRow(const Opener& open, int isNew) {
        return this->RunOnCurrentRow([&] {
            const int index = this->GetCurIndex();
            if (!open || !this->m_pWorking || !this->m_pWorking->InRange(index)) return 0;
            return open(this->m_pWorking->At(index), isNew);
        });
    }
    int InsertAndOpen(const Opener& open) {
        return this->InsertAndRun([&] { return OpenRow(open, 1); });
    }

    Opener m_Open;
};

// 1082: the flows, numbered, 1 to 999, copied from the page's flow list and
// loaded one at a time into its flow edit copy.
class cFlowList : public cCtrlList<cEdFlow> {
public:
    static constexpr int kMaxFlows = 999;
    // Fills the list's attach parameters.
    static void Configure(Param& param, Table* bound, Table* working, cEdFlow* editCopy, RowTextFn rowText);
    // Table 108 and menu 115 of style 1: insert and delete of its own.
    void SetKeys();
};

// 1094: the key conditions of the flow edit copy, 0 to 99, edited in the
// key condition dialog (204) the page sets as the opener.
class cKeyCondList : public cRecordDialogList<cEdKeyCondition> {
public:
    static constexpr int kMaxKeyConditions = 99;
    static void Configure(Param& param, Table* working, RowTextFn rowText);
    // The dialog on the current row (isNew 1: the row was just inserted).
    int OpenKeyConditionDlg(int isNew) { return OpenRow(m_Open, isNew); }
    int EditKeyCondition() { return EditCurrentRecord(); }
};

// 1095: the commands of the flow edit copy (or of the item on item page 2),
// 0 to 999. A flow page opens them in the selection dialog of the
// character numbering (205, the opener), item page 2 in that of the item
// numbering (216, the item opener); the steps are the same.
class cCommandList : public cRecordDialogList<cEdCommand> {
public:
    static constexpr int kMaxCommands = 999;
    static void Configure(Param& param, Table* working, RowTextFn rowText);
    void SetItemOpener(Opener open) { m_OpenItem = std::move(open); }

    int OpenSelectDlg(int isNew) { return OpenRow(m_Open, isNew); }
    int EditCommand() { return EditCurrentRecord(); }
    int OpenItemSelectDlg(int isNew) { return OpenRow(m_OpenItem, isNew); }
    // InsertRecord with the item numbering's dialog.
    int InsertItemCommand() { return InsertAndOpen(m_OpenItem); }

private:
    Opener m_OpenItem;
};

extern const cListKeys kFlowPageKeyCondKeys;  // table 109, menu 117
extern const cListKeys kFlowPageCommandKeys;  // table 112, menu 177
extern const cListKeys kItemPageCommandKeys;  // table 108, menu 115

extern template class cCtrlList<cEdFlow>;
extern template class cCtrlList<cEdKeyCondition>;
extern template class cCtrlList<cEdCommand>;
