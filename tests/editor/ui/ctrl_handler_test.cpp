/*
 * Checks the handler-table helpers: when an entry answers a command, and which entries run on a
 * command or on a load.
 */
#include "editor/ui/ctrl_handler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CtrlHandler, AnEntryMatchesItsIdWithTheNotificationOfItsKind) {
    const struct {
        int kind;
        int code;
        bool matches;
    } cases[] = {
        {kCtrlButton, kNotifyClick, true},         {kCtrlButton, kNotifySelChange, false},
        {kCtrlCheck, kNotifyClick, true},          {kCtrlEditVal, kNotifyChange, true},
        {kCtrlEditVal, kNotifyKillFocus, false},   {kCtrlEditStr, kNotifyChange, true},
        {kCtrlCombo, kNotifySelChange, true},      {kCtrlCombo, kNotifyClick, false},
        {kCtrlList, kNotifySelChange, true},       {kCtrlList, kNotifyDblClick, false},
        {kCtrlRadio, kNotifyClick, false},         {kCtrlPicture, kNotifyClick, false},
    };
    for (const auto& c : cases) {
        // An entry answers only its own id with its kind's notification. That is click for buttons
        // and checks, change for edits, and selection change for combos and lists; radio and
        // picture kinds answer none of these.
        EXPECT_EQ(HandlerMatches(c.kind, 1021, 1021, c.code), c.matches) << c.kind << " " << c.code;
        EXPECT_FALSE(HandlerMatches(c.kind, 1021, 1022, c.code)) << c.kind;
    }
}

TEST(CtrlHandler, TheFirstMatchRunsAndLoadsRunEveryHandlerButButtons) {
    std::vector<int> ran;
    const cCtrlHandler table[] = {{kCtrlButton, 1021, [&] { ran.push_back(1); }},
                                  {kCtrlCombo, 1089, [&] { ran.push_back(2); }},
                                  {kCtrlEditVal, 1036, [&] { ran.push_back(3); }},
                                  {kCtrlStatic, 0, [&] { ran.push_back(4); }}};
    // The combo row answers its selection change and runs alone; with a click nothing runs and
    // false comes back.
    EXPECT_TRUE(RunMatchingHandler(table, 1089, kNotifySelChange));
    EXPECT_FALSE(RunMatchingHandler(table, 1089, kNotifyClick));
    EXPECT_EQ(ran, (std::vector<int>{2}));
    ran.clear();
    // A load runs every row except the button, in table order, including the id-0 static row.
    RunNonButtonHandlers(table);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 4}));
    ran.clear();
    // Passing an id skips that id's entry, here the combo.
    RunNonButtonHandlers(table, 1089);
    EXPECT_EQ(ran, (std::vector<int>{3, 4}));
    EXPECT_FALSE(RunMatchingHandler(table, 0, kNotifyClick));  // a rule row never answers a command
}

}  // namespace
