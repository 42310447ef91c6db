#pragma once
// Command kinds with their parameter counts, the meaning of every parameter
// by kind, and the option lists of the movement and shot parameters. One
// table each, shared by the Editor's command dialogs and the Game's
// interpreter.
#include <cstdint>

// Character command kinds (m_Set 0).
namespace cmd {
enum : int8_t {
    None = 0,
    Wait,
    StraightMove,
    GroundTurnMove,
    CircleMove,
    ChargeMove,
    HomingMove,
    AvoidOffscreenMove,
    DisableMove,
    ChangeFacing,
    Jump,
    Shot,
    Sword,
    SummonBlock,
    SummonChara,
    SummonItem,
    FlowOperation,
    StageClear,
    GameWait,
    Message,
    Warp,
    SetTarget,
    StatusOperation,
    StatusOperation2,
    GetItem,
    ChangeGraphic,
    ChangeBaseAnimeSet,
    RunAnime,
    RunEffect,
    RunCharaEffect,
    RunScreenEffect,
    ShowPicture,
    ChangeScreenColor,
    ChangeBackground,
    PlaySe,
    PlayBgm,
    RunCode,
};
}
// Item command kinds (m_Set 1): 1 changes flows, 2 to 21 are the character
// kinds 17 to 36.
namespace itemcmd {
enum : int8_t { None = 0, ChangeFlow = 1 };
}
constexpr int kCommandSetChara = 0;
constexpr int kCommandSetItem = 1;
constexpr int kCharaCommandKindCount = 37;  // entry 0 empty
constexpr int kItemCommandKindCount = 22;   // entry 0 empty
constexpr int kItemKindOffset = 15;         // item kind n (2..21) is character kind n + 15

// What a kind holds besides its parameters.
enum eCommandRecords : uint8_t { kNoRecords = 0, kMoveRecord = 1, kShotRecord = 2, kTextRecord = 4, kFlowList = 8 };

struct cCommandKindInfo {
    const char* label;
    const char* id;
    int8_t params;    // the length m_Params is validated to
    int8_t itemKind;  // the same command in the item numbering, 0 none
    uint8_t records;  // eCommandRecords
};
extern const cCommandKindInfo kCharaCommandKinds[kCharaCommandKindCount];
extern const cCommandKindInfo kItemCommandKinds[kItemCommandKindCount];
// Selection lists of the two numberings: the kinds' labels (empty entry 0).
extern const char* const* const kCharaCommandNames;
extern const char* const* const kItemCommandNames;

// The kind's row in its numbering; null when the set or kind is outside.
const cCommandKindInfo* CommandKindInfo(int set, int kind);
// The kind's parameter count; 0 outside the tables.
int CommandParamCount(int set, int kind);
// The character kind of a command in either numbering; 0 for none or the
// item-only flow change.
int CharaKindOf(int set, int kind);

// What one parameter means: its label, the range the dialogs offer and, for
// a choice, its option names (then min..max is 0..options - 1 unless the
// stored value carries an offset).
struct cParamInfo {
    const char* label;
    int32_t min;
    int32_t max;
    const char* const* options;
};
// The parameters of a kind in either numbering, CommandParamCount of them;
// null when the kind has none.
const cParamInfo* CommandParams(int set, int kind);

// Option lists of the parameters (also used by the dialogs' texts).
extern const char* const kFacingNames[];           // kind 9
extern const char* const kJumpTypeNames[];         // kind 10
extern const char* const kFlowOperationNames[];    // kind 16
extern const char* const kFlowTargetNames[];       // kind 16
extern const char* const kStageMoveNames[];        // kind 17
extern const char* const kMessagePositionNames[];  // kind 19
extern const char* const kDisplayTimeNames[];      // kinds 19 and 31
extern const char* const kTargetNames[];           // kind 21
extern const char* const kTargetRangeNames[];      // kind 21
extern const char* const kStatusOperatorNames[];   // kind 22
extern const char* const kCalcModeNames[];         // kind 22, HP and SP
extern const char* const kGraphicSourceNames[];    // kind 25 and the palette entries
extern const char* const kEffectPositionNames[];   // kinds 28 and 31
extern const char* const kEffectRunNames[];        // kinds 29 and 30
extern const char* const kBackgroundModeNames[];   // kind 33
extern const char* const kPaletteChoiceNames[];    // kinds 13 to 15, 24: "コモンパレット", "ステージパレット"
// The same for the flows of a common palette entry, which cannot name the
// stage palette: "コモンパレット" alone.
extern const char* const kPaletteChoiceCommonNames[];
extern const char* const kChangeFlowNames[];       // item kind 1
extern const char* const kDeleteIdNames[];         // item kind 1: "全て削除", "A" ... "Z"

// ---- movement parameters

extern const char* const kDirectionNames[];       // 13 directions, also of shots
extern const char* const kRotationNames[];        // kind 4
extern const char* const kMoveDirModeNames[];     // kind 2
extern const char* const kWarpDirModeNames[];     // kind 20
extern const char* const kMoveTargetKindNames[];  // kind 2
extern const char* const kWarpTargetKindNames[];  // kind 20
extern const char* const kSpeedModeNames[];       // kinds 2, 3, 5, 6, 7
extern const char* const kCircleSpeedModeNames[]; // kind 4
extern const char* const kDistanceUnitNames[];    // "(hbl)で指定", "(dot)で指定"
constexpr int kDirectionInput = 12;               // "入力方向"

// The direction list index for the player's input direction (0 none, 1 to 8)
// and the acting character's facing (non-zero: right).
int DirectionCode(int inputDirection, int facingRight);

// ---- shot parameters

// One parameter slot of a formation or trajectory: label, range and the value
// the dialog proposes. A slot without a label has no parameter.
struct cParamDescriptor {
    const char* label;
    int16_t min;
    int16_t max;
    int16_t proposed;
};
struct cPatternInfo {
    const char* name;
    cParamDescriptor slots[3];
};
constexpr int kFormationCount = 6;
constexpr int kTrajectoryCount = 10;
extern const cPatternInfo kFormations[kFormationCount];
extern const cPatternInfo kTrajectories[kTrajectoryCount];
// Selection lists of the formations and trajectories: their names.
extern const char* const* const kFormationNames;
extern const char* const* const kTrajectoryNames;
// Trajectories 4 to 7 home in on their target.
bool IsHomingTrajectory(int trajectory);
extern const char* const kBlockSummonModeNames[];  // kind 13
extern const char* const kItemPaletteNames[];      // "なし", "コモンパレット", "ステージパレット"
extern const char* const kItemPaletteCommonNames[];  // a common palette entry's: "なし", "コモンパレット"
extern const char* const kFactionModeNames[];      // kind 14
// The square root of one half, the multiplier of diagonal shot movement.
constexpr double kSqrtHalf = 0.7071067811865476;
