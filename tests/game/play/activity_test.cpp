// Who is present, on screen and acting in each sub-step, and the triggers
// that fire flows: frames played with the one-pass activity and the inline
// trigger test are those of the plain path (each actor's own tests, every
// fire through the whole trigger test), kept as the tests' reference mode.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_records.h"
#include "game/play/box_grid.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"

namespace t4test {
namespace {

constexpr auto Always = &cStageBuilder::AlwaysFlow;
constexpr auto Move = &cStageBuilder::MoveCommand;
constexpr auto CodeFlow = &cStageBuilder::CodeFlow;

cEdCondition StageVarIs(int number, int value) {
    cEdCondition c;
    c.m_Kind = cond::StageVar;
    c.m_VarNumber = static_cast<int16_t>(number);
    c.m_Value = value;
    return c;
}

cEdCommand Shoot(int time) {
    cEdCommand c;
    c.m_Kind = cmd::Shot;
    c.m_Time = static_cast<int16_t>(time);
    c.m_Parallel = 1;
    cEdShot& s = c.NewShot();
    s.m_Count = 1;
    s.m_Direction = 2;
    s.m_Speed = 30;
    s.m_Power = 0;
    s.m_PierceBlocks = 1;
    s.m_UseLifetime = 1;
    s.m_Lifetime = 90;
    return c;
}

class Activity : public ReferenceModeTest {
protected:

    // A stage three views wide and two high, the hero walking right so that
    // the view scrolls over it; characters of every activity range and
    // rule, in groups and alone, walking, flying and falling off ledges,
    // above and inside the view, some present only while a stage variable
    // the hero turns every frame is 0; flows of the always-trigger in a
    // flow group and under conditions, and of the block and contact
    // triggers. What every frame leaves.
    std::vector<std::string> Play(bool plain) {
        cBoxGrid::SetExhaustive(plain);
        cStageBuilder stage(60, 30);
        for (int c = 0; c < 60; ++c) stage.Block(c, 29);
        for (int c = 10; c < 60; c += 12) {
            for (int k = 0; k < 4; ++k) stage.Block(c + k, 24);  // ledges to fall from
            stage.Block(c + 6, 28);                              // walls to turn at
        }
        stage.Hero(2, 28, false, {Always({Move(cmd::StraightMove, 3, 25, 10)}), CodeFlow(trig::Always, {"S1 = 1 - S1"})});
        for (int i = 0; i < 60; ++i) {
            const int column = 3 + (i * 7) % 55;
            const bool flies = i % 3 == 0;
            const int row = flies ? 2 + i % 20 : i % 4 == 1 ? 23 : 28;
            cEdFlow grouped = Always({Move(cmd::StraightMove, i % 2 ? 2 : 3, 10, 3)});
            grouped.m_Group = 1;
            grouped.m_Conditions.push_back(StageVarIs(1, 0));
            cEdFlow other = Always({Shoot(5), Move(cmd::StraightMove, i % 2 ? 3 : 2, 10, 2)});
            other.m_Group = 1;
            cEdFlow counted = CodeFlow(trig::Always, {"v2 = v2 + 1"});
            counted.m_Conditions.push_back(StageVarIs(1, i % 2));
            cEdChara& npc =
                flies ? stage.Npc(column, row, 1 + i % 2, {Always({Move(cmd::CircleMove, 0, 30, 20)}), counted})
                      : stage.Npc(column, row, 1 + i % 2,
                                  {i % 5 == 1 ? grouped : Always({Shoot(7 + i % 4), Move(cmd::GroundTurnMove, 2, 10 + i % 7, 30)}),
                                   i % 5 == 1 ? other : Probe(trig::HitBlock), counted,
                                   CodeFlow(trig::BlockLeft, {"v3 = v3 + 1"}),
                                   CodeFlow(trig::HitChara, {"v4 = v4 + 1"})});
            npc.m_Flight = flies ? 1 : 0;
            npc.m_ActionRange = static_cast<int8_t>(i % 4);
            npc.m_ActionRule = static_cast<int8_t>(i / 4 % 2);
            if (i % 6 == 0) {
                npc.m_HasGroup = 1;
                npc.m_GroupNo = static_cast<int16_t>(1 + i % 4);
            }
            if (i % 7 == 3) npc.m_Conditions.push_back(StageVarIs(1, 0));
        }
        for (int c = 5; c < 60; c += 9) stage.Item(c, 27);
        cPlayScene& s = Start(stage);
        s.m_nPhase = 2;
        std::vector<std::string> frames;
        for (int frame = 0; frame < 150 && s.m_nPhase == 2; ++frame) {
            s.PlayPhase();
            frames.push_back(Digest(s));
        }
        cBoxGrid::SetExhaustive(false);
        return frames;
    }

    // Each character's activity marks, screen rectangle, place and flows
    // (running, position, tries of the frame, the counts in its variables),
    // the items' and shots' marks, the view and the sounds so far.
    std::string Digest(const cPlayScene& s) {
        std::string d = std::to_string(s.m_AxisX.m_dPos) + "," + std::to_string(s.m_AxisY.m_dPos) + "|";
        auto flows = [&d](const cChara& c) {
            for (const cFlowRun& run : c.m_vFlowRuns)
                d += std::to_string(run.m_bRunning) + std::to_string(run.m_nPc) + std::to_string(run.m_bTriedThisFrame) +
                     std::to_string(run.m_bStartedThisFrame);
            for (const int32_t v : c.m_vVars) d += "," + std::to_string(v);
        };
        const cHero& hero = Hero();
        d += std::to_string(hero.m_dX) + "," + std::to_string(hero.m_dY) + "/";
        flows(hero);
        for (const cNpc& n : g_NpcList) {
            const sScreenRect& r = n.m_rcScreen;
            d += " c" + std::to_string(n.m_nId) + ":" + std::to_string(n.m_bPresent) + std::to_string(n.m_bOnScreen) +
                 std::to_string(n.m_bActive) + std::to_string(n.m_bActing) + std::to_string(n.m_bSkipX) +
                 std::to_string(n.m_bSkipY) + std::to_string(n.m_bActivatedBefore) + "/" + std::to_string(r.left) +
                 "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + "/" +
                 std::to_string(n.m_dX) + "," + std::to_string(n.m_dY) + "/";
            flows(n);
        }
        d += " |";
        for (const cItemObject& item : g_ItemList) d += std::to_string(item.m_bPresent) + std::to_string(item.m_bOnScreen);
        d += "|";
        for (const cShotObject& shot : s.m_lstShots)
            d += std::to_string(shot.m_bOnScreen) + "@" + std::to_string(shot.m_dX) + "," + std::to_string(shot.m_dY) + " ";
        d += "|";
        for (const int n : sounds) d += std::to_string(n) + " ";
        return d;
    }
};

TEST_F(Activity, FramesWithTheOnePassActivityAndInlineTriggersAreThoseOfThePlainPath) {
    const std::vector<std::string> plain = Play(true);
    sounds.clear();
    const std::vector<std::string> quick = Play(false);
    ASSERT_EQ(plain.size(), quick.size());
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], quick[i]) << "frame " << i;
    // The play was varied: the view went right, every mark took both
    // values over the frames, and the always-flows of the variable's
    // condition, the block triggers and the contacts counted.
    ASSERT_EQ(plain.size(), 150u);
    EXPECT_GT(g_pPlayScene->m_AxisX.m_dPos, 300);
    std::set<std::string> marks;
    int counted = 0, blocked = 0, met = 0, grouped = 0;
    for (const cNpc& n : g_NpcList) {
        marks.insert(std::to_string(n.m_bPresent) + std::to_string(n.m_bOnScreen) + std::to_string(n.m_bActing));
        counted += n.m_vVars.At(2) > 0;
        blocked += n.m_vVars.At(3) > 0;
        met += n.m_vVars.At(4) > 0;
        grouped += n.m_Def.m_HasGroup && n.m_bActing && !n.m_bActive;
    }
    EXPECT_GE(marks.size(), 4u);
    EXPECT_GT(counted, 20);
    EXPECT_GT(blocked, 0);
    EXPECT_GT(met, 0);
    EXPECT_GT(grouped, 0);
    int shotFrames = 0;
    for (const std::string& f : plain) shotFrames += f.find('@') != std::string::npos;
    EXPECT_GT(shotFrames, 10);
}

}  // namespace
}  // namespace t4test
