/*
 * Instantiates the flow page's list templates once and holds the key sets and attach parameters of
 * its lists. Each Configure only fills Param; the keys are installed later through SetListKeys or
 * SetKeys. cConditionList::SetKeys reads the setup stored by Configure, so Configure must come
 * first. RefusePaste guards pasting into a condition list.
 */
#include "editor/ui/condition_list.h"
#include "editor/ui/flow_lists.h"

#include "lib/message_box.h"
#include "model/condition_tables.h"

template class cCtrlList<cEdFlow>;
template class cCtrlList<cEdKeyCondition>;
template class cCtrlList<cEdCommand>;
template class cCtrlList<cEdCondition>;

// These reuse the ids of the style 1 sets in list_resources but set the insert slot to 0, so that
// key goes to the page: kItemPageCommandKeys is set (1, 1) without 40033.
const cListKeys kFlowPageKeyCondKeys = {
    109, {{40029, 40022, 40027, 0, 0, 0, 40037}}, 117, {{40108, 40109, 40110, 0, 0, 0, 40112}}};
const cListKeys kFlowPageCommandKeys = {
    112, {{40098, 40091, 40096, 0, 0, 0, 40102}}, 177, {{40115, 40116, 40117, 0, 0, 0, 40120}}};
const cListKeys kItemPageCommandKeys = {
    108, {{40009, 40001, 40007, 0, 0, 0, 40032}}, 115, {{40038, 40039, 40040, 0, 0, 0, 40043}}};

const cConditionListSetup kFlowPageConditions = {
    1086, {110, {{40019, 40012, 40017, 0, 0, 0, 40035}}, 116, {{40103, 40104, 40105, 0, 0, 0, 40107}}}, 1};

const cConditionListSetup kEntryPageConditions = {
    1044, {108, {{40009, 40001, 40007, 0, 0, 0, 40032}}, 115, {{40038, 40039, 40040, 0, 0, 0, 40043}}}, 0};

void SetListKeys(cCtrlListBase& list, const cListKeys& keys) {
    list.SetAccelTable(keys.accelTable, keys.accelIds);
    list.LoadPopupMenu(keys.menuId, keys.menuIds);
}

void cFlowList::Configure(Param& param, Table* bound, Table* working, cEdFlow* editCopy, RowTextFn rowText) {
    param.Set(1082, bound, working, editCopy, 1, rowText, 1, 1, kMaxFlows, 0, 1, 0);
}

void cFlowList::SetKeys() { SetAccelAndPopup(108, 115, 1, 1); }

void cKeyCondList::Configure(Param& param, Table* working, RowTextFn rowText) {
    param.Set(1094, nullptr, working, nullptr, 1, rowText, 0, 0, kMaxKeyConditions, 0, 1, 0);
}

void cCommandList::Configure(Param& param, Table* working, RowTextFn rowText) {
    param.Set(1095, nullptr, working, nullptr, 1, rowText, 0, 0, kMaxCommands, 0, 1, 0);
}

void cConditionList::Configure(Param& param, const cConditionListSetup& setup, Table* working, RowTextFn rowText) {
    m_pSetup = &setup;
    param.Set(setup.listId, nullptr, working, nullptr, 1, rowText, 0, 0, kMaxConditions, 0, 1, 0);
}

// Only a paste id (slot 2 of the accelerator or menu ids) is checked, and only when distance
// conditions are not allowed. It answers true with one error box at the first distance condition
// in the clipboard.
bool cConditionList::RefusePaste(int id) {
    if (!m_pSetup || DistanceAllowed()) return false;
    if (id != m_pSetup->keys.accelIds.ids[2] && id != m_pSetup->keys.menuIds.ids[2]) return false;
    for (const cEdCondition& condition : m_Clipboard) {
        if (condition.m_Kind != cond::Distance) continue;
        ErrorBox("「距離条件」の貼り付けはできません！");
        return true;
    }
    return false;
}

void cConditionList::SetKeys() {
    if (m_pSetup) SetListKeys(*this, m_pSetup->keys);
}
