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
        EXPECT_EQ(HandlerMatches(c.kind, 1021, 1021, c.code), c.matches) << c.kind << " " << c.code;
        EXPECT_FALSE(HandlerMatches(c.kind, 1021, 1022, c.code)) << c.kind;
    }
}

struct Page {
    std::vector<int> ran;
    void Prev() { ran.push_back(1); }
    void Trigger() { ran.push_back(2); }
    void Edit() { ran.push_back(3); }
};

TEST(CtrlHandler, TheFirstMatchRunsAndLoadsRunEveryHandlerButButtons) {
    const cCtrlHandler<Page> table[] = {
        {kCtrlButton, 1021, &Page::Prev}, {kCtrlCombo, 1089, &Page::Trigger}, {kCtrlEditVal, 1036, &Page::Edit}};
    Page page;
    EXPECT_TRUE(RunMatchingHandler(page, table, 1089, kNotifySelChange));
    EXPECT_FALSE(RunMatchingHandler(page, table, 1089, kNotifyClick));
    EXPECT_EQ(page.ran, (std::vector<int>{2}));
    page.ran.clear();
    RunNonButtonHandlers(page, table);
    EXPECT_EQ(page.ran, (std::vector<int>{2, 3}));
    page.ran.clear();
    RunNonButtonHandlers(page, table, 1089);
    EXPECT_EQ(page.ran, (std::vector<int>{3}));
}

}  // namespace
