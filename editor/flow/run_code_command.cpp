/*
 * Defines the run-code command's dialog: a table with the code edit, two variable lists with
 * rename buttons and three fixed reference labels, a constructor that binds the code text, and an
 * OK check that runs the expression checker. The family object links the dialog id to its factory
 * and the command to its one-line describer; RegisterRunCodeCommandTemplates puts the table under
 * the same id.
 */
#include "editor/flow/run_code_command.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/expression_check.h"
#include "editor/flow/flow_templates.h"
#include "model/command.h"
#include "model/command_tables.h"

using namespace codectl;

namespace {

// Fixed reference texts, shown as plain labels below the variable lists.
const char* const kObjectsHelp =
    "オブジェクト：             my tg pl sys    ※myは省略可\n"
    "ステータス(キャラ)：     v1～8 hp sp mhp msp cid z mark sight power imp def impd stop getsc\n"
    "ステータス(システム)：  time scrlx scrly score life";
const char* const kLanguageHelp =
    "変数：       C1～255 S1～255 v1～8\n"
    "演算子：     = + - * / %\n"
    "関数：       rand(最小値,最大値)\n"
    "その他：    ()\n"
    "\n"
    "※計算過程で値が-2147483648～2147483647の範囲を超えると正常な結果が得られません！";
const char* const kExamplesHelp =
    "(例1) hp = hp + 10      …　自分のHPを10回復\n"
    "(例2) sys.time = tg.v3 …　制限時間にターゲットのキャラ変数3番を代入\n"
    "(例3) C5 = rand(0,5)    …　コモン変数5番に0～5の乱数を代入";

cDialogTemplate RunCodeTable() {
    cCommandTable table("コードの実行");
    table.TextEdit(kCode, "コード", 60)
        .Group("変数（参考、リネームに）")
        .Combo(kCommonVars, "コモン変数", 24)
        .ButtonBeside(kRenameCommon, "_")
        .Combo(kStageVars, "ステージ変数", 24)
        .ButtonBeside(kRenameStage, "_")
        .Loose()
        .Text(cmdctl::kLabel, kObjectsHelp)
        .Text(cmdctl::kLabel, kLanguageHelp)
        .Text(cmdctl::kLabel, kExamplesHelp)
        .OkCancel();
    return table.Table();
}

}  // namespace

cCmdRunCodeDlg::cCmdRunCodeDlg(const cCommandDlgArgs& args)
    : cVarReferenceCommandDlg(args, {kCommonVars, kRenameCommon, kStageVars, kRenameStage}) {
    cEdCommand& command = Command();
    RunNewCommandAtOnce();
    BindText(kCode, &command.m_Text, kCodeBytes, 0);
}

// The text OK would store (at most 100 bytes of the edit) must pass the checker.
bool cCmdRunCodeDlg::CheckOk() {
    // The edit is read instead of the field, because the field is written only by StoreControls
    // after this check passes. A missing edit, or any checker result other than 1, keeps the
    // dialog open.
    auto* code = FindCtrl(m_Texts, kCode);
    if (!code) return false;
    std::string text;
    code->m_Ctrl.GetText(text);
    return CheckExpression(text) == 1;
}

// Builds a local line and appends it, so text keeps what it already held.
void DescribeCmdRunCode(std::string& text, const cEdCommand& command) {
    std::string line;
    DescribeCmdHeadWithTime(line, command, 0);
    line += " " + command.m_Text;
    text += line;
}

namespace {

const cCommandFamily kRunCode({{cCmdRunCodeDlg::kDialogId, MakeCommandDlg<cCmdRunCodeDlg>}},
                              {{kCommandSetChara, cmd::RunCode, DescribeCmdRunCode}});

}  // namespace

void RegisterRunCodeCommandTemplates() {
    RegisterDialogTemplate(cCmdRunCodeDlg::kDialogId, RunCodeTable());
}
