#pragma once
// The names and value ranges that conditions, key conditions, flows and the
// status commands index. One table each, shared by the Editor's dialogs and
// the Game's interpreter. Option-name lists end with an empty string, as the
// selection lists they fill expect.
#include <array>
#include <cstddef>
#include <cstdint>

// Number of names before the closing empty string.
int NameCount(const char* const* names);
// The name at an index, or "" when the index is outside the list.
const char* NameAt(const char* const* names, int index);

// The selection list of a table's rows: the label of each row in order, then
// the closing empty string.
template <class Row, std::size_t N>
constexpr std::array<const char*, N + 1> LabelList(const Row (&rows)[N], const char* Row::*label) {
    std::array<const char*, N + 1> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = rows[i].*label;
    names[N] = "";
    return names;
}

// ---- conditions

namespace cond {
enum : int8_t { None = 0, CommonVar, StageVar, CharaVar, Status, StatusFlag, State, Distance };
}
constexpr int kConditionKindCount = 8;  // entry 0 empty, kinds 1 to 7

extern const char* const kConditionKindNames[];     // "", "コモン変数条件", ... "距離条件", ""
extern const char* const kCompareNames[];           // 0 "である" ... 5 "より下"
extern const char* const kStateSenseNames[];        // kind 6: "なら", "でないなら"
extern const char* const kDistanceSenseNames[];     // kind 7: "以内", "外"
extern const char* const kSubjectNames[];           // "自分", "ターゲット", "システム"
extern const char* const kHeroSubjectNames[];       // the same with "主人公" for self
extern const char* const kStatusSideNames[];        // left side: "ステータス", "変数"
extern const char* const kVarKindNames[];           // "コモン変数", "ステージ変数"
extern const char* const kRightKindNames[];         // "定数", "乱数", "ステータス", "変数"
extern const char* const kCharaVarNames[];          // "1 キャラ変数-1" ... "8 キャラ変数-8"
extern const char* const kCondModeNames[];          // evaluation modes of a condition list
extern const char* const kCondLatchLabel;           // flows: "一度成立すると、以後無条件で成立"
extern const char* const kStateNames[];             // kind 6 states
extern const char* const kDistanceKindNames[];      // kind 7: "横" ... "円"
constexpr int kDistanceMaxHbl = 40;

// Subjects of kinds 4 to 6 and of the status commands.
constexpr int kSubjectSelf = 0;
constexpr int kSubjectTarget = 1;
constexpr int kSubjectSystem = 2;

// One row of a status list: value range, the range offered for operands, and
// whether a percentage may be given in a condition or in a status command.
struct cStatusInfo {
    const char* label;
    int32_t min;
    int32_t max;
    int32_t operandMin;
    int32_t operandMax;
    bool percentInCondition;
    bool percentInCommand;
};
constexpr int kCharaStatusCount = 15;
constexpr int kSystemStatusCount = 5;
extern const cStatusInfo kCharaStatuses[kCharaStatusCount];
extern const cStatusInfo kSystemStatuses[kSystemStatusCount];
// The status row for a subject (2 = system) and index; null when outside.
const cStatusInfo* StatusInfo(int subject, int index);
// Names of the status lists, for selection lists: the rows' labels.
extern const char* const* const kCharaStatusNames;
extern const char* const* const kSystemStatusNames;
constexpr int kCharaStatusVariable = 0;  // the character variable row
// Character status types: the rows of kCharaStatuses.
namespace cstat {
enum : int {
    CharaVar = kCharaStatusVariable,
    Hp,
    Sp,
    MaxHp,
    MaxSp,
    CharaId,
    Z,
    Mark,
    Sight,
    BodyPower,
    BodyImpact,
    Defence,
    ImpactResist,
    Stop,
    Score,
    Count,
};
}
// System status types: the rows of kSystemStatuses.
namespace sstat {
enum : int { Time = 0, ScrollX, ScrollY, Score, Lives, Count };
}

// One status flag: values minimum..maximum, the option at position p stands
// for the value p + minimum.
struct cStatusFlagInfo {
    const char* label;
    int8_t min;
    int8_t max;
    const char* const* options;
};
constexpr int kCharaFlagCount = 7;
constexpr int kSystemFlagCount = 2;
extern const cStatusFlagInfo kCharaFlags[kCharaFlagCount];
extern const cStatusFlagInfo kSystemFlags[kSystemFlagCount];
const cStatusFlagInfo* StatusFlagInfo(int subject, int index);
// Names of the flag lists, for selection lists: the rows' labels.
extern const char* const* const kCharaFlagNames;
extern const char* const* const kSystemFlagNames;
extern const char* const kSwitchNames[];   // "OFF", "ON"
extern const char* const kEnlargeNames[];  // "しない", "×4" ... "×100" (values 1 to 10)

// ---- key conditions

constexpr int kKeyCount = 19;
extern const char* const kKeyNames[];       // the 19 key positions of m_Keys
extern const char* const kKeyStateNames[];  // "--", "押", "離"
extern const char* const kKeyModeNames[];   // how the tested keys combine
constexpr int kKeyNotTested = 0;
constexpr int kKeyPressed = 1;
constexpr int kKeyReleased = 2;
constexpr int kPressTimeMax = 999;

// ---- flows

constexpr int kTriggerCount = 20;
constexpr int kTriggerNone = 19;
extern const char* const kTriggerNames[];  // 0 "常時" ... 19 "なし（フローの操作コマンドで実行）"
// The note the flow page shows under a trigger, or null.
const char* TriggerNote(int trigger);
extern const char* const kFlowIdNames[];     // "-", "A" ... "Z"
extern const char* const kFlowGroupNames[];  // "-", "a" ... "z"
constexpr int kKeyToleranceMax = 10;
constexpr int kDefaultKeyTolerance = 3;
