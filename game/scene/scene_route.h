#pragma once
// The route from scene to scene: which scene runs and which comes next, how
// the player came (the title item chosen last) and in which game mode, and
// the pace of the frames and fades. Each scene sets the next scene and its
// modes as it leaves; the scene manager (game/shell) switches to it at the
// start of the next frame.
#include <cstdint>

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

struct sSceneRoute {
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
};

// Lives for the whole process; every field 0 at program start.
extern sSceneRoute g_SceneRoute;
