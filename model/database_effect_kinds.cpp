/*
 * Defines the two effect-kind tables, one for character effects and one for screen effects, and
 * the lookups over them. Each table gives kind k a name and a remark at position k − 1 and a row
 * of five parameter descriptors at position k, so row 0 stands for no effect. The name and remark
 * arrays end with an empty string. The lookups check the kind and the parameter against the
 * table's count and otherwise return an empty descriptor or "".
 */
#include "model/database_effect_kinds.h"

namespace {

// Joins the two remarks into one two-line string by literal concatenation, each behind its own
// label, so each entry is a single constant.
#define T4_REMARK(withD3D, withoutD3D) "Direct3D有効時：" withD3D "\nDirect3D無効時：" withoutD3D

// Static storage lets EffectParamDesc return a reference to it for out-of-range requests.
constexpr cEffectParamDesc kUnused = {"", 0, 0, 0};
// Every kind's first parameter is its run time, 1 to 9999; only the default differs.
constexpr cEffectParamDesc Time(int16_t def) { return {"実行時間(1/10s)", 1, 9999, def}; }

// Sixteen names, with kind k at k − 1, then the "" terminator. A new kind needs a name, a remark
// and a parameter row at matching positions, and kCharaEffectKindCount raised.
const char* const kCharaNames[] = {
    "破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅", "回転A", "回転B",
    "回転（奥）", "円", "拡大", "レンズ", "色変化", "半透明", "モザイク", "ぼかし", ""};

const char* const kCharaRemarks[] = {
    T4_REMARK("", ""),
    T4_REMARK("", ""),
    T4_REMARK("", ""),
    T4_REMARK("やや遅い", "やや遅い"),
    T4_REMARK("やや遅い", "やや遅い"),
    T4_REMARK("速い", "速い"),
    T4_REMARK("回転Aと回転Bは同じ", "巨大キャラには実行速度重視"),
    T4_REMARK("回転Aと回転Bは同じ", "やや遅い。巨大キャラには描画精度重視"),
    T4_REMARK("", ""),
    T4_REMARK("やや遅い", "やや遅い"),
    T4_REMARK("", ""),
    T4_REMARK("遅い", "遅い"),
    T4_REMARK("", "画面が8bit色→精度悪い、16bit色以上→やや遅い"),
    T4_REMARK("画面エフェクト実行中は遅い", "画面が8bit色→精度悪い、16bit色以上→遅過ぎ"),
    T4_REMARK("遅い", "画面が16bit色以上だと遅い"),
    T4_REMARK("遅い", "画面が16bit色以上でのみ有効。遅い"),
    ""};

// One row more than there are kinds, because row 0 is indexed directly for kind 0 and must stay,
// filled with unused descriptors. Fields are label, min, max, default; for ぼかし the start strength
// has min and max 1, so it can only be 1.
const cEffectParamDesc kCharaParams[kCharaEffectKindCount + 1][kEffectParamCount] = {
    {kUnused, kUnused, kUnused, kUnused, kUnused},
    // 1 破裂
    {Time(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, kUnused, kUnused},
    // 2 分割（横）
    {Time(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, kUnused},
    // 3 分割（縦）
    {Time(5), {"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, kUnused},
    // 4 波（横）
    {Time(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
     {"波の粗さ(dot)", 1, 4, 2}},
    // 5 波（縦）
    {Time(5), {"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2},
     {"波の粗さ(dot)", 1, 4, 2}},
    // 6 点滅
    {Time(10), {"点滅間隔(1/60s)", 1, 9999, 2}, kUnused, kUnused, kUnused},
    // 7 回転A
    {Time(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kUnused, kUnused},
    // 8 回転B
    {Time(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kUnused, kUnused},
    // 9 回転（奥）
    {Time(10), {"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}, kUnused, kUnused},
    // 10 円
    {Time(5), {"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0}, {"円の粗さ(dot)", 1, 4, 2}, kUnused},
    // 11 拡大
    {Time(10), {"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}, kUnused, kUnused},
    // 12 レンズ
    {Time(10), {"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0},
     {"ズレY(dot)", -16, 16, 0}},
    // 13 色変化: the colour is a palette number
    {Time(10), {"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}, kUnused},
    // 14 半透明
    {Time(10), {"点滅間隔(1/60s)", 1, 9999, 9999}, kUnused, kUnused, kUnused},
    // 15 モザイク
    {Time(10), {"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}, kUnused, kUnused},
    // 16 ぼかし
    {Time(10), {"開始強度", 1, 1, 1}, {"終了強度", 1, 4, 4}, kUnused, kUnused},
};

// Thirteen names then the terminator; their order must match kScrRemarks and the rows of
// kScrParams, shifted by one.
const char* const kScrNames[] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転", "円", "拡大", "レンズ", "モザイク", ""};

const char* const kScrRemarks[] = {
    T4_REMARK("", ""),
    T4_REMARK("", ""),
    T4_REMARK("", ""),
    T4_REMARK("", ""),
    T4_REMARK("", ""),
    T4_REMARK("やや遅い", "やや遅い"),
    T4_REMARK("やや遅い", "やや遅い"),
    T4_REMARK("速い", "速い"),
    T4_REMARK("", "遅い"),
    T4_REMARK("やや遅い", "やや遅い"),
    T4_REMARK("", "やや遅い"),
    T4_REMARK("遅過ぎ", "遅過ぎ"),
    T4_REMARK("遅過ぎ", "画面が16bit色以上だと遅過ぎ"),
    ""};

// Coordinate ranges stop at ±640 in x and ±480 in y; the default 移動 runs from (0, 0) to (640, 0)
// over a run time of 10.
const cEffectParamDesc kScrParams[kScrEffectKindCount + 1][kEffectParamCount] = {
    {kUnused, kUnused, kUnused, kUnused, kUnused},
    // 1 移動
    {Time(10), {"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0},
     {"終了座標X(dot)", -640, 640, 640}, {"終了座標Y(dot)", -480, 480, 0}},
    // 2 振動（横）
    {Time(10), {"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}, kUnused, kUnused},
    // 3 振動（縦）
    {Time(10), {"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}, kUnused, kUnused},
    // 4 分割（横）
    {Time(10), {"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640}, {"分割数", 2, 240, 15}, kUnused},
    // 5 分割（縦）
    {Time(10), {"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"分割数", 2, 320, 20}, kUnused},
    // 6 波（横）
    {Time(10), {"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 4},
     {"波の粗さ(dot)", 1, 48, 8}},
    // 7 波（縦）
    {Time(10), {"開始幅(dot)", 0, 480, 0}, {"終了幅(dot)", 0, 480, 480}, {"波の数", 2, 320, 4},
     {"波の粗さ(dot)", 1, 64, 10}},
    // 8 点滅
    {Time(10), {"点滅間隔(1/60s)", 1, 9999, 10}, kUnused, kUnused, kUnused},
    // 9 回転
    {Time(10), {"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, kUnused, kUnused},
    // 10 円
    {Time(10), {"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0}, {"円の粗さ(dot)", 1, 48, 8}, kUnused},
    // 11 拡大
    {Time(10), {"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}, kUnused, kUnused},
    // 12 レンズ
    {Time(10), {"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5}, {"ズレX(dot)", -320, 320, 0},
     {"ズレY(dot)", -240, 240, 0}},
    // 13 モザイク
    {Time(10), {"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}, kUnused, kUnused},
};

#undef T4_REMARK

}  // namespace

// Each params array decays to a pointer to its first row of five, which is what the table's params
// field holds.
const cEffectKindTable kCharaEffectKinds = {kCharaEffectKindCount, kCharaNames, kCharaRemarks, kCharaParams};
const cEffectKindTable kScrEffectKinds = {kScrEffectKindCount, kScrNames, kScrRemarks, kScrParams};

// Kind 0 passes the check and reads the all-unused row 0. A negative kind, a kind past the count,
// or a parameter outside 0 to 4 gets kUnused. For example, character kind 16 with parameter 1
// gives 開始強度 with the range 1 to 1.
const cEffectParamDesc& EffectParamDesc(const cEffectKindTable& table, int kind, int param) {
    if (kind < 0 || kind > table.kindCount || param < 0 || param >= kEffectParamCount) return kUnused;
    return table.params[kind][param];
}

const char* EffectKindName(const cEffectKindTable& table, int kind) {
    // Kind k reads names[k − 1]. Kind 0 has no name entry, so it gets "" like any kind outside the
    // range: screen kind 13 gives モザイク, and 14 gives "".
    return kind >= 1 && kind <= table.kindCount ? table.names[kind - 1] : "";
}

const char* EffectKindRemark(const cEffectKindTable& table, int kind) {
    return kind >= 1 && kind <= table.kindCount ? table.remarks[kind - 1] : "";
}
