#pragma once
// The player options: the palette tint of the 8-bit screen, music on or
// off, the sound-effect volume, the ranking registration mode and the fixed
// ranking name. Tint and volume apply while they are edited; the music is
// restarted and "user_data\Option.dat" written when the scene is left.
#include <cstdint>
#include <vector>

#include "game/scene/scene.h"
#include "game/video/dd_types.h"

class cOptionScene : public cMenuScene {
public:
    // Phases.
    enum { kFadeIn, kMenu, kLeave };
    // Items, numbered as the system data's options menu.
    enum { kItemTint, kItemMusic, kItemVolume, kItemRankingMode, kItemRankingName, kItemBack };

    cOptionScene();
    ~cOptionScene() override;

    void Enter() override;
    int FadeIn() override;
    int Leave() override;

    // The page into the menu surface.
    void DrawOptionsPage();

    // The values of the shown entries in list order (0 alone when none is shown).
    std::vector<int> m_Items;
    int m_nItem = 0;            // the item being edited
    int32_t m_nBefore = 0;      // its value before the edit
    int32_t* m_pEdited = nullptr;
    int32_t m_nMax = 0;         // the edited value runs from 0 to this
    // The bitmaps and the menu surface exist.
    bool m_bReady = false;

private:
    int Menu();
    int ChooseItem();
    int EditValue();
    void StartEdit(int item);
    void ApplyEditedValue();
    void BuildOptionsSurface();
    void DrawOptions();
    void DrawCursor();

    PALETTEENTRY m_FadePalette[256] = {};
};

// Releases the music and starts it again when the option asks for it (on
// the main thread, where the music is played).
void RestartMusic();
