// A 40 x 29 character screen of kana and kanji, through the glyph caches and
// (as the large font draws) glyph by glyph.
#include <string>

#include "bench/video_bench_support.h"
#include "game/video/dd_font.h"
#include "game/video/dd_surface.h"

namespace {

std::string ScreenText() {
    const std::string pieces[] = {"ゲーム", "開始", "スペースキーで終了", "体力", "得点", "ステージ", "漢字",
                                  "残り時間", "アイテム", "宝箱を開けた！", "敵が現れた", "魔法"};
    std::string text;
    for (int row = 0; row < 29; ++row) {
        int chars = 0;
        for (int k = row; chars < 40; ++k) {
            const std::string& p = pieces[k % 12];
            for (std::size_t i = 0; i + 1 < p.size() && chars < 40; i += 2, ++chars) text += p.substr(i, 2);
        }
        text += '\n';
    }
    return text;
}

void BM_TextScreen(benchmark::State& state) {
    const int path = static_cast<int>(state.range(0)), cacheMode = static_cast<int>(state.range(1));
    state.SetLabel(std::string(t4bench::PathName(path)) + (cacheMode ? " cached" : " glyphs"));
    if (!t4bench::StartPath(path)) {
        state.SkipWithError("the drawing path did not start");
        return;
    }
    DDSetTransmit(0, 0, 0);
    FONTDESC descs[3];
    DDDefaultFontDescs(descs);
    descs[1].nCacheMode = cacheMode;
    Font font;
    font.Create(descs[1]);
    const std::string text = ScreenText();
    font.DrawText(&BackBuffer, 0, 0, text);  // the first frame fills what is kept
    t4bench::cFrameClock clock;
    for (auto _ : state) {
        clock.Start();
        font.DrawText(&BackBuffer, 0, 0, text);
        DDFlip();
        clock.Stop();
    }
    clock.Report(state);
    font.Release();
    DDRelease();
}
BENCHMARK(BM_TextScreen)
    ->ArgsProduct({benchmark::CreateDenseRange(0, t4bench::kPathCount - 1, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
