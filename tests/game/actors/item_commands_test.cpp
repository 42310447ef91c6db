// What items do for the hero: the item-command table, the flow change and
// the touched-items list.
#include "game/actors/item_commands.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "lib/report_log.h"
#include "platform/text/cp932.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

cEdCommand ItemCommand(int kind, std::initializer_list<int32_t> params = {}) {
    cEdCommand c;
    c.m_Set = kCommandSetItem;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Params.assign(params);
    return c;
}

// "フローの変更": operation 0 add, 1 change, 2 delete; the flows it brings.
cEdCommand ChangeFlow(int operation, int id, std::initializer_list<cEdFlow> flows = {}) {
    cEdCommand c = ItemCommand(itemcmd::ChangeFlow, {operation, id});
    c.m_Flows.assign(flows.begin(), flows.end());
    return c;
}

// A flow of one labelled wait command, with an ID (1..26 = A..Z).
cEdFlow Labelled(const char* label, int id = 0) { return Flow(trig::None, {Command(cmd::Wait, label)}, 0, id); }

class ItemCommandTest : public ::testing::Test {
protected:
    ItemCommandTest() { scene.hero = &hero; }
    void Build(std::initializer_list<cEdFlow> flows) {
        cEdChara def;
        def.m_Control = 0;
        def.m_HP = 10;
        def.m_Flows.assign(flows.begin(), flows.end());
        hero.InitHeroForStage(1, def, 0, 0);
    }
    int Run(std::initializer_list<cEdCommand> commands) {
        cSafeVector<cEdCommand> list;
        list.assign(commands.begin(), commands.end());
        return hero.RunItemCommands(list);
    }
    // The labels of the hero's flows, in order; checks that every run is
    // bound to its own flow.
    std::vector<std::string> Flows() {
        std::vector<std::string> labels;
        EXPECT_EQ(hero.m_vFlowRuns.Size(), hero.m_Def.m_Flows.Size());
        for (int i = 0; i < hero.m_Def.m_Flows.Size(); ++i) {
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
        Build({Labelled("a", 1), Labelled("b", 2), Labelled("c", 1)});
        EXPECT_EQ(Run({c.command}), 0) << c.name;
        EXPECT_EQ(Flows(), c.expected) << c.name;
    }
}

TEST_F(ItemCommandTest, AFlowChangeTakenDuringTheHerosOwnPassWaitsForItsEnd) {
    Build({Flow(trig::None, {Command(cmd::GetItem, "take")})});
    hero.m_vFlowRuns.At(0).Start(hero);
    int flowsDuringThePass = -1;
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
    EXPECT_EQ(Run({ItemCommand(2, {0, 0, 0, 0, 0}), ChangeFlow(0, 0, {Labelled("after")})}), 1);
    EXPECT_EQ(Flows(), Labels{"a"});
}

TEST_F(ItemCommandTest, AnUnknownKindIsSkippedAndReportedOnce) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("Report_Game.txt"), 1);
    ForgetReportedItemCommandKinds();
    Build({});
    EXPECT_EQ(Run({ItemCommand(99), ItemCommand(-1), ItemCommand(99), ChangeFlow(0, 0, {Labelled("after")})}), 0);
    EXPECT_EQ(Flows(), Labels{"after"});
    const std::string log = platform::Utf8ToCp932(folder.ReadText("Report_Game.txt"));
    EXPECT_THAT(log, SjisEq("アイテムのコマンドの種類 99 は不明なので実行しません\r\n"
                            "アイテムのコマンドの種類 -1 は不明なので実行しません\r\n"));
}

// For its scope the item commands run the test's routines.
class ItemTableScope {
public:
    explicit ItemTableScope(const tItemCommand* table) { g_pItemCommands = table; }
    ~ItemTableScope() { g_pItemCommands = kItemCommands; }
    ItemTableScope(const ItemTableScope&) = delete;
    ItemTableScope& operator=(const ItemTableScope&) = delete;
};

std::vector<int> g_Ran;

TEST_F(ItemCommandTest, NoHpLeftEndsTheEffectsWithTwo) {
    // Kind 7 takes the hero's HP, kind 3 notes that it ran.
    tItemCommand table[kItemCommandSlots];
    for (tItemCommand& routine : table) routine = kItemCommands[0];
    table[7] = [](cHero& hero, const cEdCommand& c) {
        hero.m_nHp = c.m_Params.At(0);
        return 0;
    };
    table[3] = [](cHero&, const cEdCommand&) {
        g_Ran.push_back(3);
        return 0;
    };
    ItemTableScope scope(table);
    Build({});
    g_Ran.clear();
    EXPECT_EQ(Run({ItemCommand(7, {0}), ItemCommand(3)}), 2);
    EXPECT_TRUE(g_Ran.empty());
    EXPECT_EQ(Run({ItemCommand(7, {5}), ItemCommand(3)}), 0);
    EXPECT_EQ(g_Ran, std::vector<int>{3});
    hero.m_nHp = 0;
    EXPECT_EQ(Run({}), 2);
}

TEST_F(ItemCommandTest, AnItemsMessagesAfterTheFirstOpenWithTheHold) {
    Build({});
    cEdCommand message = ItemCommand(4);
    message.m_Params.assign(17, 0);
    scene.m_nItemMessageHold = 1;
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(scene.m_nItemMessageHold, 0);
    EXPECT_EQ(Run({message}), 0);
    EXPECT_EQ(scene.m_nItemMessageHold, 1);
}

TEST_F(ItemCommandTest, ARepeatableItemIsTouchedOnceUntilTheBoxLeavesIt) {
    Build({});
    EXPECT_TRUE(hero.IsNewItemTouch(4));
    hero.m_lstTouchedItems.push_back(4);
    hero.m_lstTouchedItems.push_back(9);
    hero.m_lstTouchedItems.push_back(4);
    EXPECT_FALSE(hero.IsNewItemTouch(4));
    hero.EndItemTouch(4);
    EXPECT_TRUE(hero.IsNewItemTouch(4));
    EXPECT_FALSE(hero.IsNewItemTouch(9));
}

}  // namespace
}  // namespace t4test
