#pragma once
// Command kinds 20 "ワープ" (dialog 264) and 21 "ターゲットの設定" (dialog
// 265), with their one-line descriptions; items have them as item kinds 5
// and 6. Neither shows the time or the parallel flag: a new one runs in
// parallel with time 0.
#include <string>

#include "editor/flow/move_command_dlg.h"

namespace warpctl {
constexpr uint16_t kDirMode = 1127;  // the warp's own three settings
constexpr uint16_t kDirection = 1128;
constexpr uint16_t kDistance = 1122;  // half blocks, 0..64
constexpr uint16_t kDistanceSpin = 1123;
constexpr uint16_t kDistanceClone = 11240;
constexpr uint16_t kDistanceCloneSpin = 11270;
constexpr uint16_t kTargetKind = 1129;  // the warp's own three target types
constexpr uint16_t kTargetX = 1135;
constexpr uint16_t kTargetXSpin = 1136;
constexpr uint16_t kTargetXDot = 1137;
constexpr uint16_t kTargetXDotSpin = 1138;
constexpr uint16_t kMirrorX = 1144;
constexpr uint16_t kTargetY = 1388;
constexpr uint16_t kTargetYSpin = 1389;
constexpr uint16_t kTargetYDot = 1390;
constexpr uint16_t kTargetYDotSpin = 1391;
constexpr uint16_t kMirrorY = 1145;
}  // namespace warpctl

namespace targetctl {
constexpr uint16_t kTarget = 1390;  // parameter 0
constexpr uint16_t kRange = 1391;   // parameter 3
constexpr uint16_t kForce = 1261;   // parameter 1, 0..7
constexpr uint16_t kForceSpin = 1262;
constexpr uint16_t kAllForces = 1397;  // parameter 2
constexpr uint16_t kUseCharaId = 1395;  // parameter 8
constexpr uint16_t kCharaId = 1263;     // parameter 9, 0..99
constexpr uint16_t kCharaIdSpin = 1264;
constexpr uint16_t kNotSelf = 1392;              // parameter 4
constexpr uint16_t kNotInvincibleHit = 1393;     // parameter 5
constexpr uint16_t kNotInvincibleThrough = 1396;  // parameter 6
constexpr uint16_t kNotBlockChara = 1394;        // parameter 7
}  // namespace targetctl

// The warp keeps its settings in movement parameters; a warp without them
// (a damaged or foreign file) is edited from defaults and gets them on OK.
class cCmdWarpDlg : public cMoveCommandDlg {
public:
    static constexpr uint16_t kDialogId = 264;
    // A new warp: new movement parameters with distance 2 and no X mirror.
    explicit cCmdWarpDlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;
};

class cCmdSetTargetDlg : public cCommandDlg {
public:
    static constexpr uint16_t kDialogId = 265;
    // A new target: the hero, never the character itself nor invincible
    // characters that shots pass through.
    explicit cCmdSetTargetDlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;
};

// The head with the time 0, the setting, then the direction and distance or
// the target type and coordinates.
void DescribeCmdWarp(std::string& text, const cEdCommand& command);
// The head with the time 0, then whom the character targets.
void DescribeCmdSetTarget(std::string& text, const cEdCommand& command);
