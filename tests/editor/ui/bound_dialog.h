#pragma once
// A dialog for the control tests, built from a control table: three value
// edits with arrows, a combo, a further edit, a slider with its read-only
// companion, a three-state check box, OK and Cancel. Like the Editor's
// dialogs it binds a working copy of a record, stores its controls whenever
// a bound control reports a change and on OK, and copies the record back on
// OK only.
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "editor/ui/ctrl_slider.h"
#include "lib/ui/dialog.h"
#include "tests/lib/ui/ui_test_support.h"

namespace edtest {

constexpr uint16_t kEdit = 1001;
constexpr uint16_t kSpin = 1002;
constexpr uint16_t kCombo = 1003;
constexpr uint16_t kOther = 1004;
constexpr uint16_t kReal = 1005;
constexpr uint16_t kRealSpin = 1006;
constexpr uint16_t kByte = 1007;
constexpr uint16_t kByteSpin = 1008;
constexpr uint16_t kSlider = 1009;
constexpr uint16_t kSliderEdit = 1010;
constexpr uint16_t kCheck = 1011;

struct cFields {
    int32_t number = 0;
    int16_t small = 0;
    double real = 0;
    int8_t pick8 = 0;
    int16_t pick16 = 0;
    int32_t pick = 0;
    int32_t other = 0;
    int8_t chr = 0;
    uint8_t byte = 0;
    int32_t level = 0;
    int8_t flag = 0;
};

inline cDialogTemplate FieldsTemplate() {
    cDialogTemplate t;
    t.title = "値";
    t.ctrls = {
        {kCtrlEditVal, kEdit, "値", 0, 0, 0, 6, 0, 0},
        {kCtrlSpin, kSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlCombo, kCombo, "種類", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kOther, "その他", 0, 0, 0, 6, 0, 0},
        {kCtrlEditVal, kReal, "実数", 0, 0, 0, 6, 0, 0},
        {kCtrlSpin, kRealSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kByte, "バイト", 0, 0, 0, 6, 0, 0},
        {kCtrlSpin, kByteSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlSlider, kSlider, "赤", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kSliderEdit, "", 0, 0, 0, 4, 0, kStyleReadOnly | kStyleSameRow},
        {kCtrlCheck, kCheck, "有効", 0, 0, 0, 0, 0, kStyleTriState},
        {kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, win::IDCANCEL, "キャンセル", 0, 0, 0, 0, 0, 0},
    };
    return t;
}

class cFieldsDialog : public cDialog {
public:
    cFieldsDialog(cWindowManager* manager, cFields* record)
        : cDialog(400, nullptr, 0, manager), m_pRecord(record), m_Edit(*record) {
        SetTemplate(FieldsTemplate());
        m_Others.resize(1);
        m_Others[0].Param.Set(kOther, &m_Edit.other, 0, 999, 0, 1);
        m_Buttons.resize(2);
        m_Buttons[0].Param.SetId(win::IDOK);
        m_Buttons[1].Param.SetId(win::IDCANCEL);
    }

    // Binds a value edit (with the arrows unless spin is 0) to a field of the working copy.
    template <class T>
    cCtrlEditVal<T>& BindEdit(cSafeVector<cCtrlEntry<cCtrlEditVal<T>>>& entries, T cFields::*field, T min, T max,
                              T step, uint16_t spin = kSpin, uint16_t id = kEdit) {
        entries.resize(1);
        entries[0].Param.Set(id, &(m_Edit.*field), min, max, spin, step);
        return entries[0].m_Ctrl;
    }
    template <class T>
    cCtrlCombo<T>& BindCombo(cSafeVector<cCtrlEntry<cCtrlCombo<T>>>& entries, const typename cCtrlCombo<T>::Param& p) {
        entries.resize(1);
        entries[0].Param = p;
        return entries[0].m_Ctrl;
    }

    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Ints);
        AttachCtrls(m_Shorts);
        AttachCtrls(m_Reals);
        AttachCtrls(m_Combos8);
        AttachCtrls(m_Combos16);
        AttachCtrls(m_Combos);
        AttachCtrls(m_Others);
        AttachCtrls(m_Chars);
        AttachCtrls(m_Bytes);
        AttachCtrls(m_Sliders);
        AttachCtrls(m_Checks);
        AttachCtrls(m_Buttons);
        DataToControls();
        m_bReady = 1;
    }
    void OnCommand(int id, int code) override {
        cDialog::OnCommand(id, code);
        if (m_bReady && FindBinding(id, code)) ControlsToData();
        if (id == win::IDOK && code == kNotifyClick) {
            ControlsToData();
            *m_pRecord = m_Edit;
            Close(win::IDOK);
        } else if (id == win::IDCANCEL) {
            Close(win::IDCANCEL);
        }
    }

    QLineEdit* Edit(uint16_t id = kEdit) const { return qobject_cast<QLineEdit*>(ToWidget(GetDlgItem(id))); }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(ToWidget(GetDlgItem(kCombo))); }
    QWidget* Spin(uint16_t id = kSpin) const { return ToWidget(GetDlgItem(id)); }
    QSlider* Slider() const { return qobject_cast<QSlider*>(ToWidget(GetDlgItem(kSlider))); }
    QCheckBox* Check() const { return qobject_cast<QCheckBox*>(ToWidget(GetDlgItem(kCheck))); }
    // The up (+1) or down (-1) arrow.
    QToolButton* Arrow(int delta, uint16_t spin = kSpin) const {
        const auto arrows = Spin(spin)->findChildren<QToolButton*>();
        return arrows.at(delta > 0 ? 0 : 1);
    }
    // The edit's text as CP932 and its caret as a byte position.
    std::string Text(uint16_t id = kEdit) const;
    int Caret() const;
    // Chooses a row as the user does: the combo raises its selection change.
    void Choose(int row);

    cFields* m_pRecord;
    cFields m_Edit;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Ints;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int16_t>>> m_Shorts;
    cSafeVector<cCtrlEntry<cCtrlEditVal<double>>> m_Reals;
    cSafeVector<cCtrlEntry<cCtrlCombo<int8_t>>> m_Combos8;
    cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>> m_Combos16;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Others;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int8_t>>> m_Chars;
    cSafeVector<cCtrlEntry<cCtrlEditVal<uint8_t>>> m_Bytes;
    cSafeVector<cCtrlEntry<cCtrlSlider>> m_Sliders;
    cSafeVector<cCtrlEntry<cCtrlCheck<int8_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
};

}  // namespace edtest
