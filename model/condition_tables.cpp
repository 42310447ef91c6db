/*
 * Holds the tables that condition_tables.h declares, plus the lookups over them. Option lists are
 * plain arrays that end with an empty string, so NameCount and NameAt can walk them without a
 * stored size. The status and flag tables are rows with value ranges. Each of those tables also
 * gets a label list built at compile time by LabelList, which feeds selection lists. StatusInfo
 * and StatusFlagInfo pick the system table for subject 2 and the character table for any other
 * subject. They return null for an index outside the chosen table.
 */
#include "model/condition_tables.h"

// Counts entries up to the first empty string. The list must contain one, or the scan runs past
// its end. A list whose first entry is empty counts as 0.
int NameCount(const char* const* names) {
    int n = 0;
    while (names[n][0] != '\0') ++n;
    return n;
}

const char* NameAt(const char* const* names, int index) {
    // NameCount rescans the list on every call. For example, kCompareNames holds 6 names, so index
    // 6 or -1 gives "" rather than reading out of bounds.
    if (index < 0 || index >= NameCount(names)) return "";
    return names[index];
}

// The kind list keeps an empty entry 0, so it is counted by its size, not by
// its first empty string.
const char* const kConditionKindNames[] = {"",           "コモン変数条件",  "ステージ変数条件", "キャラ変数条件",
                                           "ステータス条件", "ステータス条件2", "ステータス条件3",  "距離条件",
                                           ""};
// Index i of this list is the value stored for the comparison. For example, 2 is "以上".
const char* const kCompareNames[] = {"である", "でない", "以上", "以下", "より上", "より下", ""};
const char* const kStateSenseNames[] = {"なら", "でないなら", ""};
const char* const kDistanceSenseNames[] = {"以内", "外", ""};
const char* const kSubjectNames[] = {"自分", "ターゲット", "システム", ""};
const char* const kHeroSubjectNames[] = {"主人公", "ターゲット", "システム", ""};
const char* const kStatusSideNames[] = {"ステータス", "変数", ""};
const char* const kVarKindNames[] = {"コモン変数", "ステージ変数", ""};
const char* const kRightKindNames[] = {"定数", "乱数", "ステータス", "変数", ""};
// Eight character variables, numbered from 1 in their labels but indexed from 0.
const char* const kCharaVarNames[] = {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3", "4 キャラ変数-4",
                                      "5 キャラ変数-5", "6 キャラ変数-6", "7 キャラ変数-7", "8 キャラ変数-8",
                                      ""};
const char* const kCondModeNames[] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
const char* const kCondLatchLabel = "一度成立すると、以後無条件で成立";
const char* const kStateNames[] = {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる",
                                   ""};
const char* const kDistanceKindNames[] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};

// Each row is {label, min, max, operandMin, operandMax, percentInCondition, percentInCommand}. The
// order must match the cstat enum, because the enum values index this table directly. For example,
// HP (row 1) ranges 0 to 999999 and allows a percentage in conditions and in commands. Row 0, the
// character variable, allows one only in commands.
constexpr cStatusInfo kCharaStatuses[kCharaStatusCount] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, false, true},
    {"HP", 0, 999999, -999999, 999999, true, true},
    {"SP", 0, 999999, -999999, 999999, true, true},
    {"最大HP", 0, 999999, -999999, 999999, false, true},
    {"最大SP", 0, 999999, -999999, 999999, false, true},
    {"キャラID", 0, 99, -99, 99, false, false},
    {"Z座標", 0, 8, -8, 8, false, false},
    {"マーク番号", 0, 119, -121, 119, false, false},
    {"視界範囲(hbl)", 0, 40, -40, 40, false, true},
    {"体当たりの威力", -999999, 999999, -999999, 999999, false, true},
    {"体当たりの衝撃", -20, 20, -20, 20, false, true},
    {"防御力", 0, 999999, -999999, 999999, false, true},
    {"衝撃耐性", 0, 20, -20, 20, false, true},
    {"止まりやすさ", 0, 200, -200, 200, false, true},
    {"獲得スコア", -999999, 999999, -999999, 999999, false, true},
};

// The row order must match the sstat enum: Time, ScrollX, ScrollY, Score, Lives.
constexpr cStatusInfo kSystemStatuses[kSystemStatusCount] = {
    {"時間", 0, 999, -999, 999, false, true},
    {"横スクロール速度", -480, 480, -480, 480, false, true},
    {"縦スクロール速度", -480, 480, -480, 480, false, true},
    {"スコア", 0, 999999, -999999, 999999, false, true},
    {"残り人数", 0, 99, -99, 99, false, true},
};

namespace {
// These are built at compile time from the tables above, so they must follow them in this file.
// Each list holds N labels plus a closing "". NameCount(kCharaStatusNames) therefore gives 15.
constexpr auto kCharaStatusLabels = LabelList(kCharaStatuses, &cStatusInfo::label);
constexpr auto kSystemStatusLabels = LabelList(kSystemStatuses, &cStatusInfo::label);
}  // namespace
const char* const* const kCharaStatusNames = kCharaStatusLabels.data();
const char* const* const kSystemStatusNames = kSystemStatusLabels.data();

// For example, StatusInfo(2, 3) returns the system "スコア" row. StatusInfo(0, 3) and StatusInfo(1,
// 3) both return the character "最大HP" row. StatusInfo(0, 15) returns null.
const cStatusInfo* StatusInfo(int subject, int index) {
    if (subject == kSubjectSystem) return index >= 0 && index < kSystemStatusCount ? &kSystemStatuses[index] : nullptr;
    return index >= 0 && index < kCharaStatusCount ? &kCharaStatuses[index] : nullptr;
}

// Used both as a flag's option list and as a plain OFF/ON selection.
const char* const kSwitchNames[] = {"OFF", "ON", ""};
// Flag options map position p to value p + min. With 巨大化's min of 1, position 0 "しない" is value 1
// and "×100" is value 10.
const char* const kEnlargeNames[] = {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};

namespace {
// 消滅 has min = max = 0, so its single option "ON" is value 0.
const char* const kVanishOptions[] = {"ON", ""};
const char* const kFlightOptions[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                                      "ON (ブロックに当たると即死)", ""};
const char* const kInvincibleOptions[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const char* const kScrollOptions[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
}  // namespace

// Each row is {label, min, max, options}. The options list should hold max - min + 1 names. For
// example, 飛行 has 0..3 and four options, and 無敵 has 0..2 and three.
constexpr cStatusFlagInfo kCharaFlags[kCharaFlagCount] = {
    {"消滅", 0, 0, kVanishOptions},
    {"透明", 0, 1, kSwitchNames},
    {"向き固定", 0, 1, kSwitchNames},
    {"飛行", 0, 3, kFlightOptions},
    {"無敵", 0, 2, kInvincibleOptions},
    {"巨大化", 1, 10, kEnlargeNames},
    {"オートスクロールとシンクロ", 0, 1, kSwitchNames},
};

constexpr cStatusFlagInfo kSystemFlags[kSystemFlagCount] = {
    {"横スクロール", 0, 1, kScrollOptions},
    {"縦スクロール", 0, 1, kScrollOptions},
};

namespace {
constexpr auto kCharaFlagLabels = LabelList(kCharaFlags, &cStatusFlagInfo::label);
constexpr auto kSystemFlagLabels = LabelList(kSystemFlags, &cStatusFlagInfo::label);
}  // namespace
const char* const* const kCharaFlagNames = kCharaFlagLabels.data();
const char* const* const kSystemFlagNames = kSystemFlagLabels.data();

// Dispatches the same way as StatusInfo. Subject 2 selects the system flags, and every other
// subject selects the character flags.
const cStatusFlagInfo* StatusFlagInfo(int subject, int index) {
    if (subject == kSubjectSystem) return index >= 0 && index < kSystemFlagCount ? &kSystemFlags[index] : nullptr;
    return index >= 0 && index < kCharaFlagCount ? &kCharaFlags[index] : nullptr;
}

// The 19 names must stay in the order of the key positions, because kKeyCount and the key
// condition's m_Keys index them.
const char* const kKeyNames[] = {"方向キーニュートラル", "←", "→", "↑", "↓", "←↑", "←↓", "→↑", "→↓",
                                 "方向キーのいずれか", "アクションキーニュートラル", "Z", "X", "C", "V", "A", "S",
                                 "D", "F", ""};
// Positions match kKeyNotTested, kKeyPressed and kKeyReleased (0, 1, 2).
const char* const kKeyStateNames[] = {"--", "押", "離", ""};
const char* const kKeyModeNames[] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立",
                                     ""};

// Twenty triggers. The last one, index 19, is kTriggerNone, which runs only when a flow command
// starts it.
const char* const kTriggerNames[] = {"常時",
                                     "ダメージを受けた時",
                                     "衝撃を受けた時",
                                     "死亡した時",
                                     "キャラに当たった時",
                                     "ブロックキャラに当たった時",
                                     "ブロックキャラに乗っている時",
                                     "ショットに当たった時",
                                     "アイテムに当たった時",
                                     "ブロックに当たった時",
                                     "自分の左右にブロックが当たった時",
                                     "自分の左にブロックが当たった時",
                                     "自分の右にブロックが当たった時",
                                     "自分の上下にブロックが当たった時",
                                     "自分の上にブロックが当たった時",
                                     "自分の下にブロックが当たった時",
                                     "主人公に乗られている時",
                                     "キャラに乗られている時",
                                     "ステージ開始前",
                                     "なし（フローの操作コマンドで実行）",
                                     ""};

// Trigger 3 is "死亡した時" and trigger 18 is "ステージ開始前" in kTriggerNames. Every other trigger has no
// note.
const char* TriggerNote(int trigger) {
    if (trigger == 3) return "※実行時間0の並列実行コマンド（P-0）のみ実行可";
    if (trigger == 18) return "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
    return nullptr;
}

// Index 0 "-" means no ID, so letters start at index 1: "A" is 1 and "Z" is 26.
const char* const kFlowIdNames[] = {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", ""};
const char* const kFlowGroupNames[] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                       "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", ""};
