#pragma once
// The scene manager: the Game's top-level state machine and its frame. One
// tick is one frame of the game thread: wait for the frame time, keep the
// surfaces of the surface path alive, poll pad 0, make sure the scene of the
// current id exists (every other one goes), run it, show the frame rate when
// System.ini asks for it, and present. The pause and ranking loops run their
// own frames with the same wait, restore, poll and present.
#include <cstdint>
#include <functional>
#include <memory>

class cScene;

// Scene ids.
constexpr int kSceneTitle = 0;
constexpr int kSceneWorldMap = 1;
constexpr int kSceneWorldMenu = 2;
constexpr int kSceneStageSelect = 3;
constexpr int kScenePlay = 4;
constexpr int kSceneOptions = 5;
constexpr int kSceneCount = 6;

// Play modes (the title item chosen last) and game modes.
constexpr int kPlayModeNewGame = 0;
constexpr int kPlayModeContinue = 1;
constexpr int kPlayModeStageSelect = 2;
constexpr int kPlayModeStageFile = 3;
constexpr int kPlayModeReplay = 4;
constexpr int kPlayModeOptions = 5;
constexpr int kGameModeReplay = 3;

// Makes the scene of an id; null when it cannot.
using tSceneFactory = std::function<std::unique_ptr<cScene>()>;
// Puts in the maker of an id's scene (tests put in their own); an empty one
// gives the id back to the Game's own scene.
void SetSceneFactory(int id, tSceneFactory factory);
// The Game's own maker of an id's scene; empty for an id without one.
tSceneFactory GameSceneFactory(int id);

class cSceneManager {
public:
    // One frame: 0 when the Game must close, else 1.
    int Tick();
    // Deletes every scene but the id's and makes the id's when missing. An id
    // outside 0 to 5, or one no scene is made for, runs no scene.
    void SwitchScene(int id);
    // Deletes the six scenes (at shutdown).
    void DeleteAll();
    // Surface path: brings lost surfaces back; false when it cannot.
    bool RestoreSurfaces();
    // Shows the back buffer.
    void Present();
    // Every field back to 0 and no scene (the state at program start).
    void Reset();
    // The scene of an id, or null.
    cScene* Scene(int id) const;

    int m_nScene = 0;
    int m_nNextScene = 0;
    int m_nPrevScene = 0;  // the scene that left last
    int m_nPlayMode = 0;
    int m_nGameMode = 0;
    int m_bRanking = 0;
    int m_nStageSelRow = 0;
    int m_nStageSelTop = 0;
    int m_nFps = 0;       // target frame rate
    int m_nFadeStep = 0;  // degrees per frame of the fades

private:
    std::unique_ptr<cScene> m_Scenes[kSceneCount];
};

// Lives for the whole process (scenes release surfaces when deleted, which
// shutdown does explicitly).
extern cSceneManager& g_SceneManager;

// Waits until the next frame time, 1000 / the target rate ms (integer
// division) after the previous wait. False when the program is closing.
bool WaitNextFrame();

// The frame-time average of the frame-rate display: a ring of 16 times whose
// average (their sum >> 4) changes once every 16 frames, 0 until then.
struct sFrameTimeRing {
    int32_t times[16] = {};
    int index = 0;
    int32_t average = 0;
    // Stores a frame time and answers the average.
    int32_t Add(int32_t milliseconds);
};
extern sFrameTimeRing g_FrameTimes;
