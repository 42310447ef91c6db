#include "game/actors/command_table.h"

#include <bitset>

#include "game/actors/chara.h"
#include "game/actors/code_exec.h"
#include "game/actors/flow_run.h"
#include "game/actors/move_commands.h"
#include "game/actors/shot_commands.h"
#include "game/actors/status_ops.h"
#include "lib/report_log.h"
#include "model/command.h"

namespace {

void DoNothing(cChara&, cCommandRun&) {}

void SetUpJump(cCommandRun& run, cChara& chara, int) { chara.SetUpJumpRun(run); }

std::bitset<256> g_ReportedKinds;

// The kind when the tables hold it; otherwise reported (once) and -1.
int KnownKind(const cCommandRun& run) {
    const int kind = run.Command().m_Kind;
    if (kind >= 0 && kind < kCommandKindSlots) return kind;
    const std::size_t bit = static_cast<uint8_t>(kind);
    if (!g_ReportedKinds.test(bit)) {
        g_ReportedKinds.set(bit);
        ReportLog("コマンドの種類 %d は不明なので実行しません", kind);
    }
    return -1;
}

}  // namespace

const tCommandHandler kCommandHandlers[kCommandKindSlots] = {
    DoNothing,  // 0 none
    DoNothing,  // 1 wait: the command only spends its time
    CmdStraightMove,  // 2 straight move
    CmdGroundTurnMove,  // 3 ground move
    CmdCircleMove,  // 4 circle move
    CmdChargeMove,  // 5 charge move
    CmdHomingMove,  // 6 homing move
    CmdAvoidOffscreenMove,  // 7 off-screen avoiding move
    CmdDisableMove,  // 8 cancel movement
    CmdChangeFacing,  // 9 change facing
    CmdJump,  // 10 jump
    CmdShot,  // 11 shot
    CmdSword,  // 12 sword
    CmdSummonBlock,  // 13 summon block
    CmdSummonChara,  // 14 summon character
    CmdSummonItem,  // 15 summon item
    CmdFlowOperation,  // 16 flow operation
    DoNothing,  // 17 stage clear: comes with the stage commands
    DoNothing,  // 18 game wait: comes with the stage commands
    DoNothing,  // 19 message: comes with the message window
    DoNothing,  // 20 warp: comes with the stage commands
    DoNothing,  // 21 set target: comes with the stage commands
    CmdStatusOperation,  // 22 status operation
    CmdStatusOperation2,  // 23 status operation 2
    DoNothing,  // 24 get item: comes with the stage commands
    DoNothing,  // 25 change graphic: comes with the graphic commands
    DoNothing,  // 26 change base animation set: comes with the graphic commands
    DoNothing,  // 27 run animation: comes with the graphic commands
    DoNothing,  // 28 run effect: comes with the graphic commands
    DoNothing,  // 29 run character effect: comes with the graphic commands
    DoNothing,  // 30 run screen effect: comes with the graphic commands
    DoNothing,  // 31 show picture: comes with the graphic commands
    DoNothing,  // 32 change screen colour: comes with the graphic commands
    DoNothing,  // 33 change background: comes with the graphic commands
    DoNothing,  // 34 play sound effect: comes with the graphic commands
    DoNothing,  // 35 play music: comes with the graphic commands
    CmdRunCode,  // 36 run code
};

const tCommandSetUp kCommandSetUps[kCommandKindSlots] = {
    nullptr, nullptr,
    SetUpStraightMove,  // 2 straight move
    SetUpDurationOnly,  // 3 ground move
    SetUpCircleMove,  // 4 circle move
    SetUpChargeMove,  // 5 charge move
    SetUpHomingMove,  // 6 homing move
    SetUpDurationOnly,  // 7 off-screen avoiding move
    nullptr, nullptr,
    SetUpJump,  // 10 jump
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr,
};

const tCommandHandler* g_pCommandHandlers = kCommandHandlers;

void DispatchCommand(cChara& chara, cCommandRun& run) {
    const int kind = KnownKind(run);
    if (kind >= 0) g_pCommandHandlers[kind](chara, run);
}

void SetUpCommandRun(cCommandRun& run, cChara& chara, int facing) {
    const int kind = KnownKind(run);
    if (kind >= 0 && kCommandSetUps[kind]) kCommandSetUps[kind](run, chara, facing);
}

void ForgetReportedCommandKinds() { g_ReportedKinds.reset(); }
