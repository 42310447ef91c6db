#pragma once
// Command kinds 6 "誘導移動" (dialog 214), 7 "画面外回避移動" (dialog 262)
// and 8 "移動の無効化" (dialog 273), with their one-line descriptions. The
// homing and avoid-offscreen moves use the groups every movement kind
// shares; the disable move edits only the common time fields.
#include <string>

#include "editor/flow/ground_circle_charge_move.h"

namespace homingctl {
constexpr uint16_t kImprecision = 1169;  // the radius field
constexpr uint16_t kImprecisionSpin = 1170;
constexpr uint16_t kImprecisionClone = 1171;  // 0..10: never negative
constexpr uint16_t kImprecisionCloneSpin = 1172;
}  // namespace homingctl

namespace avoidctl {
constexpr uint16_t kDirection = 1128;
constexpr uint16_t kKeepFacing = 1399;
}  // namespace avoidctl

class cCmdHomingMoveDlg : public cSharedGroupsMoveDlg {
public:
    static constexpr uint16_t kDialogId = 214;
    // A new homing move: new movement parameters, time 1, imprecision 0,
    // maximum speed 200.
    explicit cCmdHomingMoveDlg(const cCommandDlgArgs& args);
};

class cCmdAvoidOffscreenMoveDlg : public cSharedGroupsMoveDlg {
public:
    static constexpr uint16_t kDialogId = 262;
    // A new avoid-offscreen move: new movement parameters, time 1, maximum speed 200.
    explicit cCmdAvoidOffscreenMoveDlg(const cCommandDlgArgs& args);
};

// Edits the time, its clone factor and the parallel flag. A new command
// gets default movement parameters, which the game reads although this
// dialog shows none; an existing command's (or their absence) is never touched.
class cCmdDisableMoveDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 273;
    explicit cCmdDisableMoveDlg(const cCommandDlgArgs& args);
};

// The movement head, then time, speed and distance.
void DescribeCmdHomingMove(std::string& text, const cEdCommand& command);
// The movement head, the direction (or " 目標(x,y)" by the direction
// setting, which its dialog never edits), then time, speed and distance.
void DescribeCmdAvoidOffscreenMove(std::string& text, const cEdCommand& command);
// The common head alone.
void DescribeCmdDisableMove(std::string& text, const cEdCommand& command);
