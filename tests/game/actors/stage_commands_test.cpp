// The stage clear, the game wait, the warp, the set target and the get item.
#include "game/actors/stage_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/item_commands.h"
#include "game/actors/message.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "model/move_params.h"
#include "tests/game/actors/flow_fixture.h"

namespace t4test {
namespace {

// The parts of the progress record, the world map and the common palette
// the commands write, put back afterwards.
class StageCommandTest : public ::testing::Test {
protected:
    StageCommandTest()
        : m_Part(g_Story.m_nPart),
          m_MapX(g_Story.m_nMapX),
          m_MapY(g_Story.m_nMapY),
          m_MapDir(g_Story.m_nMapDir),
          m_MapWidth(g_WorldMap.m_nWidth),
          m_MapHeight(g_WorldMap.m_nHeight),
          m_Items(g_CommonPalette.m_Items) {
        // The character is set up from a default definition. Later cases rely on it standing at
        // (400, 400) with a body whose right edge is x + 15 and whose bottom is y + 23, as the
        // warp checks show.
        chara.SetUp(cEdChara());
    }
    // This runs after every test, whatever it wrote. The next test then starts from the story, map
    // size and common palette as they were before this one.
    ~StageCommandTest() override {
        g_Story.m_nPart = m_Part;
        g_Story.m_nMapX = m_MapX;
        g_Story.m_nMapY = m_MapY;
        g_Story.m_nMapDir = m_MapDir;
        g_WorldMap.m_nWidth = m_MapWidth;
        g_WorldMap.m_nHeight = m_MapHeight;
        g_CommonPalette.m_Items = m_Items;
    }

    cTestPlayScene scene;
    cTestChara chara;

private:
    int32_t m_Part, m_MapX, m_MapY, m_MapDir, m_MapWidth, m_MapHeight;
    cSafeVector<cEdItem> m_Items;
};

// ---- stage clear ----

TEST_F(StageCommandTest, AStageClearChoosesTheNextStageAndClearsTheStage) {
    // With part 3, how 0 gives part + 1 = 4 and how 1 takes the number 7. How 2 gives 0, and the
    // unknown how 9 leaves the next stage as it was. The command returns 1 and sets the clear
    // state in every case.
    g_Story.m_nPart = 3;
    struct {
        int how, number, next;
    } const cases[] = {{0, 0, 4}, {1, 7, 7}, {2, 5, 0}, {9, 5, 99}};
    for (const auto& c : cases) {
        // The next stage is reset to 99 each time, so the unknown case can show that nothing was
        // written.
        scene.m_nNextStage = 99;
        scene.m_nClearState = 0;
        EXPECT_EQ(DoStageClear(chara, CommandWith(cmd::StageClear, {c.how, c.number})), 1);
        EXPECT_EQ(scene.m_nNextStage, c.next) << "how " << c.how;
        EXPECT_EQ(scene.m_nClearState, 1);
    }
}

// The map position is clamped to 0 to width − 1 and 0 to height − 1. For example, x 25 gives 19, x
// −2 gives 0 and y 15 gives 14. The map direction is set to 0 each time.
TEST_F(StageCommandTest, TheMapWarpStaysOnTheWorldMap) {
    g_WorldMap.m_nWidth = 20;
    g_WorldMap.m_nHeight = 15;
    struct {
        int x, y, mapX, mapY;
    } const cases[] = {{25, 3, 19, 3}, {-2, 3, 0, 3}, {4, 15, 4, 14}, {19, 14, 19, 14}};
    for (const auto& c : cases) {
        g_Story.m_nMapDir = 2;
        // The parameters are how, number, the map-warp switch, then x and y.
        DoStageClear(chara, CommandWith(cmd::StageClear, {0, 0, 1, c.x, c.y}));
        EXPECT_EQ(g_Story.m_nMapX, c.mapX) << c.x << ", " << c.y;
        EXPECT_EQ(g_Story.m_nMapY, c.mapY) << c.x << ", " << c.y;
        EXPECT_EQ(g_Story.m_nMapDir, 0);
    }
    // Without the map warp the position stays.
    g_Story.m_nMapDir = 2;
    // With the switch at 0, the position keeps the 19 left by the last case, and the direction
    // keeps 2.
    DoStageClear(chara, CommandWith(cmd::StageClear, {0, 0, 0, 1, 1}));
    EXPECT_EQ(g_Story.m_nMapX, 19);
    EXPECT_EQ(g_Story.m_nMapDir, 2);
}

TEST_F(StageCommandTest, TheFlowHandlerClearsTheStage) {
    // An Always flow whose one command is a stage clear with how 2.
    chara.SetUp(cEdChara(), {Flow(trig::Always, {CommandWith(cmd::StageClear, {2})})});
    scene.m_nNextStage = 99;
    chara.FireTrigger(trig::Always);
    // The flow runs only after its trigger has fired. Then how 2 gives the next stage 0.
    chara.StepFlows(0);
    EXPECT_EQ(scene.m_nClearState, 1);
    EXPECT_EQ(scene.m_nNextStage, 0);
}

// ---- game wait ----

TEST_F(StageCommandTest, AGameWaitHoldsTheGameWithATimerThatCountsWhileHeld) {
    // This earlier message has to survive the wait unchanged, as the same list node.
    scene.m_lstMessages.emplace_back(sMessageArgs());  // a message shown before
    const cMessage* before = &scene.m_lstMessages.front();
    int timers = 0;
    // The callback runs while the game is held. At that point the wait's timer is the last
    // message: 30 frames, shown for a time, and counting while paused.
    scene.duringModalWait = [&] {
        const cMessage& last = scene.m_lstMessages.back();
        EXPECT_EQ(last.m_nKind, kMessageWait);
        EXPECT_EQ(last.m_nShowUntil, kShowForTime);
        EXPECT_EQ(last.m_nFramesLeft, 30);
        EXPECT_EQ(last.m_bCountsWhilePaused, 1);
        ++timers;
    };
    // Non-zero leftovers show that the command builds a fresh wait state rather than reusing the
    // scene's one.
    scene.m_WaitState.delay = 7;
    scene.m_WaitState.elapsed = 3;
    DoGameWait(chara, CommandWith(cmd::GameWait, {5}));
    // There is exactly one hold. A wait of 5 gives 30 frames, with no delay, no key wait and
    // nothing elapsed yet.
    ASSERT_EQ(scene.modalWaits.size(), 1u);
    const sWaitState& w = scene.modalWaits[0];
    EXPECT_EQ(w.mode, kWaitGame);
    EXPECT_EQ(w.delay, 0);
    EXPECT_EQ(w.waitForKey, 0);
    EXPECT_EQ(w.frames, 30);
    EXPECT_EQ(w.elapsed, 0);
    EXPECT_EQ(timers, 1);
    // Afterwards the timer is gone and only the earlier message remains, at the same address.
    ASSERT_EQ(scene.m_lstMessages.size(), 1u);
    EXPECT_EQ(&scene.m_lstMessages.front(), before);
}

TEST_F(StageCommandTest, ATimerThatEndedDuringTheWaitLeavesTheOtherMessages) {
    scene.m_lstMessages.emplace_back(sMessageArgs());
    // The held frames drop the timer when its time runs out.
    scene.duringModalWait = [&] { scene.EraseMessage(std::prev(scene.m_lstMessages.end())); };
    DoGameWait(chara, CommandWith(cmd::GameWait, {1}));
    EXPECT_EQ(scene.m_lstMessages.size(), 1u);
}

// ---- warp ----

cEdCommand Warp(int setUp, int direction, int distance) {
    // The warp has no parameters of its own; everything sits in the attached move.
    cEdCommand c = CommandWith(cmd::Warp, {});
    cEdMove& m = c.NewMove();
    m.m_DirMode = static_cast<int8_t>(setUp);
    m.m_Direction = static_cast<int8_t>(direction);
    m.m_Distance = static_cast<int16_t>(distance);
    m.m_DistanceUnit = 1;  // the warp counts in hbl whatever the unit says
    return c;
}

cEdCommand WarpToPoint(int kind, int blocksX, int dotsX, int blocksY, int dotsY) {
    // Mode 2 reads the target point fields rather than a direction and a distance. The target kind
    // chooses how the point is read: 0 is relative, 1 a stage cell and 2 a screen position.
    cEdCommand c = Warp(2, 0, 0);
    cEdMove& m = *c.GetMove();
    m.m_TargetKind = static_cast<int8_t>(kind);
    m.m_TargetX = static_cast<int16_t>(blocksX);
    m.m_TargetXDot = static_cast<int16_t>(dotsX);
    m.m_TargetY = static_cast<int16_t>(blocksY);
    m.m_TargetYDot = static_cast<int16_t>(dotsY);
    return c;
}

TEST_F(StageCommandTest, AWarpByDirectionMovesByHalfBlocks) {
    // A distance of 2 moves 32 dots, so each half block is 16 dots. A diagonal splits the 32 dots
    // over both axes as 32 / √2 each. "前" follows the character's facing.
    const double d = 32 / std::sqrt(2.0);
    struct {
        int direction, facing;
        double dx, dy;
    } const cases[] = {
        {3, 0, 32, 0},    // "右"
        {0, 0, -32, 0},   // "前", facing left
        {0, 1, 32, 0},    // "前", facing right
        {7, 0, 0, 32},    // "下"
        {11, 0, d, d},    // "右下"
        {8, 0, -d, -d},   // "左上"
    };
    for (const auto& c : cases) {
        // Set-up puts the character back at (400, 400) before each case.
        chara.SetUp(cEdChara());
        chara.m_nFacing = c.facing;
        DoWarp(chara, Warp(0, c.direction, 2));
        EXPECT_DOUBLE_EQ(chara.m_dX, 400 + c.dx) << "direction " << c.direction;
        EXPECT_DOUBLE_EQ(chara.m_dY, 400 + c.dy) << "direction " << c.direction;
        // The right edge moves along with the position.
        EXPECT_DOUBLE_EQ(chara.m_dRight, chara.m_dX + 15);
    }
    // The clone's share of the distance.
    chara.SetUp(cEdChara());
    // With clone number 2 and a clone distance of 3, the expected move is 7 half blocks, which is
    // 1 + 2 × 3, of 16 dots each.
    chara.m_sClone = 2;
    cEdCommand far = Warp(0, 3, 1);
    far.GetMove()->m_DistanceClone = 3;
    DoWarp(chara, far);
    EXPECT_DOUBLE_EQ(chara.m_dX, 400 + 7 * 16);
}

TEST_F(StageCommandTest, AWarpIntoABlockOrOutOfTheStageIsCancelled) {
    // The body (16 x 24 at x 400) ends in column 13 at x 432; a block there.
    scene.PutBlock(13, 13, 1);
    // A cancelled warp keeps the fall speed but still clears the screen pin.
    chara.m_dVy = 3;
    chara.m_bPinScreenX = 1;
    DoWarp(chara, Warp(0, 3, 2));
    EXPECT_EQ(chara.m_dX, 400);
    EXPECT_EQ(chara.m_dY, 400);
    EXPECT_EQ(chara.m_dRight, 415);
    EXPECT_EQ(chara.m_dBottom, 423);
    EXPECT_EQ(chara.m_dVy, 3);
    EXPECT_EQ(chara.m_bPinScreenX, 0);
    // Ten blocks to the left lies in the margin round the stage.
    DoWarp(chara, Warp(0, 2, 20));
    EXPECT_EQ(chara.m_dX, 400);
    // A warp that lands stops a walker's fall; a flyer keeps its speed.
    DoWarp(chara, Warp(0, 7, 2));
    EXPECT_EQ(chara.m_dY, 432);
    EXPECT_EQ(chara.m_dVy, 0);
    chara.m_bFlying = 1;
    chara.m_dVy = 3;
    DoWarp(chara, Warp(0, 6, 2));
    EXPECT_EQ(chara.m_dVy, 3);
}

TEST_F(StageCommandTest, AWarpNextToTheTargetCentresOnItAndStepsItsWay) {
    // The target stands at (600, 350) facing right. Mode 1 measures from the target, so "前" of
    // that target is +32 dots on x, and y becomes the target's 350.
    cTestChara target;
    target.SetUp(cEdChara(), {}, 600, 350);
    target.m_nFacing = 1;
    chara.m_pTarget = &target;
    DoWarp(chara, Warp(1, 0, 2));  // "前" of the target facing right
    EXPECT_EQ(chara.m_dX, 632);
    EXPECT_EQ(chara.m_dY, 350);
    // With no target the warp does nothing, so x stays at 632.
    chara.m_pTarget = nullptr;
    DoWarp(chara, Warp(1, 0, 2));
    EXPECT_EQ(chara.m_dX, 632);
}

TEST_F(StageCommandTest, AWarpToAPoint) {
    // Relative, mirrored for a character facing right.
    cEdCommand relative = WarpToPoint(0, 1, 4, -1, 0);
    relative.GetMove()->m_MirrorX = 1;
    relative.GetMove()->m_MirrorY = 1;
    DoWarp(chara, relative);
    EXPECT_EQ(chara.m_dX, 436);
    EXPECT_EQ(chara.m_dY, 368);
    chara.m_nFacing = 1;
    DoWarp(chara, relative);
    EXPECT_EQ(chara.m_dX, 400);
    EXPECT_EQ(chara.m_dY, 400);
    // A cell of the stage, then dots (never mirrored).
    DoWarp(chara, WarpToPoint(1, 2, 4, 3, 2));
    EXPECT_EQ(chara.m_dX, (2 + 10) * 32 + 8 + 0.5 + 4);
    EXPECT_EQ(chara.m_dY, (3 + 10) * 32 + 8 + 2);
    EXPECT_EQ(chara.m_bPinScreenX, 0);
}

TEST_F(StageCommandTest, AWarpToAScreenPositionPinsTheDrawing) {
    // The screen offsets are 3 × 32 + 5 = 101 and 2 × 32 + 1 = 65. They are added to the axis
    // positions and kept as the pin, so the drawing stays at that spot on screen.
    scene.m_AxisX.m_dPos = 330;
    DoWarp(chara, WarpToPoint(2, 3, 5, 2, 1));
    EXPECT_EQ(chara.m_dX, 8 + 330 + 101);
    EXPECT_EQ(chara.m_dY, 8 + 320 + 65);
    EXPECT_EQ(chara.m_bPinScreenX, 1);
    EXPECT_EQ(chara.m_bPinScreenY, 1);
    EXPECT_EQ(chara.m_nPinX, 101);
    EXPECT_EQ(chara.m_nPinY, 65);
}

// ---- set target ----

class SetTargetTest : public StageCommandTest {
protected:
    // A present character of a faction list whose graphic's screen centre
    // lies (dx, 0) from the searcher's.
    cTestChara& Candidate(int list, double dx) {
        // Each candidate gets its own id. Its screen rectangle is updated so the search can
        // measure distances between screen centres.
        others.push_back(std::make_unique<cTestChara>());
        cTestChara& c = *others.back();
        c.SetUp(cEdChara(), {}, 400 + dx, 400);
        c.m_nId = static_cast<int32_t>(others.size()) + 10;
        c.m_bPresent = 1;
        c.UpdateScreenRect();
        scene.m_vFactionCharas.At(list).push_back(&c);
        return c;
    }
    // The parameters are what to pick, which list, and whether to search every list.
    cEdCommand Target(int what, int list, int all) { return CommandWith(cmd::SetTarget, {what, list, all, 1}); }

    std::vector<std::unique_ptr<cTestChara>> others;
};

TEST_F(SetTargetTest, TheNearestOverAllListsFindsTheOnlyListWithCharacters) {
    // List 5 is emptied after its character has become the current target. So "old" loses its
    // targeter yet is no longer a candidate. Of list 3, the one at −40 is nearer than the one at
    // 200.
    cTestChara& old = Candidate(5, 300);
    Candidate(3, 200);
    cTestChara& near = Candidate(3, -40);
    scene.m_vFactionCharas.At(5).clear();
    chara.m_pTarget = &old;
    old.m_vTargeters.push_back(&chara);
    DoSetTarget(chara, Target(2, 0, 1));
    EXPECT_EQ(chara.m_pTarget, &near);
    EXPECT_EQ(near.m_vTargeters.Size(), 1);
    EXPECT_TRUE(old.m_vTargeters.empty());
    // Again: the targeters list keeps the character once.
    DoSetTarget(chara, Target(2, 0, 1));
    EXPECT_EQ(near.m_vTargeters.Size(), 1);
    // Only list 0: none there, so no target.
    DoSetTarget(chara, Target(2, 0, 0));
    EXPECT_EQ(chara.m_pTarget, nullptr);
    EXPECT_TRUE(near.m_vTargeters.empty());
}

TEST_F(SetTargetTest, TheNearestOfEachListCompeteAndTheFiltersApply) {
    Candidate(1, 100);
    cTestChara& best = Candidate(6, -60);
    // The block-flagged character at distance 10 wins unless parameter 7 excludes blocks. Then the
    // one at −60 beats the one at 100 from list 1.
    cTestChara& block = Candidate(2, 10);
    block.m_Def.m_BlockFlag = 1;
    DoSetTarget(chara, Target(2, 0, 1));
    EXPECT_EQ(chara.m_pTarget, &block);
    cEdCommand noBlocks = Target(2, 0, 1);
    noBlocks.m_Params[7] = 1;
    DoSetTarget(chara, noBlocks);
    EXPECT_EQ(chara.m_pTarget, &best);
    EXPECT_TRUE(block.m_vTargeters.empty());
}

TEST_F(SetTargetTest, TheHeroItselfAndTheFirstCharacter) {
    cHero hero;
    scene.hero = &hero;
    // What 0 picks the hero and what 1 picks the character itself, which then appears in its own
    // targeters list. What 3 picks a list's first entry even when a later one is nearer. With all
    // set, even an empty list 1 still finds list 4's first.
    DoSetTarget(chara, Target(0, 0, 0));
    EXPECT_EQ(chara.m_pTarget, &hero);
    DoSetTarget(chara, Target(1, 0, 0));
    EXPECT_EQ(chara.m_pTarget, &chara);
    EXPECT_TRUE(hero.m_vTargeters.empty());
    EXPECT_EQ(chara.m_vTargeters.Size(), 1);
    cTestChara& first = Candidate(4, 300);
    Candidate(4, 10);
    DoSetTarget(chara, Target(3, 4, 0));
    EXPECT_EQ(chara.m_pTarget, &first);
    DoSetTarget(chara, Target(3, 1, 1));
    EXPECT_EQ(chara.m_pTarget, &first);
    EXPECT_TRUE(chara.m_vTargeters.empty());
}

// ---- get item ----

class GetItemTest : public StageCommandTest {
protected:
    GetItemTest() {
        scene.hero = &hero;
        cEdChara def;
        def.m_Control = 0;
        def.m_HP = 10;
        // The hero starts the stage with a maximum HP of 10. Four default items give indices 0 to
        // 3.
        hero.InitHeroForStage(1, def, 0, 0);
        g_CommonPalette.m_Items.assign(4, cEdItem());
    }
    // Common palette item n does the given item commands.
    void Give(int n, std::initializer_list<cEdCommand> commands) {
        g_CommonPalette.m_Items.At(n).m_Commands.assign(commands.begin(), commands.end());
    }
    static cEdCommand Item(int kind, std::initializer_list<int32_t> params) {
        // These are built as item commands, not flow commands.
        return CommandWith(kind, params, kCommandSetItem);
    }
    static cEdCommand AddHp(int value) {
        cEdCommand c = Item(7, {});
        c.m_Params[4] = 1;  // HP
        c.m_Params[5] = 1;  // +
        c.m_Params[7] = value;
        return c;
    }

    cHero hero;
};

TEST_F(GetItemTest, AStageClearingItemClearsTheStage) {
    // Item kind 2 with parameter 2 clears the stage, and the get-item command returns 1. Item kind
    // 9 gets a common item from within item commands.
    Give(1, {Item(2, {2})});
    EXPECT_EQ(DoGetItem(chara, CommandWith(cmd::GetItem, {0, 1})), 1);
    EXPECT_EQ(scene.m_nClearState, 1);
    // From the hero's own item effects ("アイテムの取得").
    scene.m_nClearState = 0;
    EXPECT_EQ(hero.RunItemCommands(cSafeVector<cEdCommand>{Item(9, {0, 1})}), 1);
    EXPECT_EQ(scene.m_nClearState, 1);
}

TEST_F(GetItemTest, AnItemWithNothingToEndKeepsAClearAlreadyDecided) {
    // The item only takes 4 HP. From 6 that leaves 2, returns 0 and keeps the clear state already
    // at 1. A second use takes HP below 0, returns 2 and sets the clear state to 2.
    Give(1, {AddHp(-4)});
    hero.m_nHp = 6;
    scene.m_nClearState = 1;
    EXPECT_EQ(DoGetItem(chara, CommandWith(cmd::GetItem, {0, 1})), 0);
    EXPECT_EQ(hero.m_nHp, 2);
    EXPECT_EQ(scene.m_nClearState, 1);
    // An item that leaves the hero without HP: the hero died.
    scene.m_nClearState = 0;
    EXPECT_EQ(DoGetItem(chara, CommandWith(cmd::GetItem, {0, 1})), 2);
    EXPECT_EQ(scene.m_nClearState, 2);
}

TEST_F(GetItemTest, TheStagePaletteAndOtherSources) {
    g_LoadedStage.m_PaletteItems.assign(3, cEdItem());
    g_LoadedStage.m_PaletteItems[2].m_Commands.assign(1, AddHp(3));
    hero.m_nHp = 1;
    // Source 1 reads the stage palette. Source 2 does nothing and returns 0. With no hero, the
    // command also returns 0.
    DoGetItem(chara, CommandWith(cmd::GetItem, {1, 2}));
    EXPECT_EQ(hero.m_nHp, 4);
    Give(2, {AddHp(3)});
    EXPECT_EQ(DoGetItem(chara, CommandWith(cmd::GetItem, {2, 2})), 0);
    EXPECT_EQ(hero.m_nHp, 4);
    scene.hero = nullptr;
    EXPECT_EQ(DoGetItem(chara, CommandWith(cmd::GetItem, {0, 2})), 0);
}

TEST_F(GetItemTest, AnItemThatGetsItselfRunsOnce) {
    // Item 1 gets item 2, which tries to get item 1 again. That inner repeat is skipped, so HP
    // rises 1 + 1 to 3. Getting item 2 directly later runs 2, then 1, and skips the inner 2,
    // giving 5.
    Give(1, {AddHp(1), Item(9, {0, 2})});
    Give(2, {AddHp(1), Item(9, {0, 1})});
    hero.m_nHp = 1;
    EXPECT_EQ(DoGetItem(chara, CommandWith(cmd::GetItem, {0, 1})), 0);
    EXPECT_EQ(hero.m_nHp, 3);
    // The same item again, once the first has ended, runs as before.
    EXPECT_EQ(DoGetItem(chara, CommandWith(cmd::GetItem, {0, 2})), 0);
    EXPECT_EQ(hero.m_nHp, 5);
}

}  // namespace
}  // namespace t4test
