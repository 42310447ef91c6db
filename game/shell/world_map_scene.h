#pragma once
// The story mode's world map: the hero walks a grid of 32-dot map cells one
// cell per accepted direction, is stopped by impassable chips and walls, and
// enters a stage by standing on a world event and confirming it. The map
// also shows the lives, the world's name and best score and, when asked, the
// ranking board; it saves to the last slot when play comes back to it.
#include "game/scene/scene.h"
#include "game/video/dd_types.h"
#include "lib/menu_cursor.h"

class cEdWorldChip;
class cEdWorldEvent;
class cEdWorldEventEntry;

// Facings of the hero on the map.
enum { kFaceDown, kFaceUp, kFaceLeft, kFaceRight };

// A world number reads as cleared only inside the cleared-world list.
bool IsWorldCleared(int world);
// The page an event shows now: the first whose shown-when world, variable
// condition and total-score threshold all hold; null when none does (the
// event is then absent).
cEdWorldEventEntry* CurrentPage(cEdWorldEvent& event);
// The page may be walked past: passable without clearing, or its world cleared.
bool CanPass(const cEdWorldEventEntry& page);

class cWorldMapScene : public cMenuScene {
public:
    // Phases.
    enum { kFadeIn, kWalk, kConfirm, kLeave };

    cWorldMapScene();
    ~cWorldMapScene() override;

    void Enter() override;
    int FadeIn() override;
    int Leave() override;

    // The background, the chips and the present events into the work surface.
    void DrawMapSurface();
    // The work surface, the hero, the lives and (with information) the
    // world's name, best score and ranking board on the back buffer.
    void DrawMapFrame(bool withInformation);
    // The cell index of a position, brought inside the map.
    int MapCellIndex(int x, int y) const;
    // The chip kind of a cell; null when the chip list does not hold it.
    const cEdWorldChip* ChipAt(int x, int y) const;

    int m_nViewX = 0;  // the map cell at the top left of the screen
    int m_nViewY = 0;
    int m_nEvent = -1;  // the event under the hero (index of the placed events), -1 none
    int m_nPage = -1;   // its current page, -1 none
    int m_nFacing = kFaceDown;
    sCursorState m_Backup;      // the cursor before the last move
    sCursorState m_LastInfo{-1, -1, 0, 0};  // the cursor at the last world information
    int m_nBestScore = 0;
    bool m_bStageLoaded = false;  // the confirmation's stage file loaded
    // The bitmaps and the board surface exist.
    bool m_bReady = false;

private:
    int Walk();
    int Confirm();
    void MoveOnMap();
    void FindCurrent();
    cEdWorldEventEntry* Page();
    void ShowWorldInfo();
    void EnterWorld();
    void GoToConfirmation();
    void RankingButtons();
    void BuildBoardSurface();
    void DrawBoard();
    void DrawHero();
    void DrawLives();
    void DrawWorldInformation();
    void SetView();

    PALETTEENTRY m_FadePalette[256] = {};
    int m_nDrawnViewX = -1;  // the view origin the work surface was drawn for
    int m_nDrawnViewY = -1;
    int m_nMenuX = 0;        // the confirmation's left x
    int m_nHeroCounter = 0;  // the hero's walking animation, 1 to 80
};
