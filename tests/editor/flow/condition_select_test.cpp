// The condition selection 170: its buttons, the distance button by page and
// layer, existing conditions opening their kind's dialog directly, and what
// the selection answers without an entry sheet.
#include "editor/shell/stage_doc.h"
#include "model/condition_tables.h"
#include "tests/editor/flow/condition_test.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::CloseBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::Press;
using t4test::PressOk;
using t4test::TextOf;

class ConditionSelectTest : public ConditionDialogTest {};

TEST_F(ConditionSelectTest, ANewRowShowsSevenCaptionedButtonsAndTheCloseBoxGivesZero) {
    cEdCondition condition;
    std::vector<std::string> captions;
    // Captions come from ids 1267 to 1273, one for each condition kind 1 to 7.
    ModalScript script({{kConditionSelectId, {[&](cDialog& d) {
                                                  for (uint16_t id = 1267; id <= 1273; ++id)
                                                      captions.push_back(TextOf(d, id));
                                              },
                                              CloseBox()}}});
    EXPECT_EQ(Edit(condition, true), 0);
    EXPECT_THAT(captions, ::testing::ElementsAre("コモン変数条件", "ステージ変数条件", "キャラ変数条件",
                                                 "ステータス条件", "ステータス条件2", "ステータス条件3", "距離条件"));
    // The close box leaves kind 0 and causes no redraw.
    EXPECT_EQ(condition.m_Kind, 0);
    EXPECT_EQ(page.redraws, 0);
}

TEST_F(ConditionSelectTest, EachButtonOpensItsKindsDialogAndTheOwnerPageRedraws) {
    // Kind k is chosen with button 1266+k and opens dialogs[k-1]; kind 7, the distance condition,
    // is button 1273 and dialog 219.
    const uint16_t dialogs[] = {196, 197, 218, 269, 274, 275, 219};
    for (int kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        cEdCondition condition;
        ModalScript script({{kConditionSelectId, {Press(static_cast<uint16_t>(1266 + kind))}},
                            {dialogs[kind - 1], {PressOk()}}});
        EXPECT_EQ(Edit(condition, true), 1);
        EXPECT_EQ(condition.m_Kind, kind);
    }
    // Each stored edit redraws the page once, seven times in all.
    EXPECT_EQ(page.redraws, 7);
}

TEST_F(ConditionSelectTest, TheDistanceButtonFollowsThePageAndTheLayer) {
    struct Case {
        int distanceAllowed;
        int layer;
        bool enabled;
    } cases[] = {{0, 0, false}, {0, 1, true}, {0, 2, false}, {1, 0, true}};
    for (const Case& c : cases) {
        // The trace packs a case as the layer plus ten times the flag, so 10 is layer 0 with
        // distance allowed.
        SCOPED_TRACE(c.layer + 10 * c.distanceAllowed);
        editor.StageDoc().m_nLayer = c.layer;
        cEdCondition condition;
        ModalScript script({{kConditionSelectId, {[&](cDialog& d) {
                                                      EXPECT_EQ(IsEnabled(d, 1273), c.enabled);
                                                      EXPECT_TRUE(IsEnabled(d, 1272));
                                                  },
                                                  CloseBox()}}});
        EXPECT_EQ(Edit(condition, true, c.distanceAllowed), 0);
    }
}

TEST_F(ConditionSelectTest, AnExistingConditionOpensItsDialogDirectlyAndCancelLeavesItAsItWas) {
    editor.StageDoc().m_nLayer = 0;  // the block layer: the distance button would be disabled
    cEdCondition condition = Of(cond::Distance);
    condition.m_Value = 33;
    condition.m_DistanceKind = 4;
    condition.m_Compare = 1;
    const cEdCondition before = condition;
    ModalScript script({{219, {t4test::SetText(1183, "12"), PressCancel()}}});
    // Distance is not allowed here, yet dialog 219 opens directly because an existing kind
    // bypasses the buttons. The cancelled edit changes nothing, but the page still redraws.
    EXPECT_EQ(Edit(condition, false, 0), 0);
    EXPECT_TRUE(condition == before);
    EXPECT_EQ(page.redraws, 1);
}

TEST_F(ConditionSelectTest, AnExistingConditionOfKindZeroShowsTheButtons) {
    cEdCondition condition;
    // An existing row of kind 0 falls back to the selection like a new one and takes the pressed
    // kind.
    ModalScript script({{kConditionSelectId, {Press(1273)}}, {219, {PressOk()}}});
    EXPECT_EQ(Edit(condition, false), 1);
    EXPECT_EQ(condition.m_Kind, cond::Distance);
}

TEST_F(ConditionSelectTest, WithoutAnEntrySheetAKindButtonGivesZeroAndNoDialog) {
    editor.EntryEdit().sheet = eEntrySheet::None;
    cEdCondition condition;
    ModalScript script({{kConditionSelectId, {Press(1267)}}});
    // With no entry sheet, pressing a kind button returns 0 without opening any kind dialog.
    EXPECT_EQ(Edit(condition, true), 0);
    EXPECT_EQ(condition.m_Kind, 0);

    cEdCondition existing = Of(cond::CharaVar);
    const cEdCondition before = existing;
    // The empty script expects no modal dialog at all, so an existing condition returns 0 without
    // opening anything.
    ModalScript none({});
    EXPECT_EQ(Edit(existing, false), 0);
    EXPECT_TRUE(existing == before);
}

TEST_F(ConditionSelectTest, NoCurrentRowOpensNothing) {
    ModalScript none({});
    // A null current row returns 0 before any dialog opens.
    EXPECT_EQ(OpenConditionSelectDlg(&page, {nullptr, 0, 1}), 0);
}

}  // namespace
}  // namespace flowtest
