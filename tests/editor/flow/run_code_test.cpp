// The code-execution dialog 252 and its description: the new-command
// defaults, OK only for code the checker accepts (the very text it stores),
// and the variable renames that hold whatever the dialog's result.
#include "editor/flow/command_catalog.h"
#include "editor/flow/run_code_command.h"
#include "lib/report_log.h"
#include "model/gval_info.h"
#include "model/stage.h"
#include "platform/os/files.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;
using namespace codectl;

// The selection dialogs for character and item commands, and the slot button of the code-execution
// kind in each.
constexpr uint16_t kCharaSelect = 205;
constexpr uint16_t kItemSelect = 216;
constexpr uint16_t kCharaSlot36 = 1303;
constexpr uint16_t kItemSlot21 = 1287;

// Converts the builder, then sets the code text on the resulting command.
cEdCommand Code(CommandBuilder builder, const std::string& text) {
    cEdCommand command = builder;
    command.m_Text = text;
    return command;
}

class RunCodeTest : public CommandDialogTest {
protected:
    // The report log in the test's own folder.
    void SetUp() override { ASSERT_EQ(InitReportLog("Report_Editor.txt"), 1); }
    // Counts occurrences of part anywhere in the log, resuming each search one past the last hit,
    // so two mentions on one line count as two.
    int LogLinesNaming(const std::string& part) const {
        const std::string log = folder.ReadText("Report_Editor.txt");
        int lines = 0;
        for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) ++lines;
        return lines;
    }
    // The saved common variable names, read back.
    std::string SavedCommonName(int number) const {
        cSafeVector<cEdGValInfo> names;
        if (!LoadGValInfo(names, "data\\GValInfo.dat") || !names.InRange(number)) return "(none)";
        return names[static_cast<std::size_t>(number)].m_strName;
    }

    // Relative paths such as data\GValInfo.dat and Report_Editor.txt resolve inside this folder.
    t4test::TempFolder folder;
};

// The head shows time 0 even when m_Time holds 30; with no code, nothing follows the last
// separator.
TEST(RunCodeDescriptions, TheHeadWithTimeZeroThenTheCode) {
    ExpectDescriptions({
        {"in parallel", Code(Chara(cmd::RunCode).Parallel(), "hp = hp + 10"), "P-0 ◆ コードの実行 ◆ hp = hp + 10"},
        {"the time is never shown", Code(Chara(cmd::RunCode).Time(30), "C1 = 2"), "0 ◆ コードの実行 ◆ C1 = 2"},
        {"no code", Code(Chara(cmd::RunCode).Parallel(), ""), "P-0 ◆ コードの実行 ◆ "},
        {"item kind 21", Code(Item(21).Parallel(), "sys.time = tg.v3"), "P-0 ◆ コードの実行 ◆ sys.time = tg.v3"},
    });
}

// For both sets a new command resets time 7 to 0, turns parallel, has no parameters and stores
// just the typed code, and no message box appears.
TEST_F(RunCodeTest, ANewCommandRunsInParallelWithTimeZero) {
    for (int set : {kCommandSetChara, kCommandSetItem}) {
        SCOPED_TRACE(set);
        cEdCommand command;
        command.m_Time = 7;
        std::string common, stage;
        ModalScript script({
            {set == kCommandSetItem ? kItemSelect : kCharaSelect,
             {Press(set == kCommandSetItem ? kItemSlot21 : kCharaSlot36)}},
            {cCmdRunCodeDlg::kDialogId, {[&](cDialog& d) {
                                             common = TextOf(d, kCommonVars);
                                             stage = TextOf(d, kStageVars);
                                         },
                                         SetText(kCode, "hp = hp + 10"), PressOk()}},
        });
        EXPECT_EQ(Edit(command, true, set), 1);
        EXPECT_EQ(command.m_Time, 0);
        EXPECT_EQ(command.m_Parallel, 1);
        EXPECT_TRUE(command.m_Params.empty());
        EXPECT_EQ(command.m_Text, "hp = hp + 10");
        EXPECT_EQ(common, "001 ");  // both lists open on variable 1
        EXPECT_EQ(stage, "001 ");
        EXPECT_THAT(DescribeCommand(command), SjisEq("P-0 ◆ コードの実行 ◆ hp = hp + 10"));
        EXPECT_TRUE(editor.boxes.shown.empty());
    }
}

// A code the checker refuses shows its message and keeps the dialog open; the Cancel that follows
// leaves the command equal to before.
TEST_F(RunCodeTest, RefusedCodeKeepsTheDialogOpenAndTheCommandUnchanged) {
    cEdCommand command = Code(Chara(cmd::RunCode).Time(3), "C1 = 1");
    const cEdCommand before = command;
    bool openAfterOk = false;
    ModalScript script({{cCmdRunCodeDlg::kDialogId,
                         {SetText(kCode, "x.hp = 1"), PressOk(),
                          [&](cDialog& d) { openAfterOk = !KindDialog(d).Finished(); }, PressCancel()}}});
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("オブジェクト \"x.\" が認識できません！"));
    EXPECT_TRUE(command == before);
}

TEST_F(RunCodeTest, TheCheckSeesTheHundredBytesThatAreStored) {
    // Past byte 100 lies a division by zero that the stored text no longer holds.
    const std::string head = "C5 = 5" + std::string(94, ' ');
    // 6 + 94 bytes make the 100-byte head; " / 0" and 16 spaces bring the typed text to 120.
    const std::string typed = head + " / 0" + std::string(16, ' ');
    ASSERT_EQ(typed.size(), 120u);
    cEdCommand command = Code(Chara(cmd::RunCode), "C1 = 1");
    ModalScript script({{cCmdRunCodeDlg::kDialogId, {SetText(kCode, typed), PressOk()}}});
    // The check and the store both see only the head, so OK succeeds and no box appears.
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.m_Text, head);
    EXPECT_TRUE(editor.boxes.shown.empty());
}

// Row 4 of the common list is variable 5; its new name is in the file before Cancel, and Cancel
// keeps it.
TEST_F(RunCodeTest, ACommonRenameIsWrittenAtOnceAndSurvivesCancel) {
    ASSERT_TRUE(platform::MakeDirectory(folder.Full("data")));
    editor.CommonVars()[5].m_strName = "旧名";
    editor.stringAnswers = {{true, "体力"}};
    std::string row, saved;
    ModalScript script({{cCmdRunCodeDlg::kDialogId,
                         {Choose(kCommonVars, 4), Press(kRenameCommon),
                          [&](cDialog& d) {
                              row = TextOf(d, kCommonVars);
                              saved = SavedCommonName(5);
                          },
                          PressCancel()}}});
    cEdCommand command = Code(Chara(cmd::RunCode), "C5 = 1");
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_THAT(row, SjisEq("005 体力"));
    EXPECT_THAT(saved, SjisEq("体力"));
    EXPECT_THAT(editor.CommonVars()[5].m_strName, SjisEq("体力"));
    EXPECT_THAT(editor.stringCaptions, testing::ElementsAre(SjisEq("変数名の入力")));
}

// The first answer names stage variable 2 (row 1 of a list that starts at 1); the second,
// declined, goes to the common rename, so common variable 1 keeps its empty name and no file is
// written.
TEST_F(RunCodeTest, AStageRenameWritesNothingAndACancelledOneChangesNothing) {
    ASSERT_TRUE(platform::MakeDirectory(folder.Full("data")));
    editor.Stage().m_Vars.resize(4);
    editor.stringAnswers = {{true, "扉"}, {false, ""}};
    std::string row;
    ModalScript script({{cCmdRunCodeDlg::kDialogId,
                         {Choose(kStageVars, 1), Press(kRenameStage), Press(kRenameCommon),
                          [&](cDialog& d) { row = TextOf(d, kStageVars); }, PressOk()}}});
    cEdCommand command = Code(Chara(cmd::RunCode), "S2 = 1");
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_THAT(row, SjisEq("002 扉"));
    EXPECT_THAT(editor.Stage().m_Vars[2].m_strName, SjisEq("扉"));
    EXPECT_EQ(editor.CommonVars()[1].m_strName, "");
    EXPECT_FALSE(folder.Exists("data/GValInfo.dat"));
}

// With no row to rename, the button only beeps and no prompt appears.
TEST_F(RunCodeTest, ARenameWithoutAVariableOnlyBeeps) {
    editor.CommonVars().resize(1);  // variable 0 alone: the list has no row
    ModalScript script({{cCmdRunCodeDlg::kDialogId, {Press(kRenameCommon), PressCancel()}}});
    cEdCommand command = Code(Chara(cmd::RunCode), "C1 = 1");
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_EQ(editor.boxes.beeps, 1);
    EXPECT_TRUE(editor.stringCaptions.empty());
}

// The write fails, yet the editor keeps the new name, the log names the file once and no box is
// shown.
TEST_F(RunCodeTest, AFailedWriteKeepsTheNameAndLogsTheFileOnce) {
    // A folder stands where the file would be written.
    ASSERT_TRUE(platform::MakeDirectory(folder.Full("data")));
    ASSERT_TRUE(platform::MakeDirectory(folder.Full("data/GValInfo.dat")));
    editor.stringAnswers = {{true, "鍵"}};
    ModalScript script({{cCmdRunCodeDlg::kDialogId, {Press(kRenameCommon), PressOk()}}});
    cEdCommand command = Code(Chara(cmd::RunCode), "C1 = 1");
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_THAT(editor.CommonVars()[1].m_strName, SjisEq("鍵"));
    EXPECT_EQ(LogLinesNaming("GValInfo.dat"), 1) << folder.ReadText("Report_Editor.txt");
    EXPECT_TRUE(editor.boxes.shown.empty());
}

}  // namespace
}  // namespace flowtest
