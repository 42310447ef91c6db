#pragma once
// Scripts the modal dialogs a test opens, without sleeping. Each step names
// the dialog expected next (its resource id) and what to do in it once it
// waits for the user: set controls by id, press a button, OK, Cancel or the
// close box. A dialog out of turn fails the test, is closed with 0 and ends
// the script (its later steps are dropped); a step whose dialog never opened
// fails the test when the script goes. A dialog still open after its actions
// fails the test and is closed with 0, so a test never hangs. An empty script
// asserts that no modal dialog opens.
//
//     t4test::ModalScript script({
//         {205, {t4test::Press(1267)}},
//         {207, {t4test::SetText(1113, "25"), t4test::SetCheck(1117, true), t4test::PressOk()}},
//     });
//     EXPECT_EQ(OpenCommandSelectDlg(kCommandSetChara, &page, request), 1);
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/ui/dialog.h"

namespace t4test {

using ModalAction = std::function<void(cDialog& dialog)>;

struct ModalStep {
    uint16_t resourceId;
    std::vector<ModalAction> actions;
};

class ModalScript : public cModalObserver {
public:
    explicit ModalScript(std::initializer_list<ModalStep> steps);
    // Steps made by a loop.
    explicit ModalScript(std::vector<ModalStep> steps);
    ~ModalScript() override;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    void OnModalStart(uint16_t resourceId, cDialog& dialog) override;
    // Steps whose dialog has not opened yet.
    int Remaining() const { return static_cast<int>(m_Steps.size()); }
    // Every modal dialog that opened while the script watched, in turn or not.
    const std::vector<uint16_t>& Opened() const { return m_Opened; }

private:
    std::deque<ModalStep> m_Steps;
    std::vector<uint16_t> m_Opened;
    cModalObserver* m_Previous;
};

// Types a text (CP932) into an edit, as the user does.
ModalAction SetText(uint16_t id, const std::string& text);
// Clicks a check box when its mark is not the one wanted.
ModalAction SetCheck(uint16_t id, bool checked);
// Chooses a row of a drop-down list as the user does.
ModalAction Choose(uint16_t id, int row);
// Clicks a button.
ModalAction Press(uint16_t id);
ModalAction PressOk();      // 1000
ModalAction PressCancel();  // 1001
// The window's close box.
ModalAction CloseBox();

// Reading a dialog's controls from an action or a test.
std::string TextOf(cDialog& dialog, uint16_t id);
bool IsEnabled(cDialog& dialog, uint16_t id);
bool IsShown(cDialog& dialog, uint16_t id);
bool IsCheckedBox(cDialog& dialog, uint16_t id);
int RowOf(cDialog& dialog, uint16_t id);  // -1 for no row
// Every row of a drop-down list (CP932).
std::vector<std::string> RowsOf(cDialog& dialog, uint16_t id);

// Drags a slider to a position, as the user does.
ModalAction MoveSlider(uint16_t id, int position);

}  // namespace t4test
