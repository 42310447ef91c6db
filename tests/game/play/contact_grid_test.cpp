// The broad phase of the contact passes: the grid's answer holds every box
// that touches the query, and frames of a crowded fight play out exactly as
// they do when every pass walks its whole lists.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/shot_launch.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_records.h"
#include "game/play/box_grid.h"
#include "model/command_tables.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"

namespace t4test {
namespace {

// Boxes of a crowd: mostly small and close together, some large, some far,
// some inverted, not finite or beyond any stage.
sBox RandomBox(std::mt19937& random) {
    std::uniform_real_distribution<double> place(-100, 900);
    std::uniform_real_distribution<double> size(0, 40);
    const int kind = static_cast<int>(random() % 40);
    const double x = std::round(place(random)), y = std::round(place(random));
    if (kind == 0) return {x, y, x - 5, y + 5};
    if (kind == 1) return {std::numeric_limits<double>::quiet_NaN(), y, x, y};
    if (kind == 2) return {x, y, 1e30, y + 1};
    if (kind == 3) return {x, y, x + 700, y + 500};
    return {x, y, x + std::round(size(random)), y + std::round(size(random))};
}

TEST(BoxGrid, AnswersEveryBoxThatTouchesInRisingOrder) {
    std::mt19937 random(81);
    cBoxGrid grid;
    for (int round = 0; round < 40; ++round) {
        std::vector<sBox> boxes(static_cast<std::size_t>(round * 7 % 150));
        for (sBox& b : boxes) b = RandomBox(random);
        grid.Build(boxes);
        for (int q = 0; q < 60; ++q) {
            // Queries of their own, and boxes of the list (edges that meet).
            const sBox query = q % 3 == 0 && !boxes.empty() ? boxes[static_cast<std::size_t>(q) % boxes.size()]
                                                            : RandomBox(random);
            const std::vector<int>& near = grid.Near(query);
            for (std::size_t k = 1; k < near.size(); ++k) ASSERT_LT(near[k - 1], near[k]);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (!BoxesTouch(boxes[i], query)) continue;
                EXPECT_TRUE(std::binary_search(near.begin(), near.end(), static_cast<int>(i)))
                    << "round " << round << " query " << q << " box " << i;
            }
        }
    }
}

// ---- a crowded fight, with the grid and with whole-list walks ----

constexpr auto Always = &cStageBuilder::AlwaysFlow;
constexpr auto Move = &cStageBuilder::MoveCommand;
constexpr auto CodeFlow = &cStageBuilder::CodeFlow;

// A shot that hurts (or, in the harmless mix, every other one neither
// hurts nor pushes); every third vanishes by shots, with a vanish value (in
// the harmless mix only those of faction 2, the odd n).
// The command runs beside the move after it (the move does not end, so a
// command after it would never run).
cEdCommand Shoot(int time, int n, bool harmlessMix) {
    cEdCommand c;
    c.m_Kind = cmd::Shot;
    c.m_Time = static_cast<int16_t>(time);
    c.m_Parallel = 1;
    cEdShot& s = c.NewShot();
    s.m_Count = 1;
    s.m_Direction = static_cast<int8_t>(n % 2 ? 2 : 3);
    s.m_Speed = 20;
    s.m_Power = harmlessMix && n / 2 % 2 == 0 ? 0 : 1;
    s.m_PierceCharas = n % 4 == 0;
    s.m_VanishByShot = n % 3 == 0 && (!harmlessMix || n % 2 == 1);
    s.m_VanishValue = static_cast<int8_t>(n % 5);
    return c;
}

// What a frame leaves, in list order: every shot (place, characters it
// passed through), every character (hit points, place, death, carrier, the
// flows running, its variables: the probes count their triggers there), the
// hero, the sounds played so far in order.
std::string Digest(const cPlayScene& s, const std::vector<int>& sounds) {
    std::string d;
    auto place = [&d](const cGameObject& o) { d += std::to_string(o.m_dX) + "," + std::to_string(o.m_dY) + " "; };
    for (const cShotObject& shot : s.m_lstShots) {
        d += "s" + std::to_string(shot.m_nId) + "/" + std::to_string(shot.m_lstAlreadyHit.Size()) + "@";
        place(shot);
    }
    auto chara = [&](const cChara& c) {
        d += "c" + std::to_string(c.m_nId) + "/" + std::to_string(c.m_nHp) + (c.m_bDead ? "d" : "") + "/" +
             std::to_string(c.m_nCarrierId) + (c.m_bRidingBlockChara ? "r" : "") + "/";
        for (const cFlowRun& run : c.m_vFlowRuns) d += run.m_bRunning ? '1' : '0';
        for (const int32_t v : c.m_vVars) d += "," + std::to_string(v);
        d += "@";
        place(c);
    };
    chara(g_PlayerList.front());
    for (const cNpc& npc : g_NpcList) chara(npc);
    d += "|";
    for (const int n : sounds) d += std::to_string(n) + " ";
    return d;
}

// The shots a frame's digest lists, and how many of them passed through a
// character.
int ShotsIn(const std::string& digest, bool passedOnly = false) {
    int n = 0;
    std::size_t from = 0;
    while (from < digest.size() && digest[from] == 's') {
        const std::size_t slash = digest.find('/', from);
        const std::size_t atSign = digest.find('@', slash);
        if (!passedOnly || digest.compare(slash + 1, atSign - slash - 1, "0") != 0) ++n;
        from = digest.find(' ', atSign) + 1;
    }
    return n;
}

// A shot that stands where it is launched for the whole test, passing
// through blocks.
cEdShot StillShot(int power, int vanishByShot = 0) {
    cEdShot s;
    s.m_Count = 1;
    s.m_Speed = 0;
    s.m_UseLifetime = 1;
    s.m_Lifetime = 6000;
    s.m_PierceBlocks = 1;
    s.m_Power = static_cast<int16_t>(power);
    s.m_VanishByShot = static_cast<int8_t>(vanishByShot);
    return s;
}

class ContactGrid : public ReferenceModeTest {
protected:

    // 120 characters of two factions walking, flying and shooting at each
    // other in a small room, bodies that hurt, block characters moving up
    // and down and to and fro among them, flows fired by every contact;
    // what every frame leaves. In the harmless mix half the shots are
    // harmless, and no character of faction 2 hurts by its body or has a
    // flow of the shot's or the body's hit trigger (the contact passes pass
    // over what such meetings cannot do); only faction 2 has shots that
    // vanish by shots.
    // With onScreenOnly, shots and characters outside the view (the room is
    // wider than it) meet nothing.
    std::vector<std::string> Fight(bool harmlessMix = false, bool onScreenOnly = false) {
        cStageBuilder stage(24, 16);
        for (int c = 0; c < 24; ++c) stage.Block(c, 15);
        for (int r = 4; r < 15; ++r) {
            stage.Block(2, r);
            stage.Block(21, r);
        }
        stage.Hero(1, 14, true);
        for (int i = 0; i < 120; ++i) {
            const bool lifts = i % 10 == 3;
            const bool rides = i % 10 == 4;  // starts on the lift before it
            const int column = 3 + (rides ? i - 1 : i) % 18;
            const int faction = 1 + i % 2;
            cEdChara& npc =
                i % 5 == 0  ? stage.Npc(column, 5 + i % 8, faction, {Always({Shoot(7 + i % 5, i, harmlessMix), Move(cmd::CircleMove, 0, 30, 20)})})
                : lifts     ? stage.Npc(column, 12, faction, {Always({Move(cmd::StraightMove, i % 20 == 3 ? 6 : 2, 10, 20),
                                                                      Move(cmd::StraightMove, i % 20 == 3 ? 7 : 3, 10, 20)})})
                            : stage.Npc(column, rides ? 11 : 14, faction, {Always({Shoot(9 + i % 7, i, harmlessMix), Move(cmd::GroundTurnMove, 2, 10 + i % 7, 30)})});
            if (i % 5 == 0) npc.m_Flight = 1;
            if (lifts) {
                npc.m_BlockFlag = 1;
                npc.m_Flight = 2;
            }
            npc.m_HP = 3 + i % 4;
            const bool quietTwo = harmlessMix && faction == 2;
            npc.m_BodyPower = i % 3 == 0 && !quietTwo ? 1 : 0;
            for (const int trigger : {trig::HitByShot, trig::HitChara, trig::HitBlockChara, trig::Damaged}) {
                if (i % 4 == trigger % 4 || (quietTwo && (trigger == trig::HitByShot || trigger == trig::HitChara)))
                    continue;
                npc.m_Flows.push_back(trigger == trig::HitByShot ? CodeFlow(trigger, {"v8 = v8 + 1"}) : Probe(trigger));
            }
        }
        cPlayScene& s = Start(stage);
        g_LoadedStage.m_NoDamageOffScreen = onScreenOnly ? 1 : 0;
        s.m_nPhase = 2;
        std::vector<std::string> frames;
        for (int frame = 0; frame < 90 && s.m_nPhase == 2; ++frame) {
            s.PlayPhase();
            frames.push_back(Digest(s, sounds));
        }
        return frames;
    }
};

// A pass keeps each faction's grid while nothing acted: one asked for after
// a meeting that acted, or after its list changed, is built afresh.
TEST_F(ContactGrid, AKeptGridIsBuiltAgainAfterAnActOrAChangeOfItsList) {
    cStageBuilder stage(24, 16);
    stage.Hero(1, 14);
    stage.Npc(5, 14, 1);
    stage.Npc(9, 14, 1);
    stage.Npc(15, 14, 2);
    cPlayScene& s = Start(stage);
    cCharaList& ones = s.m_vFactionCharas.At(1);
    auto body = [](const cChara& c) { return c.m_rcBody.box; };
    cFactionGrids grids;
    grids.Clear();
    cChara& moved = *ones.front();
    const sBox there{600, 100, 601, 101};
    EXPECT_TRUE(cFactionGrids::GridOf(grids.Of(1, ones, body)).Near(there).empty());
    moved.m_rcBody.box = {590, 90, 610, 110};
    grids.Acted(grids.Of(2, s.m_vFactionCharas.At(2), body), body);
    EXPECT_EQ(cFactionGrids::GridOf(grids.Of(1, ones, body)).Near(there), std::vector<int>{0});
    ones.pop_front();
    cFactionGrids::sFaction& now = grids.Of(1, ones, body);
    EXPECT_EQ(now.charas, std::vector<cChara*>(ones.begin(), ones.end()));
    EXPECT_TRUE(cFactionGrids::GridOf(now).Near(there).empty());
}

TEST_F(ContactGrid, FramesOfACrowdedFightAreThoseOfWholeListWalks) {
    const auto [walked, grid] = PlayBothWays([&] { return Fight(); });
    ASSERT_EQ(walked.size(), grid.size());
    for (std::size_t i = 0; i < walked.size(); ++i) ASSERT_EQ(walked[i], grid[i]) << "frame " << i;
    // The fight was one: characters were hurt and died, shots met shots,
    // characters rode block characters, all 90 frames were played.
    EXPECT_GT(sounds.size(), 20u);
    EXPECT_LT(g_NpcList.Size(), 110);
    EXPECT_EQ(walked.size(), 90u);
    EXPECT_TRUE(std::any_of(walked.begin(), walked.end(), [](const std::string& f) { return f.find("r/") != std::string::npos; }));
    // Shots flew through the fight, and some passed through characters.
    EXPECT_GT(ShotsIn(walked[40]), 50);
    EXPECT_GT(ShotsIn(walked[40], true), 0);
}

// Harmless shots fire the hit trigger of every character they touch and do
// nothing else, bodies of faction 2 neither hurt nor fire anything; those
// that hurt act among them. The same when only what is on screen meets.
TEST_F(ContactGrid, FramesOfAFightWithQuietMeetingsAreThoseOfWholeListWalks) {
    for (const bool onScreenOnly : {false, true}) {
        SCOPED_TRACE(onScreenOnly ? "on screen only" : "everywhere");
        const auto [walked, grid] = PlayBothWays([&] { return Fight(true, onScreenOnly); });
        ASSERT_EQ(walked.size(), grid.size());
        for (std::size_t i = 0; i < walked.size(); ++i) ASSERT_EQ(walked[i], grid[i]) << "frame " << i;
        EXPECT_GT(sounds.size(), 10u);
        EXPECT_LT(g_NpcList.Size(), 115);
        EXPECT_GT(ShotsIn(walked[40]), 50);
    }
}

// Harmless shots standing in a crowd: a character with a flow of the shot's
// hit trigger has it fired in every sub-step (its run has stopped again by
// the next), one without has nothing fired, whether its faction has such
// characters or not; the same with whole-list walks.
TEST_F(ContactGrid, HarmlessShotsFireTheHitTriggerOfEveryCharacterWithAFlowOfIt) {
    for (const bool exhaustive : {true, false}) {
        SCOPED_TRACE(exhaustive ? "whole-list walks" : "grid");
        cBoxGrid::SetExhaustive(exhaustive);
        cStageBuilder stage(24, 16);
        for (int c = 0; c < 24; ++c) stage.Block(c, 15);
        stage.Hero(1, 14);
        // Columns 5..13: faction 1, every third counting its hit trigger;
        // on the same cells faction 2, none with a flow of the trigger, from
        // which the shots are launched, and faction 3 at column 10 counting.
        for (int c = 5; c < 14; ++c) {
            if ((c - 5) % 3 == 0)
                stage.Npc(c, 14, 1, {CodeFlow(trig::HitByShot, {"v8 = v8 + 1"})});
            else
                stage.Npc(c, 14, 1);
            stage.Npc(c, 14, 2);
        }
        stage.Npc(10, 14, 3, {CodeFlow(trig::HitByShot, {"v8 = v8 + 1"})});
        cPlayScene& s = Start(stage);
        g_LoadedStage.m_NoDamageOffScreen = 0;
        s.m_nPhase = 2;
        cEdShot still = StillShot(0);
        cCommandRun run;
        for (cNpc& npc : g_NpcList)
            if (npc.m_nFaction == 2) LaunchShots(npc, run, still);
        ASSERT_EQ(s.m_lstShots.size(), 9u);
        constexpr int kFrames = 12;
        for (int frame = 0; frame < kFrames && s.m_nPhase == 2; ++frame) s.PlayPhase();
        ASSERT_EQ(s.m_nPhase, 2);
        std::vector<int> counted;
        for (const cNpc& npc : g_NpcList) counted.push_back(npc.m_vVars.At(8));
        // Started in every sub-step, each start counted at the next flow
        // step: all but the last.
        const int fired = kFrames * g_LoadedStage.m_HitSteps - 1;
        std::vector<int> expected;
        for (int c = 5; c < 14; ++c) {
            expected.push_back((c - 5) % 3 == 0 ? fired : 0);  // faction 1
            expected.push_back(0);                              // faction 2
        }
        expected.push_back(fired);  // faction 3
        EXPECT_EQ(counted, expected);
        EXPECT_TRUE(sounds.empty());
    }
}

// A shot launched in the contact passes (by a death's flow) takes part in
// the pass of shots against shots of the same sub-step: the dying
// character's shot, which vanishes by shots, vanishes at once on the shot
// of the other faction that stands where it is launched, before it could
// hurt the character beside it in the next sub-step.
TEST_F(ContactGrid, AShotLaunchedInTheContactPassesMeetsShotsInTheSameSubStep) {
    cStageBuilder stage(24, 16);
    for (int c = 0; c < 24; ++c) stage.Block(c, 15);
    stage.Hero(1, 14);
    cEdCommand deathShot;
    deathShot.m_Kind = cmd::Shot;
    deathShot.m_Time = 1;
    deathShot.m_Parallel = 1;
    deathShot.NewShot() = StillShot(1, 1);
    cEdFlow onDeath = Always({deathShot});
    onDeath.m_Trigger = trig::Died;
    stage.Npc(8, 14, 1, {onDeath}).m_HP = 1;
    stage.Npc(7, 14, 2).m_HP = 5;
    cPlayScene& s = Start(stage);
    g_LoadedStage.m_NoDamageOffScreen = 0;
    s.m_nPhase = 2;
    cNpc& dying = g_NpcList.front();
    cNpc& other = g_NpcList.back();
    ASSERT_EQ(other.m_nFaction, 2);
    cCommandRun run;
    cEdShot kills = StillShot(1);
    cEdShot stays = StillShot(0);
    LaunchShots(other, run, kills);
    LaunchShots(other, run, stays);
    ASSERT_EQ(s.m_vFactionShots.At(2).size(), 2u);
    // The one that kills onto the dying character; the other where the
    // dying character's own shot will be launched (a block to the right of
    // where the character beside it launches), which touches that
    // character.
    cShotObject& killing = s.m_lstShots.front();
    killing.m_dX = dying.m_dX;
    killing.ClampX();
    cShotObject& staying = s.m_lstShots.back();
    staying.m_dX += dying.m_dX - other.m_dX;
    staying.ClampX();
    ASSERT_TRUE(BoxesTouch(staying.BodyBox(), other.m_rcVsShot.box));
    const int launched = s.m_nNextObjectId;
    s.PlayPhase();
    // Erased once dead, or still in the list showing its death: the list is
    // asked first, so the character is read only while it is there.
    EXPECT_TRUE(g_NpcList.Size() == 1 || dying.m_bDead);
    EXPECT_EQ(s.m_nNextObjectId, launched + 1);  // the death's shot
    EXPECT_TRUE(s.m_vFactionShots.At(1).empty());
    EXPECT_EQ(s.m_vFactionShots.At(2).size(), 1u);
    EXPECT_EQ(other.m_nHp, 5);
}

// With only what is on screen meeting, a shot just past the view's right
// edge does not hurt a character that reaches into the view, though their
// boxes touch; the same shot a block to the left does.
TEST_F(ContactGrid, AShotOffScreenMeetsNoCharacterWhenOnlyWhatIsOnScreenMeets) {
    for (const bool inView : {false, true}) {
        SCOPED_TRACE(inView ? "in the view" : "past the view");
        cStageBuilder stage(40, 16);
        for (int c = 0; c < 40; ++c) stage.Block(c, 15);
        stage.Hero(1, 14);
        stage.Npc(3, 14, 1);
        stage.Npc(5, 14, 2).m_HP = 5;
        cPlayScene& s = Start(stage);
        g_LoadedStage.m_NoDamageOffScreen = 1;
        s.m_nPhase = 2;
        cNpc& shooter = g_NpcList.front();
        cNpc& target = g_NpcList.back();
        const double viewRight = s.m_AxisX.m_dPos + 640;
        PlaceAt(target, viewRight - 10, target.m_dY);
        target.UpdateScreenRect();
        cEdShot def = StillShot(1);
        def.m_PierceCharas = 1;
        cCommandRun run;
        LaunchShots(shooter, run, def);
        ASSERT_EQ(s.m_lstShots.size(), 1u);
        cShotObject& shot = s.m_lstShots.front();
        shot.m_dX = inView ? viewRight - 20 : viewRight;
        shot.ClampX();
        shot.m_dY = target.m_dY;
        shot.ClampToAreaY(2);
        ASSERT_TRUE(BoxesTouch(shot.m_HitBox.box, target.m_rcVsShot.box));
        s.PlayPhase();
        ASSERT_EQ(s.m_lstShots.size(), 1u);
        EXPECT_EQ(shot.m_bOnScreen, inView ? 1 : 0);
        EXPECT_EQ(target.m_bOnScreen, 1);
        EXPECT_EQ(target.m_nHp, inView ? 4 : 5);
    }
}

}  // namespace
}  // namespace t4test
