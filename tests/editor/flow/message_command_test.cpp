// The message dialog 239 and its description: the new-command defaults, the
// text's line limits, the control states, the parallel flag OK sets from
// "一時停止", and the variable renames that hold whatever the dialog's result.
#include <QPushButton>

#include "editor/flow/command_catalog.h"
#include "editor/flow/message_command.h"
#include "lib/ui/ctrl_widgets.h"
#include "model/gval_info.h"
#include "model/stage.h"
#include "platform/os/files.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;
using namespace messagectl;

// The id comes from the dialog class itself, so every script entry below targets whatever id
// cCmdMessageDlg declares.
constexpr uint16_t kDialog = cCmdMessageDlg::kDialogId;

// A message of a display time with the text; time 50, holding the game.
cEdCommand Message(int displayTime, const std::string& text, bool parallel = false, int set = kCommandSetChara) {
    // Item commands use kind 4 and character commands use cmd::Message; the descriptions test
    // shows both read as a message.
    CommandBuilder builder(set, set == kCommandSetItem ? 4 : cmd::Message);
    // Of these parameters the tests read index 6 as the display time, 7 as the time shown in the
    // head, 8 as the hold flag and 15 as the removal flag; Message(2, "Hi") therefore describes as
    // "50 ◆ メッセージ ◆ Hi".
    builder.Params({0, 0, 0, 0, 0, 1, displayTime, 50, 1, 0, 0, 0, 0, 0, 1, 0, 1});
    // The parallel flag adds the "P-" head prefix, so display time 2 reads "P-50" instead of "50".
    if (parallel) builder.Parallel();
    cEdCommand command = builder;
    // The text is set on the converted command, after the builder has produced it.
    command.m_Text = text;
    return command;
}

// With index 15 set, the description ignores the text and display time and reads "P-0 ◆ メッセージ ◆
// メッセージの消去", though the command was built without the parallel flag.
cEdCommand Removal() {
    cEdCommand command = Message(0, "Bye");
    command.m_Params[15] = 1;
    return command;
}

// Fixture for the dialog tests; relative paths such as data\GValInfo.dat resolve inside the
// temporary folder.
class MessageTest : public CommandDialogTest {
protected:
    // The saved common variable names, read back.
    std::string SavedCommonName(int number) const {
        cSafeVector<cEdGValInfo> names;
        // A file that fails to load, or has no entry for the number, yields "(none)", so a missing
        // write fails the comparison instead of indexing out of range.
        if (!LoadGValInfo(names, "data\\GValInfo.dat") || !names.InRange(number)) return "(none)";
        return names[static_cast<std::size_t>(number)].m_strName;
    }
    t4test::TempFolder folder;
};

// Each row is a case name, a command and its exact head and text; display time 5 lies outside the
// list and leaves the head empty.
TEST(MessageDescriptions, TheDisplayTimeThenTheText) {
    ExpectDescriptions({
        {"until a key", Message(0, "Hello"), "? ◆ メッセージ ◆ Hello"},
        {"until the stage ends", Message(1, "Hi", true), "P-∞ ◆ メッセージ ◆ Hi"},
        {"for a time, holding the game", Message(2, "Hi"), "50 ◆ メッセージ ◆ Hi"},
        {"for a time, in parallel", Message(2, "Hi", true), "P-50 ◆ メッセージ ◆ Hi"},
        {"a removal", Removal(), "P-0 ◆ メッセージ ◆ メッセージの消去"},
        {"line breaks kept", Message(0, "一行目\r\n二行目"), "? ◆ メッセージ ◆ 一行目\r\n二行目"},
        {"a display time outside its list", Message(5, "Hi"), " ◆ メッセージ ◆ Hi"},
        {"item kind 4", Message(0, "Hello", false, kCommandSetItem), "? ◆ メッセージ ◆ Hello"},
    });
}

// Runs once per command set: the set's selection dialog (205 or 216) and its message button come
// before the message dialog.
TEST_F(MessageTest, ANewMessageStandsUntilAKeyAndHoldsTheGame) {
    for (int set : {kCommandSetChara, kCommandSetItem}) {
        SCOPED_TRACE(set);
        cEdCommand command;
        // The prefilled time and text must be replaced by the new-command defaults, which the
        // final comparison proves.
        command.m_Time = 7;
        command.m_Text = "old";
        ModalScript script({{set == kCommandSetItem ? uint16_t(216) : uint16_t(205),
                             {Press(set == kCommandSetItem ? 1270 : 1285)}},
                            {kDialog, {[](cDialog& d) {
                                           // Both variable lists open on variable 1, shown as its
                                           // three-digit number followed by an empty name.
                                           EXPECT_EQ(TextOf(d, kCommonVars), "001 ");
                                           EXPECT_EQ(TextOf(d, kStageVars), "001 ");
                                           // Enter in the text starts a new line: OK is no default button.
                                           auto* ok = qobject_cast<QPushButton*>(ToWidget(d.GetDlgItem(1000)));
                                           // ASSERT inside the lambda leaves only the lambda; the
                                           // script's later steps still run.
                                           ASSERT_NE(ok, nullptr);
                                           EXPECT_FALSE(ok->isDefault());
                                       },
                                       SetText(kText, "Hello"), PressOk()}}});
        // true marks a new command; Edit returns 1 for OK.
        EXPECT_EQ(Edit(command, true, set), 1);
        cEdCommand expected = Message(0, "Hello", false, set);
        // A new message differs from the helper only in index 7: time 30 instead of 50.
        expected.m_Params[7] = 30;
        EXPECT_TRUE(command == expected);
        EXPECT_THAT(DescribeCommand(command), SjisEq("? ◆ メッセージ ◆ Hello"));
    }
}

TEST_F(MessageTest, TheTextKeepsToItsLinesAndCharacters) {
    // 39 narrow characters fill a line; typing a 40th moves it to a new line, giving full +
    // "\r\nb".
    const std::string full(39, 'a');
    // 39 wide characters stay unwrapped, so the width limit counts characters rather than bytes.
    const std::string wide = [] {
        std::string text;
        for (int i = 0; i < 39; ++i) text += "あ";
        return text;
    }();
    std::string lines29;
    // Lines "0" to "28" joined by CRLF make 29 lines; the 30th line typed after them is refused
    // and the text stays as it was.
    for (int i = 0; i < 29; ++i) lines29 += (i ? "\r\n" : "") + std::to_string(i);
    cEdCommand command = Message(0, "");
    std::string wrapped, wideKept, refused;
    // The steps run in order, each reading the text right after its own SetText, so each capture
    // sees one limit alone.
    ModalScript script({{kDialog, {SetText(kText, full + "b"), [&](cDialog& d) { wrapped = TextOf(d, kText); },
                                   SetText(kText, wide), [&](cDialog& d) { wideKept = TextOf(d, kText); },
                                   SetText(kText, lines29), SetText(kText, lines29 + "\r\n29"),
                                   [&](cDialog& d) { refused = TextOf(d, kText); }, PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(wrapped, full + "\r\nb");
    EXPECT_THAT(wideKept, SjisEq(wide));
    EXPECT_EQ(refused, lines29);
    // OK stores the text as the refused edit left it.
    EXPECT_EQ(command.m_Text, lines29);
}

// Display time 0 (until a key) forces and locks the hold; 1 (until the stage ends) clears and
// locks it; 2 (for a time) leaves it editable with the command's own value.
TEST_F(MessageTest, TheDisplayTimeDecidesTheHold) {
    struct Case {
        int displayTime;
        bool hold, holdEnabled, time, follow;
    } cases[] = {{0, true, false, false, false}, {1, false, false, false, true}, {2, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayTime);
        // Each case starts from display time 2 with the hold set, so the checks show only what
        // choosing the display time changes.
        cEdCommand command = Message(2, "Hi");
        ModalScript script({{kDialog, {Choose(kDisplayTime, c.displayTime),
                                       [&](cDialog& d) {
                                           EXPECT_EQ(IsCheckedBox(d, kHold), c.hold);
                                           EXPECT_EQ(IsEnabled(d, kHold), c.holdEnabled);
                                           EXPECT_EQ(IsEnabled(d, kTime), c.time);
                                           EXPECT_EQ(IsEnabled(d, kFollowScreen), c.follow);
                                       },
                                       PressOk()}}});
        EXPECT_EQ(Edit(command, false), 1);
        // OK runs the message in parallel exactly when it does not hold the game.
        EXPECT_EQ(command.m_Params[8], c.hold ? 1 : 0);
        EXPECT_EQ(command.m_Parallel, c.hold ? 0 : 1);
    }
}

// Clearing the hold by hand acts as display time 1 does: index 8 goes to 0, the command turns
// parallel, and its head reads "P-50".
TEST_F(MessageTest, OkWithoutTheHoldRunsInParallel) {
    cEdCommand command = Message(2, "Hi");
    ModalScript script({{kDialog, {SetCheck(kHold, false), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.m_Params[8], 0);
    EXPECT_EQ(command.m_Parallel, 1);
    EXPECT_THAT(DescribeCommand(command), SjisEq("P-50 ◆ メッセージ ◆ Hi"));
}

// Auto refresh depends on embedding and the interval on auto refresh; the message id follows its
// own box, and X and Y are enabled once position 7 is chosen.
TEST_F(MessageTest, TheRefreshFollowsTheEmbedding) {
    // Index 9 is 0 in the helper, and all three dependent controls start disabled.
    cEdCommand command = Message(0, "#C1.");
    ModalScript script({{kDialog, {[](cDialog& d) {
                                       EXPECT_FALSE(IsEnabled(d, kAutoRefresh));
                                       EXPECT_FALSE(IsEnabled(d, kInterval));
                                       EXPECT_FALSE(IsEnabled(d, kMessageId));
                                   },
                                   SetCheck(kAutoRefresh, true),  // a disabled box takes no click
                                   SetCheck(kEmbed, true),
                                   [](cDialog& d) {
                                       // Embedding on enables auto refresh, but the interval waits
                                       // until auto refresh is checked as well.
                                       EXPECT_TRUE(IsEnabled(d, kAutoRefresh));
                                       EXPECT_FALSE(IsEnabled(d, kInterval));
                                   },
                                   SetCheck(kAutoRefresh, true),
                                   [](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kInterval)); },
                                   SetCheck(kEmbed, false),
                                   [](cDialog& d) {
                                       // Turning embedding off disables both again, even with auto
                                       // refresh still checked.
                                       EXPECT_FALSE(IsEnabled(d, kAutoRefresh));
                                       EXPECT_FALSE(IsEnabled(d, kInterval));
                                   },
                                   SetCheck(kHasId, true), [](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kMessageId)); },
                                   Choose(kPosition, 7),
                                   [](cDialog& d) {
                                       EXPECT_TRUE(IsEnabled(d, kX));
                                       EXPECT_TRUE(IsEnabled(d, kY));
                                   },
                                   PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // Index 9 reads 0 because embedding was turned off again before OK; indices 11 and 12 end at
    // 1.
    EXPECT_EQ(command.m_Params[9], 0);
    EXPECT_EQ(command.m_Params[11], 1);
    EXPECT_EQ(command.m_Params[12], 1);
}

// A removal disables every control that shapes a shown message but leaves the id box enabled;
// clearing the removal box enables the text again.
TEST_F(MessageTest, ARemovalDisablesWhatItDoesNotShow) {
    cEdCommand command = Removal();
    ModalScript script({{kDialog, {[](cDialog& d) {
                                       for (uint16_t id : {kText, kEmbed, kWindow, kPosition, kOffsetX, kDisplayTime,
                                                           kTime, kHold, kFollowScreen})
                                           EXPECT_FALSE(IsEnabled(d, id)) << id;
                                       EXPECT_TRUE(IsEnabled(d, kHasId));
                                   },
                                   SetCheck(kRemove, false), [](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kText)); },
                                   PressCancel()}}});
    // Cancel returns 0 and the command compares equal to a fresh Removal().
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_TRUE(command == Removal());
}

// Row 2 is variable 3 because the list starts at variable 1; the new name reaches
// data\GValInfo.dat while the dialog is still open, and Cancel undoes neither the file nor the
// editor's name.
TEST_F(MessageTest, ACommonRenameIsWrittenAtOnceAndSurvivesCancel) {
    ASSERT_TRUE(platform::MakeDirectory(folder.Full("data")));
    editor.CommonVars()[3].m_strName = "旧名";
    // Each queued answer is consumed by one name prompt: accepted, with this name.
    editor.stringAnswers = {{true, "残機"}};
    std::string row, saved;
    ModalScript script({{kDialog, {Choose(kCommonVars, 2), Press(kRenameCommon),
                                   [&](cDialog& d) {
                                       row = TextOf(d, kCommonVars);
                                       saved = SavedCommonName(3);
                                   },
                                   PressCancel()}}});
    const cEdCommand before = Message(0, "#C3.");
    cEdCommand command = before;
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_THAT(row, SjisEq("003 残機"));
    EXPECT_THAT(saved, SjisEq("残機"));
    EXPECT_THAT(editor.CommonVars()[3].m_strName, SjisEq("残機"));
    // The prompt appeared once, with this caption.
    EXPECT_THAT(editor.stringCaptions, testing::ElementsAre(SjisEq("変数名の入力")));
    // The rename touched only the variable's name; the command is still equal to before.
    EXPECT_TRUE(command == before);
}

// A stage name stays in the stage and is not written to the common file; with only variable 0
// present, the common rename beeps once instead of prompting.
TEST_F(MessageTest, AStageRenameWritesNothingAndNoVariableBeeps) {
    ASSERT_TRUE(platform::MakeDirectory(folder.Full("data")));
    // Stage variables 0 to 2 exist, and row 1 of the stage list is variable 2, the one "#S2."
    // names.
    editor.Stage().m_Vars.resize(3);
    editor.CommonVars().resize(1);  // variable 0 alone: the list has no row
    editor.stringAnswers = {{true, "扉"}};
    std::string row;
    ModalScript script({{kDialog, {Choose(kStageVars, 1), Press(kRenameStage), Press(kRenameCommon),
                                   [&](cDialog& d) { row = TextOf(d, kStageVars); }, PressOk()}}});
    cEdCommand command = Message(0, "#S2.");
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_THAT(row, SjisEq("002 扉"));
    EXPECT_THAT(editor.Stage().m_Vars[2].m_strName, SjisEq("扉"));
    EXPECT_EQ(editor.boxes.beeps, 1);
    EXPECT_FALSE(folder.Exists("data/GValInfo.dat"));
}

}  // namespace
}  // namespace flowtest
