#pragma once
// Command kinds 1 "ウエイト" (dialog 207) and 2 "直線移動" (dialog 208),
// with their one-line descriptions.
#include <string>

#include "editor/flow/move_command_dlg.h"

class cCmdWaitDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 207;
    // A new wait lasts one tenth of a second.
    explicit cCmdWaitDlg(const cCommandDlgArgs& args);
};

namespace straightctl {
constexpr uint16_t kDirMode = 1127;  // 0 by direction, 1 by target coordinates
constexpr uint16_t kDirection = 1128;
constexpr uint16_t kReverseOnTurn = 1398;
constexpr uint16_t kTargetKind = 1129;
constexpr uint16_t kUseTargetX = 1397;
constexpr uint16_t kTargetX = 1135;
constexpr uint16_t kTargetXSpin = 1136;
constexpr uint16_t kTargetXDot = 1137;
constexpr uint16_t kTargetXDotSpin = 1138;
constexpr uint16_t kMirrorX = 1144;
constexpr uint16_t kUseTargetY = 1149;
constexpr uint16_t kTargetY = 1388;
constexpr uint16_t kTargetYSpin = 1389;
constexpr uint16_t kTargetYDot = 1390;
constexpr uint16_t kTargetYDotSpin = 1391;
constexpr uint16_t kMirrorY = 1145;
constexpr uint16_t kUntilTarget = 1146;
constexpr uint16_t kNoJitter = 1147;
constexpr uint16_t kAngle = 1130;
constexpr uint16_t kAngleSpin = 1132;
constexpr uint16_t kAngleClone = 1133;
constexpr uint16_t kAngleCloneSpin = 1134;
constexpr uint16_t kMirrorRotation = 1150;
constexpr uint16_t kNoHorizontal = 1396;
constexpr uint16_t kNoVertical = 1148;
constexpr uint16_t kKeepFacing = 1399;
}  // namespace straightctl

class cCmdStraightMoveDlg : public cMoveCommandDlg {
public:
    static constexpr uint16_t kDialogId = 208;
    // A new straight move: new movement parameters, time 1, maximum speed 200.
    explicit cCmdStraightMoveDlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;

private:
    void UpdateDirectionStates();
};

// «10 ◆ ウエイト ◆»: the common head alone.
void DescribeCmdWait(std::string& text, const cEdCommand& command);
// The movement head, the direction or target, then time, speed and distance.
void DescribeCmdStraightMove(std::string& text, const cEdCommand& command);
