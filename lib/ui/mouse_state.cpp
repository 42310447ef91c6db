/*
 * Fills a cMouseState from the live button state. The down states are copied as they are. Press
 * edges come from program-wide latches, so each press is reported once. Release edges compare this
 * sample with the one before it. ReadPointer asks an installed source first and otherwise reads
 * Qt's cursor position and buttons.
 */
#include "lib/ui/mouse_state.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

struct ProgramButtons {
    int leftLatch = 0;
    int rightLatch = 0;
};
ProgramButtons g_Buttons;
std::function<cPointerSample()> g_PointerSource;

// Bit 1: an edge from the live state, reported once per press.
void PressEdge(bool liveDown, int& latch, int& pressedNow) {
    if (!liveDown) {
        latch = 0;
        pressedNow = 0;
    } else if (latch) {
        pressedNow = 0;
    } else {
        latch = 1;
        pressedNow = 1;
    }
}

}  // namespace

bool cMouseState::Sample(unsigned flags) {
    // Release edges compare against these earlier values, so they need flag 1 in the same call;
    // with flag 4 alone, left never changes and no release is seen.
    const int leftBefore = left, rightBefore = right;
    const cPointerSample live = ReadPointer();
    if (flags & 1) {
        left = live.left ? 1 : 0;
        right = live.right ? 1 : 0;
    }
    if (flags & 2) {
        PressEdge(live.left, g_Buttons.leftLatch, leftPressed);
        PressEdge(live.right, g_Buttons.rightLatch, rightPressed);
    }
    if (flags & 4) {
        leftReleased = (leftBefore == 1 && left == 0) ? 1 : 0;
        rightReleased = (rightBefore == 1 && right == 0) ? 1 : 0;
    }
    return true;
}

void cMouseState::ResetProgramState() { g_Buttons = ProgramButtons(); }

void SetPointerSource(std::function<cPointerSample()> source) { g_PointerSource = std::move(source); }

cPointerSample ReadPointer() {
    if (g_PointerSource) return g_PointerSource();
    cPointerSample live;
    // Without a Qt application the sample comes back invalid with no buttons down and position 0,
    // 0.
    if (!QGuiApplication::instance()) {
        live.valid = false;
        return live;
    }
    const QPoint at = QCursor::pos();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    live.x = at.x();
    live.y = at.y();
    live.left = buttons & Qt::LeftButton;
    live.right = buttons & Qt::RightButton;
    return live;
}

void MovePointerTo(int x, int y) {
    // The cursor is moved only when the running application is a QGuiApplication.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QCursor::setPos(x, y);
}
