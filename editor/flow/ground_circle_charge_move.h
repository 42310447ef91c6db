#pragma once
// Command kinds 3 "地上折り返し移動" (dialog 259), 4 "円移動" (dialog 260)
// and 5 "突撃移動" (dialog 261), with their one-line descriptions. The
// ground-turn and charge moves use the groups every movement kind shares;
// the circle move gives time or speed, a start and an end angle and a radius.
#include <string>

#include "editor/flow/move_command_dlg.h"

// Controls of these dialogs beyond the shared movement groups.
namespace circlectl {
constexpr uint16_t kRotation = 1264;  // the direction field: "右回り" ...
constexpr uint16_t kMirrorX = 1144;   // "右向き配置なら逆回転、開始・終了角度＋180度"
constexpr uint16_t kMirrorY = 1145;   // "右向き配置なら逆回転"
constexpr uint16_t kNoHorizontal = 1146;
constexpr uint16_t kNoVertical = 1148;
constexpr uint16_t kKeepFacing = 1399;
constexpr uint16_t kSpeedMode = 1126;  // 0 time, 1 speed
constexpr uint16_t kSpeed = 1118;      // the angle added per step
constexpr uint16_t kSpeedSpin = 1119;
constexpr uint16_t kSpeedClone = 1120;
constexpr uint16_t kSpeedCloneSpin = 1121;
constexpr uint16_t kStartAngle = 1382;  // the angle field
constexpr uint16_t kStartAngleSpin = 1383;
constexpr uint16_t kStartAngleClone = 1384;
constexpr uint16_t kStartAngleCloneSpin = 1385;
constexpr uint16_t kEndAngle = 1124;  // the distance field
constexpr uint16_t kEndAngleSpin = 1125;
constexpr uint16_t kEndAngleClone = 11241;
constexpr uint16_t kEndAngleCloneSpin = 11271;
constexpr uint16_t kRadius = 1183;
constexpr uint16_t kRadiusSpin = 1184;
constexpr uint16_t kRadiusClone = 1386;
constexpr uint16_t kRadiusCloneSpin = 1387;
}  // namespace circlectl

// The aim of the charge and homing moves: an offset from the target.
namespace aimctl {
constexpr uint16_t kOffsetX = 1135;
constexpr uint16_t kOffsetXSpin = 1136;
constexpr uint16_t kOffsetXDot = 1137;
constexpr uint16_t kOffsetXDotSpin = 1138;
constexpr uint16_t kMirrorX = 1144;
constexpr uint16_t kOffsetY = 1388;
constexpr uint16_t kOffsetYSpin = 1389;
constexpr uint16_t kOffsetYDot = 1390;
constexpr uint16_t kOffsetYDotSpin = 1391;
constexpr uint16_t kMirrorY = 1145;
constexpr uint16_t kAngle = 1130;
constexpr uint16_t kAngleSpin = 1132;
constexpr uint16_t kAngleClone = 1133;
constexpr uint16_t kAngleCloneSpin = 1134;
constexpr uint16_t kMirrorRotation = 1150;
constexpr uint16_t kNoHorizontal = 1146;
constexpr uint16_t kNoVertical = 1148;
constexpr uint16_t kKeepFacing = 1399;
constexpr uint16_t kNoJitter = 1147;  // homing only
}  // namespace aimctl

// The aim offset rows of the charge and homing moves: X and Y in blocks and
// dots, each with its mirror box.
void AddAimOffsetRows(cCommandTable& table);
// The flags that close their direction groups: no horizontal, no vertical
// movement, keep facing, and the parallel flag.
void AddMovementFlagRows(cCommandTable& table);

// What the movement kinds with the three shared groups have in common:
// their states are the groups' own.
class cSharedGroupsMoveDlg : public cMoveCommandDlg {
public:
    using cMoveCommandDlg::cMoveCommandDlg;
    void UpdateControlStates() override;

protected:
    // The parallel flag and the three shared groups.
    void BindSharedGroups();
    // The rows of AddAimOffsetRows and of AddMovementFlagRows but the
    // parallel flag.
    void BindAimOffset();
    void BindMovementFlags();
};

class cCmdGroundTurnMoveDlg : public cSharedGroupsMoveDlg {
public:
    static constexpr uint16_t kDialogId = 259;
    // A new ground-turn move: new movement parameters, time 1, maximum speed 200.
    explicit cCmdGroundTurnMoveDlg(const cCommandDlgArgs& args);
};

class cCmdCircleMoveDlg : public cMoveCommandDlg {
public:
    static constexpr uint16_t kDialogId = 260;
    // A new circle move: by speed 20 from 0 to 360 degrees, radius 6.
    explicit cCmdCircleMoveDlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;
};

class cCmdChargeMoveDlg : public cSharedGroupsMoveDlg {
public:
    static constexpr uint16_t kDialogId = 261;
    // A new charge move: new movement parameters, time 1, maximum speed 200.
    explicit cCmdChargeMoveDlg(const cCommandDlgArgs& args);
};

// The movement head, then time, speed and distance.
void DescribeCmdGroundTurnMove(std::string& text, const cEdCommand& command);
// By speed, the estimated time "%0.1lf?" in place of the time; then " 時%d"
// or " 速%d" by the setting type and " 角%d～%d" from start to end.
void DescribeCmdCircleMove(std::string& text, const cEdCommand& command);
void DescribeCmdChargeMove(std::string& text, const cEdCommand& command);
