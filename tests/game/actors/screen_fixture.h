#pragma once
// A started drawing library with the test screen's system bitmaps and fonts
// (test_screen.h), a test play scene that draws in those fonts, and helpers
// for characters and their effects.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "game/actors/effect_states.h"
#include "game/loading/game_database.h"
#include "game/video/dd_surface.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/game/actors/test_screen.h"
#include "tests/game/video/video_fixture.h"

namespace t4test {

// The Game's character-effect table holds entry 0 (no effect) and the given
// entries, with the working copies and the prepared states built, for the
// scope; the prepared states, which point into the table, are emptied as it
// ends (the table itself starts fresh for the next test:
// tests/support/fresh_state.h).
class CharaEffectTableScope {
public:
    explicit CharaEffectTableScope(std::initializer_list<cEdCharaEffect> entries) {
        g_Database.m_vCharaEffect.assign(1, MakeCharaEffect(0, {}));
        for (const cEdCharaEffect& e : entries) g_Database.m_vCharaEffect.push_back(e);
        g_Database.m_vCharaEffectRev = g_Database.m_vCharaEffect;
        BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev);
    }
    ~CharaEffectTableScope() {
        g_CharaEffectStates.clear();
        g_CharaEffectStatesRev.clear();
    }
    CharaEffectTableScope(const CharaEffectTableScope&) = delete;
    CharaEffectTableScope& operator=(const CharaEffectTableScope&) = delete;
};

class ScreenTest : public VideoTest {
protected:
    ScreenTest() {
        // Animation set 1 shifts the frame of a flying, block or invincible
        // character by 1, 2 or 3.
        g_Database.m_vAnimeSet.assign(2, cEdAnimeSet());
        for (cEdAnimeSet& s : g_Database.m_vAnimeSet) s.m_nFlyShift = s.m_nBlockShift = s.m_nInvincibleShift = 0;
        g_Database.m_vAnimeSet[1].m_nFlyShift = 1;
        g_Database.m_vAnimeSet[1].m_nBlockShift = 2;
        g_Database.m_vAnimeSet[1].m_nInvincibleShift = 3;
    }
    void TearDown() override {
        charas.clear();
        scene.reset();
        screen.Release();
        VideoTest::TearDown();
    }
    // Starts a path with the test screen and a scene that uses its fonts
    // and surfaces.
    void StartScreen(Path p) {
        path = p;
        ASSERT_TRUE(Start(p));
        ASSERT_TRUE(screen.Create());
        scene = std::make_unique<cTestPlayScene>();
        scene->m_pFonts = screen.fonts;
        scene->SelectMarkSurfaces();
        Clear();
    }
    void Clear() { DDFillPal(&BackBuffer, kPalBlack); }
    // A character whose 32 x 32 graphic (k times that at size k) has its
    // top-left on the screen at (x, y), facing left and showing frame 0 of
    // character sheet 1.
    cTestChara& MakeChara(int x, int y, int size = 1) {
        charas.push_back(std::make_unique<cTestChara>());
        cTestChara& c = *charas.back();
        cEdChara def;
        def.m_GraphicSource = 1;
        def.m_Size = static_cast<int8_t>(size);
        c.SetUp(def);
        c.m_nGraphic = 0;
        c.m_nFacing = 0;
        c.m_nGraphicWidth = c.m_nGraphicHeight = 32 * size;
        c.m_nBaseGraphicWidth = c.m_nBaseGraphicHeight = 32;
        c.m_dX = scene->m_AxisX.m_dPos + x + c.m_nGraphicOffsetX;
        c.m_dY = scene->m_AxisY.m_dPos + y + c.m_nGraphicOffsetY;
        return c;
    }
    // The back buffer's pixel as 0x00RRGGBB.
    uint32_t At(int x, int y) { return RgbAt(&BackBuffer, x, y); }
    // Whether any pixel of the rectangle is not black.
    bool AnyDrawn(int x, int y, int w, int h) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (At(i, j) != 0) return true;
        return false;
    }

    cTestScreen screen;
    std::unique_ptr<cTestPlayScene> scene;
    std::vector<std::unique_ptr<cTestChara>> charas;
    Path path = Path::DD32;
};

}  // namespace t4test
