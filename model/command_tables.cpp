/*
 * Defines the command-kind tables for both numberings, the parameter descriptions for each kind,
 * and the option and pattern lists that the header declares. Item rows 2 to 21 are built from
 * character rows 17 to 36 by a macro, so the two numberings share label, id, parameter count and
 * record flags. CommandKindInfo, CommandParamCount and CharaKindOf look a kind up by set and
 * number. CommandParams first maps an item kind to its character kind, so both sets read one
 * parameter array. The selection lists of labels and names are derived at compile time from the
 * kind and pattern tables.
 */
#include "model/command_tables.h"

#include "model/condition_tables.h"

// Rows are indexed by the cmd enum, so their order must match it, and row 0 is the empty entry
// that the lookups skip. The itemKind column must agree with kItemKindOffset. For example, row 19,
// Message, names item kind 4, and 4 + 15 = 19. Rows 0 to 16 carry itemKind 0 because only kinds 17
// to 36 exist in the item numbering.
constexpr cCommandKindInfo kCharaCommandKinds[kCharaCommandKindCount] = {
    {"", "", 0, 0, kNoRecords},
    {"ウエイト", "Wait", 0, 0, kNoRecords},
    {"直線移動", "StraightMove", 0, 0, kMoveRecord},
    {"地上折り返し移動", "GroundTurnMove", 0, 0, kMoveRecord},
    {"円移動", "CircleMove", 0, 0, kMoveRecord},
    {"突撃移動", "ChargeMove", 0, 0, kMoveRecord},
    {"誘導移動", "HomingMove", 0, 0, kMoveRecord},
    {"画面外回避移動", "AvoidOffscreenMove", 0, 0, kMoveRecord},
    {"移動の無効化", "DisableMove", 0, 0, kMoveRecord},
    {"向き変更", "ChangeFacing", 1, 0, kNoRecords},
    {"ジャンプ", "Jump", 5, 0, kNoRecords},
    {"ショット", "Shot", 0, 0, kShotRecord},
    {"ソード", "Sword", 0, 0, kShotRecord},
    {"ブロック召喚", "SummonBlock", 0, 0, kShotRecord},
    {"キャラ召喚", "SummonChara", 0, 0, kShotRecord},
    {"アイテム召喚", "SummonItem", 0, 0, kShotRecord},
    {"フローの操作", "FlowOperation", 3, 0, kNoRecords},
    {"ステージクリア", "StageClear", 5, 2, kNoRecords},
    {"ゲームウエイト", "GameWait", 1, 3, kNoRecords},
    {"メッセージ", "Message", 17, 4, kTextRecord},
    {"ワープ", "Warp", 0, 5, kMoveRecord},
    {"ターゲットの設定", "SetTarget", 10, 6, kNoRecords},
    {"ステータスの操作", "StatusOperation", 18, 7, kNoRecords},
    {"ステータスの操作2", "StatusOperation2", 3, 8, kNoRecords},
    {"アイテムの取得", "GetItem", 2, 9, kNoRecords},
    {"グラフィックの変更", "ChangeGraphic", 3, 10, kNoRecords},
    {"基本アニメセットの変更", "ChangeBaseAnimeSet", 1, 11, kNoRecords},
    {"アニメの実行", "RunAnime", 1, 12, kNoRecords},
    {"エフェクトの実行", "RunEffect", 8, 13, kNoRecords},
    {"キャラエフェクトの実行", "RunCharaEffect", 3, 14, kNoRecords},
    {"画面エフェクトの実行", "RunScreenEffect", 3, 15, kNoRecords},
    {"ピクチャーの表示", "ShowPicture", 14, 16, kNoRecords},
    {"画面の色を変更", "ChangeScreenColor", 8, 17, kNoRecords},
    {"背景の変更", "ChangeBackground", 2, 18, kNoRecords},
    {"効果音の再生", "PlaySe", 1, 19, kNoRecords},
    {"BGMの再生", "PlayBgm", 2, 20, kNoRecords},
    {"コードの実行", "RunCode", 0, 21, kTextRecord},
};

// Item kinds 2 to 21 repeat character kinds 17 to 36 (with their own item number).
#define T4_ITEM_ROW(n) {kCharaCommandKinds[n].label, kCharaCommandKinds[n].id, kCharaCommandKinds[n].params, n - 15, kCharaCommandKinds[n].records}
// Row 1, ChangeFlow, exists only here and is the only row with kFlowList. Every later row copies
// label, id, params and records from character row n and stores n - 15 as its own number, so
// T4_ITEM_ROW(17) gives item kind 2 and T4_ITEM_ROW(36) gives 21. This compiles only because
// kCharaCommandKinds is constexpr and defined above.
constexpr cCommandKindInfo kItemCommandKinds[kItemCommandKindCount] = {
    {"", "", 0, 0, kNoRecords},
    {"フローの変更", "ChangeFlow", 2, 1, kFlowList},
    T4_ITEM_ROW(17), T4_ITEM_ROW(18), T4_ITEM_ROW(19), T4_ITEM_ROW(20), T4_ITEM_ROW(21),
    T4_ITEM_ROW(22), T4_ITEM_ROW(23), T4_ITEM_ROW(24), T4_ITEM_ROW(25), T4_ITEM_ROW(26),
    T4_ITEM_ROW(27), T4_ITEM_ROW(28), T4_ITEM_ROW(29), T4_ITEM_ROW(30), T4_ITEM_ROW(31),
    T4_ITEM_ROW(32), T4_ITEM_ROW(33), T4_ITEM_ROW(34), T4_ITEM_ROW(35), T4_ITEM_ROW(36),
};
#undef T4_ITEM_ROW

namespace {
// LabelList collects the label member of every row into a compile-time array. Entry 0 is therefore
// the empty label of the unused row.
constexpr auto kCharaCommandLabels = LabelList(kCharaCommandKinds, &cCommandKindInfo::label);
constexpr auto kItemCommandLabels = LabelList(kItemCommandKinds, &cCommandKindInfo::label);
}  // namespace
// The exported pointers point at the namespace-scope arrays above, which have static storage.
const char* const* const kCharaCommandNames = kCharaCommandLabels.data();
const char* const* const kItemCommandNames = kItemCommandLabels.data();

// Kind 0 is rejected along with out-of-range kinds, so the empty row is never returned. A set
// other than the two constants always yields null.
const cCommandKindInfo* CommandKindInfo(int set, int kind) {
    if (set == kCommandSetChara && kind >= 1 && kind < kCharaCommandKindCount) return &kCharaCommandKinds[kind];
    if (set == kCommandSetItem && kind >= 1 && kind < kItemCommandKindCount) return &kItemCommandKinds[kind];
    return nullptr;
}

// An unknown set or kind counts as 0 parameters instead of reading outside a table. Example: set
// 1, kind 4 finds the copied Message row and returns 17.
int CommandParamCount(int set, int kind) {
    const cCommandKindInfo* info = CommandKindInfo(set, kind);
    return info ? info->params : 0;
}

// A character kind from 1 to 36 passes through unchanged. An item kind from 2 to 21 is shifted up
// by kItemKindOffset, so item kind 2 gives 17, StageClear. Item kind 1, ChangeFlow, has no
// character counterpart and gives 0, as does any out-of-range value or unknown set.
int CharaKindOf(int set, int kind) {
    if (set == kCommandSetChara) return kind >= 1 && kind < kCharaCommandKindCount ? kind : 0;
    if (set == kCommandSetItem && kind >= 2 && kind < kItemCommandKindCount) return kind + kItemKindOffset;
    return 0;
}

// ---- option lists

const char* const kFacingNames[] = {"左を向く",
                                    "右を向く",
                                    "ターゲットがいる方を向く",
                                    "ターゲットがいる方の逆を向く",
                                    "最後にブロックが当たった方を向く",
                                    "最後にブロックが当たった方の逆を向く",
                                    ""};
// Like every option list in this file, it ends with an empty string after its real options. The
// number of options is therefore the array length minus one.
const char* const kJumpTypeNames[] = {"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)",
                                      "慣性移動速度に応じて高さを決定(主人公のみ有効)", ""};
const char* const kFlowOperationNames[] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
const char* const kFlowTargetNames[] = {"このフロー", "このフロー以外全て", "IDで指定", ""};
const char* const kStageMoveNames[] = {"次のステージへ", "番号で指定", "ワールドクリア", ""};
const char* const kMessagePositionNames[] = {"画面中央に表示",   "自分の上に表示",   "自分の下に表示",
                                             "自分の中心に表示", "主人公の上に表示", "主人公の下に表示",
                                             "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定",
                                             ""};
const char* const kDisplayTimeNames[] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const char* const kTargetNames[] = {"主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)", ""};
const char* const kTargetRangeNames[] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ", ""};
// Seven operators, so the StatusOperation parameter that uses this list takes 0 to 6.
const char* const kStatusOperatorNames[] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};
const char* const kCalcModeNames[] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
const char* const kGraphicSourceNames[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const char* const kEffectPositionNames[] = {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示",
                                            "画面座標で指定", "ステージ座標で指定", ""};
const char* const kEffectRunNames[] = {"通常実行", "反転実行", "往復実行", ""};
const char* const kBackgroundModeNames[] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
const char* const kPaletteChoiceNames[] = {"コモンパレット", "ステージパレット", ""};
// Drops the stage palette option, leaving only index 0, which means the same as index 0 of
// kPaletteChoiceNames.
const char* const kPaletteChoiceCommonNames[] = {"コモンパレット", ""};
const char* const kChangeFlowNames[] = {"追加", "変更", "削除", ""};
// Index 0 deletes every ID, and indexes 1 to 26 are the letters in order, giving the choice 27
// options.
const char* const kDeleteIdNames[] = {"全て削除", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};

// ---- parameters by kind

namespace {
// Bound of the constant and random operands of StatusOperation, which therefore range from -999999
// to 999999.
constexpr int32_t kBig = 999999;
// Shared two-option list for every FLAG parameter: 0 is OFF and 1 is ON.
const char* const kOnOff[] = {"OFF", "ON", ""};

// CHOICE stores min and max as 0 and relies on its option list. RANGE has no options. FLAG is a
// 0..1 range that still carries kOnOff for display.
#define CHOICE(label, names) {label, 0, 0, names}
#define RANGE(label, lo, hi) {label, lo, hi, nullptr}
#define FLAG(label) {label, 0, 1, kOnOff}

// Each array's length must equal the params column of its kind's row, because CommandParams
// returns only the pointer and callers rely on that count. For example, kJump has 5 entries for
// Jump's 5, and kMessage has 17 for Message's 17.
const cParamInfo kChangeFacing[] = {CHOICE("向き", kFacingNames)};
const cParamInfo kJump[] = {
    CHOICE("ジャンプタイプ", kJumpTypeNames), RANGE("最高ジャンプの慣性移動速度", 0, 200),
    RANGE("最高ジャンプの高さ(hbl)", 1, 20),   RANGE("最低ジャンプの慣性移動速度", 0, 200),
    RANGE("最低ジャンプの高さ(hbl)", 1, 20),
};
// The ID choice takes its options from kFlowIdNames, declared through condition_tables.h.
const cParamInfo kFlowOperation[] = {CHOICE("操作", kFlowOperationNames), CHOICE("操作対象", kFlowTargetNames),
                                     CHOICE("ID", kFlowIdNames)};
const cParamInfo kStageClear[] = {CHOICE("ステージの移行", kStageMoveNames), RANGE("番号", 1, 99),
                                  FLAG("ワールドマップ上のワープ"), RANGE("X", 0, 999), RANGE("Y", 0, 999)};
const cParamInfo kGameWait[] = {RANGE("実行時間(1/10s)", 0, 999)};
const cParamInfo kMessage[] = {
    CHOICE("表示位置", kMessagePositionNames),
    RANGE("座標X(bl)", 0, 20),
    RANGE("座標Y(bl)", 0, 15),
    RANGE("表示位置のズレX(dot)", -999, 999),
    RANGE("表示位置のズレY(dot)", -999, 999),
    FLAG("画面からはみ出ないように自動調整"),
    CHOICE("表示時間", kDisplayTimeNames),
    RANGE("時間(1/10s)", 1, 9999),
    FLAG("一時停止"),
    FLAG("変数の表示"),
    FLAG("画面に追従する（スクロールしても位置が変わらない）"),
    FLAG("自動で更新（変数の変化に対応）"),
    FLAG("メッセージID"),
    RANGE("ID", 0, 999),
    FLAG("ウインドウの表示"),
    FLAG("メッセージの消去(メッセージIDが非設定なら消去は失敗)"),
    RANGE("更新間隔（1/60s）", 1, 9999),
};
// Ten entries, matching SetTarget's count. The faction range 0 to 7 is the same one the
// trajectories use for their faction slot.
const cParamInfo kSetTarget[] = {
    CHOICE("対象", kTargetNames),
    RANGE("対象勢力", 0, 7),
    FLAG("全勢力"),
    CHOICE("対象範囲", kTargetRangeNames),
    FLAG("自分は対象外"),
    FLAG("無敵（ショットが当たる）キャラは対象外"),
    FLAG("無敵（ショットがすり抜ける）キャラは対象外"),
    FLAG("ブロックキャラは対象外"),
    FLAG("対象キャラID"),
    RANGE("キャラID", 0, 99),
};
// The status index ranges end at kCharaStatusCount - 1, so they follow the status table of
// condition_tables.h whenever it grows. The operand slots for constants, random bounds and
// variables all exist together, giving 18 entries to match StatusOperation.
const cParamInfo kStatusOperation[] = {
    CHOICE("左辺", kStatusSideNames),
    CHOICE("左辺の変数の種類", kVarKindNames),
    RANGE("左辺の変数番号", 1, 255),
    CHOICE("左辺の対象", kSubjectNames),
    RANGE("左辺のステータス", 0, kCharaStatusCount - 1),
    CHOICE("演算", kStatusOperatorNames),
    CHOICE("右辺", kRightKindNames),
    RANGE("定数", -kBig, kBig),
    RANGE("乱数の最小値", -kBig, kBig),
    RANGE("乱数の最大値", -kBig, kBig),
    CHOICE("右辺の変数の種類", kVarKindNames),
    RANGE("右辺の変数番号", 1, 255),
    CHOICE("右辺の対象", kSubjectNames),
    RANGE("右辺のステータス", 0, kCharaStatusCount - 1),
    FLAG("％で指定"),
    CHOICE("計算方法", kCalcModeNames),
    FLAG("キャラの頭上にバーを表示"),
    FLAG("対象キャラ（左辺）が無敵なら無効"),
};
// The flag index ends at kCharaFlagCount - 1 and tracks the condition tables in the same way.
const cParamInfo kStatusOperation2[] = {CHOICE("対象", kSubjectNames), RANGE("フラグ", 0, kCharaFlagCount - 1),
                                        RANGE("値", 0, 10)};
const cParamInfo kGetItem[] = {CHOICE("パレット", kPaletteChoiceNames), RANGE("アイテム", 1, 9999)};
const cParamInfo kChangeGraphic[] = {CHOICE("グラフィック", kGraphicSourceNames), RANGE("番号", 1, 119),
                                     RANGE("ズレ", -999, 999)};
const cParamInfo kChangeBaseAnimeSet[] = {RANGE("アニメセット", 0, 9999)};
const cParamInfo kRunAnime[] = {RANGE("アニメ", 1, 9999)};
const cParamInfo kRunEffect[] = {
    RANGE("エフェクト", 1, 9999),          CHOICE("表示位置", kEffectPositionNames), RANGE("座標X(bl)", 0, 511),
    RANGE("座標Y(bl)", 0, 511),            RANGE("ズレX(dot)", -999, 999),          RANGE("ズレY(dot)", -999, 999),
    RANGE("表示倍率(%)", 1, 1000),         FLAG("一時停止"),
};
const cParamInfo kRunCharaEffect[] = {RANGE("キャラエフェクト", 1, 9999), CHOICE("実行タイプ", kEffectRunNames),
                                      FLAG("ループ実行")};
const cParamInfo kRunScreenEffect[] = {RANGE("画面エフェクト", 1, 9999), CHOICE("実行タイプ", kEffectRunNames),
                                       FLAG("ループ実行")};
// Fourteen entries for ShowPicture's 14. The position choice shares kEffectPositionNames with
// kRunEffect, so both use the same coordinate modes.
const cParamInfo kShowPicture[] = {
    RANGE("ピクチャー", 1, 9999),
    CHOICE("表示位置", kEffectPositionNames),
    RANGE("座標X(bl)", 0, 511),
    RANGE("座標Y(bl)", 0, 511),
    RANGE("ズレX(dot)", -999, 999),
    RANGE("ズレY(dot)", -999, 999),
    FLAG("キャラより手前に表示"),
    RANGE("表示倍率(%)", 1, 1000),
    CHOICE("表示時間", kDisplayTimeNames),
    RANGE("時間(1/10s)", 1, 9999),
    FLAG("一時停止"),
    FLAG("画面に追従する（スクロールしても位置が変わらない）"),
    FLAG("ピクチャーID"),
    RANGE("ID", 0, 999),
};
const cParamInfo kChangeScreenColor[] = {
    RANGE("R", 0, 255),      RANGE("G", 0, 255),
    RANGE("B", 0, 255),      RANGE("%", 0, 100),
    FLAG("元の色に戻す"),    RANGE("変更に要する時間(1/10s)", 0, 999),
    FLAG("瞬間表示"),        RANGE("瞬間表示回数", 1, 99),
};
const cParamInfo kChangeBackground[] = {RANGE("背景番号", 1, 8), CHOICE("表示", kBackgroundModeNames)};
const cParamInfo kPlaySe[] = {RANGE("効果音", 1, 9999)};
const cParamInfo kPlayBgm[] = {RANGE("BGM", 0, 9999), FLAG("ループ再生")};
// Belongs to item kind 1 alone and is reached only through the special case in CommandParams. Its
// delete choice has 27 options.
const cParamInfo kChangeFlow[] = {CHOICE("操作", kChangeFlowNames), CHOICE("削除ID", kDeleteIdNames)};

#undef CHOICE
#undef RANGE
#undef FLAG

// Indexed by character kind like kCharaCommandKinds. An entry is null exactly where that kind's
// row has 0 parameters, which covers Wait, the movement and shot kinds, Warp and RunCode. A
// non-null pointer therefore always has at least one entry.
const cParamInfo* const kCharaParams[kCharaCommandKindCount] = {
    nullptr,          nullptr,          nullptr,           nullptr,           nullptr,
    nullptr,          nullptr,          nullptr,           nullptr,           kChangeFacing,
    kJump,            nullptr,          nullptr,           nullptr,           nullptr,
    nullptr,          kFlowOperation,   kStageClear,       kGameWait,         kMessage,
    nullptr,          kSetTarget,       kStatusOperation,  kStatusOperation2, kGetItem,
    kChangeGraphic,   kChangeBaseAnimeSet, kRunAnime,      kRunEffect,        kRunCharaEffect,
    kRunScreenEffect, kShowPicture,     kChangeScreenColor, kChangeBackground, kPlaySe,
    kPlayBgm,         nullptr,
};
}  // namespace

// Item ChangeFlow must be tested first because CharaKindOf maps it to 0. Every other item kind is
// shifted into the character numbering, so one array serves both sets. Example: set 1, kind 5
// gives character kind 20, Warp, whose entry is null.
const cParamInfo* CommandParams(int set, int kind) {
    if (set == kCommandSetItem && kind == itemcmd::ChangeFlow) return kChangeFlow;
    const int charaKind = CharaKindOf(set, kind);
    return charaKind > 0 ? kCharaParams[charaKind] : nullptr;
}

// ---- movement

const char* const kDirectionNames[] = {"前",   "後",   "左",   "右",   "前Y",  "後Y",     "上",
                                       "下",   "左上", "左下", "右上", "右下", "入力方向", ""};
const char* const kRotationNames[] = {"右回り", "左回り", "左向きなら右回り、右向きなら左回り",
                                      "左向きなら左回り、右向きなら右回り", ""};
const char* const kMoveDirModeNames[] = {"方向で指定", "目標座標で指定", ""};
const char* const kWarpDirModeNames[] = {"方向と距離で指定", "ターゲットからの方向と距離で指定", "目標座標で指定",
                                         ""};
const char* const kMoveTargetKindNames[] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
const char* const kWarpTargetKindNames[] = {"相対座標", "絶対座標", "画面座標", ""};
const char* const kSpeedModeNames[] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const char* const kCircleSpeedModeNames[] = {"時間を指定", "速度を指定", ""};
const char* const kDistanceUnitNames[] = {"(hbl)で指定", "(dot)で指定", ""};

// Inputs 1 to 8 go through kByInput: 1 gives list index 2, 2 gives 3, and 3 to 8 give 6 to 11. No
// input, or any value outside 1 to 8, falls back to the facing: 3 when facingRight is non-zero,
// otherwise 2. kByInput[0] is never read because input 0 returns earlier.
int DirectionCode(int inputDirection, int facingRight) {
    static const int kByInput[9] = {0, 2, 3, 6, 7, 8, 9, 10, 11};
    if (inputDirection == 0) return facingRight ? 3 : 2;
    if (inputDirection >= 1 && inputDirection <= 8) return kByInput[inputDirection];
    return facingRight ? 3 : 2;
}

// ---- shots

constexpr cPatternInfo kFormations[kFormationCount] = {
    {"直進A", {{"間隔(hbl)", 0, 40, 0}, {}, {}}},
    {"直進B", {{"間隔(hbl)", 0, 40, 0}, {}, {}}},
    {"拡散", {{"角度", 0, 180, 30}, {}, {}}},
    {"落雷", {{"間隔(hbl)", 0, 40, 0}, {"列の数", 1, 50, 1}, {"列の間隔(hbl)", 0, 40, 0}}},
    {"爆発", {{}, {}, {}}},
    {"包囲", {{"距離(hbl)", 0, 40, 6}, {}, {}}},
};

// Each pattern has three slots. A {} slot has a null label and so no parameter. The last number of
// a slot is the proposed value; for example, the wave slots propose 4, 4 and 0. The homing rows
// must stay at indexes 4 to 7 for IsHomingTrajectory.
constexpr cPatternInfo kTrajectories[kTrajectoryCount] = {
    {"直進", {{}, {}, {}}},
    {"主人公を狙う", {{"軌道変更(hbl)", 0, 40, 0}, {}, {}}},
    {"近いキャラを狙う", {{"軌道変更(hbl)", 0, 40, 0}, {"対象勢力", 0, 7, 0}, {}}},
    {"ターゲットを狙う", {{"軌道変更(hbl)", 0, 40, 0}, {}, {}}},
    {"主人公へ誘導", {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {}}},
    {"近いキャラへ誘導（対象死亡時、誘導を無効化）",
     {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0}}},
    {"ターゲットへ誘導", {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {}}},
    {"近いキャラへ誘導（対象死亡時、対象を変更）",
     {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0}}},
    {"ウェーブ", {{"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4}, {"開始角度", 0, 359, 0}}},
    {"落下", {{"軌道変更(hbl)", 0, 40, 0}, {}, {}}},
};

namespace {
// Built like the command label lists, from each pattern's name member, in table order.
constexpr auto kFormationLabels = LabelList(kFormations, &cPatternInfo::name);
constexpr auto kTrajectoryLabels = LabelList(kTrajectories, &cPatternInfo::name);
}  // namespace
const char* const* const kFormationNames = kFormationLabels.data();
const char* const* const kTrajectoryNames = kTrajectoryLabels.data();

// A plain range check, so any reordering of kTrajectories must keep the four homing rows at 4 to
// 7. Any other value, including a negative one, gives false.
bool IsHomingTrajectory(int trajectory) { return trajectory >= 4 && trajectory <= 7; }

const char* const kBlockSummonModeNames[] = {"ブロックを召喚", "ブロックを消す",
                                             "ブロックがなければ召喚、ブロックがあれば消す", ""};
// Index 0 is the "none" choice, so the palette indexes here run one above those of
// kPaletteChoiceNames.
const char* const kItemPaletteNames[] = {"なし", "コモンパレット", "ステージパレット", ""};
const char* const kItemPaletteCommonNames[] = {"なし", "コモンパレット", ""};
const char* const kFactionModeNames[] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};
