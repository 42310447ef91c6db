/*
 * Builds the layouts, dialogs and one-line descriptions of the sound-effect and music commands.
 * Each dialog binds parameter 0 of the command to a list of database names, and the music dialog
 * also binds parameter 1 to its loop check. kSoundCommands pairs each dialog id with its factory
 * and each command kind with its describer. RegisterSoundCommandTemplates supplies the layouts
 * under the same dialog ids.
 */
#include "editor/flow/sound_commands.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "lib/sound/sound_manager.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/database.h"

namespace {

cDialogTemplate PlaySeTable() {
    using namespace sectl;
    cCommandTable table("効果音の再生");
    table.Combo(kSound, "効果音", 30).Check(kOnScreenOnly, "キャラが画面外なら再生しない").OkCancel();
    return table.Table();
}

cDialogTemplate PlayBgmTable() {
    using namespace bgmctl;
    cCommandTable table("BGMの再生");
    table.Combo(kBgm, "BGM", 30).ButtonBeside(kPlay, "再生").Check(kLoop, "ループ再生").OkCancel();
    return table.Table();
}

// True for a click on OK or Cancel, and for IDCANCEL with any notification code.
bool EndsDialog(int id, int code) {
    return (code == kNotifyClick && (id == cmdctl::kOk || id == cmdctl::kCancel)) || id == win::IDCANCEL;
}

}  // namespace

// ---- 228

cCmdPlaySeDlg::cCmdPlaySeDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    MakeDbNameList(m_Names, EditorContext().Database().m_vSound, nullptr, 1, 3, 0);
    cEdCommand& command = Command();
    // Runs before the defaults below, then a new command starts on Sound entry 1.
    RunNewCommandAtOnce();
    if (IsNewCommand()) command.m_Params[0] = 1;
    BindCombo(sectl::kSound, &command.m_Params[0], &m_Names, 1);
    BindCheck(sectl::kOnScreenOnly, &command.m_SoundOnScreenOnly);
}

void cCmdPlaySeDlg::OnCommand(int id, int code) {
    cCommandDlg::OnCommand(id, code);
    // The Finished check stops a preview from starting once OK or Cancel has closed the dialog;
    // only a change of selection plays a sound.
    if (!Finished() && id == sectl::kSound && code == kNotifySelChange)
        PlaySoundPreview(this, m_Combos32, sectl::kSound);
}

// ---- 229

cCmdPlayBgmDlg::cCmdPlayBgmDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    // The "BGMの停止" row holds value 0, so parameter 0 equal to 0 means stopping the music.
    MakeDbNameList(m_Names, EditorContext().Database().m_vBgm, "BGMの停止", 0, 3, 0);
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandAtOnce();
    if (IsNewCommand()) params[0] = 1;
    BindCombo(bgmctl::kBgm, &params[0], &m_Names);
    BindButton(bgmctl::kPlay);
    BindCheck(bgmctl::kLoop, &params[1]);
}

void cCmdPlayBgmDlg::OnCommand(int id, int code) {
    // The close box arrives as IDCANCEL: it stops the music as OK and Cancel do.
    if (!Finished() && EndsDialog(id, code)) EditorContext().SoundManager().StopBgm();
    cCommandDlg::OnCommand(id, code);
    // Only a click on "再生" starts the preview, after the base handler has seen the command.
    if (!Finished() && id == bgmctl::kPlay && code == kNotifyClick) PlayChosenMusic();
}

void cCmdPlayBgmDlg::PlayChosenMusic() {
    // Always looping and restarted, whatever "ループ再生" shows; "BGMの停止" plays nothing.
    PlayBgmPreview(ComboData(bgmctl::kBgm));
}

// ---- descriptions

void DescribeCmdPlaySe(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithTime(text, command, 0);
    // The sound effect's name is looked up from parameter 0; the name is appended after the head.
    text += " " + DbEntryName(EditorContext().Database().m_vSound, CommandParam(command, 0));
}

void DescribeCmdPlayBgm(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithTime(text, command, 0);
    text += " " + DbEntryName(EditorContext().Database().m_vBgm, CommandParam(command, 0));
}

namespace {

// Built during static initialization, so both dialogs and describers are known before any flow is
// edited.
const cCommandFamily kSoundCommands({{cCmdPlaySeDlg::kDialogId, MakeCommandDlg<cCmdPlaySeDlg>},
                                     {cCmdPlayBgmDlg::kDialogId, MakeCommandDlg<cCmdPlayBgmDlg>}},
                                    {{kCommandSetChara, cmd::PlaySe, DescribeCmdPlaySe},
                                     {kCommandSetChara, cmd::PlayBgm, DescribeCmdPlayBgm}});

}  // namespace

void RegisterSoundCommandTemplates() {
    RegisterDialogTemplate(cCmdPlaySeDlg::kDialogId, PlaySeTable());
    RegisterDialogTemplate(cCmdPlayBgmDlg::kDialogId, PlayBgmTable());
}
