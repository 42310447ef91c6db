// Every stage of the sample world cleared by a recorded key script played
// through the real Game (sample_game_fixture.h): the story from its first
// start on the title to its ending back on the title, and the challenge list
// world by world. A script (sample_keys/<stage>.keys) holds the key events of
// one stage's play in the lines the Game's script files use, "key <frame>
// down|up <virtual key>", frames counted from the first frame of play; the
// same script plays the story's stage and the challenge's copy of it.
//
// When the sample's stages change, T4_RECORD_SAMPLE_KEYS naming a folder has
// the runs played instead by a small pilot that reads the stage (right held
// and shooting; a jump at a wall, a ledge just above, spikes, a pit or a
// ledge's end; turning to an enemy behind; back to a goal behind), and the
// scripts it played are written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/item_object.h"
#include "game/actors/npc.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/play/block_cells.h"
#include "game/play/play_lists.h"
#include "game/shell/world_map_scene.h"
#include "lib/win_types.h"
#include "model/command_tables.h"
#include "tests/e2e/sample_game_fixture.h"

namespace t4test {
namespace {

constexpr int kStageFrameLimit = 5400;  // the pilot gives up after 90 s of play
constexpr int kClearGrace = 60;         // frames a script's clear may follow its last key
constexpr int kTitleChallengeRow = 2;
const std::string kBossStage = "w3-1";

struct sKeyEvent {
    int frame;
    bool down;
    int vk;
};
using cKeyScript = std::vector<sKeyEvent>;

std::string ScriptPath(const std::string& folder, const std::string& stage) { return folder + "/" + stage + ".keys"; }

// The script's events; a line that is not a key event fails the test.
cKeyScript ReadKeyScript(const std::string& path) {
    cKeyScript script;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key, sense;
        sKeyEvent e{};
        if (!(words >> key >> e.frame >> sense >> e.vk) || key != "key" || (sense != "down" && sense != "up")) {
            ADD_FAILURE() << path << ": " << line;
            continue;
        }
        e.down = sense == "down";
        script.push_back(e);
    }
    return script;
}

void WriteKeyScript(const std::string& path, const cKeyScript& script) {
    std::ofstream out(path);
    for (const sKeyEvent& e : script) out << "key " << e.frame << (e.down ? " down " : " up ") << e.vk << "\n";
    EXPECT_TRUE(out.good()) << path;
}

const char* RecordFolder() { return std::getenv("T4_RECORD_SAMPLE_KEYS"); }

// ---- the pilot that records a script

bool SolidAt(double x, double y, int kind = 1) {
    const int cell = BlockCellOfPoint(x, y, Scene()->m_AxisX.m_nPitchShift);
    if (cell < 0 || cell >= g_BlockCells.Size()) return false;
    const cBlockCell& block = g_BlockCells.At(cell);
    return block.m_GraphicNo != 0 && block.m_BlockType == kind;
}

bool OnGround(const cChara& hero) {
    return SolidAt(hero.m_dX + 2, hero.m_dBottom + 2) || SolidAt(hero.m_dRight - 2, hero.m_dBottom + 2);
}

// Whether the hero, walking right, should jump now.
bool JumpAhead(const cChara& hero) {
    const double top = hero.m_dY + 2, feet = hero.m_dBottom - 2;
    for (double y : {top, feet})
        if (SolidAt(hero.m_dRight + 4, y)) return true;  // a wall
    for (double dx : {4.0, 20.0, 36.0})
        if (SolidAt(hero.m_dRight + dx, feet, 2) || SolidAt(hero.m_dRight + dx, hero.m_dBottom + 2, 2)) return true;
    if (SolidAt(hero.m_dRight + 20, top - 20)) return true;  // a ledge just above, ahead
    return !SolidAt(hero.m_dRight + 6, hero.m_dBottom + 2);  // a pit or the end of a ledge
}

// The nearest enemy alive at about the hero's height, or null.
const cNpc* EnemyNear(const cChara& hero) {
    const cNpc* nearest = nullptr;
    double best = 400;
    for (const cNpc& npc : g_NpcList) {
        if (npc.m_nFaction != 1 || npc.m_bDead || !npc.m_bPresent) continue;
        if (npc.m_dBottom < hero.m_dY - 64 || npc.m_dY > hero.m_dBottom + 32) continue;
        const double d = std::abs((npc.m_dX + npc.m_dRight) / 2 - (hero.m_dX + hero.m_dRight) / 2);
        if (d < best) best = d, nearest = &npc;
    }
    return nearest;
}

// The goal (an item that clears the stage) nearest to the hero, or null.
const cItemObject* GoalNear(const cChara& hero) {
    const cItemObject* nearest = nullptr;
    double best = 1e9;
    for (const cItemObject& item : g_ItemList) {
        if (!item.m_bPresent) continue;
        bool clears = false;
        for (const cEdCommand& c : item.m_Def.m_Commands) clears = clears || c.CharaKind() == cmd::StageClear;
        const double d = std::abs(item.m_dX - hero.m_dX);
        if (clears && d < best) best = d, nearest = &item;
    }
    return nearest;
}

class SampleClearTest : public SampleGameTest {
protected:
    // Plays the stage that is starting by its script (or records one) and
    // steps on until its clear; false when the script ran out or the hero
    // died without a clear.
    bool PlayStage(const std::string& stage) {
        if (!StepUntil([] { return PlayPhase() == kPlayPhase; }, 1200)) return false;
        m_Stage = stage;
        if (const char* record = RecordFolder()) {
            if (m_Recorded.count(stage)) return PlayScript(m_Recorded[stage]);
            cKeyScript script;
            const bool cleared = Pilot(script);
            m_Recorded[stage] = script;
            WriteKeyScript(ScriptPath(record, stage), script);
            return cleared;
        }
        return PlayScript(ReadKeyScript(ScriptPath(T4_SAMPLE_KEYS_DIR, stage)));
    }

    bool PlayScript(const cKeyScript& script) {
        const int end = (script.empty() ? 0 : script.back().frame) + kClearGrace;
        std::size_t next = 0;
        for (int f = 0; f <= end && !Cleared(); ++f) {
            if (PlayPhase() != kPlayPhase || g_PlayerList.front().m_bDead) break;
            for (; next < script.size() && script[next].frame == f; ++next)
                game->Key(script[next].down, script[next].vk);
            game->Step(1);
            if (m_Stage == kBossStage) ExpectTheBossOnScreen(f);
        }
        ReleaseKeys();
        return Cleared();
    }

    // The boss, while it stands, shows whole in the view: off it, it would
    // stop, and the hero's shots would die out before reaching it.
    void ExpectTheBossOnScreen(int frame) {
        const cScrollAxis& ax = Scene()->m_AxisX;
        const cScrollAxis& ay = Scene()->m_AxisY;
        for (const cNpc& npc : g_NpcList) {
            if (npc.m_nFaction != 1 || npc.m_Def.m_Size <= 1 || npc.m_bDead || !npc.m_bPresent) continue;
            const bool inside = npc.m_dX >= ax.m_dPos && npc.m_dRight < ax.m_dPos + ax.m_nViewSize &&
                                npc.m_dY >= ay.m_dPos && npc.m_dBottom < ay.m_dPos + ay.m_nViewSize;
            if (!inside && m_BossAway++ == 0)
                ADD_FAILURE() << "frame " << frame << ": the boss at (" << npc.m_dX << ", " << npc.m_dY
                              << ") is not whole in the view at (" << ax.m_dPos << ", " << ay.m_dPos << ")";
        }
    }

    // Holds right from the start of the first stage, shooting, and jumps at
    // every wall and enemy ahead, or hops all the way: true when the stage
    // was cleared with the hero at its goal.
    void HoldRightThroughTheFirstStage(bool hopping) {
        Start(3, "TST");
        Press(kButton1);
        EnterScene(kSceneWorldMap);
        EnterNextWorld();
        ASSERT_TRUE(StepUntil([] { return PlayPhase() == kPlayPhase; }, 1200));
        const cHero& hero = g_PlayerList.front();
        const cItemObject* goal = GoalNear(hero);
        ASSERT_NE(goal, nullptr);
        const double goalLeft = goal->m_dX, goalRight = goal->m_dRight;
        game->Key(true, win::VK_RIGHT);
        int jumpLeft = 0, rest = 0;  // frames Z is still held; frames it stays up after
        for (int f = 0; f < 3600 && !Cleared() && PlayPhase() == kPlayPhase && !hero.m_bDead; ++f) {
            game->Key(f % 8 == 0, kButton2);
            if (jumpLeft > 0 && --jumpLeft == 0) {
                game->Key(false, kButton1);
                rest = 2;
            } else if (rest > 0) {
                --rest;
            }
            const cNpc* enemy = EnemyNear(hero);
            const bool enemyAhead = enemy && enemy->m_dX > hero.m_dRight && enemy->m_dX < hero.m_dRight + 48;
            if (jumpLeft == 0 && rest == 0 && OnGround(hero) && (hopping || JumpAhead(hero) || enemyAhead)) {
                game->Key(true, kButton1);
                jumpLeft = 20;
            }
            game->Step(1);
        }
        const double heroLeft = hero.m_dX, heroRight = hero.m_dRight;
        const bool dead = hero.m_bDead != 0;
        ReleaseKeys();
        ASSERT_TRUE(Cleared()) << "the hero " << (dead ? "died" : "stands") << " at " << heroLeft
                               << " without a clear; the goal is at " << goalLeft;
        EXPECT_TRUE(heroRight >= goalLeft && heroLeft <= goalRight)
            << "cleared away from the goal: the hero at " << heroLeft << ", the goal at " << goalLeft;
    }

    bool Pilot(cKeyScript& script) {
        std::map<int, bool> held;
        int f = 0;
        auto key = [&](bool down, int vk) {
            if (held[vk] == down) return;
            held[vk] = down;
            game->Key(down, vk);
            script.push_back({f, down, vk});
        };
        int jumpLeft = 0;
        for (; f < kStageFrameLimit && !Cleared(); ++f) {
            if (PlayPhase() != kPlayPhase || g_PlayerList.front().m_bDead) break;
            const cHero& hero = g_PlayerList.front();
            const cNpc* enemy = EnemyNear(hero);
            const double heroMid = (hero.m_dX + hero.m_dRight) / 2;
            const cItemObject* goal = enemy ? nullptr : GoalNear(hero);
            const bool behind = enemy ? (enemy->m_dX + enemy->m_dRight) / 2 < heroMid - 8
                                      : goal && goal->m_dRight < hero.m_dX;
            // An enemy behind: turn to it (a tap left) and stand shooting.
            key(!behind, win::VK_RIGHT);
            key(behind && (!enemy || (hero.m_nFacing == 1 && !held[win::VK_LEFT])), win::VK_LEFT);
            key(f % 8 == 0, kButton2);
            if (jumpLeft > 0 && --jumpLeft == 0) key(false, kButton1);
            if (jumpLeft == 0 && !held[kButton1] && OnGround(hero) && JumpAhead(hero)) {
                key(true, kButton1);
                jumpLeft = 20;
            }
            game->Step(1);
        }
        for (const auto& [vk, down] : held)
            if (down) key(false, vk);
        game->Step(1);
        return Cleared();
    }

    void ReleaseKeys() {
        for (int vk : {win::VK_RIGHT, win::VK_LEFT, kButton1, kButton2}) game->Key(false, vk);
        game->Step(1);
    }

    // From a stage end to the next scene: the tally and boards pass on a
    // press of the decide button.
    void LeaveStageEnd() {
        ASSERT_TRUE(StepUntil([] { return PlayPhase() == kStageEndPhase; }, 1200));
        for (int i = 0; i < 20 && PlayPhase() == kStageEndPhase; ++i) {
            game->Step(30);
            if (PlayPhase() == kStageEndPhase) Press(kButton1);
        }
    }

    // On the world map: walks right to the next world and takes its stage.
    void EnterNextWorld() {
        auto* map = dynamic_cast<cWorldMapScene*>(g_SceneManager.Scene(kSceneWorldMap));
        ASSERT_NE(map, nullptr);
        for (int i = 0; i < 20 && map->m_nPhase != cWorldMapScene::kConfirm; ++i) {
            Press(win::VK_RIGHT);
            game->Step(8);
        }
        ASSERT_EQ(map->m_nPhase, cWorldMapScene::kConfirm);
        Press(win::VK_UP);  // the confirmation opens on "やっぱりやめる"
        Press(kButton1);
    }

    // The boss falls against a wall of its arena, facing it: the goal it
    // leaves stands inside the arena, and ピコ walks to it and clears.
    void BeatTheBossAgainstAWall(bool right) {
        Start();
        PlayStageFile(kBossStage);
        cNpc* boss = nullptr;
        for (cNpc& npc : g_NpcList)
            if (npc.m_nFaction == 1 && npc.m_Def.m_Size > 1) boss = &npc;
        ASSERT_NE(boss, nullptr);
        // The arena's inner edges at the boss's height.
        const double y = (boss->m_dY + boss->m_dBottom) / 2;
        double left = boss->m_dX, inner = boss->m_dRight;
        for (int i = 0; i < 2000 && !SolidAt(left - 1, y); ++i) --left;
        for (int i = 0; i < 2000 && !SolidAt(inner + 1, y); ++i) ++inner;
        boss->ShiftBody(right ? inner - boss->m_dRight : left - boss->m_dX, 0);
        boss->m_nFacing = right ? 1 : 0;
        boss->Die();
        const cHero& hero = g_PlayerList.front();
        ASSERT_TRUE(StepUntil([&hero] { return GoalNear(hero) != nullptr; }, 300)) << "no goal appeared";
        const cItemObject& goal = *GoalNear(hero);
        EXPECT_TRUE(goal.m_dX >= left && goal.m_dRight <= inner)
            << "the goal at " << goal.m_dX << " - " << goal.m_dRight << ", the arena " << left << " - " << inner;
        const double goalCentre = (goal.m_dX + goal.m_dRight) / 2;
        for (int f = 0; f < 600 && !Cleared() && PlayPhase() == kPlayPhase; ++f) {
            const bool toRight = goalCentre > (hero.m_dX + hero.m_dRight) / 2;
            game->Key(toRight, win::VK_RIGHT);
            game->Key(!toRight, win::VK_LEFT);
            game->Step(1);
        }
        ReleaseKeys();
        EXPECT_TRUE(Cleared()) << "the hero did not clear the stage at the goal";
    }

    // The boss (the enemy of more than one cell) alive and in play.
    static bool BossStands() {
        for (const cNpc& npc : g_NpcList)
            if (npc.m_nFaction == 1 && npc.m_Def.m_Size > 1 && !npc.m_bDead && npc.m_bPresent) return true;
        return false;
    }

    std::map<std::string, cKeyScript> m_Recorded;
    std::string m_Stage;  // the stage being played
    int m_BossAway = 0;   // frames the boss was not whole in the view
};

TEST_F(SampleClearTest, TheStoryIsClearedFromTheFirstStartToTheEnding) {
    Start(3, "TST");
    Press(kButton1);  // new game
    EnterScene(kSceneWorldMap);
    const struct {
        int world;
        std::vector<std::string> stages;
    } kWorlds[] = {{1, {"w1-1", "w1-2"}}, {2, {"w2-1"}}, {3, {"w3-1"}}};
    for (const auto& world : kWorlds) {
        EnterNextWorld();
        for (const std::string& stage : world.stages) {
            ASSERT_TRUE(StepUntil([] { return PlayPhase() == kReadyPhase; }, 1200)) << stage;
            ASSERT_TRUE(PlayStage(stage)) << stage << " was not cleared";
            if (stage == kBossStage) {
                EXPECT_FALSE(BossStands()) << "the beaten boss still stands at the clear";
            }
            LeaveStageEnd();
        }
        EXPECT_EQ(g_Story.m_WorldCleared.At(world.world), 1) << world.world;
        if (world.world < 3) EnterScene(kSceneWorldMap);
    }
    // The last world's clear ends the story on the title.
    EnterScene(kSceneTitle);
}

// A goal cannot be passed by: the first stage clears at its goal for a
// player who only holds → (with the jumps it needs, or hopping all the way).
TEST_F(SampleClearTest, HoldingRightThroughTheFirstStageClearsItAtItsGoal) { HoldRightThroughTheFirstStage(false); }

TEST_F(SampleClearTest, HoppingRightThroughTheFirstStageClearsItAtItsGoal) { HoldRightThroughTheFirstStage(true); }

// The goal the beaten boss leaves appears where it fell, inside its arena,
// whichever wall it fell against.
TEST_F(SampleClearTest, TheBossBeatenAtTheLeftWallLeavesItsGoalInTheArena) { BeatTheBossAgainstAWall(false); }

TEST_F(SampleClearTest, TheBossBeatenAtTheRightWallLeavesItsGoalInTheArena) { BeatTheBossAgainstAWall(true); }

// ピコ falls into the first pit of the second stage: she stays on the screen
// at least 30 frames after the fall that kills her, her picture changing as
// she spins, and her life ends about a second after her spin.
TEST_F(SampleClearTest, PicosDeathShowsForHalfASecondAndMore) {
    Start(3, "TST");
    Press(kButton1);
    EnterScene(kSceneWorldMap);
    EnterNextWorld();
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kReadyPhase; }, 1200));
    ASSERT_TRUE(PlayStage("w1-1"));
    LeaveStageEnd();
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kPlayPhase; }, 1200));
    const cHero& hero = g_PlayerList.front();
    game->Key(true, win::VK_RIGHT);
    ASSERT_TRUE(StepUntil([&hero] { return hero.m_bDead != 0; }, 600)) << "no fall into the pit";
    game->Key(false, win::VK_RIGHT);
    // Where she was drawn at her death, with room for her spinning picture.
    const sScreenRect at = hero.m_rcScreen;
    const int left = std::max(0, at.left - 12), right = std::min(639, at.right + 12);
    const int top = std::max(0, at.top - 12), bottom = std::min(479, at.bottom + 12);
    ASSERT_LT(top, bottom) << "she died off the screen";
    auto area = [&] {
        const std::vector<uint32_t> frame = game->LastFrame();
        std::vector<uint32_t> part;
        for (int y = top; y <= bottom; ++y)
            part.insert(part.end(), frame.begin() + y * 640 + left, frame.begin() + y * 640 + right + 1);
        return part;
    };
    std::vector<std::vector<uint32_t>> shown;
    for (int f = 0; f < 30; ++f) {
        game->Step(1);
        shown.push_back(area());
    }
    // Her life has not ended yet; once her death has played out the place
    // shows the stage alone.
    EXPECT_EQ(PlayPhase(), kPlayPhase);
    game->Step(50);
    ASSERT_EQ(hero.m_bDead, 1);
    const std::vector<uint32_t> empty = area();
    std::set<std::vector<uint32_t>> pictures;
    for (std::size_t f = 0; f < shown.size(); ++f) {
        int differing = 0;
        for (std::size_t i = 0; i < empty.size(); ++i) differing += shown[f][i] != empty[i];
        EXPECT_GE(differing, 40) << "frame " << f + 1 << " after the fall";
        pictures.insert(shown[f]);
    }
    EXPECT_GE(pictures.size(), 10u) << "her picture hardly changes";
    EXPECT_TRUE(StepUntil([] { return PlayPhase() != kPlayPhase; }, 60)) << "her life ends";
}

TEST_F(SampleClearTest, TheChallengeListIsClearedWorldByWorld) {
    Start(3, "TST");
    for (int i = 0; i < kTitleChallengeRow; ++i) Press(win::VK_DOWN);
    Press(kButton1);
    EnterScene(kSceneStageSelect);
    const char* const kStages[] = {"w1-1", "w1-2", "w2-1", "w3-1"};
    for (int world = 0; world < 4; ++world) {
        for (int i = 0; i < world; ++i) Press(win::VK_DOWN);
        ASSERT_EQ(Row(), world);
        Press(kButton1);
        ASSERT_TRUE(StepUntil([] { return PlayPhase() == kReadyPhase; }, 1200)) << world;
        ASSERT_TRUE(PlayStage(kStages[world])) << kStages[world] << " was not cleared";
        LeaveStageEnd();
        EnterScene(kSceneStageSelect);
    }
}

}  // namespace
}  // namespace t4test
