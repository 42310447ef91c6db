/*
 * Binds a Qt slider to an int32 field. Attach stores the bounds and steps, pushes them to the
 * widget with its signals blocked, attaches or detaches the companion edit over the same field and
 * range, and then shows the field. After that, SetPos and scrolls copy the slider's position into
 * the companion, and Store copies it back to the field.
 */
#include "editor/ui/ctrl_slider.h"

#include <QSignalBlocker>
#include <QSlider>

#include "lib/ui/ctrl_widgets.h"

namespace {

QAbstractSlider* SliderOf(win::HWND handle) { return qobject_cast<QAbstractSlider*>(ToWidget(handle)); }

}  // namespace

void cCtrlSlider::Attach(cDialog* dialog, const Param& param) {
    cCtrl::Attach(dialog, static_cast<uint16_t>(param.id));
    m_pValue = param.value;
    m_nMin = param.min;
    m_nMax = param.max;
    m_nPage = param.page;
    m_nLine = param.line;
    if (QAbstractSlider* slider = SliderOf(m_hWnd)) {
        // Blocked so that setting the range does not report a move while the control is still
        // being bound.
        QSignalBlocker quiet(slider);
        slider->setRange(m_nMin, m_nMax);
        slider->setPageStep(m_nPage);
        slider->setSingleStep(m_nLine);
    }
    if (param.editId != 0) {
        cCtrlEditVal<int32_t>::Param edit;
        edit.Set(static_cast<uint16_t>(param.editId), m_pValue, m_nMin, m_nMax, 0, 1);
        m_Edit.Attach(dialog, edit);
    } else {
        m_Edit.Detach();
    }
    if (m_pValue) SetPos(*m_pValue);
}

void cCtrlSlider::SetPos(int32_t value) {
    if (QAbstractSlider* slider = SliderOf(m_hWnd)) SetSliderQuietly(slider, value);
    m_Edit.SetValue(value);
}

void cCtrlSlider::Enable(bool enable) {
    cCtrl::Enable(enable);
    m_Edit.Enable(enable);
}

void cCtrlSlider::Update() {
    if (m_pValue) SetPos(*m_pValue);
}

void cCtrlSlider::Store() {
    // Needs both a field and a widget; otherwise the field is left as it is.
    if (m_pValue && m_hWnd) *m_pValue = Position();
}

int cCtrlSlider::OnScroll(int code, int position, win::HWND bar) {
    (void)code, (void)position;
    // Scrolls of other bars in the dialog are ignored.
    if (bar && bar == m_hWnd) m_Edit.SetValue(Position());
    return 0;
}

void cCtrlSlider::Detach() {
    m_Edit.Detach();
    cCtrl::Detach();
}

int32_t cCtrlSlider::Position() const {
    const QAbstractSlider* slider = SliderOf(m_hWnd);
    return slider ? slider->sliderPosition() : 0;
}
