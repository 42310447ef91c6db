// What items do for the hero: the item-command table, the flow change and
// the touched-items list.
#include "game/actors/item_commands.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/message.h"
#include "lib/report_log.h"
#include "platform/text/cp932.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

// Builds a command of the item set. The kind is narrowed to int8_t, so -1 and 99 reach the hero
// unchanged, and the parameters are copied in order.
cEdCommand ItemCommand(int kind, std::initializer_list<int32_t> params = {}) {
    cEdCommand c;
    c.m_Set = kCommandSetItem;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Params.assign(params);
    return c;
}

// "フローの変更": operation 0 add, 1 change, 2 delete; the flows it brings.
cEdCommand ChangeFlow(int operation, int id, std::initializer_list<cEdFlow> flows = {}) {
    // The operation goes in parameter 0 and the flow ID in parameter 1. The flows the command
    // brings are copied into its own flow list.
    cEdCommand c = ItemCommand(itemcmd::ChangeFlow, {operation, id});
    c.m_Flows.assign(flows.begin(), flows.end());
    return c;
}

// A flow of one labelled wait command, with an ID (1..26 = A..Z).
cEdFlow Labelled(const char* label, int id = 0) { return Flow(trig::None, {Command(cmd::Wait, label)}, 0, id); }

// Each test builds its own hero, and Run passes a command list straight to the hero's item-command
// runner.
class ItemCommandTest : public ::testing::Test {
protected:
    // The scene gets its hero pointer before any Build, so everything the hero does during set-up
    // and runs goes to this scene.
    ItemCommandTest() { scene.hero = &hero; }
    void Build(std::initializer_list<cEdFlow> flows) {
        cEdChara def;
        def.m_Control = 0;
        // HP starts at 10, so setting it to 5 or 0 is a real change the tests can see.
        def.m_HP = 10;
        def.m_Flows.assign(flows.begin(), flows.end());
        hero.InitHeroForStage(1, def, 0, 0);
    }
    // Returns the runner's code. As the tests read it, 0 means carry on, 1 is a stage clear and 2
    // is no HP left.
    int Run(std::initializer_list<cEdCommand> commands) {
        cSafeVector<cEdCommand> list;
        list.assign(commands.begin(), commands.end());
        return hero.RunItemCommands(list);
    }
    // The labels of the hero's flows, in order; checks that every run is
    // bound to its own flow.
    std::vector<std::string> Flows() {
        std::vector<std::string> labels;
        // A flow change that adds or drops flows without matching their runs fails here, before
        // the labels are compared.
        EXPECT_EQ(hero.m_vFlowRuns.Size(), hero.m_Def.m_Flows.Size());
        for (int i = 0; i < hero.m_Def.m_Flows.Size(); ++i) {
            // Each Labelled flow holds a single wait command, so its text is the flow's label.
            labels.push_back(hero.m_Def.m_Flows[i].m_Commands.At(0).m_Text);
            EXPECT_EQ(hero.m_vFlowRuns.At(i).m_pFlow, &hero.m_Def.m_Flows[i]);
        }
        return labels;
    }

    cTestPlayScene scene;
    RecordingHandlers handlers;
    cHero hero;
};

TEST_F(ItemCommandTest, FlowChanges) {
    struct {
        const char* name;
        cEdCommand command;
        Labels expected;
    } cases[] = {
        {"add", ChangeFlow(0, 0, {Labelled("new")}), {"a", "b", "c", "new"}},
        {"change A", ChangeFlow(1, 1, {Labelled("x"), Labelled("y")}), {"x", "y", "b"}},
        {"change an unknown ID appends", ChangeFlow(1, 5, {Labelled("new")}), {"a", "b", "c", "new"}},
        {"delete A", ChangeFlow(2, 1), {"b"}},
        {"delete all", ChangeFlow(2, 0), {}},
        {"another operation", ChangeFlow(3, 1, {Labelled("new")}), {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        // Flows a and c share ID 1. So "change A" puts x and y in place of a and removes c, and
        // "delete A" leaves only b. Delete with ID 0 clears all flows, and operation 3 changes
        // nothing.
        Build({Labelled("a", 1), Labelled("b", 2), Labelled("c", 1)});
        EXPECT_EQ(Run({c.command}), 0) << c.name;
        EXPECT_EQ(Flows(), c.expected) << c.name;
    }
}

TEST_F(ItemCommandTest, AFlowChangeTakenDuringTheHerosOwnPassWaitsForItsEnd) {
    // Start sets the flow's run going, so StepFlows reaches the GetItem handler on this pass.
    Build({Flow(trig::None, {Command(cmd::GetItem, "take")})});
    hero.m_vFlowRuns.At(0).Start(hero);
    int flowsDuringThePass = -1;
    // The flow change runs inside the hero's own pass. The count seen there is still 1, and the
    // added flow appears only once StepFlows returns, leaving no pending commands behind.
    handlers.also = [&](cChara&, cCommandRun&) {
        Run({ChangeFlow(0, 0, {Labelled("added")})});
        flowsDuringThePass = hero.m_Def.m_Flows.Size();
    };
    hero.StepFlows(0);
    EXPECT_EQ(handlers.Take(), Labels{"take"});
    EXPECT_EQ(flowsDuringThePass, 1);
    EXPECT_EQ(Flows(), (Labels{"take", "added"}));
    EXPECT_TRUE(hero.m_vPendingItemCommands.empty());
}

TEST_F(ItemCommandTest, AStageClearEndsTheEffectsAtOnce) {
    Build({Labelled("a")});
    // Kind 2 with five zero parameters ends the list with code 1, so the flow change after it
    // never runs.
    EXPECT_EQ(Run({ItemCommand(2, {0, 0, 0, 0, 0}), ChangeFlow(0, 0, {Labelled("after")})}), 1);
    EXPECT_EQ(Flows(), Labels{"a"});
}

TEST_F(ItemCommandTest, AnUnknownKindIsSkippedAndReportedOnce) {
    TempFolder folder;
    // ForgetReportedItemCommandKinds clears the kinds already reported, so reports from earlier
    // tests do not hold back these lines.
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    ForgetReportedItemCommandKinds();
    Build({});
    // Kind 99 appears twice but is logged once. The flow change at the end still runs, so unknown
    // kinds only skip themselves.
    EXPECT_EQ(Run({ItemCommand(99), ItemCommand(-1), ItemCommand(99), ChangeFlow(0, 0, {Labelled("after")})}), 0);
    EXPECT_EQ(Flows(), Labels{"after"});
    // The log is read as UTF-8 and turned into CP932, so it can be compared with the Shift_JIS
    // expected text.
    const std::string log = platform::Utf8ToCp932(folder.ReadText("Report_Game.txt"));
    EXPECT_THAT(log, SjisEq("アイテムのコマンドの種類 99 は不明なので実行しません\r\n"
                            "アイテムのコマンドの種類 -1 は不明なので実行しません\r\n"));
}

// "ステータスの操作" on the taker's HP: HP = value.
cEdCommand SetHp(int value) {
    cEdCommand c = ItemCommand(7);
    // All 18 parameters start at zero. Index 4 chooses HP and index 7 holds the value.
    c.m_Params.assign(18, 0);
    c.m_Params[4] = 1;  // HP
    c.m_Params[7] = value;
    return c;
}

// "ステータスの操作2" on the taker: item (3 flying, 5 size) = value.
cEdCommand SetOwnItem(int item, int value) { return ItemCommand(8, {0, item, value}); }

TEST_F(ItemCommandTest, NoHpLeftEndsTheEffectsWithTwo) {
    Build({});
    // HP 0 stops the list with code 2, so "after" is never added and the hero keeps no flows.
    EXPECT_EQ(Run({SetHp(0), ChangeFlow(0, 0, {Labelled("after")})}), 2);
    EXPECT_EQ(hero.m_nHp, 0);
    EXPECT_EQ(Flows(), Labels{});
    Build({});
    EXPECT_EQ(Run({SetHp(5), ChangeFlow(0, 0, {Labelled("after")})}), 0);
    EXPECT_EQ(hero.m_nHp, 5);
    EXPECT_EQ(Flows(), Labels{"after"});
    hero.m_nHp = 0;
    // Once HP is 0, even an empty list returns 2.
    EXPECT_EQ(Run({}), 2);
}

TEST_F(ItemCommandTest, FlyingAndSizeItemsReachTheHerosBoxes) {
    Build({});
    EXPECT_EQ(Run({SetOwnItem(5, 2)}), 0);
    EXPECT_EQ(hero.m_Def.m_Size, 2);
    // At size 2 the first overlay box doubles from 16 to 32.
    EXPECT_EQ(hero.m_vOverlay.At(0).width, 32);  // the overlay follows the new size
    EXPECT_EQ(Run({SetOwnItem(3, 1)}), 0);
    EXPECT_EQ(hero.m_bFlying, 1);
    EXPECT_EQ(hero.m_nSqueezeGrace, 2);
    // The flying body is 16 high; at size 2 it becomes 32.
    EXPECT_EQ(hero.m_nHeight, 32);  // flying 16 x 16, at size 2
    EXPECT_EQ(hero.m_rcItemBox.width, 32);
}

TEST_F(ItemCommandTest, ATakenItemsIconRisesOverTheHero) {
    Build({});
    hero.ShowItemIcon(2, 17, 1);
    ASSERT_EQ(scene.m_lstMessages.size(), 1u);
    const cMessage& m = scene.m_lstMessages.back();
    EXPECT_EQ(m.m_nKind, kMessageIcon);
    EXPECT_EQ(m.m_nIconType, 2);
    EXPECT_EQ(m.m_nIconIndex, 17);
    EXPECT_EQ(m.m_nIconSubIndex, 1);
    EXPECT_EQ(m.m_nPositionMode, 4u);
    EXPECT_EQ(m.m_pTarget, &hero);
    EXPECT_EQ(m.m_bFixedOnScreen, 1);
    EXPECT_EQ(m.m_nShowUntil, kShowForTime);
    EXPECT_EQ(m.m_nFramesLeft, 30);
    EXPECT_EQ(m.m_bZoom, 0);
    EXPECT_EQ(m.m_pSurface, nullptr);
}

TEST_F(ItemCommandTest, ARepeatableItemIsTouchedOnceUntilTheBoxLeavesIt) {
    Build({});
    EXPECT_TRUE(hero.IsNewItemTouch(4));
    hero.m_lstTouchedItems.push_back(4);
    hero.m_lstTouchedItems.push_back(9);
    // Item 4 is listed twice. Since it counts as new after a single EndItemTouch, that call must
    // remove both entries while leaving 9 in place.
    hero.m_lstTouchedItems.push_back(4);
    EXPECT_FALSE(hero.IsNewItemTouch(4));
    hero.EndItemTouch(4);
    EXPECT_TRUE(hero.IsNewItemTouch(4));
    EXPECT_FALSE(hero.IsNewItemTouch(9));
}

}  // namespace
}  // namespace t4test
