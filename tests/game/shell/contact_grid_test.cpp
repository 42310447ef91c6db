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
#include "game/actors/shot_object.h"
#include "game/loading/game_records.h"
#include "game/shell/box_grid.h"
#include "model/command_tables.h"
#include "tests/game/shell/play_fixture.h"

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

// A shot that hurts; every third vanishes by shots, with a vanish value.
cEdCommand Shoot(int time, int n) {
    cEdCommand c;
    c.m_Kind = cmd::Shot;
    c.m_Time = static_cast<int16_t>(time);
    cEdShot& s = c.NewShot();
    s.m_Count = 1;
    s.m_Direction = static_cast<int8_t>(n % 2 ? 2 : 3);
    s.m_Speed = 20;
    s.m_Power = 1;
    s.m_PierceCharas = n % 4 == 0;
    s.m_VanishByShot = n % 3 == 0;
    s.m_VanishValue = static_cast<int8_t>(n % 5);
    return c;
}

class ContactGrid : public PlayTest {
protected:
    void TearDown() override {
        cBoxGrid::SetExhaustive(false);
        PlayTest::TearDown();
    }

    // 120 characters of two factions walking, flying and shooting at each
    // other in a small room, bodies that hurt; what every frame leaves.
    std::vector<std::string> Fight() {
        cStageBuilder stage(24, 16);
        for (int c = 0; c < 24; ++c) stage.Block(c, 15);
        for (int r = 4; r < 15; ++r) {
            stage.Block(2, r);
            stage.Block(21, r);
        }
        stage.Hero(1, 14, true);
        for (int i = 0; i < 120; ++i) {
            const int column = 3 + i % 18;
            const int faction = 1 + i % 2;
            cEdChara& npc = i % 5 == 0 ? stage.Npc(column, 5 + i % 8, faction, {Always({Move(cmd::CircleMove, 0, 30, 20), Shoot(7 + i % 5, i)})})
                                       : stage.Npc(column, 14, faction, {Always({Move(cmd::GroundTurnMove, 2, 10 + i % 7, 30), Shoot(9 + i % 7, i)})});
            if (i % 5 == 0) npc.m_Flight = 1;
            npc.m_HP = 3 + i % 4;
            npc.m_BodyPower = i % 3 == 0 ? 1 : 0;
        }
        cPlayScene& s = Start(stage);
        g_LoadedStage.m_NoDamageOffScreen = 0;
        s.m_nPhase = 2;
        std::vector<std::string> frames;
        for (int frame = 0; frame < 90 && s.m_nPhase == 2; ++frame) {
            s.PlayPhase();
            std::string f = std::to_string(s.m_lstShots.Size()) + ":";
            for (const cNpc& npc : g_NpcList)
                f += " " + std::to_string(npc.m_nId) + "/" + std::to_string(npc.m_nHp) + "/" +
                     std::to_string(npc.m_dX) + "," + std::to_string(npc.m_dY);
            frames.push_back(f);
        }
        frames.push_back("sounds " + std::to_string(sounds.size()));
        return frames;
    }
};

TEST_F(ContactGrid, FramesOfACrowdedFightAreThoseOfWholeListWalks) {
    cBoxGrid::SetExhaustive(true);
    const std::vector<std::string> walked = Fight();
    sounds.clear();
    cBoxGrid::SetExhaustive(false);
    const std::vector<std::string> grid = Fight();
    ASSERT_EQ(walked.size(), grid.size());
    for (std::size_t i = 0; i < walked.size(); ++i) ASSERT_EQ(walked[i], grid[i]) << "frame " << i;
    // The fight was one: characters were hurt and died, shots met shots.
    EXPECT_GT(sounds.size(), 20u);
    EXPECT_LT(g_NpcList.Size(), 110);
}

}  // namespace
}  // namespace t4test
