#pragma once
// Command kind 11 "ショット" (dialog 209): a character fires shots in a
// formation, each moving by its move type, with a preview of the graphic.
#include <string>

#include "editor/flow/shot_params_dlg.h"
#include "lib/ui/image.h"

namespace shotdlg {
constexpr uint16_t kGraphic = 1036;  // 1..120
constexpr uint16_t kGraphicSpin = 1037;
constexpr uint16_t kPick = 1446;     // "一覧"
constexpr uint16_t kPreview = 1070;  // 16 x 16
constexpr uint16_t kClones = 1259;
constexpr uint16_t kClonesSpin = 1260;
constexpr uint16_t kAimAtTarget = 1063;
constexpr uint16_t kAngleOffset = 1130;
constexpr uint16_t kAngleOffsetSpin = 1132;
constexpr uint16_t kAngleOffsetClone = 1133;
constexpr uint16_t kAngleOffsetCloneSpin = 1134;
constexpr uint16_t kMirrorRotation = 1158;
constexpr uint16_t kSpread = 11135;
constexpr uint16_t kSpreadSpin = 11136;
constexpr uint16_t kOffsetByAngle = 1062;
constexpr uint16_t kOffsetXClone = 1046;
constexpr uint16_t kOffsetXCloneSpin = 1047;
constexpr uint16_t kOffsetYClone = 1050;
constexpr uint16_t kOffsetYCloneSpin = 1054;
constexpr uint16_t kMoveType = 1265;
constexpr uint16_t kMoveParam[3] = {1044, 1058, 1060};
constexpr uint16_t kMoveParamSpin[3] = {1057, 1059, 1061};
constexpr uint16_t kMoveLabel[3] = {1154, 1155, 1156};
constexpr uint16_t kAutoScrollSync = 1064;
constexpr uint16_t kSpeed = 1118;
constexpr uint16_t kSpeedSpin = 1119;
constexpr uint16_t kSpeedClone = 1120;
constexpr uint16_t kSpeedCloneSpin = 1121;
constexpr uint16_t kUseAccel = 1177;
constexpr uint16_t kAccel = 1126;
constexpr uint16_t kAccelSpin = 1127;
constexpr uint16_t kAccelClone = 1129;
constexpr uint16_t kAccelCloneSpin = 1135;
constexpr uint16_t kUseRange = 1176;
constexpr uint16_t kRange = 1122;
constexpr uint16_t kRangeSpin = 1123;
constexpr uint16_t kRangeClone = 11240;
constexpr uint16_t kRangeCloneSpin = 11270;
constexpr uint16_t kKeepAtEnd = 1157;
constexpr uint16_t kLifetimeClone = 11241;
constexpr uint16_t kLifetimeCloneSpin = 11271;
constexpr uint16_t kVanishByShot = 1146;
constexpr uint16_t kVanishValue = 1124;
constexpr uint16_t kVanishValueSpin = 1125;
constexpr uint16_t kPierceBlocks = 1149;
constexpr uint16_t kPierceCharas = 1150;
}  // namespace shotdlg

class cCmdShotDlg : public cShotParamsDlg {
public:
    static constexpr uint16_t kDialogId = 209;
    // A new shot: new shot parameters, graphic 1, time 1, speed 20, power 1,
    // piercing blocks, Z 3, and animation, sound effect and effect 1.
    explicit cCmdShotDlg(const cCommandDlgArgs& args);

    void OnInitDialog() override;
    // "一覧" opens the cell picker on the shot sheet; the preview is redrawn
    // after every command.
    void OnCommand(int id, int code) override;
    void OnPaint() override;
    void UpdateControlStates() override;

    // Draws the cell of the graphic number the edit shows (1..120) into the
    // picture: black where the cell lies outside the sheet or there is no sheet.
    void DrawShotPreview(uint16_t pictureId);
    const cImage& Preview() { return m_Preview.m_Ctrl.m_Canvas; }

protected:
    // A move-type choice sets up its parameters (and nothing else).
    void OnBoundCommand(int id) override;
    // Besides the parameters, "ターゲットを狙って角度を設定" follows the
    // formation: free for 0 to 2, ticked and locked for "落雷" and "包囲",
    // cleared and locked for "爆発"; "角度に応じて発射位置を変更" is free for 0 and 2.
    void SetUpFormation() override;

private:
    void SetUpMoveType();
    void PickGraphic();

    cCtrlEntry<cCtrlPicture> m_Preview;
    cImage m_Sheet;  // "bmp\Shot.bmp", read once per dialog
    int m_nMoveTypeSetUp = -1;
};

// "time ◆ ショット ◆ formation 数count(clones) direction[angle] 速speed 威power move type".
void DescribeCmdShot(std::string& text, const cEdCommand& command);
