// Characters against block characters: landing on one and being carried,
// being crushed between two of them, and keeping a ride when the carrier
// leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "game/actors/hero.h"
#include "game/loading/game_records.h"
#include "game/play/box_grid.h"
#include "model/command_tables.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"

namespace t4test {
namespace {

constexpr double kX = 640;  // a place in the middle of the stage
constexpr double kY = 640;

cNpc& NpcAt(int i) { return *std::next(g_NpcList.begin(), i); }

// Both boxes, the sub-step's start and now, at (x, y); the step's velocity.
void Put(cChara& c, double x, double y, double vx = 0, double vy = 0) {
    PlaceAt(c, x, y);
    c.SaveStepBox();
    c.m_dVx = vx;
    c.m_dVy = vy;
}

class BlockCharas : public PlayTest {
protected:
    // A stage with the hero far away, a walking character (NPC 0, or the
    // hero itself with heroRides) and the block characters, which fly so
    // that they stay where a test puts them.
    void Build(int blockCharas, bool heroRides = false) {
        cStageBuilder stage(40, 40);
        stage.Hero(heroRides ? 19 : 2, heroRides ? 19 : 2, false, {Probe(16), Probe(17)});
        if (!heroRides) stage.Npc(19, 19, 1);
        for (int i = 0; i < blockCharas; ++i) {
            cEdChara& k = stage.Npc(21 + i, 19, 2, {Probe(16), Probe(17)});
            k.m_BlockFlag = 1;
            k.m_Flight = 2;
        }
        s = &Start(stage);
        s->RefreshActivity();
        first = heroRides ? 0 : 1;
        rider = heroRides ? static_cast<cChara*>(&Hero()) : &NpcAt(0);
    }
    cNpc& Block(int i) { return NpcAt(first + i); }

    cPlayScene* s = nullptr;
    cChara* rider = nullptr;
    int first = 0;
};

TEST_F(BlockCharas, ASlowFallIsLandedByTheFeetOnlyWhenTheUpperHalfIsClear) {
    struct Case {
        const char* name;
        double overlap;  // dots of the character inside the block character's top
        double vy;
        bool lands;
    } cases[] = {
        {"a slow fall, only the feet inside", 2, 0.1, true},
        {"a fast fall, only the feet inside", 2, 0.5, true},
        {"a fast fall reaching the upper half", 14, 0.5, true},
        {"a slow fall reaching the upper half", 14, 0.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(1);
        cChara& r = *rider;
        Put(Block(0), kX, kY);
        ASSERT_GT(r.m_nHeight, 20);
        const double y = kY + c.overlap - r.m_nHeight;
        Put(r, kX + 4, y - c.vy, 0, c.vy);
        PlaceAt(r, kX + 4, y);
        EXPECT_EQ(s->HitBlockCharas(r), kPlayGoOn);
        EXPECT_EQ(r.m_bRidingBlockChara == 1, c.lands);
        if (c.lands) {
            EXPECT_DOUBLE_EQ(r.m_dBottom, kY - 1);
        }
    }
}

// A character that met a block on one side of it and is still in it is
// backed out of it, with no block character near, as the whole-list walk
// backs it out; with no side met it stays.
TEST_F(BlockCharas, ACharacterInABlockIsBackedOutWithNoBlockCharacterNear) {
    struct Case {
        const char* name;
        int32_t cChara::*edge;  // null: no side met
    } cases[] = {{"left", &cChara::m_bEdgeLeft},
                 {"right", &cChara::m_bEdgeRight},
                 {"top", &cChara::m_bEdgeTop},
                 {"bottom", &cChara::m_bEdgeBottom},
                 {"none", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto resolve = [&](bool exhaustive) {
            cStageBuilder stage(40, 40);
            stage.Hero(2, 2);
            stage.Npc(19, 19, 1);
            stage.Block(20, 19);
            stage.Block(19, 20);
            cEdChara& far = stage.Npc(30, 30, 2);  // the block characters' list is not empty
            far.m_BlockFlag = 1;
            far.m_Flight = 2;
            cPlayScene& scene = Start(stage);
            cBoxGrid::SetExhaustive(exhaustive);
            cChara& r = NpcAt(0);
            PlaceAt(r, r.m_dX + 20, r.m_dY + 20);  // into both blocks
            r.SaveStepBox();
            r.ClearEdgeFlags();
            if (c.edge) r.*c.edge = 1;
            EXPECT_TRUE(r.TouchesBlock());
            const double x = r.m_dX, y = r.m_dY;
            const int answer = scene.HitBlockCharas(r);
            cBoxGrid::SetExhaustive(false);
            EXPECT_EQ(r.m_dX != x || r.m_dY != y, c.edge != nullptr);
            return std::to_string(answer) + " " + std::to_string(r.m_dX) + "," + std::to_string(r.m_dY);
        };
        const std::string walked = resolve(true);
        EXPECT_EQ(resolve(false), walked);
    }
}

// Frames of walkers among stacks of blocks, under low ceilings, between
// walls, some put inside the blocks, with lifts moving up and down and to
// and fro among them, as the plain passes play them (the reference mode:
// every side on its own, every walk over the whole list, every second pass
// of an axis run): the places, edges met, rides and footing of every
// character after every frame.
TEST_F(BlockCharas, FramesAmongStackedBlocksAreThoseOfThePlainPasses) {
    constexpr auto Always = &cStageBuilder::AlwaysFlow;
    constexpr auto Move = &cStageBuilder::MoveCommand;
    auto play = [&](bool exhaustive) {
        cBoxGrid::SetExhaustive(exhaustive);
        cStageBuilder stage(30, 20);
        for (int c = 0; c < 30; ++c) stage.Block(c, 19);
        for (int r = 6; r < 19; ++r) {
            stage.Block(1, r);
            stage.Block(28, r);
        }
        for (int c = 4; c < 26; c += 5) {
            stage.Block(c, 18);
            stage.Block(c, 17);
            stage.Block(c + 1, 18);
        }
        for (int c = 10; c < 16; ++c) stage.Block(c, 15);
        stage.Hero(2, 2);
        std::mt19937 random(7);
        for (int i = 0; i < 40; ++i) {
            const int column = 2 + static_cast<int>(random() % 26);
            if (i % 8 == 3) {
                cEdChara& lift = stage.Npc(column, 10 + i % 6, 2,
                                           {Always({Move(cmd::StraightMove, i % 16 == 3 ? 6 : 2, 10 + i % 5, 15),
                                                    Move(cmd::StraightMove, i % 16 == 3 ? 7 : 3, 10 + i % 5, 15)})});
                lift.m_BlockFlag = 1;
                lift.m_Flight = 2;
                continue;
            }
            // Some stand inside a stack, some fall onto one; some are twice
            // the size (three samples along an edge).
            cEdChara& walker = stage.Npc(column, i % 3 == 0 ? 17 : 8 + i % 9, 1,
                                         {Always({Move(cmd::GroundTurnMove, i % 2 ? 2 : 3, 10 + i % 9, 20 + i % 7)})});
            if (i % 5 == 1) walker.m_Size = 2;
        }
        cPlayScene& scene = Start(stage);
        scene.m_nPhase = 2;
        std::vector<std::string> frames;
        for (int frame = 0; frame < 120 && scene.m_nPhase == 2; ++frame) {
            scene.PlayPhase();
            std::string d;
            for (const cNpc& npc : g_NpcList)
                d += std::to_string(npc.m_nId) + ":" + std::to_string(npc.m_dX) + "," + std::to_string(npc.m_dY) +
                     " " + std::to_string(npc.m_bEdgeLeft) + std::to_string(npc.m_bEdgeRight) +
                     std::to_string(npc.m_bEdgeTop) + std::to_string(npc.m_bEdgeBottom) +
                     (npc.m_bRidingBlockChara ? " rides " : " ") + std::to_string(npc.m_nStandCell) + "/" +
                     std::to_string(npc.m_nAirSteps) + ";";
            frames.push_back(d);
        }
        cBoxGrid::SetExhaustive(false);
        return frames;
    };
    const std::vector<std::string> plain = play(true);
    const std::vector<std::string> frames = play(false);
    ASSERT_EQ(frames.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(frames[i], plain[i]) << "frame " << i;
    // Characters rode the lifts.
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(),
                            [](const std::string& f) { return f.find(" rides ") != std::string::npos; }));
}

// A block character whose body is not a number (damaged data) meets
// nothing, and hides no other from the walks: a fall onto the second lands.
TEST_F(BlockCharas, ABodyThatIsNotANumberHidesNoOtherBlockCharacter) {
    Build(2);
    cChara& r = *rider;
    Put(Block(0), std::nan(""), kY);
    Put(Block(1), kX, kY);
    const double y = kY + 2 - r.m_nHeight;
    Put(r, kX + 4, y - 0.5, 0, 0.5);
    PlaceAt(r, kX + 4, y);
    EXPECT_EQ(s->HitBlockCharas(r), kPlayGoOn);
    EXPECT_EQ(r.m_bRidingBlockChara, 1);
    EXPECT_EQ(r.m_nCarrierId, Block(1).m_nId);
}

TEST_F(BlockCharas, ARiderOnARisingBlockCharacterMetByAFallingOneIsCrushed) {
    Build(2);
    cChara& r = *rider;
    Put(Block(0), kX, kY - 1, 0, -1);  // has moved up into the rider's feet
    Put(r, kX + 8, kY - r.m_nHeight);
    r.m_bRidingBlockChara = 1;
    r.m_nCarrierId = Block(0).m_nId;
    Put(Block(1), kX + 8, kY - r.m_nHeight - 31, 0, 1);  // coming down onto its head
    EXPECT_EQ(s->HitBlockCharas(r), kPlayHeroDies);
    EXPECT_EQ(r.m_bEdgeTop, 1);
    EXPECT_EQ(r.m_bEdgeBottom, 1);
}

TEST_F(BlockCharas, TwoClosingFromBothSidesCrush) {
    Build(2);
    cChara& r = *rider;
    Put(r, kX, kY);
    Put(Block(0), r.m_dX - 30, r.m_dY - 4, 1, 0);
    Put(Block(1), r.m_dRight - 1, r.m_dY - 4, -1, 0);
    EXPECT_EQ(s->HitBlockCharas(r), kPlayHeroDies);
}

TEST_F(BlockCharas, TheHeroLandingFiresRiddenTriggersThenEverySubStepWhileCarried) {
    for (bool hero : {true, false}) {
        SCOPED_TRACE(hero ? "the hero" : "another character");
        Build(1, hero);
        cChara& r = *rider;
        cNpc& carrier = Block(0);
        Put(carrier, kX, kY);
        Put(r, kX + 4, kY + 2 - r.m_nHeight, 0, 0.5);
        Fired(carrier);
        s->HitBlockCharas(r);
        ASSERT_EQ(r.m_bRidingBlockChara, 1);
        const std::multiset<int> ridden = hero ? std::multiset<int>{16, 17} : std::multiset<int>{17};
        EXPECT_EQ(Fired(carrier), ridden);
        // The carrier moves; the rider follows in the next sub-step.
        carrier.SaveStepBox();
        PlaceAt(carrier, kX + 3, kY - 2);
        r.m_dVx = 0;
        s->CarryRider(r);
        EXPECT_DOUBLE_EQ(r.m_dVx, 3);
        EXPECT_DOUBLE_EQ(r.m_dVy, -2);
        EXPECT_EQ(Fired(carrier), ridden);
    }
}

TEST_F(BlockCharas, ARiderWhoseCarrierIsRemovedKeepsRidingUnmovedOverAnother) {
    Build(2);
    cChara& r = *rider;
    cNpc& carrier = Block(0);
    Put(carrier, kX, kY);
    Put(Block(1), kX + 8, kY + 4);  // within 5 dots under the feet
    Put(r, kX + 4, kY + 2 - r.m_nHeight, 0, 0.5);
    s->HitBlockCharas(r);
    ASSERT_EQ(r.m_bRidingBlockChara, 1);
    ASSERT_EQ(r.m_nCarrierId, carrier.m_nId);

    s->RemoveNpc(carrier);
    const double x = r.m_dX;
    r.m_dVx = r.m_dVy = 0;
    s->CarryRider(r);
    EXPECT_EQ(r.m_dVx, 0);
    r.SaveStepBox();
    s->HitBlockCharas(r);
    EXPECT_EQ(r.m_bRidingBlockChara, 1);
    EXPECT_DOUBLE_EQ(r.m_dX, x);

    s->RemoveNpc(Block(0));  // the other one leaves too: the ride ends
    s->HitBlockCharas(r);
    EXPECT_EQ(r.m_bRidingBlockChara, 0);
}

TEST_F(BlockCharas, APlaceIsTakenByABlockOrABlockCharacter) {
    Build(1);
    cChara& r = *rider;
    Put(Block(0), kX, kY);
    Put(r, kX - r.m_nWidth + 1, kY);
    EXPECT_EQ(s->PlaceBlocked(r), 1);  // touching, bounds included
    Put(r, kX - r.m_nWidth, kY);
    EXPECT_EQ(s->PlaceBlocked(r), 0);
    r.m_bFlying = 1;
    r.m_cBlockMode = kBlockPass;
    Put(r, kX - 4, kY);
    EXPECT_EQ(s->PlaceBlocked(r), 0);  // a flyer that passes blocks meets none
}

// Random crowds of block characters around a character, each resolved as
// the whole-list walk resolves it: the answer and where the character ends.
// A resolution that reports it did nothing left the character as it was.
TEST_F(BlockCharas, RandomCrowdsAreResolvedAsByTheWholeListWalk) {
    int stills = 0;
    auto resolve = [&](unsigned seed, bool exhaustive) {
        cBoxGrid::SetExhaustive(exhaustive);
        std::mt19937 random(seed);
        auto near = [&](int spread) { return static_cast<double>(static_cast<int>(random() % (2 * spread + 1)) - spread); };
        Build(3);
        cChara& r = *rider;
        for (int i = 0; i < 3; ++i) Put(Block(i), kX + near(40), kY + near(40), near(2), near(2));
        Put(r, kX, kY, near(3), near(3));
        PlaceAt(r, kX + near(2), kY + near(2));  // moved in the step
        auto state = [&] {
            return std::to_string(r.m_dX) + "," + std::to_string(r.m_dY) + " " + std::to_string(r.m_bEdgeLeft) +
                   std::to_string(r.m_bEdgeRight) + std::to_string(r.m_bEdgeTop) + std::to_string(r.m_bEdgeBottom) +
                   " " + std::to_string(r.m_bRidingBlockChara) + "/" + std::to_string(r.m_nCarrierId) + " " +
                   std::to_string(r.m_nAirSteps) + std::to_string(r.m_bPushedByBlockChara) + std::to_string(r.m_dVy);
        };
        const std::string before = state();
        bool still = false;
        const int answer = s->HitBlockCharas(r, exhaustive ? nullptr : &still);
        const std::string left = std::to_string(answer) + " " + state();
        if (still) {
            ++stills;
            EXPECT_EQ(left, std::to_string(kPlayGoOn) + " " + before) << "seed " << seed;
            EXPECT_TRUE(Fired(r).empty()) << "seed " << seed;
        }
        cBoxGrid::SetExhaustive(false);
        return left;
    };
    int crushed = 0, touched = 0;
    for (unsigned seed = 0; seed < 400; ++seed) {
        const std::string walked = resolve(seed, true);
        EXPECT_EQ(resolve(seed, false), walked) << "seed " << seed;
        crushed += walked[0] == std::to_string(kPlayHeroDies)[0] ? 1 : 0;
        touched += walked.find(" 0000 0/") == std::string::npos ? 1 : 0;
    }
    // The crowds were of every kind: crushing, touching, and far.
    EXPECT_GT(crushed, 10);
    EXPECT_GT(touched, 50);
    EXPECT_LT(touched, 390);
    EXPECT_GT(stills, 10);
}

// The walks keep the block characters' boxes while no body of theirs is
// written: every way of writing one between two walks is seen by the
// second, as by the whole-list walk, which keeps nothing.
TEST_F(BlockCharas, EveryWriteOfABlockCharactersBodyIsSeenByTheNextWalk) {
    struct Way {
        const char* name;
        std::function<void(cNpc&)> before;  // where the first walk meets it (nowhere near)
        std::function<void(cNpc&)> write;   // then under the rider's feet
    } ways[] = {
        {"moved, then clamped", [](cNpc& b) { Put(b, kX + 300, kY); }, [](cNpc& b) { PlaceAt(b, kX, kY); }},
        {"shifted", [](cNpc& b) { Put(b, kX + 300, kY); }, [](cNpc& b) { b.ShiftBody(-300, 0); }},
        {"put back to the sub-step's start",
         [](cNpc& b) {
             Put(b, kX, kY);
             PlaceAt(b, kX + 300, kY);
         },
         [](cNpc& b) { b.RestoreStepBox(); }},
        // Twice the size, the centre and the feet kept: 16 dots to the left,
        // 32 up.
        {"resized", [](cNpc& b) { Put(b, kX + 16, kY + 32); }, [](cNpc& b) { b.SetSize(2, 1); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto resolve = [&](bool exhaustive) {
            cBoxGrid::SetExhaustive(exhaustive);
            Build(1);
            cChara& r = *rider;
            cNpc& b = Block(0);
            way.before(b);
            // Falling slowly, the feet 2 dots below the block character's top.
            auto fall = [&] {
                const double y = kY + 2 - r.m_nHeight;
                Put(r, kX + 4, y - 0.1, 0, 0.1);
                PlaceAt(r, kX + 4, y);
                r.m_bRidingBlockChara = 0;
                r.m_nCarrierId = kNoCarrier;
            };
            fall();
            EXPECT_EQ(s->HitBlockCharas(r), kPlayGoOn);
            EXPECT_EQ(r.m_bRidingBlockChara, 0);
            way.write(b);
            fall();
            const int answer = s->HitBlockCharas(r);
            cBoxGrid::SetExhaustive(false);
            return std::to_string(answer) + " " + std::to_string(r.m_dY) + " " + std::to_string(r.m_bRidingBlockChara) +
                   "/" + std::to_string(r.m_nCarrierId);
        };
        const std::string walked = resolve(true);
        const std::string landed = " 1/" + std::to_string(Block(0).m_nId);
        EXPECT_EQ(walked.substr(walked.size() - landed.size()), landed) << walked;
        EXPECT_EQ(resolve(false), walked);
    }
}

}  // namespace
}  // namespace t4test
