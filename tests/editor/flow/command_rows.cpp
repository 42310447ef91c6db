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
    return OpenCommandSelectDlg(set, &page, {&command, isNew ? 1 : 0});
}

}  // namespace flowtest
