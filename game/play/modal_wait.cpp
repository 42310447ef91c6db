// The modal wait loop: while a game wait, a message, an effect, a picture or
// the stage-end tally holds the play, the game thread waits for thPause,
// whose loop paces the frames, reads its own copy of the pads, lets the
// player save a replay, counts the wait down (or waits for a fresh press of
// button 1) and draws the held scene.
#include <functional>

#include "game/actors/play_scene_base.h"
#include "game/input/pad.h"
#include "game/play/play_host.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_constants.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "lib/thread.h"
#include "lib/win_types.h"

using namespace scene_constants;

cThread thPause;

namespace {

// A loop that saw the quit flag ends by itself this long after, should its
// stop request be lost.
constexpr uint32_t kQuitGraceMs = 2000;

}  // namespace

void cPlayScene::RunModalWait() {
    RunHeldThread(thPause, [this](cThreadLink& link) { return ModalWaitLoop(link); });
}

void cPlayScene::RunHeldThread(cThread& thread, std::function<uint32_t(cThreadLink&)> procedure) {
    if (m_bQuit) return;
    if (!thread.Start(std::move(procedure))) return;
    // A test that runs the scene on the main thread serves the loop's
    // requests while it waits; the game thread only waits.
    thread.WaitPumping(
        [] {
            PlayHost().serveRequests();
            return true;
        },
        1);
    thread.Exit();
}

uint32_t cPlayScene::ModalWaitLoop(cThreadLink& link) {
    if (m_bQuit) return 0;
    // The game's own pads stay as they are; a button held from before counts
    // as held, not as a fresh press.
    cSafeVector<cPad> pads = g_Pads;
    cPad& pad = pads.At(0);
    ClearHistory(pad);
    pad.m_bLatch = 0;
    ClearDirections(pad);
    ClearButtons(pad);

    RunHeldFrames(link, pads, [this](cPad& polled) {
        RecordHistory(polled);
        KeyPressed(polled, 0);
        if (PlayHost().replayHotKeys()) return eHeldFrame::Skip;  // this frame counts nothing and draws nothing
        if (CountWait(polled)) return eHeldFrame::End;
        DrawScene(0, 1, 0, 1);
        return eHeldFrame::Present;
    });
    return 1;
}

void cPlayScene::RunHeldFrames(cThreadLink& link, cSafeVector<cPad>& pads,
                               const std::function<eHeldFrame(cPad&)>& frame) {
    bool quitSeen = false;
    uint32_t quitSince = 0;
    for (;;) {
        sThreadMessage message;
        if (link.PeekMessage(message)) {
            if (message.message == win::WM_QUIT) break;
            continue;
        }
        if (link.StopRequested() || !PlayHost().waitUntilActive(link)) break;
        if (m_bQuit) {
            const uint32_t now = TimerNow();
            if (!quitSeen) {
                quitSeen = true;
                quitSince = now;
            } else if (now - quitSince >= kQuitGraceMs) {
                break;
            }
            TimerSleep(1);
            continue;
        }
        if (!PlayHost().waitNextFrame()) break;  // the program is closing
        if (!PlayHost().restoreSurfaces()) RequestMainWindowClose("the surfaces cannot be restored");
        PollPads(pads);
        const eHeldFrame step = frame(pads.At(0));
        if (step == eHeldFrame::End) break;
        if (step == eHeldFrame::Present) PlayHost().present();
    }
}

bool cPlayScene::CountWait(const cPad& pad) {
    sWaitState& wait = m_WaitState;
    if (wait.delay > 0) {
        --wait.delay;
        return false;
    }
    if (wait.waitForKey) {
        const bool pressed = (pad.m_wButtons & 1) != 0 && (HistoryValueAgo(pad, kPadStreamButtons, 1) & 1) == 0;
        if (!pressed) return false;
        PlaySystemSe(wait.mode == kWaitMessage ? kSeMessageAdvance : kSeDecide);
        m_bButtonLatch = 1;  // the ending press does not act in the game
        return true;
    }
    return --wait.frames < 0;
}
