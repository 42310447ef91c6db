#include "game/actors/command_table.h"

#include <bitset>

#include "game/actors/chara.h"
#include "game/actors/flow_run.h"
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
    DoNothing,  // 2 straight move: comes with the movement commands
    DoNothing,  // 3 ground move: comes with the movement commands
    DoNothing,  // 4 circle move: comes with the movement commands
    DoNothing,  // 5 charge move: comes with the movement commands
    DoNothing,  // 6 homing move: comes with the movement commands
    DoNothing,  // 7 off-screen avoiding move: comes with the movement commands
    DoNothing,  // 8 cancel movement: comes with the movement commands
    DoNothing,  // 9 change facing: comes with the movement commands
    DoNothing,  // 10 jump: comes with the movement commands
    DoNothing,  // 11 shot: comes with the shots and swords
    DoNothing,  // 12 sword: comes with the shots and swords
    DoNothing,  // 13 summon block: comes with the summons
    DoNothing,  // 14 summon character: comes with the summons
    DoNothing,  // 15 summon item: comes with the summons
    DoNothing,  // 16 flow operation: comes with the flow operation
    DoNothing,  // 17 stage clear: comes with the stage commands
    DoNothing,  // 18 game wait: comes with the stage commands
    DoNothing,  // 19 message: comes with the message window
    DoNothing,  // 20 warp: comes with the stage commands
    DoNothing,  // 21 set target: comes with the stage commands
    DoNothing,  // 22 status operation: comes with the status operations
    DoNothing,  // 23 status operation 2: comes with the status operations
    DoNothing,  // 24 get item: comes with the items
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
    DoNothing,  // 36 run code: comes with the expression language
};

const tCommandSetUp kCommandSetUps[kCommandKindSlots] = {
    nullptr, nullptr,
    nullptr,  // 2 straight move: set up by the movement commands
    nullptr,  // 3 ground move: set up by the movement commands
    nullptr,  // 4 circle move: set up by the movement commands
    nullptr,  // 5 charge move: set up by the movement commands
    nullptr,  // 6 homing move: set up by the movement commands
    nullptr,  // 7 off-screen avoiding move: set up by the movement commands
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
