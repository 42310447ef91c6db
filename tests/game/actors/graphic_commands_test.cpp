// The graphic, animation, effect, picture, background and sound commands.
#include "game/actors/graphic_commands.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "game/actors/effect_objects.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/game/actors/screen_fixture.h"

namespace t4test {
namespace {

// Each test draws through the DD32 path and gets one character at 100, 100 that issues the
// commands.
class GraphicCommandTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartScreen(Path::DD32);
        chara = &MakeChara(100, 100);
    }

    cTestChara* chara = nullptr;
};

// ---- effects ----

// "エフェクトの実行": effect, position mode, block x and y, offsets, scale, hold.
cEdCommand Effect(int effect, int mode, int scale, int hold = 0) {
    // The zeros are the block x and y and the two offsets, so effects built here are placed by
    // their mode alone.
    return CommandWith(cmd::RunEffect, {effect, mode, 0, 0, 0, 0, scale, hold});
}

TEST_F(GraphicCommandTest, AnEffectIsScaledAndCentredOnTheScreen) {
    EffectTableScope effects({MakeEffect(64, 48, {{0, 3}, {1, 2}})});
    scene->m_AxisX.m_dPos = 100;
    scene->m_AxisY.m_dPos = 0;
    // Scale 50 halves the effect to 32 x 24 and centres it 320, 240 from the view's corner at 100,
    // 0: 100 + 320 - 16 = 404 and 240 - 12 = 228. Without the hold, no wait is set.
    DoRunEffect(*chara, Effect(1, 0, 50));
    ASSERT_EQ(scene->m_lstEffects.size(), 1u);
    const cEffectObject& e = scene->m_lstEffects.back();
    EXPECT_EQ(e.m_sEffect, 1);
    EXPECT_EQ(e.m_nW, 32);
    EXPECT_EQ(e.m_nH, 24);
    EXPECT_EQ(e.m_dX, 404);
    EXPECT_EQ(e.m_dY, 228);
    EXPECT_EQ(e.m_bScaled, 1);
    EXPECT_EQ(e.m_bHold, 0);
    EXPECT_TRUE(scene->modalWaits.empty());
}

TEST_F(GraphicCommandTest, EffectPositionsByMode) {
    cTestChara& hero = MakeChara(200, 50);
    scene->m_AxisX.m_dPos = 352;
    scene->m_AxisY.m_dPos = 336;
    // Every position adds the offsets 5 and 7 to the effect's corner. Mode 0 centres the 64 x 48
    // effect in the view: 352 + 320 - 32 + 5 = 645. Mode 3 counts blocks from the view's corner
    // (352 + 2 x 32 + 5 = 421), and mode 4 from the stage proper at 320 (320 + 64 + 5 = 389).
    struct {
        int mode;
        double x, y;
    } const cases[] = {
        {0, 645, 559},  // the screen's centre
        {1, 409, 419},  // the character's centre
        {2, 509, 369},  // the hero's
        {3, 421, 439},  // screen blocks
        {4, 389, 423},  // stage blocks
        {9, 645, 559},  // unknown: the screen's centre
    };
    // The hero's result lies 100 right of and 50 above the character's, as the hero at 200, 50
    // does from the character at 100, 100.
    scene->hero = &hero;
    for (const auto& c : cases) {
        double x = 0, y = 0;
        EffectPosition(64, 48, *chara, c.mode, 2, 3, 5, 7, x, y);
        EXPECT_EQ(x, c.x) << "mode " << c.mode;
        EXPECT_EQ(y, c.y) << "mode " << c.mode;
    }
    // Without a hero, mode 2 falls back to the view's centre, 645, 559.
    scene->hero = nullptr;
    double x = 0, y = 0;
    EffectPosition(64, 48, *chara, 2, 2, 3, 5, 7, x, y);
    EXPECT_EQ(x, 645);
    EXPECT_EQ(y, 559);
}

TEST_F(GraphicCommandTest, AHeldEffectHoldsTheGameForItsFrames) {
    EffectTableScope effects({MakeEffect(64, 48, {{0, 3}, {1, 2}})});
    // The hold adds one modal wait of kind kWaitEffect, neither on a key nor delayed, and marks
    // the effect held; a scale of 100 leaves it unscaled.
    DoRunEffect(*chara, Effect(1, 0, 100, 1));
    ASSERT_EQ(scene->modalWaits.size(), 1u);
    const sWaitState& w = scene->modalWaits[0];
    EXPECT_EQ(w.mode, kWaitEffect);
    EXPECT_EQ(w.waitForKey, 0);
    EXPECT_EQ(w.delay, 0);
    EXPECT_EQ(w.frames, 30);
    EXPECT_EQ(scene->m_lstEffects.back().m_bHold, 1);
    EXPECT_EQ(scene->m_lstEffects.back().m_bScaled, 0);
}

TEST_F(GraphicCommandTest, EffectZeroRemovesEveryEffect) {
    EffectTableScope effects({MakeEffect(64, 48, {{0, 3}})});
    DoRunEffect(*chara, Effect(1, 0, 100));
    // Effect 0 clears effects started by both characters.
    DoRunEffect(MakeChara(0, 0), Effect(1, 1, 100));
    DoRunEffect(*chara, Effect(0, 0, 100));
    EXPECT_TRUE(scene->m_lstEffects.empty());
    // While the scene quits, the command adds neither an effect nor a wait, even with the hold
    // set.
    scene->m_bQuit = 1;
    DoRunEffect(*chara, Effect(1, 0, 100, 1));
    EXPECT_TRUE(scene->m_lstEffects.empty());
    EXPECT_TRUE(scene->modalWaits.empty());
}

// ---- pictures ----

// Parameters of the picture command.
enum : int { kPicMode = 1, kPicFront = 6, kPicScale = 7, kPicUntil = 8, kPicTime = 9, kPicHold = 10 };
// Parameter 0 is the picture number and 2 and 3 the block position; the enums name the rest.
enum : int { kPicFixed = 11, kPicHasId = 12, kPicId = 13 };

class PictureCommandTest : public GraphicCommandTest {
protected:
    void SetUp() override {
        GraphicCommandTest::SetUp();
        // The two pictures have distinct sizes, 4 x 2 and 6 x 3, so the listed widths tell them
        // apart. Entry 0 has no path and entry 3 names a file that is never written.
        folder.Write("bmp/picture/a.bmp", Bmp24(4, 2, std::vector<uint32_t>(8, 0x00FF0000)));
        folder.Write("bmp/picture/b.bmp", Bmp24(6, 3, std::vector<uint32_t>(18, 0x0000FF00)));
        const char* const paths[] = {"", "bmp\\picture\\a.bmp", "bmp\\picture\\b.bmp", "x.bmp"};
        g_Database.m_vPicture.assign(4, cEdPicture());
        for (int i = 0; i < 4; ++i) g_Database.m_vPicture[i].m_strPath = paths[i];
    }
    // Scale 100 and until mode 1 by default; an id also sets the has-id flag.
    static cEdCommand Picture(int picture, int id = -1) {
        cEdCommand c = CommandWith(cmd::ShowPicture, {picture});
        c.m_Params[kPicScale] = 100;
        c.m_Params[kPicUntil] = 1;
        if (id >= 0) {
            c.m_Params[kPicHasId] = 1;
            c.m_Params[kPicId] = id;
        }
        return c;
    }
    void Show(const cEdCommand& c) { DoShowPicture(*chara, c); }
    // The shown pictures by entry, with the widths of their surfaces and
    // their names: the three lists in step.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        auto surface = scene->m_lstPictureSurfaces.begin();
        auto name = scene->m_lstPictureNames.begin();
        EXPECT_EQ(scene->m_lstPictureSurfaces.size(), scene->m_lstPictures.size());
        EXPECT_EQ(scene->m_lstPictureNames.size(), scene->m_lstPictures.size());
        for (const cPictureObject& p : scene->m_lstPictures) {
            // Stops at the shorter list, so a mismatch already reported above never reads past an
            // end.
            if (surface == scene->m_lstPictureSurfaces.end() || name == scene->m_lstPictureNames.end()) break;
            out.push_back(std::to_string(p.m_sPicture) + " " + std::to_string((surface++)->nWidth) + " " + *name++);
        }
        return out;
    }

    CloseHookCounter closes;
};

using Pictures = std::vector<std::string>;

TEST_F(PictureCommandTest, APictureWithAnIdReplacesTheOldOneInPlace) {
    Show(Picture(1, 3));
    Show(Picture(2));
    // Showing again with ID 3 replaces picture 1 where it stands, ahead of the picture without an
    // ID, rather than adding a third.
    Show(Picture(2, 3));
    EXPECT_EQ(Shown(), (Pictures{"2 6 bmp\\picture\\b.bmp", "2 6 bmp\\picture\\b.bmp"}));
    EXPECT_EQ(scene->m_lstPictures.front().m_nId, 3);
    // Picture 0 erases the one with the ID, then, without an ID, all.
    Show(Picture(1));
    // Only the picture with ID 3 goes; the later picture 1 without an ID stays.
    Show(Picture(0, 3));
    EXPECT_EQ(Shown(), (Pictures{"2 6 bmp\\picture\\b.bmp", "1 4 bmp\\picture\\a.bmp"}));
    // No picture has ID 3 now, so nothing is removed.
    Show(Picture(0, 3));
    EXPECT_EQ(Shown().size(), 2u);
    Show(Picture(0));
    EXPECT_EQ(Shown(), Pictures{});
    EXPECT_EQ(closes.count, 0);
}

TEST_F(PictureCommandTest, AMissingFileClosesTheGameAndAddsNothing) {
    Show(Picture(1, 3));
    // The failed load shows a box naming the file and closes the game once; the picture 1 with ID
    // 3 stays instead of being replaced, and no wait starts.
    Show(Picture(3, 3));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "x.bmp 読み込み失敗！");
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(Shown(), Pictures{"1 4 bmp\\picture\\a.bmp"});
    EXPECT_TRUE(scene->modalWaits.empty());
}

TEST_F(PictureCommandTest, ThePicturesSettings) {
    // Scale 250 turns 4 x 2 into 10 x 5, and mode 4 places it 11 and 12 blocks of 32 in, block 1
    // and 2 of the stage proper at 320. Time 4 leaves 24 frames, as time 3 leaves 18 below.
    cEdCommand c = Picture(1, 8);
    c.m_Params[kPicMode] = 4;
    c.m_Params[2] = 1;  // block x
    c.m_Params[3] = 2;  // block y
    c.m_Params[kPicFront] = 1;
    c.m_Params[kPicScale] = 250;
    c.m_Params[kPicUntil] = 2;
    c.m_Params[kPicTime] = 4;
    c.m_Params[kPicFixed] = 1;
    Show(c);
    ASSERT_EQ(scene->m_lstPictures.size(), 1u);
    const cPictureObject& p = scene->m_lstPictures.front();
    EXPECT_EQ(p.m_nW, 10);
    EXPECT_EQ(p.m_nH, 5);
    EXPECT_EQ(p.m_bScaled, 1);
    EXPECT_EQ(p.m_dX, 11 * 32);
    EXPECT_EQ(p.m_dY, 12 * 32);
    EXPECT_EQ(p.m_bInFront, 1);
    EXPECT_EQ(p.m_nUntilMode, 2);
    EXPECT_EQ(p.m_nFramesLeft, 24);
    EXPECT_EQ(p.m_bFixedOnScreen, 1);
    EXPECT_EQ(p.m_bHasId, 1);
    EXPECT_EQ(p.m_nId, 8);
}

TEST_F(PictureCommandTest, AHeldPictureWaitsAndIsTakenAwayAfterwards) {
    // Until 0 waits for a key, until 2 with time 3 waits 18 frames, and until 1 passes on the
    // scene's existing wait state unchanged. In each case the picture is shown during the wait and
    // gone after it.
    struct {
        int until, time;
        sWaitState wait;
    } const cases[] = {
        {0, 0, {kWaitPicture, 0, 1, 0, 0}},
        {2, 3, {kWaitPicture, 0, 0, 18, 0}},
        {1, 0, {kWaitTally, 2, 0, 77, 1}},  // left as it is
    };
    for (const auto& c : cases) {
        scene->modalWaits.clear();
        // A distinct prior wait state lets the until 1 case show it is passed on as it stands.
        scene->m_WaitState = sWaitState{kWaitTally, 2, 0, 77, 1};
        cEdCommand held = Picture(2);
        held.m_Params[kPicUntil] = c.until;
        held.m_Params[kPicTime] = c.time;
        held.m_Params[kPicHold] = 1;
        Pictures during;
        // Captures the shown pictures at the moment the modal wait runs.
        scene->duringModalWait = [&] { during = Shown(); };
        Show(held);
        ASSERT_EQ(scene->modalWaits.size(), 1u);
        const sWaitState& w = scene->modalWaits[0];
        EXPECT_EQ(w.mode, c.wait.mode);
        EXPECT_EQ(w.delay, c.wait.delay);
        EXPECT_EQ(w.waitForKey, c.wait.waitForKey);
        EXPECT_EQ(w.frames, c.wait.frames);
        EXPECT_EQ(w.elapsed, c.wait.elapsed);
        EXPECT_EQ(during, Pictures{"2 6 bmp\\picture\\b.bmp"});
        EXPECT_EQ(Shown(), Pictures{});
    }
}

TEST_F(PictureCommandTest, NothingWhileTheSceneCloses) {
    scene->m_bQuit = 1;
    Show(Picture(1));
    EXPECT_EQ(Shown(), Pictures{});
}

// ---- the character's looks ----

TEST_F(GraphicCommandTest, TheGraphicAndTheAnimationSet) {
    // The three parameters are stored as source, number and shift, and the number becomes the
    // current graphic.
    DoChangeGraphic(*chara, CommandWith(cmd::ChangeGraphic, {4, 17, -3}));
    EXPECT_EQ(chara->m_Def.m_GraphicSource, 4);
    EXPECT_EQ(chara->m_Def.m_GraphicNo, 17);
    EXPECT_EQ(chara->m_Def.m_GraphicShift, -3);
    EXPECT_EQ(chara->m_nGraphic, 17);
    DoChangeBaseAnimeSet(*chara, CommandWith(cmd::ChangeBaseAnimeSet, {1}));
    EXPECT_EQ(chara->m_Def.m_AnimeSet, 1);
}

TEST_F(GraphicCommandTest, AnItemsAnimationOutlivesPausedFlows) {
    AnimeTablesScope animes({MakeAnime({{5, 1}}), MakeAnime({{6, 1}})});
    // The flow runs RunAnime 1, so the animation it starts carries that run's serial.
    chara->SetFlows(cSafeVector<cEdFlow>{Flow(trig::None, {CommandWith(cmd::RunAnime, {1})})}, 0, 1);
    cFlowRun& run = chara->m_vFlowRuns.At(0);
    run.Start(*chara);
    chara->StepFlows(0);
    ASSERT_EQ(chara->m_lstRunAnimes.size(), 1u);
    EXPECT_EQ(chara->m_lstRunAnimes.front().serial, run.m_nSerial);
    // Started outside a flow, the item's animation takes serial -1 and goes to the front of the
    // list with no lead-in. It yields the second table's first value, 6.
    DoRunAnime(*chara, CommandWith(cmd::RunAnime, {2}), kNoFlowSerial);
    ASSERT_EQ(chara->m_lstRunAnimes.size(), 2u);
    sRunAnime& item = chara->m_lstRunAnimes.front();
    EXPECT_EQ(item.serial, -1);
    EXPECT_EQ(item.leadIn, 0);
    EXPECT_EQ(item.anime.Advance(), 6);
    // Pausing every flow run removes the flow's animation but not the one with serial -1.
    for (const cFlowRun& r : chara->m_vFlowRuns) chara->PauseRunAnimations(r.m_nSerial);
    ASSERT_EQ(chara->m_lstRunAnimes.size(), 1u);
    EXPECT_EQ(chara->m_lstRunAnimes.front().serial, -1);
}

TEST_F(GraphicCommandTest, CharacterAndScreenEffectsStart) {
    cGameDatabase db;
    cEdCharaEffect ce;
    ce.m_nKind = 1;
    ce.m_anParam[0] = 8, ce.m_anParam[2] = 24;
    db.m_vCharaEffect.push_back(ce);
    cEdScrEffect se;
    se.m_nKind = 4;
    se.m_anParam[0] = 8, se.m_anParam[2] = 24;
    db.m_vScrEffect.push_back(se);
    // The working tables are copied before the state tables are built from this database.
    db.CopyWorkingTables();
    PreparedStatesScope prepared;
    BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev, db);
    BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev, db);
    // The last entry of each table is the one just added.
    const int chara_effect = db.m_vCharaEffect.Size() - 1;
    const int screen_effect = db.m_vScrEffect.Size() - 1;
    // The parameters give the effect, exec type 2 and looping; the end, 24, comes from the
    // effect's third parameter.
    DoRunCharaEffect(*chara, CommandWith(cmd::RunCharaEffect, {chara_effect, 2, 1}));
    EXPECT_EQ(chara->m_CharaEffect.m_sEffect, chara_effect);
    EXPECT_EQ(chara->m_CharaEffect.m_nExecType, 2);
    EXPECT_EQ(chara->m_CharaEffect.m_bLoop, 1);
    EXPECT_EQ(chara->m_CharaEffect.m_nEnd, 24);
    DoRunScreenEffect(*chara, CommandWith(cmd::RunScreenEffect, {screen_effect, 1, 0}));
    EXPECT_EQ(scene->m_ScreenEffect.m_sEffect, screen_effect);
    EXPECT_EQ(scene->m_ScreenEffect.m_bReversed, 1);
    EXPECT_EQ(scene->m_ScreenEffect.m_dValue, 24);  // the reversed pass starts at the end
}

TEST_F(GraphicCommandTest, BackgroundsAreShownHiddenOrToggled) {
    // Eight fresh backgrounds, so the first case starts from their default flags.
    g_LoadedStage.m_Backs.assign(8, cEdStageBack());
    struct {
        int number, action;
        std::vector<int> shown;
    } const cases[] = {
        {0, 1, {1, 1, 1, 1, 1, 1, 1, 1}}, {1, 1, {0, 1, 1, 1, 1, 1, 1, 1}}, {1, 2, {1, 1, 1, 1, 1, 1, 1, 1}},
        {2, 2, {1, 0, 1, 1, 1, 1, 1, 1}}, {8, 1, {1, 0, 1, 1, 1, 1, 1, 0}}, {9, 1, {1, 0, 1, 1, 1, 1, 1, 0}},
        {2, 0, {1, 1, 1, 1, 1, 1, 1, 0}}, {3, 5, {1, 1, 1, 1, 1, 1, 1, 0}}, {-1, 1, {1, 1, 1, 1, 1, 1, 1, 0}},
    };
    // Cases run in order on the same eight backgrounds, each starting from the flags the previous
    // one left. Number 0 acts on all eight, while numbers 9 and -1 and action 5 change nothing.
    for (const auto& c : cases) {
        DoChangeBackground(*chara, CommandWith(cmd::ChangeBackground, {c.number, c.action}));
        std::vector<int> shown;
        for (const cEdStageBack& b : g_LoadedStage.m_Backs) shown.push_back(b.m_ShowAtStart);
        EXPECT_EQ(shown, c.shown) << "background " << c.number << " action " << c.action;
    }
}

// ---- sounds, music and the screen colour ----

TEST_F(GraphicCommandTest, SoundsMusicAndTheScreenColourReachTheScene) {
    cEdCommand se = CommandWith(cmd::PlaySe, {12});
    // The first play is on screen and recorded, and at x = 2000 the on-screen-only flag suppresses
    // it. Clearing the flag plays it again, so there are two calls.
    DoPlaySe(*chara, se);  // on screen
    chara->m_dX = 2000;   // off screen
    DoPlaySe(*chara, se);
    se.m_SoundOnScreenOnly = 0;
    DoPlaySe(*chara, se);
    EXPECT_EQ(scene->CallCount("PlayUserSe"), 2);
    DoPlayBgm(*chara, CommandWith(cmd::PlayBgm, {3, 1}));
    DoChangeScreenColor(*chara, CommandWith(cmd::ChangeScreenColor, {255, 128, 0, 50, 0, 10, 1, 3}));
    // The two sounds, the music and the colour make four calls in order, each passing its
    // parameters through unchanged.
    ASSERT_EQ(scene->calls.size(), 4u);
    EXPECT_EQ(scene->calls[0].args, std::vector<int>{12});
    EXPECT_EQ(scene->calls[2].name, "PlayStageMusic");
    EXPECT_EQ(scene->calls[2].args, (std::vector<int>{3, 1}));
    EXPECT_EQ(scene->calls[3].name, "SetScreenColor");
    EXPECT_EQ(scene->calls[3].args, (std::vector<int>{255, 128, 0, 50, 0, 10, 1, 3}));
}

}  // namespace
}  // namespace t4test
