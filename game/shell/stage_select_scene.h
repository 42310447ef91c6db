#pragma once
// The challenge mode's list of numbered stages: each row a stage number with
// its cleared mark and best score, the total score and, when asked, the
// ranking board of the stage under the cursor. Choosing a row loads the first
// stage of that number's series and starts play.
#include "game/scene/scene.h"
#include "game/video/dd_types.h"

// The file of each stage number is StageSelectFile (game/loading/path_tables.h).
class cStageSelectScene : public cMenuScene {
public:
    // Phases.
    enum { kFadeIn, kList, kLeave };

    cStageSelectScene();
    ~cStageSelectScene() override;

    void Enter() override;
    int FadeIn() override;
    int Leave() override;

    // The page into the menu surface.
    void DrawStageSelectPage();

    int m_nTop = 0;      // first visible row
    int m_nListed = 0;   // stages listed
    int m_nVisible = 0;  // rows visible
    // The bitmaps and the menu surface exist.
    bool m_bReady = false;

private:
    int List();
    void CountStages();
    void PrepareStage(int n);
    void BuildStageSelectSurface();
    void DrawStageSelect();
    void StartStage();

    PALETTEENTRY m_FadePalette[256] = {};
};
