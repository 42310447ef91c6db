// The get-item dialog 268 of both numberings, its note and description, and
// the palette choices every creating command offers a common palette entry.
#include "editor/flow/command_catalog.h"
#include "editor/flow/get_item_command.h"
#include "editor/flow/shot_params_dlg.h"
#include "editor/flow/summon_commands.h"
#include "model/common_palette.h"
#include "model/item.h"
#include "model/stage.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsEnabled;
using t4test::IsShown;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::RowOf;
using t4test::RowsOf;
using t4test::SjisEq;
using namespace getitemctl;

// Common items 1 "薬草" to 5 "鍵"; stage items 1 "王冠" and 2 "地図".
class GetItemTest : public CommandDialogTest {
protected:
    // Slot 0 of each palette stays unnamed and is not listed: the stage list shows two rows for
    // its three slots.
    GetItemTest() {
        cSafeVector<cEdItem>& common = editor.CommonPalette().m_Items;
        common.resize(6);
        const char* names[] = {"", "薬草", "毒消し", "聖水", "盾", "鍵"};
        for (int i = 1; i < 6; ++i) common[static_cast<std::size_t>(i)].m_Name = names[i];
        cSafeVector<cEdItem>& stage = editor.Stage().m_PaletteItems;
        stage.resize(3);
        stage[1].m_Name = "王冠";
        stage[2].m_Name = "地図";
    }
};

// Choosing button 1290 in dialog 205 and confirming dialog 268 gives two params, palette 0 and
// item 1, with time 0 and parallel 1. That combination is described with the "P-0" prefix.
TEST_F(GetItemTest, ANewCommandGetsItem1OfTheCommonPalette) {
    cEdCommand command;
    ModalScript script({{205, {Press(1290)}}, {268, {PressOk()}}});
    EXPECT_EQ(Edit(command, true), 1);
    EXPECT_EQ(command.m_Params.size(), 2u);
    EXPECT_EQ(command.m_Params[0], 0);
    EXPECT_EQ(command.m_Params[1], 1);
    EXPECT_EQ(command.m_Time, 0);
    EXPECT_EQ(command.m_Parallel, 1);
    EXPECT_THAT(DescribeCommand(command), SjisEq("P-0 ◆ アイテムの取得 ◆ 「001 薬草」"));
}

// Switching palettes keeps the item index when the new palette has it. Item 2 stays at row 1 of
// the two stage rows, while item 5 falls back to row 0. The stored item is the row plus 1.
TEST_F(GetItemTest, AnotherPaletteKeepsTheItemWhereItCan) {
    struct Case {
        int item;      // chosen in the common palette
        int stageRow;  // selected after switching to the stage palette
    } cases[] = {{2, 1}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        cEdCommand command = Chara(cmd::GetItem).Params({0, 1});
        // Rows are 0-based and items 1-based, hence item minus 1.
        ModalScript script({{268, {Choose(kItem, c.item - 1), Choose(kPalette, 1),
                                   [&](cDialog& d) {
                                       EXPECT_EQ(RowsOf(d, kItem), (std::vector<std::string>{"001 王冠", "002 地図"}));
                                       EXPECT_EQ(RowOf(d, kItem), c.stageRow);
                                   },
                                   PressOk()}}});
        EXPECT_EQ(Edit(command, false), 1);
        EXPECT_EQ(command.m_Params[0], 1);
        EXPECT_EQ(command.m_Params[1], c.stageRow + 1);
    }
}

// The note shows for a character's flows and for the flows of a flow change under the item sheet,
// and is hidden for an item's own command set. Each case cancels, so Edit returns 0.
TEST_F(GetItemTest, TheNoteShowsWhereAnItemsFlowsMayFollow) {
    cSafeVector<cEdFlow> flowChangeFlows;
    struct Case {
        const char* name;
        eEntrySheet sheet;
        bool flowChange;
        int set;
        bool shown;
    } cases[] = {
        {"a character's flow", eEntrySheet::Chara, false, kCommandSetChara, true},
        {"the flow of a flow change", eEntrySheet::Item, true, kCommandSetChara, true},
        {"an item's own list", eEntrySheet::Item, false, kCommandSetItem, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cEntryEditState& state = editor.EntryEdit();
        state.sheet = c.sheet;
        // The flow-change case is set up by pointing flowChange.flows at a list. The other cases
        // leave it null.
        state.flowChange.flows = c.flowChange ? &flowChangeFlows : nullptr;
        cEdCommand command = c.set == kCommandSetItem ? Item(9).Params({0, 2}) : Chara(cmd::GetItem).Params({0, 2});
        ModalScript script({{268, {[&](cDialog& d) { EXPECT_EQ(IsShown(d, kNote), c.shown); }, PressCancel()}}});
        EXPECT_EQ(Edit(command, false, c.set), 0);
    }
}

// An item past the list, such as 120, and a palette outside the list both get an empty name with
// the number still shown. A nonzero time replaces the "P-0" prefix with that time.
TEST_F(GetItemTest, Descriptions) {
    ExpectDescriptions({
        {"past the common items", Chara(cmd::GetItem).Parallel().Params({0, 120}), "P-0 ◆ アイテムの取得 ◆ 「120 」"},
        {"from the stage palette", Chara(cmd::GetItem).Time(3).Params({1, 2}), "3 ◆ アイテムの取得 ◆ 「002 地図」"},
        {"a palette outside its list", Chara(cmd::GetItem).Params({2, 1}), "0 ◆ アイテムの取得 ◆ 「001 」"},
        {"item kind 9", Item(9).Params({0, 4}), "0 ◆ アイテムの取得 ◆ 「004 盾」"},
    });
}

// Edit target 2: a common palette entry cannot name the stage palette.
TEST_F(GetItemTest, ACommonPaletteEntryOffersOnlyTheCommonPalette) {
    const std::vector<std::string> itemPalettes = {"なし", "コモンパレット", "ステージパレット"};
    const std::vector<std::string> palettes = {"コモンパレット", "ステージパレット"};
    struct Case {
        int kind;
        uint16_t dialog, id;
        const std::vector<std::string>* all;
    } cases[] = {
        {cmd::Shot, 209, shotctl::kItemPalette, &itemPalettes},
        {cmd::Sword, 224, shotctl::kItemPalette, &itemPalettes},
        {cmd::SummonBlock, 258, summonctl::kPalette, &palettes},
        {cmd::SummonChara, 256, summonctl::kPalette, &palettes},
        {cmd::SummonItem, 257, summonctl::kPalette, &palettes},
        {cmd::GetItem, 268, kPalette, &palettes},
    };
    for (int target : {kEditStageEntry, kEditCommonEntry}) {
        editor.EntryEdit().editTarget = target;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << target << "/" << c.dialog);
            // For a common entry, each palette list loses its last row. The shot and sword lists
            // carry one extra row at the front.
            std::vector<std::string> expected = *c.all;
            if (target == kEditCommonEntry) expected.pop_back();
            cEdCommand command = Chara(c.kind).Time(1).Shot().Params({0, 1});
            ModalScript script({{c.dialog, {[&](cDialog& d) { EXPECT_EQ(RowsOf(d, c.id), expected); }, PressCancel()}}});
            EXPECT_EQ(Edit(command, false), 0);
        }
    }
}

TEST_F(GetItemTest, NoItemPaletteLocksTheItemList) {
    // Item palette row 0 disables the item list. Row 1 enables it with the 5 common items, and row
    // 2 lists the two stage items. Choosing row 1 there stores palette 2 and entry 2.
    for (uint16_t dialog : {209, 224}) {
        SCOPED_TRACE(dialog);
        cEdCommand command = Chara(dialog == 209 ? cmd::Shot : cmd::Sword).Time(1).Shot();
        ModalScript script({{dialog, {[](cDialog& d) { EXPECT_FALSE(IsEnabled(d, shotctl::kItem)); },
                                      Choose(shotctl::kItemPalette, 1),
                                      [](cDialog& d) {
                                          EXPECT_TRUE(IsEnabled(d, shotctl::kItem));
                                          EXPECT_EQ(RowsOf(d, shotctl::kItem).size(), 5u);
                                      },
                                      Choose(shotctl::kItemPalette, 2),
                                      [](cDialog& d) {
                                          EXPECT_EQ(RowsOf(d, shotctl::kItem),
                                                    (std::vector<std::string>{"001 王冠", "002 地図"}));
                                      },
                                      Choose(shotctl::kItem, 1), PressOk()}}});
        EXPECT_EQ(Edit(command, false), 1);
        EXPECT_EQ(command.GetShot()->m_ItemPalette, 2);
        EXPECT_EQ(command.GetShot()->m_ItemEntry, 2);
    }
}

}  // namespace
}  // namespace flowtest
