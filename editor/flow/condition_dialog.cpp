/*
 * Runs the condition editors. A table maps each condition kind to its dialog id and a factory. The
 * selection dialog either jumps straight to a kind's dialog for an existing condition, or shows
 * one button per kind, and a click sets the condition's kind and runs that kind's dialog over the
 * selection. Both routes meet in RunKind, which refuses when no entry sheet is open and redraws
 * the owning list afterwards. The target names of the status conditions come from the kind of the
 * open entry sheet.
 */
#include "editor/flow/condition_dialog.h"

#include <memory>
#include <new>

#include "editor/flow/flow_templates.h"
#include "editor/flow/status_condition.h"
#include "editor/flow/status_flag_conditions.h"
#include "editor/flow/variable_conditions.h"
#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "model/condition.h"
#include "model/condition_tables.h"

namespace {

using ConditionDlgFactory = std::unique_ptr<cConditionDlg> (*)(cWindow* owner, cWindowManager* manager,
                                                               const cConditionDlgParam& param);

template <class Dlg>
std::unique_ptr<cConditionDlg> MakeConditionDlg(cWindow* owner, cWindowManager* manager,
                                                const cConditionDlgParam& param) {
    // The nothrow new gives a null pointer on allocation failure, so the caller receives an empty
    // unique_ptr instead of an exception.
    return std::unique_ptr<cConditionDlg>(new (std::nothrow) Dlg(owner, manager, param));
}

struct cConditionKindSlot {
    uint16_t dialogId;
    ConditionDlgFactory factory;
};

// Indexed by kind; entry 0 stands for no kind.
const cConditionKindSlot kKindSlots[kConditionKindCount] = {
    {0, nullptr},
    {cCommonVarConditionDlg::kDialogId, MakeConditionDlg<cCommonVarConditionDlg>},
    {cStageVarConditionDlg::kDialogId, MakeConditionDlg<cStageVarConditionDlg>},
    {cCharaVarConditionDlg::kDialogId, MakeConditionDlg<cCharaVarConditionDlg>},
    {cStatusConditionDlg::kDialogId, MakeConditionDlg<cStatusConditionDlg>},
    {cStatus2ConditionDlg::kDialogId, MakeConditionDlg<cStatus2ConditionDlg>},
    {cStatus3ConditionDlg::kDialogId, MakeConditionDlg<cStatus3ConditionDlg>},
    {cDistanceConditionDlg::kDialogId, MakeConditionDlg<cDistanceConditionDlg>},
};

constexpr int kCharaLayer = 1;

// Kind 1 maps to kFirstKindButton and each later kind to the next id: kind 7 gets 1267 + 6 = 1273,
// the distance button.
uint16_t KindButton(int kind) { return static_cast<uint16_t>(condctl::kFirstKindButton + kind - 1); }

cDialogTemplate SelectTable() {
    cDialogTemplate table;
    table.title = "条件";
    // The buttons are added with empty captions; OnInitDialog sets each caption from
    // kConditionKindNames.
    for (int kind = 1; kind < kConditionKindCount; ++kind)
        table.ctrls.push_back({kCtrlButton, KindButton(kind), "", 0, 0, 0, 0, 0, 0});
    return table;
}

// Kind 0 means no kind and is rejected, as is anything at or past the table's end, so kKindSlots
// is indexed only at a slot that has a factory.
bool IsKind(int kind) { return kind >= 1 && kind < kConditionKindCount; }

}  // namespace

uint16_t ConditionKindDialog(int kind) { return IsKind(kind) ? kKindSlots[kind].dialogId : 0; }

cConditionDlg::cConditionDlg(uint16_t dialogId, cWindow* owner, cWindowManager* manager,
                             const cConditionDlgParam& param)
    : cRecordDlg(dialogId, owner, manager), m_Param(param) {}

cConditionSelectDlg::cConditionSelectDlg(cWindow* ownerPage, cWindowManager* manager,
                                         const cConditionDlgParam& param)
    : cDialog(kConditionSelectId, ownerPage, 1, manager), m_Param(param) {
    // One button per kind: button i holds kind i+1, in the same order the template adds them.
    m_KindButtons.resize(kConditionKindCount - 1);
    for (int kind = 1; kind < kConditionKindCount; ++kind)
        m_KindButtons[static_cast<std::size_t>(kind - 1)].Param.SetId(KindButton(kind));
}

int cConditionSelectDlg::Run() {
    // An existing condition goes straight to its kind's dialog, even one
    // whose button this selection would disable.
    const int kind = m_Param.condition->m_Kind;
    // A new condition, or one whose stored kind is outside the table, shows the buttons; the
    // selection's result is then whatever OnCommand passes to Close.
    if (!m_Param.isNew && IsKind(kind)) return RunKind(kind);
    return DoModal(0);
}

void cConditionSelectDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    HideSurface(*this);
    AttachCtrls(m_KindButtons);
    for (int kind = 1; kind < kConditionKindCount; ++kind)
        m_KindButtons[static_cast<std::size_t>(kind - 1)].m_Ctrl.SetText(kConditionKindNames[kind]);
    // Entry pages offer distance conditions only to characters.
    if (!m_Param.distanceAllowed && EditorContext().EditLayer() != kCharaLayer)
        m_KindButtons[static_cast<std::size_t>(cond::Distance - 1)].m_Ctrl.Enable(false);
    DataToControls();
    m_bReady = 1;
}

void cConditionSelectDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // Escape and the close box arrive as IDCANCEL.
    if (id == win::IDCANCEL) {
        Close(0);
        return;
    }
    // Only clicks pick a kind; other notifications from the buttons are ignored.
    if (code != kNotifyClick) return;
    for (int kind = 1; kind < kConditionKindCount; ++kind) {
        if (KindButton(kind) != id) continue;
        // The kind dialog's result is passed to Close, so it ends the selection as its result.
        Close(RunKind(kind));
        return;
    }
}

int cConditionSelectDlg::RunKind(int kind) {
    // The kind dialogs name targets and variables for the open entry sheet.
    if (EditorContext().EntryEdit().sheet == eEntrySheet::None) return 0;
    m_Param.condition->m_Kind = static_cast<int8_t>(kind);
    std::unique_ptr<cConditionDlg> dialog = kKindSlots[kind].factory(this, m_pWindowManager, m_Param);
    const int result = RunFromSelection(*this, dialog.get());
    // The kind dialog is released before the list redraw, and the redraw runs whatever the result,
    // so the row text follows any change the dialog made.
    dialog.reset();
    if (m_lpParentClass) m_lpParentClass->RedrawList();
    return result;
}

int OpenConditionSelectDlg(cWindow* ownerPage, const cConditionDlgParam& param) {
    // Checked before allocating, because Run and RunKind dereference the condition.
    if (!param.condition) return 0;
    std::unique_ptr<cConditionSelectDlg> dialog(
        new (std::nothrow) cConditionSelectDlg(ownerPage, &EditorContext().WindowManager(), param));
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    return dialog->Run();
}

void MakeTargetNameList(cTextList& texts, bool withSystem) {
    texts.clear();
    const cEntryEditState& state = EditorContext().EntryEdit();
    const char* const* names = nullptr;
    switch (state.sheet) {
        case eEntrySheet::Block: names = kHeroSubjectNames; break;
        case eEntrySheet::Chara: names = kSubjectNames; break;
        // The flows of an item's flow change run in the character that took it.
        case eEntrySheet::Item: names = state.flowChange.flows ? kSubjectNames : kHeroSubjectNames; break;
        case eEntrySheet::None: return;
    }
    // Positions 0 and 1 are the subject and the target; withSystem adds position 2 for the system,
    // so a stored subject value indexes this list directly.
    const int count = withSystem ? 3 : 2;
    for (int i = 0; i < count; ++i) texts.push_back(names[i]);
}

void RegisterConditionSelectTemplates() { RegisterDialogTemplate(kConditionSelectId, SelectTable()); }
