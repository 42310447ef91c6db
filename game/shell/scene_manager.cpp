/*
 * Runs the game thread's frame: Tick waits for the frame time, restores lost surfaces on the
 * surface path, polls the pads, and lets SwitchScene keep only the route's current scene, made
 * through a test factory when one is set and otherwise the Game's own. It then ticks that scene,
 * draws the frame rate when asked and presents. g_pPlayScene mirrors the play scene's slot: it is
 * set when a play scene is made and cleared before that scene is deleted, so the surface restore
 * reads it only while the scene lives. Lost surfaces come back in order: the play scene's bitmaps,
 * the menu surfaces, the message windows, then the font strips.
 */
#include "game/shell/scene_manager.h"

#include <exception>
#include <new>

#include "game/actors/play_scene_base.h"
#include "game/input/pad.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/main_requests.h"
#include "game/scene/scene.h"
#include "game/shell/system_ini.h"
#include "game/video/dd_font.h"
#include "game/video/dd_report.h"
#include "game/video/dd_restore.h"
#include "game/video/dd_state.h"
#include "lib/frame_timer.h"
#include "lib/message_box.h"
#include "lib/report_log.h"

// Heap-allocated behind a reference so it is not destroyed at exit; the scenes are deleted through
// DeleteAll at shutdown instead.
cSceneManager& g_SceneManager = *new cSceneManager;
sFrameTimeRing g_FrameTimes;

namespace {

// Empty by default; a non-empty entry overrides the Game's factory for that id.
tSceneFactory g_TestFactories[kSceneCount];

// A test factory wins over GameSceneFactory; an id with neither, or a factory that returns null,
// gives null, and that frame runs no scene.
std::unique_ptr<cScene> MakeScene(int id) {
    const tSceneFactory& test = g_TestFactories[id];
    if (test) return test();
    const tSceneFactory game = GameSceneFactory(id);
    return game ? game() : nullptr;
}

// A scene's text exception: logged, and the main window closes.
void ReportSceneException(const std::exception& e) {
    ReportLog("%s", e.what());
    ErrorLogAndClose(nullptr, "%s", e.what());
}

template <class List>
bool RestoreList(List& surfaces) {
    // Stops at the first surface that fails, so later surfaces in the list stay lost.
    for (DDSURFACEDATA& sd : surfaces)
        if (!DDRestoreLostSurface(&sd)) return false;
    return true;
}

// What the play scene holds: its special (exclusive character) bitmaps, its
// effect bitmaps and its pictures; its message windows after the menu surfaces.
bool RestorePlaySurfaces() {
    // With no play scene there is nothing of it to restore, which counts as success.
    if (!g_pPlayScene) return true;
    return RestoreList(g_pPlayScene->m_vExcSurfaces) && RestoreList(g_pPlayScene->m_vEffectSurfaces) &&
           RestoreList(g_pPlayScene->m_lstPictureSurfaces);
}

bool RestoreMessageSurfaces() {
    if (!g_pPlayScene || g_pPlayScene->m_lstMessageSurfaces.empty()) return true;
    const bool restored = RestoreList(g_pPlayScene->m_lstMessageSurfaces);
    // Logs the first message window's lost flag after the attempt, whatever the result.
    ErrorLogF("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d",
              g_pPlayScene->m_lstMessageSurfaces.front().bLost);
    return restored;
}

void DrawFrameRate(int measured) {
    const int32_t average = g_FrameTimes.average;
    // ShowFps 2 prints plain text in the first font; any other non-zero value draws a framed
    // window in the second font, moved left and up by the window margin.
    if (g_Config.ShowFps == 2) {
        g_Fonts[0].Printf(&BackBuffer, 549, 469, "FPS%2d(%2d)", measured, average);
        return;
    }
    // The window's frame on the screen's last column and row.
    g_Fonts[1].PrintWindow(&BackBuffer, 495 - kTextWindowMargin, 463 - kTextWindowMargin, 0, 0, "FPS%2d(%2d)", measured,
                           average);
}

}  // namespace

void SetSceneFactory(int id, tSceneFactory factory) {
    // Ids outside the table are ignored; an empty factory clears the override.
    if (id >= 0 && id < kSceneCount) g_TestFactories[id] = std::move(factory);
}

// The average changes only when the ring wraps: after 16 frames of 17 ms the sum is 272 and 272 >>
// 4 = 17, while frames 1 to 15 return the previous average (0 at first).
int32_t sFrameTimeRing::Add(int32_t milliseconds) {
    times[index] = milliseconds;
    if (++index >= 16) {
        index = 0;
        int64_t sum = 0;
        for (int32_t t : times) sum += t;
        average = static_cast<int32_t>(sum >> 4);
    }
    return average;
}

bool WaitNextFrame() {
    // Vertical sync never paces the game: the frame timer alone does.
    return WaitForNextFrame(static_cast<unsigned>(g_SceneRoute.m_nFps > 0 ? g_SceneRoute.m_nFps : 0));
}

int cSceneManager::Tick() {
    if (!WaitNextFrame()) return 1;  // closing: the game thread is being stopped
    TimerMark();
    // Only the surface path restores here; a failed restore returns 0, which closes the Game.
    if (!lpDeviceData && !RestoreSurfaces()) return 0;
    PollPads(g_Pads);
    // A route change made during the previous tick takes effect here, before the new scene's first
    // Tick.
    SwitchScene(g_SceneRoute.m_nScene);
    if (cScene* scene = Scene(g_SceneRoute.m_nScene)) scene->Tick();
    const int measured = GetFps();
    // Read after the scene's work, so frameTime spans from TimerMark to this point and leaves out
    // the present.
    const int frameTime = ElapsedSinceMark();
    if (cScene* play = Scene(kScenePlay)) play->SetMeasuredFps(measured);
    if (g_Config.ShowFps != 0) {
        g_FrameTimes.Add(frameTime);
        DrawFrameRate(measured);
    }
    Present();
    return 1;
}

// Every other scene is deleted before the new one is made, so an old scene and a new scene never
// exist at the same time.
void cSceneManager::SwitchScene(int id) {
    static const int kDeleteOrder[kSceneCount] = {kSceneTitle,       kSceneWorldMenu, kSceneWorldMap,
                                                  kSceneStageSelect, kScenePlay,      kSceneOptions};
    try {
        for (int k : kDeleteOrder) {
            if (k == id || !m_Scenes[k]) continue;
            // Cleared before the reset, so g_pPlayScene never points at a scene that is being
            // destroyed.
            if (k == kScenePlay) g_pPlayScene = nullptr;
            m_Scenes[k].reset();
        }
        // An id outside the table, or one whose scene already exists, stops after the deletions;
        // an existing scene is kept, not remade.
        if (id < 0 || id >= kSceneCount || m_Scenes[id]) return;
        m_Scenes[id] = MakeScene(id);
        // dynamic_cast leaves g_pPlayScene null when the factory gave null or a scene not derived
        // from cPlaySceneBase.
        if (id == kScenePlay) g_pPlayScene = dynamic_cast<cPlaySceneBase*>(m_Scenes[id].get());
    } catch (const std::bad_alloc&) {
        OutOfMemory();  // that frame runs no scene
    } catch (const std::exception& e) {
        // Any other exception from a scene's constructor or destructor is logged and closes the
        // main window.
        ReportSceneException(e);
    }
}

void cSceneManager::DeleteAll() {
    // The play scene goes last, with g_pPlayScene cleared just before it.
    static const int kOrder[kSceneCount] = {kSceneTitle,       kSceneWorldMap, kSceneWorldMenu,
                                            kSceneStageSelect, kSceneOptions,  kScenePlay};
    for (int k : kOrder) {
        if (k == kScenePlay) g_pPlayScene = nullptr;
        m_Scenes[k].reset();
    }
}

bool cSceneManager::RestoreSurfaces() {
    // The device path, or a primary surface that is not lost, needs nothing.
    if (lpDeviceData || !DDIsSurfaceLost(PrimarySD)) return true;
    if (!DDRestore()) return false;
    // The sword bitmaps join these with the play scene's stage set-up.
    if (!RestorePlaySurfaces() || !RestoreList(g_MenuSurfaces) || !RestoreMessageSurfaces()) return false;
    // Each lost font strip has its flag cleared and, unless its nMemory is 1, its digits redrawn.
    for (int i = 0; i < 3; ++i) {
        DDSURFACEDATA& strip = g_FontSurfaces[i];
        if (!DDIsSurfaceLost(strip)) continue;
        strip.lpDDData->bLostSurface = 0;
        if (strip.nMemory != 1) DDDrawDigitStrip(&strip, &g_Fonts[i]);
    }
    return true;
}

void cSceneManager::Present() {
    if (lpDeviceData) {
        // A failed device present asks the main thread to restore the device; the frame still
        // returns 1.
        if (!DDPresent()) SendMainRequest(kRequestRestoreDevice);
    } else {
        DDFlip();
    }
}

void cSceneManager::Reset() {
    // Scenes go first, so the next Tick makes the start route's scene afresh.
    DeleteAll();
    g_SceneRoute = sSceneRoute();
    g_FrameTimes = sFrameTimeRing();
}

cScene* cSceneManager::Scene(int id) const {
    return id >= 0 && id < kSceneCount ? m_Scenes[id].get() : nullptr;
}
