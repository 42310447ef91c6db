/*
 * Defines the shot command's dialog and its one-line description. The constructor seeds a new
 * command with defaults and binds every field before any window exists. OnInitDialog then attaches
 * the preview picture, lays out the move-type parameter rows and draws the preview. After
 * initialisation, every command redraws the preview from the graphic edit, clamped to 1..120, by
 * copying one 16-dot cell from a sheet loaded once in the constructor. Check boxes enable or
 * disable the values they govern through UpdateControlStates.
 */
#include "editor/flow/shot_command.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "lib/paths.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"  // NameAt

using namespace shotctl;
using namespace shotdlg;

namespace {

const char* const kShotSheetPath = "bmp\\Shot.bmp";
// Side of one sheet cell and of the preview picture, in dots.
constexpr int kCellSize = 16;
constexpr int kCellsPerColumn = 30;  // a column of the sheet is 32 dots wide
constexpr int kShotSheetPicker = 3;

// The order of rows in the table sets the on-screen order; the constructor's bindings refer to
// controls by id, not by position.
cDialogTemplate ShotTable() {
    cCommandTable table("ショット");
    table.Loose().CommonTime();
    table.Group("表示")
        .Value(kGraphic, kGraphicSpin, "グラフィック")
        .ButtonBeside(kPick, "一覧")
        .Picture(kPreview, kCellSize, kCellSize)
        .Check(kTransparent, "透明")
        .Value(kZ, kZSpin, "Z座標");
    table.Group("発射");
    AddFormationRows(table);
    table.Value(kCount, kCountSpin, "発射数")
        .Value(kClones, kClonesSpin, "分身数")
        .Combo(kDirection, "方向")
        .Check(kAimAtTarget, "ターゲットを狙って角度を設定")
        .Value(kAngleOffset, kAngleOffsetSpin, "角度のズレ")
        .Clone(kAngleOffsetClone, kAngleOffsetCloneSpin)
        .Check(kMirrorRotation, "使用者が右向きなら逆回転\n(左右対称になる)")
        .Value(kSpread, kSpreadSpin, "分散角度")
        .Check(kOffsetByAngle, "角度に応じて発射位置を変更")
        .Value(kOffsetX, kOffsetXSpin, "発射位置のズレX(dot)")
        .Clone(kOffsetXClone, kOffsetXCloneSpin)
        .CheckBeside(kMirrorX, "右向きなら反転")
        .Value(kOffsetY, kOffsetYSpin, "発射位置のズレY(dot)")
        .Clone(kOffsetYClone, kOffsetYCloneSpin)
        .CheckBeside(kMirrorY, "右向きなら反転")
        .Combo(kAnime, "アニメ", 24)
        .Combo(kSound, "効果音", 24)
        .Check(kSoundOnScreenOnly, "使用者が画面外なら再生しない");
    table.Group("性能")
        .Value(kFaction, kFactionSpin, "勢力")
        .CheckBeside(kSameFaction, "使用者と同じ")
        .Combo(kEnlarge, "巨大化")
        .Combo(kMoveType, "移動タイプ");
    // Three label and value rows, later passed to SetUpPattern as the move type's parameters.
    for (int i = 0; i < 3; ++i) table.Text(kMoveLabel[i], "パラメータ").ValueBeside(kMoveParam[i], kMoveParamSpin[i], "");
    table.Check(kAutoScrollSync, "オートスクロールとシンクロ（移動タイプが誘導移動系なら推奨）")
        .Value(kSpeed, kSpeedSpin, "速度")
        .Clone(kSpeedClone, kSpeedCloneSpin)
        .Check(kUseAccel, "加速度")
        .ValueBeside(kAccel, kAccelSpin, "")
        .Clone(kAccelClone, kAccelCloneSpin)
        .Text(cmdctl::kLabel, "※速度が0だと無効。「～を狙う」「～へ誘導」系には非対応")
        .Check(kUseRange, "飛距離(hbl)")
        .ValueBeside(kRange, kRangeSpin, "")
        .Clone(kRangeClone, kRangeCloneSpin)
        .Check(kKeepAtEnd, "最後に消滅しない")
        .Check(kUseLifetime, "存在時間(1/10s)")
        .ValueBeside(kLifetime, kLifetimeSpin, "")
        .Clone(kLifetimeClone, kLifetimeCloneSpin)
        .Check(kVanishByShot, "ショットに当たると消滅")
        .Value(kVanishValue, kVanishValueSpin, "消滅値")
        .Check(kPierceBlocks, "ブロックを貫通")
        .CheckBeside(kPierceCharas, "キャラを貫通")
        .Value(kPower, kPowerSpin, "威力")
        .Value(kImpact, kImpactSpin, "衝撃(hbl)")
        .Combo(kEffect, "エフェクト", 24)
        .Combo(kItemPalette, "取得アイテム")
        .TextBeside(cmdctl::kLabel, "の")
        .ComboBeside(kItem, 24);
    table.OkCancel();
    return table.Table();
}

}  // namespace

cCmdShotDlg::cCmdShotDlg(const cCommandDlgArgs& args) : cShotParamsDlg(args) {
    cEdCommand& command = Command();
    cEdShot& shot = Shot();
    // Defaults are written before binding, so DataToControls shows them in a new dialog; an
    // existing command keeps its stored values.
    if (IsNewCommand()) {
        shot.m_Graphic = 1;
        command.m_Time = 1;
        shot.m_Speed = 20;
        shot.m_Power = 1;
        shot.m_PierceBlocks = 1;
        shot.m_Z = 3;
        command.m_Anime = 1;
        command.m_Sound = 1;
        shot.m_Effect = 1;
    }
    BindCommonTime();
    BindEdit(kGraphic, &shot.m_Graphic, 1, 120, kGraphicSpin);
    BindButton(kPick);
    BindCheck(kTransparent, &shot.m_Transparent);
    BindEdit(kZ, &shot.m_Z, 0, 7, kZSpin);
    BindFormation();
    BindEdit(kCount, &shot.m_Count, 1, 127, kCountSpin);
    BindEdit(kClones, &shot.m_Clones, 0, 20, kClonesSpin);
    BindCombo(kDirection, &shot.m_Direction, kDirectionNames);
    BindCheck(kAimAtTarget, &shot.m_AimAtTarget);
    BindEdit(kAngleOffset, &shot.m_AngleOffset, -7200, 7200, kAngleOffsetSpin);
    BindEdit(kAngleOffsetClone, &shot.m_AngleOffsetClone, -7200, 7200, kAngleOffsetCloneSpin);
    BindCheck(kMirrorRotation, &shot.m_MirrorRotation);
    BindEdit(kSpread, &shot.m_Spread, 0, 180, kSpreadSpin);
    BindCheck(kOffsetByAngle, &shot.m_OffsetByAngle);
    BindEdit(kOffsetX, &shot.m_OffsetX, -640, 640, kOffsetXSpin);
    BindEdit(kOffsetXClone, &shot.m_OffsetXClone, -640, 640, kOffsetXCloneSpin);
    BindCheck(kMirrorX, &shot.m_MirrorX);
    BindEdit(kOffsetY, &shot.m_OffsetY, -640, 640, kOffsetYSpin);
    BindEdit(kOffsetYClone, &shot.m_OffsetYClone, -640, 640, kOffsetYCloneSpin);
    BindCheck(kMirrorY, &shot.m_MirrorY);
    BindAnimeSoundAndOffScreen();
    BindCombo(kMoveType, &shot.m_Trajectory, kTrajectoryNames);
    // Each parameter edit has its label bound as a static, so both can be reached by id when the
    // move type changes.
    for (int i = 0; i < 3; ++i) {
        BindEdit(kMoveParam[i], &shot.m_TrajectoryParam[i], 0, 999, kMoveParamSpin[i]);
        BindStatic(kMoveLabel[i]);
    }
    BindCheck(kAutoScrollSync, &shot.m_AutoScrollSync);
    BindEdit(kSpeed, &shot.m_Speed, -200, 200, kSpeedSpin);
    BindEdit(kSpeedClone, &shot.m_SpeedClone, -200, 200, kSpeedCloneSpin);
    BindCheck(kUseAccel, &shot.m_UseAccel);
    BindEdit(kAccel, &shot.m_Accel, -200, 200, kAccelSpin);
    BindEdit(kAccelClone, &shot.m_AccelClone, -200, 200, kAccelCloneSpin);
    BindCheck(kUseRange, &shot.m_UseRange);
    BindEdit(kRange, &shot.m_Range, 0, 64, kRangeSpin);
    BindEdit(kRangeClone, &shot.m_RangeClone, -40, 40, kRangeCloneSpin);
    BindCheck(kKeepAtEnd, &shot.m_KeepAtEnd);
    BindCheck(kUseLifetime, &shot.m_UseLifetime);
    BindEdit(kLifetime, &shot.m_Lifetime, 1, 999, kLifetimeSpin);
    BindEdit(kLifetimeClone, &shot.m_LifetimeClone, -99, 99, kLifetimeCloneSpin);
    BindCheck(kVanishByShot, &shot.m_VanishByShot);
    BindEdit(kVanishValue, &shot.m_VanishValue, 1, 9, kVanishValueSpin);
    BindCheck(kPierceBlocks, &shot.m_PierceBlocks);
    BindCheck(kPierceCharas, &shot.m_PierceCharas);
    BindPerformance();
    // The preview lives in no base vector, so OnInitDialog attaches it separately.
    m_Preview.Param.Set(kPreview, kCellSize, kCellSize);
    // A missing sheet leaves the preview black, without a message.
    if (FileExists(kShotSheetPath)) m_Sheet.LoadBmp(kShotSheetPath, 8, 0, 0, 0);
}

// The base call attaches the bindings, shows the record and sets m_bReady, so the preview is
// attached and drawn only once the graphic edit holds the record's value.
void cCmdShotDlg::OnInitDialog() {
    cShotParamsDlg::OnInitDialog();
    AttachCtrls(m_Preview);
    SetUpMoveType();
    DrawShotPreview(kPreview);
}

void cCmdShotDlg::OnCommand(int id, int code) {
    cShotParamsDlg::OnCommand(id, code);
    // Nothing happens before initialisation or after OK or Cancel has closed the dialog.
    if (Finished() || !m_bReady) return;
    if (id == kPick && code == kNotifyClick) PickGraphic();
    // Redrawn after every command, not only graphic changes, so a typed number or a picked cell
    // shows at once.
    DrawShotPreview(kPreview);
}

// A move-type change lays out the parameter rows instead of running the default
// UpdateControlStates.
void cCmdShotDlg::OnBoundCommand(int id) {
    if (id == kMoveType)
        SetUpMoveType();
    else
        cShotParamsDlg::OnBoundCommand(id);
}

void cCmdShotDlg::OnPaint() {
    if (m_bReady && !Finished()) DrawShotPreview(kPreview);
}

// Each dependent control follows its check box as the controls stand now. Unchecking range also
// disables keep-at-end, and the vanish value follows vanish-by-shot.
void cCmdShotDlg::UpdateControlStates() {
    const bool accel = IsChecked(kUseAccel);
    EnableId(kAccel, accel);
    EnableId(kAccelClone, accel);
    const bool range = IsChecked(kUseRange);
    EnableId(kRange, range);
    EnableId(kRangeClone, range);
    EnableId(kKeepAtEnd, range);
    const bool lifetime = IsChecked(kUseLifetime);
    EnableId(kLifetime, lifetime);
    EnableId(kLifetimeClone, lifetime);
    EnableId(kVanishValue, IsChecked(kVanishByShot));
    UpdatePerformanceStates();
}

void cCmdShotDlg::SetUpFormation() {
    const int formation = ComboData(kFormation);
    // A value outside the formation list changes nothing, not even the base's set-up.
    if (formation < 0 || formation >= kFormationCount) return;
    switch (formation) {
        case 3:  // "落雷"
        case 5:  // "包囲"
            // These formations fix the aim check and disable it; the mark changes on screen only
            // and reaches the field when OK stores.
            EnableId(kAimAtTarget, false);
            SetIdCheck(kAimAtTarget, 1);
            break;
        case 4:  // "爆発"
            EnableId(kAimAtTarget, false);
            SetIdCheck(kAimAtTarget, 0);
            break;
        default:
            EnableId(kAimAtTarget, true);
            break;
    }
    EnableId(kOffsetByAngle, formation == 0 || formation == 2);
    cShotParamsDlg::SetUpFormation();
}

void cCmdShotDlg::SetUpMoveType() {
    SetUpPattern(kTrajectories, kTrajectoryCount, ComboData(kMoveType), {kMoveLabel, kMoveParam}, &m_nMoveTypeSetUp);
}

void cCmdShotDlg::PickGraphic() {
    // The picker opens on the current clamped value; a cancelled pick leaves the edit as it is.
    int16_t cell = static_cast<int16_t>(EditValue(kGraphic));
    if (!EditorContext().PickGraphicCell(&cell, kShotSheetPicker, this, RegisteredCtrl(kPick))) return;
    SetIdText(kGraphic, std::to_string(cell));
    // The picked cell goes in as text and is then clamped to the edit's 1..120 range.
    RecheckEdit(kGraphic);
}

void cCmdShotDlg::DrawShotPreview(uint16_t pictureId) {
    if (pictureId != kPreview) return;
    cImage& canvas = m_Preview.m_Ctrl.m_Canvas;
    if (canvas.IsNull()) return;
    // Cleared to black first, so a missing sheet or a cell outside it shows black.
    canvas.Fill(win::Rgb(0, 0, 0));
    const int graphic = EditValue(kGraphic);  // within 1..120
    // Cells run 30 to a column, and columns are 32 dots apart. Graphic 31 gives x = (31 / 30) * 2
    // * 16 = 32 and y = (31 % 30) * 16 = 16; graphic 1 gives x = 0, y = 16.
    const int x = (graphic / kCellsPerColumn) * 2 * kCellSize;
    const int y = (graphic % kCellsPerColumn) * kCellSize;
    // Graphic 120 lies past the 128-dot-wide sheet: it stays black.
    if (!m_Sheet.IsNull() && x + kCellSize <= m_Sheet.Width() && y + kCellSize <= m_Sheet.Height())
        canvas.Blt(0, 0, kCellSize, kCellSize, m_Sheet, x, y, 1);
    m_Preview.m_Ctrl.Present();
}

void DescribeCmdShot(std::string& text, const cEdCommand& command) {
    const cEdShot& shot = ShotOrDefault(command);
    std::string line;
    DescribeCmdHead(line, command);
    AppendOptionName(line, kFormationNames, shot.m_Formation);
    // The count comes first, then the clone count in parentheses: 5 shots with 2 clones read
    // 数5(2).
    line += " 数" + std::to_string(shot.m_Count) + "(" + std::to_string(shot.m_Clones) + ")";
    // The angle offset follows its direction; a direction outside the list drops both.
    if (*NameAt(kDirectionNames, shot.m_Direction)) {
        AppendOptionName(line, kDirectionNames, shot.m_Direction);
        // A nonzero offset follows the direction name directly, carrying a sign only when
        // negative: 15 appends 15, and -15 appends -15.
        if (shot.m_AngleOffset != 0) line += std::to_string(shot.m_AngleOffset);
    }
    line += " 速" + std::to_string(shot.m_Speed) + " 威" + std::to_string(shot.m_Power);
    AppendOptionName(line, kTrajectoryNames, shot.m_Trajectory);
    text += line;
}

namespace {

// Links the dialog id to its factory and the shot command to DescribeCmdShot.
const cCommandFamily kShotFamily({{cCmdShotDlg::kDialogId, MakeCommandDlg<cCmdShotDlg>}},
                                 {{kCommandSetChara, cmd::Shot, DescribeCmdShot}});

}  // namespace

void RegisterShotCommandTemplates() {
    RegisterDialogTemplate(cCmdShotDlg::kDialogId, ShotTable());
}
