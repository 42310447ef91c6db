/*
 * Builds, binds and describes the sword command. The sword type is stored in the shot's trajectory
 * field, and the command time is not typed by hand: OnInitDialog greys the time edit and
 * SetTimeFromSwordType fills it from the database, again each time the sword type combo sends a
 * command.
 */
#include "editor/flow/sword_command.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/database.h"

using namespace shotctl;
using namespace sworddlg;

namespace {

cDialogTemplate SwordTable() {
    cCommandTable table("ソード");
    table.Loose()
        .Check(cmdctl::kParallel, "並列実行")
        .Value(cmdctl::kTime, cmdctl::kTimeSpin, "実行時間(1/10s)");
    table.Group("性能")
        .Value(kFaction, kFactionSpin, "勢力")
        .CheckBeside(kSameFaction, "使用者と同じ")
        .Combo(kSwordType, "ソードタイプ", 24)
        .Combo(kEnlarge, "巨大化")
        .Value(kPower, kPowerSpin, "威力")
        .Value(kImpact, kImpactSpin, "衝撃(hbl)")
        .Combo(kEffect, "エフェクト", 24)
        .Combo(kItemPalette, "取得アイテム")
        .TextBeside(cmdctl::kLabel, "の")
        .ComboBeside(kItem, 24);
    table.Group("表示").Check(kTransparent, "透明").Value(kZ, kZSpin, "Z座標");
    table.Group("その他")
        .Combo(kAnime, "アニメ", 24)
        .Combo(kSound, "効果音", 24)
        .Check(kSoundOnScreenOnly, "使用者が画面外なら再生しない");
    table.OkCancel();
    return table.Table();
}

}  // namespace

cCmdSwordDlg::cCmdSwordDlg(const cCommandDlgArgs& args) : cShotParamsDlg(args) {
    cEdCommand& command = Command();
    cEdShot& shot = Shot();
    if (IsNewCommand()) {
        shot.m_PierceBlocks = 1;
        shot.m_PierceCharas = 1;
        shot.m_VanishByShot = 0;
        shot.m_Power = 10;
        shot.m_Z = 3;
        command.m_Anime = 1;
        command.m_Sound = 1;
        shot.m_Effect = 1;
    }
    // Entry 0 is an ordinary sword type: "00 name", "01 name", ...
    MakeDbNameList(m_SwordNames, EditorContext().Database().m_vSwordType, nullptr, 0, 2, 0);
    BindCheck(cmdctl::kParallel, &command.m_Parallel);
    // Bound like an ordinary time edit with range 1 to 9999; SetTimeFromSwordType writes text into
    // this bound edit rather than into the command.
    BindEdit(cmdctl::kTime, &command.m_Time, 1, 9999, cmdctl::kTimeSpin);
    // The sword type's index goes into m_Trajectory, which DescribeCmdSword reads back.
    BindCombo(kSwordType, &shot.m_Trajectory, &m_SwordNames);
    BindPerformance();
    BindCheck(kTransparent, &shot.m_Transparent);
    BindEdit(kZ, &shot.m_Z, 0, 7, kZSpin);
    BindAnimeSoundAndOffScreen();
}

void cCmdSwordDlg::OnInitDialog() {
    // The base initialisation runs first; only then is the time edit greyed and filled from the
    // type the combo shows.
    cShotParamsDlg::OnInitDialog();
    EnableId(cmdctl::kTime, false);
    SetTimeFromSwordType();
}

void cCmdSwordDlg::OnBoundCommand(int id) {
    // A sword type change skips the base handler and only refreshes the time; every other bound
    // control goes to the base.
    if (id == kSwordType)
        SetTimeFromSwordType();
    else
        cShotParamsDlg::OnBoundCommand(id);
}

void cCmdSwordDlg::UpdateControlStates() {
    UpdatePerformanceStates();
}

void cCmdSwordDlg::SetTimeFromSwordType() {
    // Reads the combo's current data, not the stored field, so the shown time follows a new choice
    // before OK.
    const int16_t time = EditorContext().Database().GetSwordTypeTime(ComboData(kSwordType));
    SetIdText(cmdctl::kTime, std::to_string(time));
    RecheckEdit(cmdctl::kTime);  // a time of 0 shows the edit's minimum 1
}

void DescribeCmdSword(std::string& text, const cEdCommand& command) {
    const cEdShot& shot = ShotOrDefault(command);
    std::string line;
    DescribeCmdHead(line, command);
    // A sword type outside the table (a damaged file) writes no name.
    const cSafeVector<cEdSwordType>& types = EditorContext().Database().m_vSwordType;
    // The power is appended whether or not a name was, e.g. " 威10" for power 10.
    if (types.InRange(shot.m_Trajectory)) line += " " + DbEntryName(types, shot.m_Trajectory);
    line += " 威" + std::to_string(shot.m_Power);
    text += line;
}

namespace {

// Pairs dialog 224 with its factory and the sword kind of kCommandSetChara with its describer.
const cCommandFamily kSwordFamily({{cCmdSwordDlg::kDialogId, MakeCommandDlg<cCmdSwordDlg>}},
                                  {{kCommandSetChara, cmd::Sword, DescribeCmdSword}});

}  // namespace

void RegisterSwordCommandTemplates() {
    RegisterDialogTemplate(cCmdSwordDlg::kDialogId, SwordTable());
}
