// One frame of shots and swords at N = 10 sub-steps: 400 shots, 40 of each
// of the ten trajectories (straight and accelerating, aiming and homing at
// the hero, at the nearest character of a faction and at the target, waves
// and falls), and 50 swords of three frames, each stepped through the ten
// sub-steps as the play scene does before its hit pass (the step, gravity,
// both moves, the removal area on the first sub-step, the blocks; removed
// objects leave their lists). The objects are launched afresh before each
// frame, outside the clock. Reported as a share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/frame_clock.h"
#include "game/actors/chara.h"
#include "game/actors/flow_run.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/shot_launch.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_database.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"

namespace {

constexpr int kSubSteps = 10;
constexpr int kTrajectories = 10;
constexpr int kShotsPerTrajectory = 40;
constexpr int kSwords = 50;
constexpr int kNearestFaction = 2;
constexpr int kNearestCharas = 20;

// A ring of 40 shots at 4 dots a frame with the trajectory's parameters.
cEdShot Ring(int trajectory) {
    cEdShot def;
    def.m_Formation = 4;
    def.m_Count = kShotsPerTrajectory;
    def.m_Direction = 2;
    def.m_Enlarge = 1;
    def.m_SameFaction = 1;
    def.m_Speed = 40;
    def.m_Trajectory = static_cast<int8_t>(trajectory);
    def.m_TrajectoryParam[0] = 2;
    def.m_TrajectoryParam[1] = 40;
    def.m_TrajectoryParam[2] = kNearestFaction;
    if (trajectory == 8) def.m_TrajectoryParam[1] = 90;  // the wave's speed
    if (trajectory == 0) {
        def.m_UseAccel = 1;
        def.m_Accel = 20;
    }
    return def;
}

cEdSwordType ThreeFrameSword() {
    cEdSwordType t;
    t.m_vPos.assign(3, cEdSwordPos());
    for (cEdSwordPos& p : t.m_vPos) {
        p.m_nWidth = 48;
        p.m_nHeight = 16;
        p.m_nTime = 1;
    }
    return t;
}

struct sField {
    std::unique_ptr<t4test::cTestPlayScene> scene;
    t4test::cTestChara hero;
    std::vector<std::unique_ptr<t4test::cTestChara>> charas;  // shooters, swordsmen, targets
};

t4test::cTestChara& AddChara(sField& f, int faction, double x, double y) {
    f.charas.push_back(std::make_unique<t4test::cTestChara>());
    t4test::cTestChara& c = *f.charas.back();
    cEdChara def;
    def.m_Faction = static_cast<int8_t>(faction);
    c.SetUp(def, {}, x, y);
    c.m_nId = 1000 + static_cast<int>(f.charas.size());
    c.m_bPresent = c.m_bOnScreen = 1;
    c.UpdateScreenRect();
    f.scene->npcs.push_back(&c);
    f.scene->m_vFactionCharas.At(faction).push_back(&c);
    return c;
}

// A stage of 60 x 40 blocks viewed at its middle, the hero in the middle,
// characters of the nearest trajectories' faction round it, a few blocks.
void BuildField(sField& f) {
    f.scene = std::make_unique<t4test::cTestPlayScene>(t4test::sTestStage{kSubSteps, 0.4, 60, 40});
    cPlaySceneBase& scene = *f.scene;
    scene.m_AxisX.m_dPos = 320 + 30 * 32 - 320;
    scene.m_AxisY.m_dPos = 320 + 20 * 32 - 240;
    cEdChara hero;
    hero.m_Control = 0;
    hero.m_Faction = 0;
    f.hero.SetUp(hero, {}, 320 + 30 * 32, 320 + 20 * 32);
    f.hero.m_nId = 1;
    f.hero.UpdateScreenRect();
    f.scene->hero = &f.hero;
    scene.m_vFactionCharas.At(0).push_back(&f.hero);
    for (int i = 0; i < kNearestCharas; ++i)
        AddChara(f, kNearestFaction, 320 + 30 * 32 + (i % 5 - 2) * 96.0, 320 + 20 * 32 + (i / 5 - 2) * 80.0);
    for (int i = 0; i < 12; ++i) f.scene->PutBlock(30 + (i % 4) * 8, 22 + (i / 4) * 6, 1);
}

void Launch(sField& f, std::vector<cEdShot>& rings, cEdShot& sword) {
    cPlaySceneBase& scene = *f.scene;
    scene.ClearShots();
    cCommandRun run;
    for (int t = 0; t < kTrajectories; ++t) {
        cChara& user = *f.charas.at(kNearestCharas + t);
        LaunchShots(user, run, rings[t]);
    }
    for (int i = 0; i < kSwords; ++i) {
        cChara& user = *f.charas.at(kNearestCharas + kTrajectories + i);
        cShotObject s;
        s.Init(scene.m_nNextObjectId++, user, kSwordKind, sword, sLaunchRecord());
        scene.AddShotToScene(std::move(s));
    }
}

void BM_ActorShots(benchmark::State& state) {
    cSafeVector<cEdSwordType> savedSwords = g_Database.m_vSwordType;
    g_Database.m_vSwordType = {ThreeFrameSword()};
    sField f;
    BuildField(f);
    const double cx = 320 + 30 * 32;
    const double cy = 320 + 20 * 32;
    for (int t = 0; t < kTrajectories; ++t) {
        t4test::cTestChara& user = AddChara(f, 1, cx - 200 + t * 40.0, cy - 160);
        user.m_pTarget = &f.hero;
    }
    for (int i = 0; i < kSwords; ++i) AddChara(f, 1, cx - 250 + (i % 10) * 50.0, cy + 100 + (i / 10) * 30.0);
    std::vector<cEdShot> rings;
    for (int t = 0; t < kTrajectories; ++t) rings.push_back(Ring(t));
    cEdShot sword = Ring(0);
    sword.m_Trajectory = 0;  // the sword type

    cPlaySceneBase& scene = *f.scene;
    t4bench::cFrameClock clock;
    std::size_t left = 0;
    for (auto _ : state) {
        Launch(f, rings, sword);
        clock.Start();
        for (int k = 1; k <= kSubSteps; ++k) {
            scene.m_nSubStep = k;
            for (auto it = scene.m_lstShots.begin(); it != scene.m_lstShots.end();) {
                if (it->StepInPlay(k == 1))
                    it = scene.RemoveShot(it);
                else
                    ++it;
            }
        }
        clock.Stop();
        left = scene.m_lstShots.size();
    }
    clock.Report(state);
    state.counters["objects_left"] = static_cast<double>(left);
    f.scene.reset();
    g_Database.m_vSwordType = savedSwords;
}
BENCHMARK(BM_ActorShots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
