#pragma once
// The flow page (201): the flows of one owner on the left, and for the flow
// selected there its trigger, letters, conditions, key conditions and
// commands. One class serves two hosts, chosen from the editor context when
// it is built:
//
// - Character mode: page "4" of the chara data sheet, on its own copy of the
//   edited character. Leaving the page (also before the sheet's Apply)
//   stores the controls and hands the copy to the sheet
//   (cEntryEditState::charaSheetPages); "←" and "→" write it into the
//   palette entry and step to the neighbouring entry.
// - Flow-change mode: the modal dialog "フローデータ" that the item command
//   "フローの変更" opens on its flows (cEntryEditState::flowChange). OK
//   writes them into the command and closes with 1; Cancel and the close
//   box close with 0.
//
// The flow list works on a copy of the owner's flows and loads the selected
// flow into the page's flow edit copy, which the other controls and the
// three lists of the flow edit; after each of their changes the edit copy
// is written back into the flow list. The four lists take their clipboards
// from the context when the window is made and give them back when it goes.
#include <cstdint>
#include <vector>

#include "editor/flow/record_dialog.h"
#include "editor/ui/condition_list.h"
#include "editor/ui/ctrl_handler.h"
#include "editor/ui/flow_lists.h"
#include "model/chara.h"

namespace flowpagectl {
constexpr uint16_t kFlows = 1082;
constexpr uint16_t kFlowInsert = 1066;
constexpr uint16_t kFlowDelete = 1067;
constexpr uint16_t kId = 1096;
constexpr uint16_t kTrigger = 1089;
constexpr uint16_t kGroup = 1097;
constexpr uint16_t kTestPlayOnly = 1416;
constexpr uint16_t kConditions = 1086;
constexpr uint16_t kCondInsert = 1083;
constexpr uint16_t kCondEdit = 1084;
constexpr uint16_t kCondDelete = 1085;
constexpr uint16_t kCondMode = 1087;
constexpr uint16_t kCondLatch = 1088;
constexpr uint16_t kKeyConds = 1094;
constexpr uint16_t kKeyInsert = 1091;
constexpr uint16_t kKeyEdit = 1092;
constexpr uint16_t kKeyDelete = 1093;
constexpr uint16_t kKeyTolerance = 1081;
constexpr uint16_t kKeyToleranceSpin = 1090;
constexpr uint16_t kKeyRepeat = 1433;
constexpr uint16_t kCommands = 1095;
constexpr uint16_t kCmdInsert = 1068;
constexpr uint16_t kCmdEdit = 1070;
constexpr uint16_t kCmdDelete = 1069;
constexpr uint16_t kTriggerNote = 1417;
constexpr uint16_t kInherit = 1024;
constexpr uint16_t kPrevEntry = 1021;
constexpr uint16_t kNextEntry = 1022;
constexpr uint16_t kEntryNo = 1023;
constexpr uint16_t kIcon = 1060;
// The inserts of the condition, key condition and command lists from their
// popup menus and Ctrl+I: the page's, not the lists'.
constexpr uint16_t kCondInsertMenu = 40106, kCondInsertKey = 40034;
constexpr uint16_t kKeyInsertMenu = 40111, kKeyInsertKey = 40036;
constexpr uint16_t kCmdInsertMenu = 40119, kCmdInsertKey = 40101;
}  // namespace flowpagectl

class cFlowPage : public cRecordDlg {
public:
    static constexpr uint16_t kDialogId = 201;
    static constexpr int kSheetPageIndex = 3;  // page "4" of the chara data sheet

    // Chooses the mode from the context and loads the edited character or
    // the flow-change command's flows.
    cFlowPage(cWindow* owner, cWindowManager* manager);
    ~cFlowPage() override;

    bool CharacterMode() const { return m_bCharaMode; }
    // A character record (character mode) or none (the hand-over's flows).
    // A character without flows is given one default flow in the record
    // itself. The lists are attached again when the window exists.
    void Load(cEdChara* chara);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnPaint() override;
    void OnSetActive() override;
    void OnKillActive() override;
    void OnWidgetDestroyed() override;
    void UpdateControlStates() override;

    // What the tests read.
    const cEdChara& Owner() const { return m_Owner; }
    const cSafeVector<cEdFlow>& WorkingFlows() const { return m_WorkingFlows; }
    const cEdFlow& EditFlow() const { return m_EditFlow; }
    cFlowList& Flows() { return m_FlowList.m_Ctrl; }
    cConditionList& Conditions() { return m_CondList.m_Ctrl; }
    cKeyCondList& KeyConditions() { return m_KeyCondList.m_Ctrl; }
    cCommandList& Commands() { return m_CommandList.m_Ctrl; }

protected:
    void AttachFirst() override;
    void AfterDataShown() override;
    // OK of the flow-change mode: the flows go to the command.
    void StoreControls() override;

private:
    void ConfigureLists();
    void SelectFirstRows();
    // The controls into the flow edit copy, the edit copy into the flow
    // list, the flow list into the owner copy, "継承" into its flags.
    void StoreAll();
    // The non-list bindings into the flow edit copy.
    void StoreBindings();
    void WriteFlowBack();
    void RefreshAllButFlows();
    void ShowInheritFlag();
    uint8_t* InheritFlag();

    bool HandlePageCommand(int id, int code);
    void InsertCondition();
    void EditCondition();
    void InsertKeyCondition();
    void EditKeyCondition();
    void InsertCommand();
    void EditCommand();
    // The list commands (cut, copy, paste, delete) by key or menu; true when one ran.
    bool RouteListCommands(int id);

    void EnableInheritGroup();
    void ApplyInheritance();
    // The handlers of the page's table (the No. arrows, the trigger).
    void OnPrevEntry();
    void OnNextEntry();
    void OnTriggerChange();
    void StepEntry(int step);
    void DrawIcon();
    bool HasEntryNumber() const;
    cSafeVector<cEdChara>* EntryPalette() const;

    bool m_bCharaMode = false;
    cEdChara m_Owner;  // the owner copy; in flow-change mode only its flows are used
    cSafeVector<cEdFlow> m_WorkingFlows;
    cEdFlow m_EditFlow;
    int8_t m_InheritFlow = 0;  // "継承": the owner's flag of the flow group while the page shows it

    cCtrlEntry<cFlowList> m_FlowList;
    cCtrlEntry<cConditionList> m_CondList;
    cCtrlEntry<cKeyCondList> m_KeyCondList;
    cCtrlEntry<cCommandList> m_CommandList;
    cCtrlEntry<cCtrlPicture> m_Icon;
    std::vector<cCtrlHandler> m_Handlers;
};

// What the flow-change command's "フローの設定" runs: the page on the flows
// the context hands over, modally over the owner; its result (1 after OK).
int RunFlowChangePage(cWindow* owner, cWindowManager* manager);
