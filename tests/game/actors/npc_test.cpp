/*
 * Tests of the non-player character: how its body and hit boxes come out of the definition, how it
 * takes a carried item, how horizontal and vertical moves end at the grid and stage edges, inertia
 * and knockback, whether it acts (by action range, group and activation rule), box overlap, when a
 * jump may start, the flow step under synchronised auto-scroll, and the carried icon's blink.
 * NpcTest builds each character with InitNpcForStage and then PlaceNpcAtCell, each time with a new
 * id. StepActivity repeats the scene's order: clear the group marks, let every character mark its
 * group, then decide who acts.
 */
#include "game/actors/npc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/actors/graphic_cells.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "game/video/dd_state.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/game/actors/hit_box_expect.h"

namespace t4test {
namespace {

class NpcTest : public ::testing::Test {
protected:
    // A character set up from the definition and put on a cell of the stage,
    // standing (as if it had landed there).
    void Build(cNpc& npc, cEdChara def, int column = 5, int row = 5) {
        def.m_GraphicNo = 1;
        // The id is pre-incremented, so the first character of a test gets 1 and each later one a
        // new id; no item, start position 0 and no clone.
        npc.InitNpcForStage(++m_nNextId, def, nullptr, 0, 0, 0);
        npc.PlaceNpcAtCell(column, row);
        npc.m_bFalling = 0;
    }
    // Only the flight flag is set; Def(1) gives a flyer, Def() a walker.
    cEdChara Def(int flight = 0) {
        cEdChara def;
        def.m_Flight = static_cast<int8_t>(flight);
        return def;
    }

    cTestPlayScene scene;
    cNpc npc;

private:
    // Belongs to the fixture instance, so ids start again from 1 in every test.
    int m_nNextId = 0;
};

TEST_F(NpcTest, BodyAndBoxesComeFromTheStageSizesForEnemies) {
    Build(npc, Def());
    // Walking with the default sizes: 16 x 24 on the cell's bottom; the
    // character box 12 x 24 likewise; the shot box 30 x 30 centred.
    EXPECT_EQ(npc.m_nGraphicOffsetX, 8);
    EXPECT_EQ(npc.m_nGraphicOffsetY, 8);
    EXPECT_EQ(npc.m_nWidth, 16);
    EXPECT_EQ(npc.m_nHeight, 24);
    ExpectBox(npc.m_rcBody, 2, 0, 12, 24, "character");
    ExpectBox(npc.m_rcVsShot, -7, -7, 30, 30, "shot");
    // The body box is placed from the truncated x, so it sits on a whole dot however fractional
    // the position is.
    EXPECT_EQ(npc.m_rcBody.box.left, std::trunc(npc.m_dX) + 2);
    // A walker starts on sequence 1, a flyer (below) on sequence 0.
    EXPECT_EQ(npc.m_Anime.Sequence(), 1);

    cNpc flyer;
    Build(flyer, Def(1));
    EXPECT_EQ(flyer.m_nGraphicOffsetY, 8);
    EXPECT_EQ(flyer.m_nHeight, 16);
    ExpectBox(flyer.m_rcBody, 2, 0, 12, 16, "flying character");
    EXPECT_EQ(flyer.m_Anime.Sequence(), 0);

    cEdChara blockDef = Def();
    blockDef.m_BlockFlag = 1;
    // At size 2 the block character is 64 dots square, and both its body and shot boxes cover the
    // whole square with no offset, unlike the default enemy sizes.
    blockDef.m_Size = 2;
    cNpc block;
    Build(block, blockDef);
    EXPECT_EQ(block.m_nGraphicOffsetX, 0);
    EXPECT_EQ(block.m_nWidth, 64);
    ExpectBox(block.m_rcBody, 0, 0, 64, 64, "block character");
    ExpectBox(block.m_rcVsShot, 0, 0, 64, 64, "block character's shot box");
}

TEST_F(NpcTest, BodyBoxKinds) {
    struct {
        int kind, offsetX, offsetY, width, height;
    } cases[] = {{1, -7, -7, 30, 30}, {2, 0, 0, 16, 16}, {3, -8, -8, 32, 32}};
    for (const auto& c : cases) {
        cEdChara def = Def();
        def.m_BodyHitBox = static_cast<int8_t>(c.kind);
        cNpc one;
        Build(one, def);
        ExpectBox(one.m_rcBody, c.offsetX, c.offsetY, c.width, c.height, "kind");
    }
}

TEST_F(NpcTest, SetUpCopiesTheCarriedItemAndZeroSizeBecomesOne) {
    cEdItem itemDef;
    itemDef.m_GraphicNo = 5;
    cItemObject carried;
    carried.Init(3, itemDef, 1);
    cEdChara def = Def();
    def.m_Size = 0;
    // Arguments after the definition: the carried item, the start x and y, and the clone number (2
    // lands in m_sClone, 100 in m_dStartX).
    npc.InitNpcForStage(9, def, &carried, 100, 200, 2);
    // The definition is taken by reference and changed in place: a size of 0 is written back as 1.
    EXPECT_EQ(def.m_Size, 1);
    EXPECT_EQ(npc.m_Item.m_bCarried, 1);
    EXPECT_EQ(npc.m_Item.m_nId, 3);
    EXPECT_EQ(npc.m_Item.m_Def.m_GraphicNo, 5);
    // CarriedItem returns the character's own copy, not the item passed in.
    EXPECT_EQ(npc.CarriedItem(), &npc.m_Item);
    EXPECT_EQ(npc.m_sClone, 2);
    EXPECT_EQ(npc.m_dStartX, 100);

    cNpc summoned;
    // An item left in m_Item by an earlier use is reset when no item is given: graphic 0 and not
    // carried.
    summoned.m_Item = carried;
    summoned.InitNpcForStage(10, def, nullptr, 0, 0, 0);
    EXPECT_EQ(summoned.m_Item.m_nGraphic, 0);
    EXPECT_EQ(summoned.m_Item.m_bCarried, 0);
}

TEST_F(NpcTest, MovesReportWhereTheyEnded) {
    const cScrollAxis& ay = scene.m_AxisY;
    const int widerThanTheGrid = scene.m_AxisX.m_nGridExtent + 40;
    const int tallerThanTheGrid = ay.m_nGridExtent + 40;
    struct {
        const char* name;
        int flight;
        double x, y, vx, vy;
        int codeX, codeY;
        double endX;
        int width = 0;   // 0: the definition's
        int height = 0;  // 0: the definition's, and the end's y is not looked at
        double endY = 0;
    } cases[] = {
        // Fitted to the grid's right edge it starts left of it: the move's
        // second clamp puts it at the left edge.
        {"wider than the grid", 0, 3, 400, 1, 0, 4, 0, 0, widerThanTheGrid},
        // The same with the grid's bottom and top.
        {"taller than the grid", 1, 400, 3, 0, 1, 0, 8, 400, 0, tallerThanTheGrid, 0},
        {"pushed past the grid's left edge", 0, 3, 400, -10, 0, 4, 0, 0},
        {"outside the stage on the left", 0, 200, 400, -1, 0, 2, 0, 199},
        {"walking below the stage", 0, 400, ay.m_nStageMax - 20.0, 0, 5, 0, 7, 400},
        {"walking to the grid's bottom", 0, 400, ay.m_nGridExtent - 26.0, 0, 5, 0, 7, 400},
        {"flying at the grid's bottom", 1, 400, ay.m_nGridExtent - 18.0, 0, 5, 0, 8, 400},
        {"flying at the grid's top", 1, 400, 2, 0, -5, 0, 8, 400},
        {"flying below the stage", 1, 400, ay.m_nStageMax - 12.0, 0, 5, 0, 5, 400},
    };
    for (const auto& c : cases) {
        cNpc one;
        Build(one, Def(c.flight));
        // Width and height are overridden after Build, so the oversized cases reach the moves
        // without being fitted again.
        if (c.width != 0) one.m_nWidth = c.width;
        if (c.height != 0) one.m_nHeight = c.height;
        one.m_dX = c.x;
        one.m_dY = c.y;
        one.m_dVx = c.vx;
        one.m_dVy = c.vy;
        // MoveX runs before MoveY in every case, and each result code is checked on its own.
        EXPECT_EQ(one.MoveX(), c.codeX) << c.name;
        EXPECT_EQ(one.MoveY(), c.codeY) << c.name;
        EXPECT_EQ(one.m_dX, c.endX) << c.name;
        if (c.height != 0) {
            EXPECT_EQ(one.m_dY, c.endY) << c.name;
        }
    }
}

TEST_F(NpcTest, InertiaAndKnockbackOnTheHorizontalMove) {
    Build(npc, Def());
    npc.m_dX = 400;
    npc.m_dVx = 1;
    npc.m_dInertiaVx = 2;
    npc.m_bDecelX = 1;
    npc.MoveX();
    // The move takes 0.1 off the inertia while m_bDecelX is set: 2 becomes 1.9, and x advances by
    // the speed plus the new inertia, 400 + 1 + 1.9 = 402.9.
    EXPECT_DOUBLE_EQ(npc.m_dInertiaVx, 1.9);
    EXPECT_DOUBLE_EQ(npc.m_dX, 402.9);
    npc.m_dForcedVx = -3;
    npc.m_dVx = 1;
    npc.MoveX();
    // With a forced speed, x moves by that alone, 402.9 - 3 = 399.9; the speed of 1 is not added
    // and the inertia stays at 1.9.
    EXPECT_DOUBLE_EQ(npc.m_dX, 399.9);
    EXPECT_DOUBLE_EQ(npc.m_dInertiaVx, 1.9);
}

// Steps the activity of the characters as the play scene does at the start
// of a step: clear the groups, mark them, then decide who acts.
void StepActivity(cTestPlayScene& scene, std::initializer_list<cNpc*> npcs) {
    // Cleared every step; without it a group marked by a member that has since left the view would
    // go on acting (the last check of the group test).
    scene.m_vActiveGroups.Fill(0);
    for (cNpc* n : npcs) n->UpdateActive(scene.m_vActiveGroups);
    // Deciding only after every character has marked its group lets one listed earlier (far, first
    // in its list) see a group marked by one listed later.
    for (cNpc* n : npcs) n->m_bActing = n->IsActing(scene.m_vActiveGroups);
}

TEST_F(NpcTest, ActivityFollowsTheAreaSetting) {
    struct {
        int range, flight;
        double x, y;
        int acting;
    } cases[] = {
        {0, 0, 400, 400, 1},     // on screen
        {0, 0, 1200, 400, 0},    // right of the view
        {0, 1, 1200, 400, 0},
        {1, 0, 1200, 400, 0},    // x must be on screen
        {1, 0, 400, 1200, 1},    // y is not tested
        {2, 0, 1200, 400, 1},
        {2, 0, 400, 1200, 0},
        {3, 0, 1200, 1200, 1},   // everywhere
        {3, 1, 1200, 1200, 1},
    };
    for (const auto& c : cases) {
        cEdChara def = Def(c.flight);
        def.m_ActionRange = static_cast<int8_t>(c.range);
        cNpc one;
        Build(one, def);
        one.m_dX = c.x;
        one.m_dY = c.y;
        // The clamps follow each direct change of position, as everywhere in these tests, before
        // activity is decided.
        one.ClampX();
        one.ClampY();
        StepActivity(scene, {&one});
        EXPECT_EQ(one.m_bActing, c.acting) << c.range << " " << c.x << " " << c.y;
    }
}

TEST_F(NpcTest, OffTheViewAWalkerOnlyFinishesAJumpOrAFall) {
    Build(npc, Def());
    npc.m_dX = 1200;
    npc.ClampX();
    StepActivity(scene, {&npc});
    EXPECT_EQ(npc.m_bActing, 0);
    npc.m_bJumping = 1;
    // Off the view, a jump in progress alone makes a walker act.
    StepActivity(scene, {&npc});
    EXPECT_EQ(npc.m_bActing, 1);
    npc.m_bJumping = 0;
    npc.m_bFalling = 1;  // and it has acted before
    StepActivity(scene, {&npc});
    EXPECT_EQ(npc.m_bActing, 1);
    // With activated-before cleared, falling no longer keeps it acting.
    npc.m_bActivatedBefore = 0;
    StepActivity(scene, {&npc});
    EXPECT_EQ(npc.m_bActing, 0);
}

TEST_F(NpcTest, OneActiveMemberMakesTheWholeGroupAct) {
    cEdChara def = Def();
    def.m_HasGroup = 1;
    def.m_GroupNo = 59;
    cNpc near, far, alone;
    Build(near, def);
    Build(far, def);
    Build(alone, Def());
    far.m_dX = alone.m_dX = 1200;
    far.ClampX();
    alone.ClampX();
    StepActivity(scene, {&far, &near, &alone});
    EXPECT_EQ(scene.m_vActiveGroups[59], 1);
    // m_bActive is the character's own area test; acting also counts its group, which near has
    // marked.
    EXPECT_EQ(far.m_bActive, 0);
    EXPECT_EQ(far.m_bActing, 1);
    EXPECT_EQ(alone.m_bActing, 0);
    near.m_dX = 1200;
    near.ClampX();
    StepActivity(scene, {&far, &near});
    EXPECT_EQ(far.m_bActing, 0);
}

TEST_F(NpcTest, ActivationSettingOneKeepsActingAfterTheFirstTime) {
    for (int rule : {0, 1, 2}) {
        cEdChara def = Def();
        def.m_ActionRule = static_cast<int8_t>(rule);
        cNpc one;
        Build(one, def);
        StepActivity(scene, {&one});
        EXPECT_EQ(one.m_bActing, 1);
        one.m_dX = 1200;
        one.ClampX();
        StepActivity(scene, {&one});
        // Only rule 1 keeps a character acting once it has left the view; rules 0 and 2 stop it.
        EXPECT_EQ(one.m_bActing, rule == 1 ? 1 : 0) << rule;
    }
}

TEST_F(NpcTest, BoxOverlapsCountTheEdges) {
    Build(npc, Def());
    npc.m_dX = 100;
    npc.m_dY = 200;
    npc.ClampX();
    npc.ClampY();
    // The 16 x 24 extent from (100, 200) covers x 100 to 115 and y 200 to 223 with both edges
    // counted, so touching corners or edges overlap.
    EXPECT_TRUE(npc.BoxOverlaps(115, 223, 200, 300));  // corner on corner
    EXPECT_FALSE(npc.BoxOverlaps(116, 200, 200, 300));
    EXPECT_FALSE(npc.BoxOverlaps(0, 0, 99, 300));
    EXPECT_TRUE(npc.BoxOverlaps(0, 0, 100, 200));
}

TEST_F(NpcTest, AJumpNeedsFirmGround) {
    cEdCommand jump = Command(cmd::Jump, "jump");
    jump.m_Sound = 4;
    cCommandRun run;
    run.m_pCommand = &jump;
    run.m_dSpeed = -5;
    Build(npc, Def());
    npc.m_bFalling = 0;
    npc.m_nAirSteps = 3;
    // While m_nAirSteps is nonzero the jump is refused with code 3 and the vertical speed is left
    // alone.
    EXPECT_EQ(npc.Jump(run), 3);  // still in the air
    EXPECT_EQ(npc.m_dVy, 0);
    npc.m_nAirSteps = 0;
    npc.m_bRidingBlockChara = 1;
    // On success the code is 1, the vertical speed becomes the run's speed, riding a block
    // character ends and the command's sound plays once.
    EXPECT_EQ(npc.Jump(run), 1);
    EXPECT_EQ(npc.m_dVy, -5);
    EXPECT_EQ(npc.m_bJumping, 1);
    EXPECT_EQ(npc.m_bRiseCut, 1);
    EXPECT_EQ(npc.m_bRidingBlockChara, 0);
    EXPECT_EQ(scene.CallCount("PlayUserSe"), 1);
    EXPECT_EQ(scene.calls.back().args, std::vector<int>{4});
    // Each of falling, a ceiling hit or a knockback on its own refuses the jump with a nonzero
    // code and no speed.
    for (int32_t cChara::*flag : {&cChara::m_bFalling, &cChara::m_bCeilingHit, &cChara::m_bKnockedBack}) {
        cNpc other;
        Build(other, Def());
        other.m_bFalling = 0;
        other.*flag = 1;
        EXPECT_NE(other.Jump(run), 0);
        EXPECT_EQ(other.m_dVy, 0);
    }
}

TEST_F(NpcTest, TheFlowStepMovesWithTheScrollingWhenSynchronised) {
    scene.m_AxisX.SetAutoScroll(1, 10);
    scene.m_AxisY.SetAutoScroll(1, -20);
    cEdChara def = Def(1);
    def.m_ScrollSync = 1;
    Build(npc, def);
    npc.m_nSqueezeGrace = 2;
    npc.m_dInertiaVx = 0;
    // Synchronised with the scroll, the flyer takes the scroll speeds, 10 and -20 tenths giving 1
    // and -2, and the squeeze grace drops by one.
    EXPECT_EQ(npc.StepFlows(0), 0);
    EXPECT_EQ(npc.m_dVx, 1);
    EXPECT_EQ(npc.m_dVy, -2);
    EXPECT_EQ(npc.m_nSqueezeGrace, 1);
    EXPECT_EQ(npc.m_bDecelX, 1);
    EXPECT_EQ(npc.m_Anime.Sequence(), 2);  // still: the flying idle animation
    scene.m_AxisX.m_bAtLimit = 1;
    npc.StepFlows(0);
    // An axis at its limit gives no speed on that axis.
    EXPECT_EQ(npc.m_dVx, 0);
    g_System.m_bOldAutoScrollMoves = 1;
    npc.StepFlows(0);
    EXPECT_EQ(npc.m_dVy, 0);
    // Reset here because g_System outlives the test.
    g_System.m_bOldAutoScrollMoves = 0;
    npc.m_nHp = 0;
    // With no hit points left, the flow step returns 1.
    EXPECT_EQ(npc.StepFlows(0), 1);
}

// The carried item's icon, from the 16 x 16 item icons of surface 42.
class NpcIconTest : public ActorDrawTest {
protected:
    void SetUp() override {
        ActorDrawTest::SetUp();
        // Installs a table of 69 system surface slots for the test; the item icons are loaded into
        // slot 42.
        lpSystemSD = slots;
        nSystemCount = 69;
        LoadHalves(&slots[42], "mini.bmp", 32, 16, 0xC00000, 0xC00000);
    }
    void TearDown() override {
        // Every slot is released and the globals are cleared, so no later test sees a table that
        // points into this fixture.
        for (DDSURFACEDATA& sd : slots) DDReleaseSurface(&sd);
        lpSystemSD = nullptr;
        nSystemCount = 0;
        ActorDrawTest::TearDown();
    }
    DDSURFACEDATA slots[69];
    cTestPlayScene scene;
};

TEST_F(NpcIconTest, TheCarriedIconShowsFor32OfEvery96Frames) {
    cEdItem itemDef;
    itemDef.m_GraphicNo = 0;
    cItemObject carried;
    carried.Init(1, itemDef, 1);
    cEdChara def;
    cNpc npc;
    npc.InitNpcForStage(2, def, &carried, 0, 0, 0);
    npc.PlaceNpcAtCell(5, 5);
    npc.UpdateScreenRect();
    npc.m_bOnScreen = 1;
    // Over the head: centred on the graphic, half the item's height above it.
    const int x = npc.m_rcScreen.left + 16 - 8;
    const int y = npc.m_rcScreen.top - 16;
    std::vector<int> shown;
    // Each draw moves the icon's timer on, so frame counts the calls; the icon shows for frames 64
    // to 95 and 160 to 191.
    for (int frame = 1; frame <= 192; ++frame) {
        ClearBackBuffer();
        npc.DrawCarriedIcon(&BackBuffer);
        if (RgbAt(&BackBuffer, x, y) != 0) shown.push_back(frame);
        // Nothing is drawn 16 dots to the right, so only one 16-wide icon appears.
        EXPECT_EQ(RgbAt(&BackBuffer, x + 16, y), 0u);
    }
    ASSERT_EQ(shown.size(), 64u);
    EXPECT_EQ(shown.front(), 64);
    EXPECT_EQ(shown[31], 95);
    EXPECT_EQ(shown[32], 64 + 96);

    // Nothing without a carried item, off screen or when transparent.
    for (int which = 0; which < 3; ++which) {
        cNpc other = npc;
        // A timer of 70 falls inside a shown window, so a blank pixel here comes from the case
        // under test, not from the blink.
        other.m_nIconTimer = 70;
        if (which == 0) other.m_Item.m_bCarried = 0;
        if (which == 1) other.m_bOnScreen = 0;
        if (which == 2) other.m_Item.m_Def.m_Transparent = 1;
        ClearBackBuffer();
        other.DrawCarriedIcon(&BackBuffer);
        EXPECT_EQ(RgbAt(&BackBuffer, x, y), 0u) << which;
    }
}

}  // namespace
}  // namespace t4test
