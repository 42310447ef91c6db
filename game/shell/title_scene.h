#pragma once
// The title: the title picture with its menu (the system data's title items
// drawn from "bmp\GameMode.bmp" or as texts in a window), the start of each
// mode, and the save-slot list of "continue".
#include <cstdint>
#include <string>
#include <vector>

#include "game/scene/scene.h"
#include "game/video/dd_types.h"

class cTitleScene : public cMenuScene {
public:
    // Phases.
    enum { kFadeIn, kMenu, kSlotList, kLeave };

    cTitleScene();
    ~cTitleScene() override;

    void Enter() override;
    int FadeIn() override;
    int Leave() override;

    // The menu surface: released and made again at the menu's size.
    void BuildTitleMenu();
    // The items into the menu surface.
    void DrawTitleMenu();
    // The title picture, the menu and the palette animation on the back buffer.
    void DrawTitle();

    // The values of the shown title items in list order (0 alone when none is shown).
    std::vector<int> m_Items;
    int m_nMenuX = 192;
    int m_nSlotTop = 0;
    int m_nSlotRows = 0;
    // The bitmaps and the menu surface exist.
    bool m_bReady = false;

private:
    int Menu();
    int SlotList();
    void Choose(int value);
    DDSURFACEDATA* MenuSurface();

    PALETTEENTRY m_FadePalette[256] = {};
};

// Main thread: the open dialog of the Game's choosers, with the display in
// dialog mode around it; true when `path` holds the chosen file.
bool ChooseFileToOpen(std::string& path, const char* folder, const char* title, const char* filter);
// Asks the main thread to choose a stage file and load it (free mode); true
// when a stage was loaded.
bool RequestStageFile();
// Request 1026 on the main thread: the stage-file chooser, then the load. 1
// when a stage was loaded; 0 when the chooser was cancelled or the load
// failed (the loader has said why).
intptr_t ServeStageFileRequest(uintptr_t wParam, intptr_t lParam);
