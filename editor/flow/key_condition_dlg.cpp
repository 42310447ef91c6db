/*
 * Lays out, binds and opens the key condition dialog. The constructor copies each key's state into
 * m_ShownKeys, which the key combos edit, and binds the other fields directly to the record.
 * StoreControls writes the other fields first, then copies the shown states back into the record's
 * key list. OpenKeyConditionDlg builds the dialog on the record and runs it modally.
 */
#include "editor/flow/key_condition_dlg.h"

#include <memory>
#include <new>

#include "editor/flow/command_dialog.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "model/key_condition.h"

using namespace keycondctl;

// Indexed by key position; the ids are not in numeric order (1107 at position 9, 1090 at 10), so
// neither can be derived from the other.
const uint16_t keycondctl::kKeyCombos[kKeyCount] = {1089, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1107,
                                                    1090, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106};

namespace {

cDialogTemplate KeyConditionTable() {
    cCommandTable table("キー条件");
    table.Group("キー");
    // Each key gets a combo six units wide, labelled by its name.
    for (int key = 0; key < kKeyCount; ++key) table.Combo(kKeyCombos[key], kKeyNames[key], 6);
    table.Loose()
        .Check(kForwardBack, "「→」を「前」、「←」を「後ろ」に置き換える")
        .Value(kPressMin, kPressMinSpin, "「押」の入力時間(1/60s)", 5)
        .ValueBeside(kPressMax, kPressMaxSpin, "～", 5)
        .CheckBeside(kUnlimited, "1～∞")
        .Text(cmdctl::kLabel, "※「離」は「1～∞」で固定される")
        .Combo(kMode, "判定タイプ")
        .OkCancel();
    return table.Table();
}

}  // namespace

cKeyConditionDlg::cKeyConditionDlg(cWindow* ownerPage, cWindowManager* manager, cEdKeyCondition* keyCondition)
    : cRecordDlg(kDialogId, ownerPage, manager), m_pKeyCondition(keyCondition) {
    cEdKeyCondition& record = *m_pKeyCondition;
    for (int key = 0; key < kKeyCount; ++key) {
        // The combos bind to these copies, so the record's key list is written only in
        // StoreControls.
        m_ShownKeys[key] = static_cast<int8_t>(record.KeyState(key));
        BindCombo(kKeyCombos[key], &m_ShownKeys[key], kKeyStateNames);
    }
    BindCheck(kForwardBack, &record.m_ForwardBack);
    BindEdit(kPressMin, &record.m_PressMin, 1, kPressTimeMax, kPressMinSpin);
    BindEdit(kPressMax, &record.m_PressMax, 1, kPressTimeMax, kPressMaxSpin);
    BindCheck(kUnlimited, &record.m_PressUnlimited);
    BindCombo(kMode, &record.m_Mode, kKeyModeNames);
}

void cKeyConditionDlg::UpdateControlStates() {
    // The longest press may not go below the shortest: with a shortest press of 10, the longest
    // gets the range 10..kPressTimeMax and RecheckEdit applies it to its text.
    SetEditRange(kPressMax, EditValue(kPressMin), kPressTimeMax);
    RecheckEdit(kPressMax);
    const bool timed = !IsChecked(kUnlimited);
    EnableId(kPressMin, timed);
    EnableId(kPressMax, timed);
}

void cKeyConditionDlg::StoreControls() {
    ControlsToData();
    std::vector<uint8_t>& keys = m_pKeyCondition->m_Keys;
    // The list only grows, with new keys at 0; entries past kKeyCount are kept.
    if (keys.size() < static_cast<std::size_t>(kKeyCount)) keys.resize(kKeyCount, 0);
    for (int key = 0; key < kKeyCount; ++key) keys[static_cast<std::size_t>(key)] = static_cast<uint8_t>(m_ShownKeys[key]);
}

int OpenKeyConditionDlg(cWindow* ownerPage, cEdKeyCondition* keyCondition) {
    // A null record returns 0 without opening a dialog.
    if (!keyCondition) return 0;
    std::unique_ptr<cKeyConditionDlg> dialog(
        new (std::nothrow) cKeyConditionDlg(ownerPage, &EditorContext().WindowManager(), keyCondition));
    // An allocation failure is reported and also returns 0, like a null record; otherwise the
    // dialog is freed once DoModal returns.
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    return dialog->DoModal(0);
}

void RegisterKeyConditionTemplates() {
    RegisterDialogTemplate(cKeyConditionDlg::kDialogId, KeyConditionTable());
}
