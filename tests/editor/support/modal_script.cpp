/*
 * Implements the modal script as the installed modal observer. Each dialog that starts modal is
 * matched against the front step. That step's actions are posted into the dialog's own loop and
 * run in order, and the dialog is checked for having closed. The action builders return closures
 * that find a control by id and drive its Qt widget the way a click, a choice or a drag would. The
 * readers report a control's text, state or rows. A control id that the dialog lacks is reported
 * as a test failure through Widget.
 */
#include "tests/editor/support/modal_script.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDialog>

#include "lib/ui/ctrl.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/qt_text.h"

namespace t4test {
namespace {

// A missing control is reported as a failure and returned as null, so callers that cast it get
// null.
QWidget* Widget(cDialog& dialog, uint16_t id) {
    QWidget* widget = ToWidget(dialog.GetDlgItem(id));
    if (!widget) ADD_FAILURE() << "dialog " << dialog.m_nResourceId << " has no control " << id;
    return widget;
}

// The dialog counts as running while its host QDialog is visible, so the remaining actions stop
// once an earlier action has closed it.
bool IsRunning(cDialog& dialog) {
    auto* host = qobject_cast<QDialog*>(ToWidget(dialog.m_hWnd));
    return host && host->isVisible();
}

}  // namespace

// Each constructor installs the script as the observer and keeps the previous observer to put back
// when the script goes.
ModalScript::ModalScript(std::initializer_list<ModalStep> steps)
    : m_Steps(steps.begin(), steps.end()), m_Previous(SetModalObserver(this)) {}

ModalScript::ModalScript(std::vector<ModalStep> steps)
    : m_Steps(steps.begin(), steps.end()), m_Previous(SetModalObserver(this)) {}

ModalScript::~ModalScript() {
    SetModalObserver(m_Previous);
    // Any step still queued when the script goes belongs to a dialog that never opened.
    for (const ModalStep& step : m_Steps) ADD_FAILURE() << "dialog " << step.resourceId << " never opened";
}

void ModalScript::OnModalStart(uint16_t resourceId, cDialog& dialog) {
    m_Opened.push_back(resourceId);
    if (m_Steps.empty() || m_Steps.front().resourceId != resourceId) {
        ADD_FAILURE() << "dialog " << resourceId << " opened out of turn (expected "
                      << (m_Steps.empty() ? std::string("none") : std::to_string(m_Steps.front().resourceId)) << ")";
        m_Steps.clear();  // the rest of the script no longer means anything
        dialog.Close(0);
        return;
    }
    // The actions are moved out before the step is popped, so the posted closure owns them.
    std::vector<ModalAction> actions = std::move(m_Steps.front().actions);
    m_Steps.pop_front();
    // Run inside the dialog's own loop, as the user's input would be.
    PostToDialog(ToWidget(dialog.m_hWnd), [actions, resourceId](cDialog& running) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!IsRunning(running)) {
                ADD_FAILURE() << "dialog " << resourceId << " closed before action " << i + 1;
                return;
            }
            actions[i](running);
        }
        if (IsRunning(running)) {
            ADD_FAILURE() << "dialog " << resourceId << " left open after its step";
            running.Close(0);
        }
    });
}

ModalAction SetText(uint16_t id, const std::string& text) {
    return [id, text](cDialog& dialog) { SetWidgetText(dialog.GetDlgItem(id), text); };
}

ModalAction SetCheck(uint16_t id, bool checked) {
    return [id, checked](cDialog& dialog) {
        auto* box = qobject_cast<QAbstractButton*>(Widget(dialog, id));
        // The box is clicked only when its mark differs from the wanted one, so its click handlers
        // run as a user's click would and a box already right is left alone.
        if (box && box->isChecked() != checked) box->click();
    };
}

ModalAction Choose(uint16_t id, int row) {
    return [id, row](cDialog& dialog) {
        auto* combo = qobject_cast<QComboBox*>(Widget(dialog, id));
        if (!combo) return;
        combo->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, the signal a user's choice gives, so it is
        // emitted here by hand.
        combo->activated(row);
    };
}

ModalAction Press(uint16_t id) {
    return [id](cDialog& dialog) {
        auto* button = qobject_cast<QAbstractButton*>(Widget(dialog, id));
        if (!button) return;
        // A disabled button is reported as a failure; Qt's click does nothing on a disabled
        // button.
        if (!button->isEnabled()) ADD_FAILURE() << "button " << id << " is disabled";
        button->click();
    };
}

ModalAction PressOk() { return Press(1000); }
ModalAction PressCancel() { return Press(1001); }

ModalAction CloseBox() {
    // close() sends the close event that the title bar's close box would send.
    return [](cDialog& dialog) { ToWidget(dialog.m_hWnd)->close(); };
}

std::string TextOf(cDialog& dialog, uint16_t id) { return GetWidgetText(ToHwnd(Widget(dialog, id))); }

bool IsEnabled(cDialog& dialog, uint16_t id) {
    QWidget* widget = Widget(dialog, id);
    return widget && widget->isEnabled();
}

bool IsShown(cDialog& dialog, uint16_t id) {
    QWidget* widget = Widget(dialog, id);
    return widget && !widget->isHidden();
}

bool IsCheckedBox(cDialog& dialog, uint16_t id) { return GetCheckState(dialog.GetDlgItem(id)) != 0; }

int RowOf(cDialog& dialog, uint16_t id) {
    auto* combo = qobject_cast<QComboBox*>(Widget(dialog, id));
    // Returns -1 also when the control is missing or is not a combo box.
    return combo ? combo->currentIndex() : -1;
}

std::vector<std::string> RowsOf(cDialog& dialog, uint16_t id) {
    std::vector<std::string> rows;
    if (auto* combo = qobject_cast<QComboBox*>(Widget(dialog, id)))
        for (int i = 0; i < combo->count(); ++i) rows.push_back(FromQString(combo->itemText(i)));
    return rows;
}

ModalAction MoveSlider(uint16_t id, int position) {
    return [id, position](cDialog& dialog) {
        auto* slider = qobject_cast<QAbstractSlider*>(Widget(dialog, id));
        if (!slider) return;
        slider->setSliderPosition(position);
        // triggerAction emits actionTriggered with SliderMove, as a drag does; setSliderPosition
        // alone does not emit that signal.
        slider->triggerAction(QAbstractSlider::SliderMove);
    };
}

}  // namespace t4test
