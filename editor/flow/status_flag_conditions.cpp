/*
 * Builds the dialog layouts for three condition kinds and the dialogs that edit them: a status
 * flag's setting (274), a character state (275) and a distance to the hero (219). Each constructor
 * binds combos or edits to fields of the condition being edited. In the status flag dialog, the
 * target chooses the flag list and the chosen flag chooses the setting list. UpdateControlStates
 * and UpdateSettingList rebuild those lists from the controls whenever the data is shown or a
 * bound control reports a change. RegisterStatusFlagConditionTemplates stores each layout under
 * the id its dialog passes to cConditionDlg.
 */
#include "editor/flow/status_flag_conditions.h"

#include "editor/flow/command_dialog.h"
#include "editor/flow/flow_templates.h"
#include "model/condition.h"
#include "model/condition_tables.h"

using namespace statecondctl;

namespace {

// Kind 5 never offers flag 0 "消滅": its character list starts at flag 1.
constexpr int kFirstOfferedFlag = 1;
// A list with one empty row, used for the setting combo when the chosen flag has no info.
const char* const kNoRows[] = {""};

cDialogTemplate Status2Table() {
    cCommandTable table("ステータス条件2");
    table.Combo(kTarget, "")
        .Combo(kStatus, "の", 24)
        .Combo(kSetting, "が", 28)
        .Combo(condctl::kCompare, "")
        .OkCancel();
    return table.Table();
}

cDialogTemplate Status3Table() {
    cCommandTable table("ステータス条件3");
    table.Combo(kTarget, "").Combo(kStatus, "が", 36).Combo(condctl::kCompare, "").OkCancel();
    return table.Table();
}

cDialogTemplate DistanceTable() {
    cCommandTable table("距離条件");
    table.Combo(kMeasure, "")
        .Value(kDistance, kDistanceSpin, "")
        .Text(cmdctl::kLabel, "(hbl)")
        .Combo(condctl::kCompare, "")
        .OkCancel();
    return table.Table();
}

bool IsSystem(int subject) { return subject == kSubjectSystem; }

// The flag list of a subject and the value of its first row.
const char* const* FlagNames(int subject) {
    // Character rows skip entry 0, so row 0 is flag 1.
    return IsSystem(subject) ? kSystemFlagNames : kCharaFlagNames + kFirstOfferedFlag;
}
// The value stored for row 0, so the stored index is the row plus this offset. For example, row 2
// of a character list stores 3, and row 2 of the system list stores 2.
int FlagOffset(int subject) { return IsSystem(subject) ? 0 : kFirstOfferedFlag; }

}  // namespace

cStatus2ConditionDlg::cStatus2ConditionDlg(cWindow* owner, cWindowManager* manager,
                                           const cConditionDlgParam& param)
    : cConditionDlg(kDialogId, owner, manager, param) {
    cEdCondition& condition = Condition();
    // Index 1 is the first flag a character list offers.
    if (IsNewCondition()) condition.m_Index = 1;
    MakeTargetNameList(m_TargetNames, true);
    BindCombo(kTarget, &condition.m_Subject, &m_TargetNames);
    // At construction the flag list follows the stored subject. UpdateControlStates swaps the list
    // when the target changes.
    BindCombo(kStatus, &condition.m_Index, FlagNames(condition.m_Subject), FlagOffset(condition.m_Subject));
    const cStatusFlagInfo* flag = StatusFlagInfo(condition.m_Subject, condition.m_Index);
    // A stored character index below the offset, such as flag 0 read from a file, has no row, so
    // it gets no settings.
    if (flag && condition.m_Index < FlagOffset(condition.m_Subject)) flag = nullptr;
    // Settings are stored from the flag's minimum. With a minimum of 1, row 0 stores 1.
    BindCombo(kSetting, &condition.m_VarNumber, flag ? flag->options : kNoRows, flag ? flag->min : 0);
    BindCombo(condctl::kCompare, &condition.m_Compare, kCompareNames);
}

// Runs once the controls show the data, so the setting list matches the flag actually selected.
void cStatus2ConditionDlg::AfterDataShown() { UpdateSettingList(); }

void cStatus2ConditionDlg::OnBoundCommand(int id) {
    // A new flag only changes the settings. Any other bound control may have changed the target,
    // so the flag list is rebuilt first.
    if (id == kStatus)
        UpdateSettingList();
    else
        UpdateControlStates();
}

void cStatus2ConditionDlg::UpdateControlStates() {
    // A target outside the list keeps the flag list it has.
    if (ComboRow(kTarget) >= 0) {
        const int subject = ComboData(kTarget);
        SetComboList(kStatus, FlagNames(subject), FlagOffset(subject));
    }
    UpdateSettingList();
}

void cStatus2ConditionDlg::UpdateSettingList() {
    // Condition fields are int16_t, so the setting combo is found among the 16-bit combos.
    cCtrlCombo<int16_t>* setting = &FindCtrl(m_Combos16, kSetting)->m_Ctrl;
    const cStatusFlagInfo* flag = nullptr;
    // Without a target row, the stored subject still chooses the flag table.
    if (ComboRow(kStatus) >= 0) flag = StatusFlagInfo(ComboRow(kTarget) >= 0 ? ComboData(kTarget) : Condition().m_Subject,
                                                      ComboData(kStatus));
    // With no flag chosen, the list falls back to the single empty row with minimum 0.
    if (!flag) {
        setting->m_nMin = 0;
        setting->SetList(kNoRows);
        return;
    }
    // The current choice is kept only if it maps to a row of the list being replaced. Otherwise
    // the stored setting is used.
    int value = setting->DataToPos(setting->GetCurData()) >= 0 ? setting->GetCurData() : Condition().m_VarNumber;
    bool shown = true;
    // For example, a minimum of 1 with value 0 selects 1.
    if (value < flag->min) value = flag->min;
    if (value > flag->max) {
        // A setting read from a file stays as it is unless the user chooses one.
        shown = m_bReady != 0;
        value = flag->max;
    }
    setting->m_nMin = flag->min;
    setting->SetList(flag->options);
    if (shown)
        setting->SetCurSel(static_cast<int16_t>(value));
    else
        setting->SetCurSel(static_cast<int16_t>(flag->min - 1));
}

// Kind 6 sets no defaults for a new condition.
cStatus3ConditionDlg::cStatus3ConditionDlg(cWindow* owner, cWindowManager* manager,
                                           const cConditionDlgParam& param)
    : cConditionDlg(kDialogId, owner, manager, param) {
    cEdCondition& condition = Condition();
    MakeTargetNameList(m_TargetNames, false);
    BindCombo(kTarget, &condition.m_Subject, &m_TargetNames);
    BindCombo(kStatus, &condition.m_Index, kStateNames);
    BindCombo(condctl::kCompare, &condition.m_Compare, kStateSenseNames);
}

cDistanceConditionDlg::cDistanceConditionDlg(cWindow* owner, cWindowManager* manager,
                                             const cConditionDlgParam& param)
    : cConditionDlg(kDialogId, owner, manager, param) {
    cEdCondition& condition = Condition();
    // The distance edit accepts 0 to kDistanceMaxHbl and is stepped by its spin control.
    if (IsNewCondition()) condition.m_Value = 10;
    BindCombo(kMeasure, &condition.m_DistanceKind, kDistanceKindNames);
    BindEdit(kDistance, &condition.m_Value, 0, kDistanceMaxHbl, kDistanceSpin);
    BindCombo(condctl::kCompare, &condition.m_Compare, kDistanceSenseNames);
}

void RegisterStatusFlagConditionTemplates() {
    RegisterDialogTemplate(cStatus2ConditionDlg::kDialogId, Status2Table());
    RegisterDialogTemplate(cStatus3ConditionDlg::kDialogId, Status3Table());
    RegisterDialogTemplate(cDistanceConditionDlg::kDialogId, DistanceTable());
}
