#pragma once
// What the condition dialog tests share: the editor-context double with a
// chara sheet open whose flow page hosts the condition lists, and the way a
// list opens the selection dialog on a row.
#include <gtest/gtest.h>

#include "editor/flow/condition_dialog.h"
#include "model/condition.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/host_page.h"
#include "tests/editor/support/modal_script.h"

namespace flowtest {

class ConditionDialogTest : public ::testing::Test {
protected:
    ConditionDialogTest() {
        editor.EntryEdit().sheet = eEntrySheet::Chara;
        editor.EntryEdit().charaFlowPage = &page;
    }
    // Runs the selection on the condition as the flow page's list does
    // (distance conditions allowed unless said otherwise).
    int Edit(cEdCondition& condition, bool isNew, int distanceAllowed = 1) {
        return OpenConditionSelectDlg(&page, {&condition, isNew ? 1 : 0, distanceAllowed});
    }
    // A condition of a kind with the fields the case sets.
    static cEdCondition Of(int kind) {
        cEdCondition condition;
        condition.m_Kind = static_cast<int8_t>(kind);
        return condition;
    }

    t4test::EditorContextDouble editor;
    t4test::HostPage page{200, 150};
};

}  // namespace flowtest
