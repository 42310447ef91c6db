// The stage drawn in play, probed on the back buffer: display layers, the
// pause view, backgrounds, the caption, the end of death presentations, the
// status bar and the time counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/flow_run.h"
#include "game/actors/shot_launch.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/loading/replay_file.h"
#include <algorithm>
#include "game/shell/game_globals.h"
#include "game/video/dd_report.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "tests/game/play/draw_fixture.h"

namespace t4test {
namespace {

constexpr int kSeWarning = 13;

class PlayDraw : public DrawTest, public ::testing::WithParamInterface<DrawPath> {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        StartDrawing(GetParam());
    }
    // The hero's graphic centre on the screen.
    int HeroX() { return Hero().m_rcScreen.left + 16; }
    int HeroY() { return Hero().m_rcScreen.top + 16; }
};

INSTANTIATE_TEST_SUITE_P(Paths, PlayDraw, ::testing::Values(DrawPath::Renderer, DrawPath::Surface8),
                         [](const ::testing::TestParamInfo<DrawPath>& i) { return DrawPathName(i.param); });

// Hero (graphic 1, green) in layer 3 and NPCs on its cell: graphic 2 (blue)
// and graphic 3 (white), each in its layer; -1 leaves the NPC out.
struct sLayerCase {
    int useLayers;
    int blueLayer;
    int whiteLayer;
    int expected;
};

TEST_P(PlayDraw, ActorsAreDrawnLayerByLayerOrInOnePass) {
    const sLayerCase cases[] = {
        {1, 2, -1, kGreen},  // the hero in layer 3 covers an NPC of layer 2
        {1, 2, 3, kWhite},   // and is covered by one of layer 3
        {1, 5, -1, kBlue},   // layer 5 comes after the hero's
        {0, 5, -1, kBlue},   // layers off: one pass in list order
        {0, 0, -1, kBlue},   // where the hero comes first, whatever the layer
        {1, 0, -1, kGreen},
    };
    for (const sLayerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "layers " << c.useLayers << " blue " << c.blueLayer << " white "
                                        << c.whiteLayer);
        cStageBuilder stage(20, 15);
        stage.Stage().m_UseDepth = c.useLayers;
        stage.Hero(5, 5, true);
        cEdChara& blue = stage.Npc(5, 5);
        blue.m_GraphicNo = 2;
        blue.m_Flight = 1;
        blue.m_Depth = static_cast<int8_t>(c.blueLayer);
        if (c.whiteLayer >= 0) {
            cEdChara& white = stage.Npc(5, 5);
            white.m_GraphicNo = 3;
            white.m_Flight = 1;
            white.m_Depth = static_cast<int8_t>(c.whiteLayer);
        }
        cPlayScene& s = StartStage(stage);
        s.m_nPhase = 2;
        s.DrawScene(1, 0, 1, 1);
        EXPECT_EQ(At(HeroX(), HeroY()), Colour(c.expected));
    }
}

// The walks of a display layer left out where a list has no actor in it
// draw what walks of every list in every layer draw: characters, items and
// shots spread over the layers (and outside them), overlapping, over frames
// with the layers moved between them (to earlier ones too), and when the hero's end sets the
// stage up again in the middle of the drawing (the new stage's characters
// in layers the old ones had left).
TEST_P(PlayDraw, LayerWalksLeftOutDrawWhatEveryLayersWalksDraw) {
    cStageBuilder stage(20, 15);
    stage.Hero(5, 5, true);
    for (int i = 0; i < 12; ++i) {
        cEdChara& npc = stage.Npc(3 + i % 4, 5);
        npc.m_GraphicNo = static_cast<int16_t>(1 + i % 3);
        npc.m_Flight = 1;
        npc.m_Depth = static_cast<int8_t>(i % 10 - 1);  // -1 .. 8
        stage.Item(3 + i % 5, 5).m_Depth = static_cast<int8_t>((i * 3) % 9);
    }
    auto frames = [&](bool everyWalk, bool heroEnds) {
        cPlayScene::SetEveryLayerWalk(everyWalk);
        g_SceneRoute.m_nPlayMode = kPlayModeNewGame;
        g_SceneRoute.m_nGameMode = 0;
        g_System.m_bMapOnDeath = 0;
        cPlayScene& s = StartStage(stage);
        s.m_nPhase = 2;
        g_Story.m_nLives = 2;
        g_Story.SaveStageStart();
        cEdShot shot;
        shot.m_Count = 1;
        shot.m_Speed = 0;
        cCommandRun run;
        int n = 0;
        for (cNpc& npc : g_NpcList) {
            shot.m_Z = static_cast<int8_t>(n++ % 9);
            LaunchShots(npc, run, shot);
        }
        std::vector<std::vector<uint32_t>> shown;
        // Frame 1 gathers each list in one layer, frame 2 moves it to an
        // earlier one; frame 3 moves the characters to layer 0 before the
        // hero's end (or draws once more).
        const int layers[][3] = {{0, 0, 0}, {4, 6, 2}, {1, 3, 0}};
        for (int frame = 0; frame < 4; ++frame) {
            if (frame == 1 || frame == 2) {
                const auto [npcs, items, shots] = layers[frame];
                for (cNpc& npc : g_NpcList) npc.m_Def.m_Depth = static_cast<int8_t>(npcs);
                for (cItemObject& item : g_ItemList) item.m_Def.m_Depth = static_cast<int8_t>(items);
                for (cShotObject& shot : s.m_lstShots) shot.m_Def.m_Z = static_cast<int8_t>(shots);
            }
            if (frame == 3 && heroEnds) {
                for (cNpc& npc : g_NpcList) npc.m_Def.m_Depth = 0;
                Hero().m_bDead = 1;
                Hero().m_nDeathWait = s.m_nFrameRate;  // the last frame of the wait
            }
            s.DrawScene(1, 0, 1, 1);
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            EXPECT_TRUE(DDReadBackBuffer(pixels, w, h));
            shown.push_back(std::move(pixels));
        }
        if (heroEnds) {
            EXPECT_EQ(Hero().m_bDead, 0);  // the stage was set up again
        }
        cPlayScene::SetEveryLayerWalk(false);
        return shown;
    };
    for (const bool heroEnds : {false, true}) {
        const auto every = frames(true, heroEnds), leftOut = frames(false, heroEnds);
        ASSERT_EQ(every.size(), leftOut.size());
        for (std::size_t f = 0; f < every.size(); ++f)
            EXPECT_TRUE(every[f] == leftOut[f]) << "frame " << f << " hero ends " << heroEnds;
    }
}

TEST_P(PlayDraw, ThePauseViewCanHideEverythingButBackgroundsAndTheScreenColour) {
    cStageBuilder stage(20, 15);
    stage.Hero(5, 5, true);
    stage.Block(2, 2);
    cPlayScene& s = StartStage(stage);
    const int bx = (2 + 10) * 32 - static_cast<int>(s.m_AxisX.m_dPos) + 16;
    const int by = (2 + 10) * 32 - static_cast<int>(s.m_AxisY.m_dPos) + 16;
    g_System.m_StatusItems.At(2).m_bShow = 1;
    g_System.m_StatusItems.At(2).m_bSymbol = 1;
    s.m_nPhase = 3;

    g_System.m_bHideObjectsOnPause = 1;
    s.DrawScene(0, 1, 0, 1);
    EXPECT_EQ(At(bx, by), Colour(kGrey));
    EXPECT_EQ(At(HeroX(), HeroY()), Colour(kGrey));
    EXPECT_EQ(At(5, 5), Colour(kGrey));  // no status bar

    s.DrawScene(1, 1, 0, 1);  // forced: everything
    EXPECT_EQ(At(bx, by), Colour(kYellow));
    EXPECT_EQ(At(5, 5), Colour(kMagenta));

    g_System.m_bHideObjectsOnPause = 0;
    s.DrawScene(0, 1, 0, 1);
    EXPECT_EQ(At(bx, by), Colour(kYellow));
    EXPECT_EQ(At(HeroX(), HeroY()), Colour(kGreen));
}

TEST_P(PlayDraw, WithoutAShownBackgroundTheScreenIsColour16) {
    for (int entries : {0, 2}) {
        cStageBuilder stage(20, 15);
        stage.Hero(5, 5, true);
        stage.Stage().m_Backs.assign(entries, cEdStageBack());
        for (cEdStageBack& b : stage.Stage().m_Backs) {
            b.m_ByColour = 1;
            b.m_ColourNo = kRed;
            b.m_ShowAtStart = 0;
        }
        cPlayScene& s = StartStage(stage);
        DDFillPal(&BackBuffer, kBlue);
        s.DrawBackgrounds(&BackBuffer, 0);
        EXPECT_EQ(At(0, 0), Colour(kGrey)) << entries;
        EXPECT_EQ(At(639, 479), Colour(kGrey)) << entries;
    }
}

TEST_P(PlayDraw, ABackgroundIsTiledFromItsOffsetAndScrollsByItself) {
    cStageBuilder stage(20, 15);
    stage.Hero(5, 5, true);
    stage.Stage().m_Backs.assign(2, cEdStageBack());
    cEdStageBack& tiled = stage.Stage().m_Backs.At(0);
    tiled.m_ScrollRateX = tiled.m_ScrollRateY = 0;
    cEdStageBack& running = stage.Stage().m_Backs.At(1);
    running.m_ShowAtStart = 0;
    running.m_AutoX = 1;
    running.m_ScrollRateX = 2;
    cPlayScene& s = StartStage(stage);
    // Slot 55: 100 x 480, its first column red, the rest green.
    Paint(55, 100, 480, kGreen);
    Fill(55, 0, 0, 1, 480, kRed);
    Paint(56, 640, 480, kBlue);
    s.DrawBackgrounds(&BackBuffer, 0);
    for (int piece = 0; piece < 7; ++piece) {
        EXPECT_EQ(At(100 * piece, 240), Colour(kRed)) << piece;
        EXPECT_EQ(At(100 * piece + 1, 240), Colour(kGreen)) << piece;
    }
    s.ScrollBackgrounds();
    EXPECT_EQ(g_LoadedStage.m_Backs.At(1).m_ExtraX, 638);
    EXPECT_EQ(g_LoadedStage.m_Backs.At(0).m_ExtraX, 0);
}

// Every character drawn has its screen rectangle placed where it stands
// in that frame, a transparent one (drawn as nothing) too: a transparent
// and a visible character moved alike end with the same rectangle, the
// visible one's where its graphic shows.
TEST_P(PlayDraw, ATransparentCharacterHasItsScreenRectanglePlacedAsAVisibleOne) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 5, true);
    for (const int transparent : {0, 1}) {
        cEdChara& npc = stage.Npc(8, 5);
        npc.m_GraphicNo = 2;
        npc.m_Flight = 1;
        npc.m_Transparent = static_cast<int8_t>(transparent);
    }
    cPlayScene& s = StartStage(stage);
    s.m_nPhase = 2;
    s.DrawScene(1, 0, 1, 1);
    for (cNpc& npc : g_NpcList) {
        npc.m_dX += 37;
        npc.m_dY -= 21;
    }
    s.DrawScene(1, 0, 1, 1);
    ASSERT_EQ(g_NpcList.Size(), 2);
    const cNpc& visible = g_NpcList.front();
    const cNpc& transparent = g_NpcList.back();
    ASSERT_EQ(transparent.m_Def.m_Transparent, 1);
    EXPECT_EQ(At(visible.m_rcScreen.left + 16, visible.m_rcScreen.top + 16), Colour(kBlue));
    EXPECT_EQ(transparent.m_rcScreen.left, visible.m_rcScreen.left);
    EXPECT_EQ(transparent.m_rcScreen.top, visible.m_rcScreen.top);
    EXPECT_EQ(transparent.m_rcScreen.right, visible.m_rcScreen.right);
    EXPECT_EQ(transparent.m_rcScreen.bottom, visible.m_rcScreen.bottom);
}

// Back backgrounds: a colour (palette number) or an image in its slot,
// painted in a colour, its left half the key where asked.
struct sBackCase {
    const char* name;
    std::vector<std::pair<bool, int>> backs;  // colour?, palette number
    std::vector<bool> keyedLeft;
    int left, right;                 // expected at x 100 and x 500
    int leftSurface, rightSurface;   // on the surface path, where it differs (-1: the same)
};

// Backgrounds are drawn in their order: one under a later colour
// background is hidden where that colour is set, and shows where the colour
// does not cover (palette 0 on the renderer path is transparent black,
// which draws nothing; on the surface path it is the key's index, set);
// an image after the first drawn one is keyed, whatever came before it.
TEST_P(PlayDraw, ALaterColourBackgroundHidesWhatItCovers) {
    const sBackCase cases[] = {
        {"two colours", {{true, kRed}, {true, kBlue}}, {}, kBlue, kBlue, -1, -1},
        {"image, colour, keyed image", {{false, kGreen}, {true, kBlue}, {false, kWhite}}, {false, false, true}, kBlue, kWhite, -1, -1},
        {"colour, keyed image", {{true, kRed}, {false, kGreen}}, {false, true}, kRed, kGreen, -1, -1},
        {"image, colour 0", {{false, kGreen}, {true, 0}}, {}, kGreen, kGreen, 0, 0},
        {"colour, colour 0, keyed image", {{true, kRed}, {true, 0}, {false, kWhite}}, {false, false, true}, kRed, kWhite, 0, kWhite},
        {"colour 0, colour", {{true, 0}, {true, kBlue}}, {}, kBlue, kBlue, -1, -1},
    };
    for (const sBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        cStageBuilder stage(20, 15);
        stage.Hero(5, 5, true);
        stage.Stage().m_Backs.assign(static_cast<int>(c.backs.size()), cEdStageBack());
        for (std::size_t i = 0; i < c.backs.size(); ++i) {
            cEdStageBack& b = stage.Stage().m_Backs.At(static_cast<int>(i));
            b.m_ByColour = c.backs[i].first ? 1 : 0;
            b.m_ColourNo = c.backs[i].second;
            b.m_ScrollRateX = b.m_ScrollRateY = 0;
        }
        cPlayScene& s = StartStage(stage);
        for (std::size_t i = 0; i < c.backs.size(); ++i) {
            if (c.backs[i].first) continue;
            const int slot = 55 + static_cast<int>(i);
            Paint(slot, 640, 480, c.backs[i].second);
            if (i < c.keyedLeft.size() && c.keyedLeft[i]) Fill(slot, 0, 0, 320, 480, 0);
        }
        DDFillPal(&BackBuffer, kMagenta);
        s.DrawBackgrounds(&BackBuffer, 0);
        const bool surface = path != DrawPath::Renderer;
        const int left = surface && c.leftSurface >= 0 ? c.leftSurface : c.left;
        const int right = surface && c.rightSurface >= 0 ? c.rightSurface : c.right;
        for (const int y : {0, 240, 479}) {
            EXPECT_EQ(At(100, y), Colour(left)) << y;
            EXPECT_EQ(At(500, y), Colour(right)) << y;
        }
    }
}

struct sCaptionCase {
    bool fromEditor;
    int singleStage;
    int term;  // -1: none
};

TEST_P(PlayDraw, TheCaptionNamesTheWayOutOfTheGame) {
    const sCaptionCase cases[] = {{true, 1, 26}, {false, 1, 26}, {true, 0, 25}, {false, 0, -1}};
    cStageBuilder stage(20, 15);
    stage.Hero(5, 12, true);
    cPlayScene& s = StartStage(stage);
    for (const sCaptionCase& c : cases) {
        g_FromEditor = c.fromEditor;
        g_SingleStage = c.singleStage;
        s.DrawScene(1, 1, 0, 1);
        int left = 640;
        for (int y = 456; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (At(x, y) != Colour(kGrey) && x < left) left = x;
        if (c.term < 0) {
            EXPECT_EQ(left, 640);
            continue;
        }
        const int x = 320 - static_cast<int>(g_System.m_Terms.At(c.term).size()) * 8;
        EXPECT_GE(left, x - 1) << c.term;
        EXPECT_LE(left, x + 8) << c.term;
    }
    EXPECT_EQ(320 - static_cast<int>(g_System.m_Terms.At(26).size()) * 8, 176);
}

TEST_P(PlayDraw, ANpcWhoseDeathPresentationEndsLeavesInThatFrameAndTheNextIsDrawn) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Npc(8, 5).m_Flight = 1;
    cEdChara& second = stage.Npc(8, 5);
    second.m_GraphicNo = 3;
    second.m_Flight = 1;
    cPlayScene& s = StartStage(stage);
    ASSERT_EQ(g_NpcList.Size(), 2);
    g_NpcList.front().m_bDead = 1;
    s.DrawScene(1, 0, 1, 1);
    ASSERT_EQ(g_NpcList.Size(), 1);
    cNpc& left = g_NpcList.front();
    EXPECT_EQ(left.m_Def.m_GraphicNo, 3);
    EXPECT_EQ(At(left.m_rcScreen.left + 16, left.m_rcScreen.top + 16), Colour(kWhite));
}

// The dead hero's end: what follows by play mode, game mode, lives and the
// return-to-map switch.
struct sDeathCase {
    int playMode;
    int gameMode;
    int lives;
    int mapOnDeath;
    int phase;
    int livesAfter;
    bool restarted;
};

TEST_P(PlayDraw, TheEndOfTheHerosDeathDecidesWhatFollows) {
    const sDeathCase cases[] = {
        {kPlayModeNewGame, 0, 1, 1, 5, 0, false},  // story, back to the map
        {kPlayModeNewGame, 0, 0, 1, 6, 0, false},  // no life left
        {kPlayModeNewGame, 0, 0, 0, 6, 0, false},
        {kPlayModeNewGame, 0, 2, 0, 1, 1, true},   // the stage again
        {kPlayModeNewGame, 1, 1, 1, 1, 0, true},   // the switch is the story's
        {kPlayModeReplay, 3, 1, 1, 1, 1, true},    // playback takes no life
    };
    for (const sDeathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.playMode << "/" << c.gameMode << " lives " << c.lives);
        g_SceneRoute.m_nPlayMode = c.playMode;
        g_SceneRoute.m_nGameMode = c.gameMode;
        g_System.m_bMapOnDeath = c.mapOnDeath;
        cStageBuilder stage(20, 15);
        stage.Hero(5, 5, true);
        cPlayScene& s = StartStage(stage);
        s.m_nPhase = 2;
        g_Story.m_nLives = c.lives;
        g_Story.SaveStageStart();
        if (c.playMode == kPlayModeReplay) {
            // A restart in playback reads the replay file again.
            ASSERT_EQ(SaveReplayFile(g_Replay, "death.rpl4_586", g_LoadedStage, g_StageSettings, g_Story), 1);
            g_LoadedStage.m_FilePath = "death.rpl4_586";
        }
        Hero().m_bDead = 1;
        Hero().m_nDeathWait = s.m_nFrameRate;  // the last frame of the wait
        s.DrawScene(1, 0, 1, 1);
        EXPECT_EQ(s.m_nPhase, c.phase);
        EXPECT_EQ(g_Story.m_nLives, c.livesAfter);
        EXPECT_EQ(Hero().m_bDead == 0, c.restarted);
    }
}

TEST_P(PlayDraw, TheStatusBarLaysItsItemsOutWithEqualGaps) {
    cStageBuilder stage(20, 15);
    stage.Hero(5, 12, true);
    cPlayScene& s = StartStage(stage);
    for (cEdSysItem& item : g_System.m_StatusItems) item.m_bShow = 0;
    cEdSysItem& score = g_System.m_StatusItems.At(0);
    score.m_bShow = 1;
    score.m_bSymbol = 0;
    score.m_Text = "W";
    score.m_nDigits = 6;
    cEdSysItem& hp = g_System.m_StatusItems.At(2);
    hp.m_bShow = 1;
    hp.m_bSymbol = 1;
    hp.m_bShowNumber = 0;
    Hero().m_Def.m_HP = 40;

    struct sFill {
        int hp;
        int width;
        int colour;
    };
    for (const sFill& f : {sFill{10, 12, kRed}, sFill{20, 25, kGreen}}) {
        Hero().m_nHp = f.hp;
        DDFillPal(&BackBuffer, kBlue);
        s.DrawHud(&BackBuffer);
        EXPECT_EQ(At(417, 8), Colour(kMagenta));
        EXPECT_EQ(At(418, 8), Colour(kOrange));  // the icon
        EXPECT_EQ(At(434 + f.width - 1, 8), Colour(f.colour)) << f.hp;
        EXPECT_EQ(At(434 + f.width, 8), Colour(kWhite)) << f.hp;  // the frame
        EXPECT_EQ(At(434 + 49, 8), Colour(kWhite));
    }
    // The score's text starts at the first gap.
    int left = 640;
    for (int y = 3; y < 20; ++y)
        for (int x = 0; x < 400; ++x)
            if (At(x, y) != Colour(kMagenta) && x < left) left = x;
    EXPECT_GE(left, 152);
    EXPECT_LE(left, 160);

    for (int hidden = 0; hidden < 2; ++hidden) {
        if (hidden) {
            g_LoadedStage.m_ShowStatus = 0;
        } else {
            for (cEdSysItem& item : g_System.m_StatusItems) item.m_bShow = 0;
        }
        DDFillPal(&BackBuffer, kBlue);
        s.DrawHud(&BackBuffer);
        EXPECT_EQ(At(0, 0), Colour(kBlue));
        EXPECT_EQ(At(418, 8), Colour(kBlue));
        score.m_bShow = 1;
    }
}

TEST_P(PlayDraw, UnlimitedLivesShowTheirSymbolAndInfinity) {
    cStageBuilder stage(20, 15);
    stage.Hero(5, 12, true);
    cPlayScene& s = StartStage(stage);
    for (cEdSysItem& item : g_System.m_StatusItems) item.m_bShow = 0;
    cEdSysItem& lives = g_System.m_StatusItems.At(4);
    lives.m_bShow = 1;
    lives.m_bSymbol = 1;
    lives.m_nDigits = 2;
    // w = 16 + 32 = 48, gap = (638 - 48) / 2 = 295.
    std::vector<uint32_t> drawn;
    for (int count : {999999, 3}) {
        g_Story.m_nLives = count;
        DDFillPal(&BackBuffer, kBlue);
        s.DrawHud(&BackBuffer);
        EXPECT_EQ(At(295, 8), Colour(kOrange));
        EXPECT_EQ(At(294, 8), Colour(kMagenta));
        std::vector<uint32_t> text;
        for (int y = 3; y < 20; ++y)
            for (int x = 311; x < 343; ++x) text.push_back(At(x, y));
        EXPECT_NE(std::count(text.begin(), text.end(), Colour(kMagenta)), static_cast<long>(text.size()));
        if (!drawn.empty()) {
            EXPECT_NE(text, drawn);  // "∞" is not "3"
        }
        drawn = text;
    }
}

TEST_P(PlayDraw, TheTimeCounterIsCentredAndWarnsOnceASecondInPlay) {
    cStageBuilder stage(20, 15);
    stage.Hero(5, 12, true);
    stage.Stage().m_UseTimeLimit = 1;
    stage.Stage().m_TimeLimit = 5;
    stage.Stage().m_WarnTime = 10;
    cPlayScene& s = StartStage(stage);
    DDFillPal(&BackBuffer, kGrey);
    s.DrawTimeLimit(&BackBuffer, 0);
    EXPECT_EQ(At(304 + 16, 40), Colour(kBlue));  // "5" in the middle cell
    EXPECT_EQ(At(272 + 16, 40), Colour(kGrey));
    EXPECT_EQ(At(336 + 16, 40), Colour(kGrey));

    for (int warn : {1, 0}) {
        sounds.clear();
        StepCounter(0, 60);
        for (int frame = 0; frame < 120; ++frame) {
            s.DrawTimeLimit(&BackBuffer, warn);
            StepCounter(1, 60);
        }
        EXPECT_EQ(CountSound(kSeWarning), warn ? 2 : 0);
    }

    s.m_bNoTimeLimit = 1;
    DDFillPal(&BackBuffer, kGrey);
    s.DrawTimeLimit(&BackBuffer, 1);
    EXPECT_EQ(At(304 + 16, 40), Colour(kGrey));
}

}  // namespace
}  // namespace t4test
