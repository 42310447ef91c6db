#pragma once
// The condition editors: the selection dialog "条件" (170) with one button
// per condition kind, and the base of the seven kind dialogs. A condition
// list (the flow page's, or the first page of an entry sheet) opens the
// selection on its current row through OpenConditionSelectDlg. A new row
// shows the buttons; an existing row of kind 1 to 7 never does: its kind's
// dialog runs directly. The kind dialogs edit the list's record in place
// and store it only on OK.
#include <cstdint>

#include "editor/flow/record_dialog.h"
#include "editor/shell/dialog_helpers.h"

class cEdCondition;

// What a condition list hands to the selection dialog and from there to the
// kind dialog.
struct cConditionDlgParam {
    cEdCondition* condition = nullptr;  // the list's record; null when no row is current
    int isNew = 0;                      // 1: the row was just inserted
    int distanceAllowed = 0;            // 1 on the flow page; the entry pages give 0
};

constexpr uint16_t kConditionSelectId = 170;

// Control ids every condition dialog shares.
namespace condctl {
constexpr uint16_t kOk = 1000;
constexpr uint16_t kCancel = 1001;
constexpr uint16_t kFirstKindButton = 1267;  // buttons 1267 to 1273 for kinds 1 to 7 of dialog 170
constexpr uint16_t kDistanceButton = 1273;
constexpr uint16_t kCompare = 1048;  // the comparison of kinds 1 to 3 and 5 to 7
}  // namespace condctl

// The dialog of each kind (entry 0 none).
uint16_t ConditionKindDialog(int kind);

class cConditionDlg : public cRecordDlg {
public:
    cConditionDlg(uint16_t dialogId, cWindow* owner, cWindowManager* manager, const cConditionDlgParam& param);

    cEdCondition& Condition() { return *m_Param.condition; }
    bool IsNewCondition() const { return m_Param.isNew != 0; }

private:
    cConditionDlgParam m_Param;
};

class cConditionSelectDlg : public cDialog {
public:
    // The owner page holds the condition list and redraws it after a kind dialog.
    cConditionSelectDlg(cWindow* ownerPage, cWindowManager* manager, const cConditionDlgParam& param);

    // 1 when the kind dialog stored the condition, 0 when it was cancelled,
    // the selection was closed or no entry sheet is open.
    int Run();

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    // Runs the kind's dialog on the condition (its kind set to it first);
    // without an open entry sheet, nothing opens and the answer is 0.
    int RunKind(int kind);

    cConditionDlgParam m_Param;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_KindButtons;
};

// What a condition list calls on its current row: 0 when there is none (a
// null condition), else the selection dialog's result over the owner page.
int OpenConditionSelectDlg(cWindow* ownerPage, const cConditionDlgParam& param);

// The target names of the status conditions for the open entry sheet: "主人公"
// (block sheet, item sheet) or "自分" (chara sheet, and an item's flow-change
// flows), "ターゲット" and, with the system entry, "システム"; empty without
// an open sheet. The stored value is the position.
void MakeTargetNameList(cTextList& texts, bool withSystem);
