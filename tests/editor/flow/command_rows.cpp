/*
 * Runs the checks the command tests share. Description rows go through DescribeCommand and are
 * matched as CP932 text. The fixture sets the editor double to a chara sheet whose flow page is
 * the host page, which must happen before any dialog opens.
 */
#include "tests/editor/flow/command_rows.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_select.h"
#include "tests/support/sjis_text.h"

namespace flowtest {

void ExpectDescriptions(const std::vector<DescriptionRow>& rows) {
    for (const DescriptionRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THAT(DescribeCommand(row.command), t4test::SjisEq(row.expected));
    }
}

CommandDialogTest::CommandDialogTest() {
    cEntryEditState& state = editor.EntryEdit();
    state.sheet = eEntrySheet::Chara;
    state.charaFlowPage = &page;
}

int CommandDialogTest::Edit(cEdCommand& command, bool isNew, int set) {
    // The request flags a new command with 1 and an existing one with 0, and the selection
    // dialog's result comes back unchanged.
    return OpenCommandSelectDlg(set, &page, {&command, isNew ? 1 : 0});
}

void CommandDialogTest::ExpectCancelKeeps(const std::vector<CancelCase>& cases) {
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        cEdCommand command = c.command;
        t4test::ModalScript script({{c.dialog, {c.change, t4test::PressCancel()}}});
        EXPECT_EQ(Edit(command, false), 0);
        // The case's own copy is the reference, so even after the scripted change in the dialog,
        // cancel must have stored nothing.
        EXPECT_TRUE(command == c.command);
    }
}

}  // namespace flowtest
