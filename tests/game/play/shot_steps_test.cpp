// The shots' steps of a sub-step in one go (what they read of the scene read
// once, the presence of the sub-step's start marked by each shot's step, the
// factions' marks handed to the contact passes): frames of shots of every
// kind, under a view that scrolls by itself to its limits, play out as the
// plain steps after the presence pass play them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/play/box_grid.h"
#include "model/command_tables.h"
#include "model/database_sword.h"
#include "tests/game/play/play_fixture.h"
#include "tests/game/play/play_probe.h"

namespace t4test {
namespace {

constexpr auto Always = &cStageBuilder::AlwaysFlow;
constexpr auto Move = &cStageBuilder::MoveCommand;
constexpr auto CodeFlow = &cStageBuilder::CodeFlow;

// Shot n of a spread of kinds: every trajectory, direction and speed,
// accelerating or not, with a life or a distance (kept at its end or not),
// following the automatic scrolling or not, passing blocks or not, hurting
// or harmless (always harmless for harmlessOnly), passing through
// characters, vanishing by shots.
cEdShot ShotOfKind(int n, bool harmlessOnly) {
    cEdShot s;
    s.m_Count = static_cast<int8_t>(1 + n % 2);
    s.m_Formation = 0;
    s.m_Direction = static_cast<int8_t>(n % 9);
    s.m_Speed = static_cast<int16_t>(5 + n * 7 % 40);
    // Aiming at the nearest takes the faction from parameter 2, homing in on
    // it from parameter 3; a wave its speed and start angle.
    const int trajectory = n % 10;
    const int faction = 1 + n % 3;
    s.m_Trajectory = static_cast<int8_t>(trajectory);
    s.m_TrajectoryParam[0] = static_cast<int16_t>(1 + n % 4);
    s.m_TrajectoryParam[1] = static_cast<int16_t>(trajectory == 2 ? faction : n % 3 == 0 ? 0 : 10 + n % 20);
    s.m_TrajectoryParam[2] = static_cast<int16_t>(trajectory == 5 || trajectory == 7 ? faction : n * 30 % 360);
    s.m_AutoScrollSync = static_cast<int8_t>(n % 5 == 1);
    s.m_UseAccel = static_cast<int8_t>(n % 3 == 2);
    s.m_Accel = static_cast<int16_t>(n % 2 ? 3 : -2);
    s.m_UseLifetime = static_cast<int8_t>(n % 4 != 3);
    s.m_Lifetime = static_cast<int16_t>(8 + n % 30);
    s.m_UseRange = static_cast<int8_t>(n % 4 == 3 || n % 7 == 0);
    s.m_Range = static_cast<int16_t>(4 + n % 12);
    s.m_KeepAtEnd = static_cast<int8_t>(n % 8 == 3);
    s.m_PierceBlocks = static_cast<int8_t>(n % 3 == 0);
    s.m_PierceCharas = static_cast<int8_t>(n % 6 == 1);
    s.m_Power = harmlessOnly || n % 5 == 4 ? 0 : 1;
    s.m_VanishByShot = static_cast<int8_t>(n % 4 == 1);
    s.m_VanishValue = static_cast<int8_t>(n % 3);
    return s;
}

cEdCommand Shoot(int time, const cEdShot& shot) {
    cEdCommand c;
    c.m_Kind = cmd::Shot;
    c.m_Time = static_cast<int16_t>(time);
    c.m_Parallel = 1;
    c.NewShot() = shot;
    return c;
}

cEdCommand Swing(int time) {
    cEdCommand c;
    c.m_Kind = cmd::Sword;
    c.m_Time = static_cast<int16_t>(time);
    c.m_Parallel = 1;
    cEdShot& s = c.NewShot();
    s.m_Trajectory = 0;  // sword type 0
    s.m_Power = 1;
    return c;
}

// Everything a shot holds that its step, its presence or a meeting writes.
void AddShot(std::string& d, const cShotObject& s) {
    char line[640];
    std::snprintf(line, sizeof line,
                  "s%d f%d p%d o%d @%.17g,%.17g-%.17g,%.17g c%d,%d,%d,%d v%.17g,%.17g i%.17g,%.17g "
                  "fl%.17g,%.17g h%.17g,%.17g,%.17g,%.17g l%d d%d t%d y%d a%d n%d w%d hit%d\n",
                  s.m_nId, s.m_nFacing, s.m_bPresent, s.m_bOnScreen, s.m_dX, s.m_dY, s.m_dRight, s.m_dBottom,
                  s.m_nCellLeft, s.m_nCellTop, s.m_nCellRight, s.m_nCellBottom, s.m_dVx, s.m_dVy, s.m_dInertiaVx,
                  s.m_dInertiaVy, s.m_dFlightVx, s.m_dFlightVy, s.m_HitBox.box.left, s.m_HitBox.box.top,
                  s.m_HitBox.box.right, s.m_HitBox.box.bottom, s.m_nLifeLeft, s.m_nDistanceSteps,
                  s.m_Def.m_Trajectory, s.m_bFlying, s.m_bAccelerating, s.m_nStepCounter, s.m_nSwordFrame,
                  static_cast<int>(s.m_lstAlreadyHit.Size()));
    d += line;
}

std::string Digest(const cPlayScene& s, const std::vector<int>& sounds) {
    std::string d = "view " + std::to_string(s.m_AxisX.m_dPos) + "," + std::to_string(s.m_AxisY.m_dPos) + "\n";
    for (const cShotObject& shot : s.m_lstShots) AddShot(d, shot);
    auto chara = [&d](const cChara& c) {
        d += "c" + std::to_string(c.m_nId) + "/" + std::to_string(c.m_nHp) + (c.m_bDead ? "d" : "") + "/" +
             std::to_string(c.m_dX) + "," + std::to_string(c.m_dY);
        for (const int32_t v : c.m_vVars) d += "," + std::to_string(v);
        d += "\n";
    };
    chara(g_PlayerList.front());
    for (const cNpc& npc : g_NpcList) chara(npc);
    for (const int n : sounds) d += std::to_string(n) + " ";
    return d;
}

class ShotSteps : public ReferenceModeTest {
protected:
    // Characters of three factions in a room wider and taller than the view,
    // which scrolls right and down by itself until its limits, shooting
    // shots of every kind and swinging swords (faction 3's shots are all
    // harmless). With counting, faction 2 counts the shots' hits in a flow of
    // the trigger (the other factions are quiet to harmless shots); some
    // characters of faction 1 shoot as they die, in the contact passes. What
    // every frame leaves; then a frame that the hero's step ends (a clear)
    // before the shots' steps.
    std::vector<std::string> Play(bool counting, bool onScreenOnly) {
        g_Database.m_vSwordType.clear();
        cEdSwordType sword;
        for (int i = 0; i < 3; ++i) {
            cEdSwordPos p;
            p.m_nWidth = 24;
            p.m_nHeight = 12;
            p.m_nTime = 1;
            p.m_nDirection = i;
            p.m_nShiftX = 2 * i;
            sword.m_vPos.push_back(p);
        }
        g_Database.m_vSwordType.push_back(sword);

        cStageBuilder stage(28, 20);
        for (int c = 0; c < 28; ++c) stage.Block(c, 19);
        for (int r = 4; r < 19; r += 3) stage.Block(2 + r, r);
        cEdStage& st = stage.Stage();
        st.m_ScrollKindX = 1;
        st.m_AutoScrollX = 40;
        st.m_ScrollKindY = 1;
        st.m_AutoScrollY = -20;
        st.m_AutoRemove[3].Set(1, 1);
        st.m_AutoRemove[4].Set(1, 2);
        st.m_AutoRemove[4].m_OnTop = 0;
        stage.Hero(1, 18, true).m_HP = 100000;
        for (int i = 0; i < 60; ++i) {
            const int faction = 1 + i % 3;
            const int column = 2 + i * 7 % 25;
            const int row = 2 + i * 5 % 16;
            const cEdShot shot = ShotOfKind(i, faction == 3);
            cEdFlow act = i % 9 == 4 ? Always({Swing(6 + i % 5), Move(cmd::CircleMove, 0, 30, 20)})
                                     : Always({Shoot(5 + i % 9, shot), Move(cmd::CircleMove, 0, 20 + i % 30, 20)});
            cEdChara& npc = stage.Npc(column, row, faction, {act});
            npc.m_Flight = 1;
            npc.m_HP = 1 + i % 3;
            if (counting && faction == 2) npc.m_Flows.push_back(CodeFlow(trig::HitByShot, {"v8 = v8 + 1"}));
            if (faction == 1 && i % 4 == 0) {
                cEdFlow onDeath = Always({Shoot(1, ShotOfKind(i + 1, false))});
                onDeath.m_Trigger = trig::Died;
                npc.m_Flows.push_back(onDeath);
            }
        }
        cPlayScene& s = Start(stage);
        scene = &s;
        g_LoadedStage.m_NoDamageOffScreen = onScreenOnly ? 1 : 0;
        s.m_nPhase = 2;
        std::vector<std::string> frames;
        // The frames without their drawing (the swords' surfaces are not made).
        for (int frame = 0; frame < 80 && s.m_nPhase == 2; ++frame) {
            s.PlayFrame();
            frames.push_back(Digest(s, sounds));
        }
        s.m_nClearState = 1;
        s.PlayFrame();
        frames.push_back(Digest(s, sounds));
        return frames;
    }

    cPlayScene* scene = nullptr;
};

TEST_F(ShotSteps, FramesOfShotsOfEveryKindAreThoseOfThePlainSteps) {
    for (const bool counting : {true, false}) {
        for (const bool onScreenOnly : {false, true}) {
            SCOPED_TRACE(std::string(counting ? "counting" : "quiet") + (onScreenOnly ? ", on screen only" : ""));
            const auto [plain, oneGo] = PlayBothWays([&] { return Play(counting, onScreenOnly); });
            ASSERT_EQ(plain.size(), oneGo.size());
            for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], oneGo[i]) << "frame " << i;
            // The frames were busy: many shots flew and hit, characters
            // died, the view reached its limits.
            EXPECT_EQ(plain.size(), 81u);
            EXPECT_GT(std::count(plain[40].begin(), plain[40].end(), 's'), 150);
            EXPECT_GT(sounds.size(), 30u);
            EXPECT_NE(plain.back().find("d/"), std::string::npos);
            EXPECT_EQ(scene->m_AxisX.m_bAtLimit, 1);
            EXPECT_EQ(scene->m_AxisY.m_bAtLimit, 1);
        }
    }
}

}  // namespace
}  // namespace t4test
