#include "game/actors/command_table.h"

#include <bitset>

#include "game/actors/chara.h"
#include "game/actors/code_exec.h"
#include "game/actors/flow_run.h"
#include "game/actors/graphic_commands.h"
#include "game/actors/move_commands.h"
#include "game/actors/shot_commands.h"
#include "game/actors/stage_commands.h"
#include "game/actors/status_ops.h"
#include "lib/report_log.h"
#include "model/command.h"

namespace {

void DoNothing(cChara&, cCommandRun&) {}

void SetUpJump(cCommandRun& run, cChara& chara, int) { chara.SetUpJumpRun(run); }

// The handler of a command whose routine items share: the character and the
// command record.
template <int (*Routine)(cChara&, const cEdCommand&)>
void RunShared(cChara& chara, cCommandRun& run) {
    Routine(chara, run.Command());
}

std::bitset<256> g_ReportedKinds;

// The kind when the tables hold it; otherwise reported (once) and -1.
int KnownKind(int kind) {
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
    RunShared<DoStageClear>,  // 17 stage clear
    RunShared<DoGameWait>,  // 18 game wait
    CmdMessage,  // 19 message
    RunShared<DoWarp>,  // 20 warp
    RunShared<DoSetTarget>,  // 21 set target
    CmdStatusOperation,  // 22 status operation
    CmdStatusOperation2,  // 23 status operation 2
    RunShared<DoGetItem>,  // 24 get item
    RunShared<DoChangeGraphic>,  // 25 change graphic
    RunShared<DoChangeBaseAnimeSet>,  // 26 change base animation set
    CmdRunAnime,  // 27 run animation
    RunShared<DoRunEffect>,  // 28 run effect
    RunShared<DoRunCharaEffect>,  // 29 run character effect
    RunShared<DoRunScreenEffect>,  // 30 run screen effect
    RunShared<DoShowPicture>,  // 31 show picture
    RunShared<DoChangeScreenColor>,  // 32 change screen colour
    RunShared<DoChangeBackground>,  // 33 change background
    RunShared<DoPlaySe>,  // 34 play sound effect
    RunShared<DoPlayBgm>,  // 35 play music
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
    const int kind = KnownKind(run.Kind());
    if (kind >= 0) g_pCommandHandlers[kind](chara, run);
}

void SetUpCommandRun(cCommandRun& run, cChara& chara, int facing) {
    const int kind = KnownKind(run.Command().m_Kind);
    if (kind >= 0 && kCommandSetUps[kind]) kCommandSetUps[kind](run, chara, facing);
}

void ForgetReportedCommandKinds() { g_ReportedKinds.reset(); }
