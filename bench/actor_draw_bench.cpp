// The play scene's drawing of its actors for a frame: 300 characters with
// mixed character effects (plain, split, wave, rotation, mosaic and
// translucency, each looping), then 20 message windows whose text follows a
// common variable. Each path (32-bit surfaces and the renderer) is reported
// as a share of the 16.7 ms frame; the frame ends with the hand-over of the
// back buffer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/frame_clock.h"
#include "bench/video_bench_support.h"
#include "game/actors/chara.h"
#include "game/actors/effect_states.h"
#include "game/actors/message.h"
#include "game/loading/game_database.h"
#include "game/loading/game_story.h"
#include "game/video/dd_surface.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/game/actors/test_screen.h"

namespace {

constexpr int kCharas = 300;
constexpr int kMessages = 20;

// Entry 0 no effect, then split, wave, rotation, mosaic and translucency.
void FillEffectTable() {
    using t4test::MakeCharaEffect;
    g_Database.m_vCharaEffect = {MakeCharaEffect(0, {}),           MakeCharaEffect(3, {5, 0, 32, 4}),
                                 MakeCharaEffect(4, {5, 0, 32, 2, 2}), MakeCharaEffect(8, {10, 0, 1440}),
                                 MakeCharaEffect(15, {10, 1, 8}),  MakeCharaEffect(14, {10, 9999})};
    g_Database.m_vCharaEffectRev = g_Database.m_vCharaEffect;
    BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev);
    g_Database.m_vAnimeSet.assign(1, cEdAnimeSet());
}

void BM_ActorDraw(benchmark::State& state) {
    const int path = static_cast<int>(state.range(0));
    state.SetLabel(t4bench::PathName(path));
    if (!t4bench::StartPath(path)) {
        state.SkipWithError("the drawing path did not start");
        return;
    }
    {
        t4test::cTestScreen screen;
        if (!screen.Create()) {
            state.SkipWithError("the system surfaces could not be made");
            return;
        }
        FillEffectTable();
        t4test::cTestPlayScene scene;
        scene.m_pFonts = screen.fonts;
        scene.SelectMarkSurfaces();

        std::vector<std::unique_ptr<t4test::cTestChara>> charas;
        cEdChara def;
        def.m_GraphicSource = 1;
        for (int i = 0; i < kCharas; ++i) {
            auto c = std::make_unique<t4test::cTestChara>();
            c->SetUp(def);
            c->m_nGraphic = 0;
            c->m_dX = scene.m_AxisX.m_dPos + (i * 37) % 600 + c->m_nGraphicOffsetX;
            c->m_dY = scene.m_AxisY.m_dPos + 20 + (i * 53) % 420 + c->m_nGraphicOffsetY;
            const int effect = i % 6;
            if (effect != 0) c->m_CharaEffect.Start(effect, 0, 1);
            charas.push_back(std::move(c));
        }
        g_Story.m_CommonVars.assign(kStoryCommonVars, 0);
        for (int i = 0; i < kMessages; ++i) {
            sMessageArgs a;
            a.kind = kMessageText;
            a.text = "スコア #C1_6z.";
            a.positionMode = 7;
            a.fixedOnScreen = 1;
            a.offsetX = 20 + (i % 4) * 150;
            a.offsetY = 30 + (i / 4) * 90;
            a.window = 1;
            a.noZoom = 1;
            a.expand = 1;
            a.refresh = 1;
            a.refreshInterval = 10;
            scene.m_lstMessages.emplace_back(a);
        }

        t4bench::cFrameClock clock;
        for (auto _ : state) {
            ++g_Story.m_CommonVars[1];
            clock.Start();
            DDFillPal(&BackBuffer, t4test::kPalBlack);
            for (auto& c : charas) c->DrawWithEffect(&BackBuffer, 0);
            for (cMessage& m : scene.m_lstMessages) m.Draw(&BackBuffer, 0);
            ++scene.m_nFrameCount;
            if (lpDeviceData)
                DDPresent();
            else
                DDFlip();
            clock.Stop();
        }
        clock.Report(state);
        g_CharaEffectStates.clear();
        g_CharaEffectStatesRev.clear();
    }
    DDRelease();
}
BENCHMARK(BM_ActorDraw)->Arg(t4bench::kDD32)->Arg(t4bench::kD3D32)->Unit(benchmark::kMillisecond);

}  // namespace

// The main function comes with the drawing benchmarks' support.
