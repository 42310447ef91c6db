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

#include "game/scene/scene_route.h"

class cScene;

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
    // No scene and the route (g_SceneRoute) back to its start (the state at
    // program start).
    void Reset();
    // The scene of an id, or null.
    cScene* Scene(int id) const;

private:
    std::unique_ptr<cScene> m_Scenes[kSceneCount];
};

// Lives for the whole process (scenes release surfaces when deleted, which
// shutdown does explicitly).
extern cSceneManager& g_SceneManager;

// Waits until the next frame time, 1000 / the route's target rate ms
// (integer division) after the previous wait. False when the program is closing.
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
