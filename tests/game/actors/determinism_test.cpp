// Replays rely on play being a pure function of the seed and the input: the
// same seed must give bit-identical positions after any number of frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/actors/effect_objects.h"
#include "game/actors/game_object.h"
#include "model/random.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/test_play_scene.h"

namespace {

// 120 frames of three sub-steps: falling and waving actors that bounce off
// the grid's edges, with a jittered hit effect at every bounce. Every double
// of the end state, in order.
std::vector<double> Play(uint32_t seed) {
    t4test::cTestPlayScene scene({3, 0.4, 30, 20});
    t4test::EffectTableScope effects{t4test::MakeEffect(32, 32, {{0, 1}}, true)};
    g_Random.Seed(seed);
    std::vector<cGameObject> actors(6);
    std::vector<double> phases(actors.size());
    for (cGameObject& a : actors) {
        a.Init(1, 1, 0, 1, 0, nullptr, 0, 0, 0, 16, 16, 32, 32, 1, g_Random.Range(0, 1), 0);
        a.m_dX = g_Random.Range(0, 1200) + g_Random.Next() / 32768.0;
        a.m_dY = g_Random.Range(0, 900);
        a.m_dVx = g_Random.Range(-40, 40) * 0.1;
    }
    std::vector<cEffectObject> hits;
    for (int frame = 0; frame < 120; ++frame) {
        for (int step = 0; step < 3; ++step) {
            for (std::size_t i = 0; i < actors.size(); ++i) {
                cGameObject& a = actors[i];
                a.ApplyGravity();
                a.m_dVy += cGameObject::SineAcceleration(8, 45, phases[i], 1, 30 * i);
                const int cx = a.MoveXCapped(2);
                const int cy = a.MoveYCapped(2);
                if (cx) a.m_dVx = -a.m_dVx;
                if (cy) a.m_dVy = -a.m_dVy * 0.5;
                if (cx || cy) {
                    const sBox body{a.m_dX, a.m_dY, a.m_dRight, a.m_dBottom};
                    hits.emplace_back(1, body, body, 2);
                }
            }
        }
    }
    std::vector<double> state;
    for (const cGameObject& a : actors)
        for (double v : {a.m_dX, a.m_dY, a.m_dVx, a.m_dVy}) state.push_back(v);
    for (const cEffectObject& e : hits) state.push_back(e.m_dX), state.push_back(e.m_dY);
    state.push_back(g_Random.State());
    return state;
}

TEST(Determinism, OneSeedGivesBitIdenticalPositions) {
    const std::vector<double> a = Play(20240611);
    const std::vector<double> b = Play(20240611);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(double)), 0);
    EXPECT_NE(Play(7), a) << "the seed decides the run";
}

}  // namespace
