#pragma once
// The world map's menu (button 2 on the map): saving to a slot, switching
// the automatic save, going back to the map and quitting to the title, each
// with its small dialog on a plain screen.
#include <vector>

#include "game/scene/scene.h"
#include "game/video/dd_types.h"

class cWorldMenuScene : public cMenuScene {
public:
    // Phases.
    enum { kFadeIn, kMenu, kSave, kAutoSave, kBack, kQuit, kLeave };

    cWorldMenuScene();
    ~cWorldMenuScene() override;

    void Enter() override;
    int FadeIn() override;
    int Leave() override;

    // The values of the shown entries in list order (0 alone when none is shown).
    std::vector<int> m_Items;
    int m_nSlotTop = 0;   // first visible row of the slot list
    int m_nSlotRows = 0;  // visible rows of the slot list
    // The bitmaps exist.
    bool m_bReady = false;

private:
    int Menu();
    int Save();
    int AutoSave();
    int Back();
    int Quit();
    // Back to the menu with its cursor where it was.
    void ReturnToMenu();
    void DrawWorldMenu();
    void DrawWorldMenuWindow();
    void DrawTotalScore();
    void DrawSlots();
    void DrawCursor();

    PALETTEENTRY m_FadePalette[256] = {};
};
