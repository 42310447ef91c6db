#pragma once
// The condition lists: the flow page's (the conditions of the flow being
// edited) and the appearance conditions of the first page of each entry
// sheet. One class, configured by its page's row of the setup table: the
// list box, the keys and menu, and whether the selection dialog offers
// distance conditions. Its rows are edited in the condition selection
// dialog, which the page hands it (cRecordDialogList::SetOpener).
#include "editor/ui/flow_lists.h"
#include "model/condition.h"

struct cConditionListSetup {
    uint16_t listId;
    cListKeys keys;
    int distanceAllowed;  // 1 on the flow page, 0 on the entry sheets' pages
};
// One row per page that shows conditions.
extern const cConditionListSetup kFlowPageConditions;   // 1086, table 110, menu 116
extern const cConditionListSetup kEntryPageConditions;  // 1044, table 108, menu 115 (first page of each entry sheet)

class cConditionList : public cRecordDialogList<cEdCondition> {
public:
    static constexpr int kMaxConditions = 99;
    // Fills the attach parameters from the setup: unnumbered rows of
    // `working`, 0 to 99, multi-selection, the append row.
    void Configure(Param& param, const cConditionListSetup& setup, Table* working, RowTextFn rowText);
    // The setup's keys; called once the list is attached.
    void SetKeys();
    bool DistanceAllowed() const { return m_pSetup && m_pSetup->distanceAllowed; }
    // A paste (by key or menu) on a list that allows no distance condition
    // while the clipboard holds one: shows "「距離条件」の貼り付けはできません！"
    // and answers true, and the caller pastes nothing. False otherwise.
    bool RefusePaste(int id);

private:
    const cConditionListSetup* m_pSetup = nullptr;
};

extern template class cCtrlList<cEdCondition>;
