/*
 * Builds the dialog tables, the dialogs and the one-line descriptions of the change-of-facing and
 * jump commands, and registers them. The two table functions lay out each dialog's rows, and
 * RegisterFacingAndJumpTemplates stores them under the dialog ids. cAnimeSoundCommandDlg fills the
 * animation and sound name lists from the editor database and binds them to the command's m_Anime
 * and m_Sound. Each derived constructor first gives a new command its defaults, then binds
 * parameters to controls, so the controls show those defaults. The kFacingAndJump object pairs
 * each dialog id with its factory and each character command kind with its describer.
 */
#include "editor/flow/facing_and_jump.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/database.h"

namespace {

cDialogTemplate ChangeFacingTable() {
    using namespace facingctl;
    cCommandTable table("向き変更");
    table.CommonTime()
        .Combo(kFacing, "向き", 30)
        .Combo(kAnime, "アニメ", 24)
        .Combo(kSound, "効果音", 24)
        .Text(cmdctl::kLabel, "※このコマンドは向き固定時のみ有効")
        .OkCancel();
    return table.Table();
}

cDialogTemplate JumpTable() {
    using namespace jumpctl;
    cCommandTable table("ジャンプ");
    table.Combo(kJumpType, "ジャンプタイプ", 40)
        .Value(kHighSpeed, kHighSpeedSpin, "最大ジャンプ　→　慣性移動速度が")
        .ValueBeside(kHighHeight, kHighHeightSpin, "以上なら、高さ")
        .TextBeside(cmdctl::kLabel, "(hbl)のジャンプ")
        .Value(kLowSpeed, kLowSpeedSpin, "最小ジャンプ　→　慣性移動速度が")
        .ValueBeside(kLowHeight, kLowHeightSpin, "以下なら、高さ")
        .TextBeside(cmdctl::kLabel, "(hbl)のジャンプ")
        .Combo(kAnime, "アニメ", 24)
        .Combo(kSound, "効果音", 24)
        .Check(kSoundOnScreenOnly, "使用者が画面外なら再生しない")
        .OkCancel();
    return table.Table();
}

}  // namespace

cAnimeSoundCommandDlg::cAnimeSoundCommandDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    const cEdDatabase& database = EditorContext().Database();
    // Filled in the base constructor, so both lists exist before a derived constructor's
    // BindAnimeAndSound points the combos at them.
    MakeDbNameList(m_AnimeNames, database.m_vAnime, "なし", 0, 2, 0);
    MakeDbNameList(m_SoundNames, database.m_vSound, "なし", 0, 2, 0);
}

void cAnimeSoundCommandDlg::BindAnimeAndSound() {
    // Both dialogs give the lists the same ids.
    BindCombo(facingctl::kAnime, &Command().m_Anime, &m_AnimeNames);
    BindCombo(facingctl::kSound, &Command().m_Sound, &m_SoundNames);
}

void cAnimeSoundCommandDlg::OnCommand(int id, int code) {
    // The base handles the notification first; the preview is skipped once Finished() reports that
    // this handling ended the dialog.
    cCommandDlg::OnCommand(id, code);
    if (!Finished() && id == facingctl::kSound && code == kNotifySelChange)
        PlaySoundPreview(this, m_Combos16, facingctl::kSound);
}

cCmdChangeFacingDlg::cCmdChangeFacingDlg(const cCommandDlgArgs& args) : cAnimeSoundCommandDlg(args) {
    cEdCommand& command = Command();
    if (IsNewCommand()) {
        command.m_Time = 1;
        command.m_Params[0] = 5;  // "最後にブロックが当たった方の逆を向く"
    }
    // Binds the time row that the table's CommonTime adds; the jump table has no such row and
    // binds no time.
    BindCommonTime();
    BindCombo(facingctl::kFacing, &command.m_Params[0], kFacingNames);
    BindAnimeAndSound();
}

cCmdJumpDlg::cCmdJumpDlg(const cCommandDlgArgs& args) : cAnimeSoundCommandDlg(args) {
    using namespace jumpctl;
    cEdCommand& command = Command();
    cSafeVector<int32_t>& params = command.m_Params;
    // A new jump: from speed 100 the height is 7, up to speed 0 the height is 4; parameter 0, the
    // type, keeps the value the command already has.
    if (IsNewCommand()) {
        command.m_Time = 1;
        command.m_Parallel = 1;
        params[1] = 100;
        params[2] = 7;
        params[3] = 0;
        params[4] = 4;
    }
    BindCombo(kJumpType, &params[0], kJumpTypeNames);
    // Speeds are limited to 0..200 and heights to 1..20 by these bindings.
    BindEdit(kHighSpeed, &params[1], 0, 200, kHighSpeedSpin);
    BindEdit(kHighHeight, &params[2], 1, 20, kHighHeightSpin);
    BindEdit(kLowSpeed, &params[3], 0, 200, kLowSpeedSpin);
    BindEdit(kLowHeight, &params[4], 1, 20, kLowHeightSpin);
    BindAnimeAndSound();
    BindCheck(kSoundOnScreenOnly, &command.m_SoundOnScreenOnly);
}

// Only type 2 uses the speed bounds and the low height; kHighHeight is never disabled here,
// because types 0 and 1 take their single height from parameter 2. For example, type 1 leaves only
// the high height editable among the four values.
void cCmdJumpDlg::UpdateControlStates() {
    using namespace jumpctl;
    const int type = ComboData(kJumpType);
    if (type < 0 || type > 2) return;  // a jump type no row shows changes nothing
    const bool bySpeed = type == 2;
    EnableId(kHighSpeed, bySpeed);
    EnableId(kLowSpeed, bySpeed);
    EnableId(kLowHeight, bySpeed);
}

// When NameAt gives an empty string, nothing follows the head.
void DescribeCmdChangeFacing(std::string& text, const cEdCommand& command) {
    DescribeCmdHead(text, command);
    const std::string facing = NameAt(kFacingNames, CommandParam(command, 0));
    if (!facing.empty()) text += " " + facing;
}

// Types 0 and 1 show parameter 2; type 2 shows parameter 4, then parameter 2. For example,
// parameters {2, 100, 7, 0, 4} give " 高さ4～7", and {0, 100, 7, 0, 4} give " 高さ7". Any other type
// adds nothing after the head.
void DescribeCmdJump(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithText(text, command, "?");
    switch (CommandParam(command, 0)) {
        case 0:
        case 1:
            text += " 高さ" + std::to_string(CommandParam(command, 2));
            break;
        case 2:
            text += " 高さ" + std::to_string(CommandParam(command, 4)) + "～" + std::to_string(CommandParam(command, 2));
            break;
        default:
            break;
    }
}

namespace {

// A namespace-scope object built at static initialisation; it pairs the two dialog ids with their
// factories and the two character command kinds with their describers.
const cCommandFamily kFacingAndJump({{cCmdChangeFacingDlg::kDialogId, MakeCommandDlg<cCmdChangeFacingDlg>},
                                     {cCmdJumpDlg::kDialogId, MakeCommandDlg<cCmdJumpDlg>}},
                                    {{kCommandSetChara, cmd::ChangeFacing, DescribeCmdChangeFacing},
                                     {kCommandSetChara, cmd::Jump, DescribeCmdJump}});

}  // namespace

// The dialogs are built from these tables, so this must run before either dialog is opened.
void RegisterFacingAndJumpTemplates() {
    RegisterDialogTemplate(cCmdChangeFacingDlg::kDialogId, ChangeFacingTable());
    RegisterDialogTemplate(cCmdJumpDlg::kDialogId, JumpTable());
}
