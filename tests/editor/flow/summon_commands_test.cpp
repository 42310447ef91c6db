// The summon dialogs 258, 256 and 257: new-command defaults, the summon type
// and force mode states, the entry list of the chosen palette, the formation
// and the descriptions.
#include "editor/flow/command_catalog.h"
#include "editor/flow/summon_commands.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/common_palette.h"
#include "model/item.h"
#include "model/stage.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::Press;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::RowsOf;
using t4test::SjisEq;
using t4test::TextOf;
using namespace shotctl;
using namespace summonctl;

// Common palette: block 1 "レンガ", charas 0 "ゼロ" and 1 "スライム", item 1 "コイン";
// stage palette: charas 1 "ゴースト" and 2 "ドラゴン".
class SummonTest : public CommandDialogTest {
protected:
    // The stage palette is resized to three entries so that indexes 1 and 2 can be named. The
    // common palette's entries are assigned by index without a resize.
    SummonTest() {
        cEdCommonPalette& common = editor.CommonPalette();
        common.m_Blocks[1].m_Name = "レンガ";
        common.m_Charas[0].m_Name = "ゼロ";
        common.m_Charas[1].m_Name = "スライム";
        common.m_Items[1].m_Name = "コイン";
        cSafeVector<cEdChara>& stage = editor.Stage().m_PaletteCharas;
        stage.resize(3);
        stage[1].m_Name = "ゴースト";
        stage[2].m_Name = "ドラゴン";
    }
};

// On dialog 205, buttons 1279, 1280 and 1281 open the block, character and item summon dialogs.
// All three defaults use palette 0, entry 1, count 1 and mirror X 1. Only the block summon sets
// fail-on-enemy and clears zero score and the lifetime; the other two get a lifetime of 100.
TEST_F(SummonTest, NewSummonsStartFromTheirDefaults) {
    struct Case {
        uint16_t button, dialog;
        const char* text;
    } cases[] = {
        {1279, 258, "1 ◆ ブロック召喚 ◆ 「001 レンガ」"},
        {1280, 256, "1 ◆ キャラ召喚 ◆ 「001 スライム」"},
        {1281, 257, "1 ◆ アイテム召喚 ◆ 「001 コイン」"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        cEdCommand command;
        // A value placed on a shot record that already exists must be overwritten by the
        // new-command defaults (mirror X ends as 1).
        command.NewShot().m_MirrorX = 0;  // whatever it held is replaced
        ModalScript script({{205, {Press(c.button)}}, {c.dialog, {PressOk()}}});
        EXPECT_EQ(Edit(command, true), 1);
        EXPECT_THAT(DescribeCommand(command), SjisEq(c.text));
        EXPECT_EQ(command.m_Time, 1);
        EXPECT_EQ(command.m_Anime, 1);
        EXPECT_EQ(command.m_Sound, 1);
        ASSERT_NE(command.GetShot(), nullptr);
        const cEdShot& shot = *command.GetShot();
        EXPECT_EQ(shot.m_SummonPalette, 0);
        EXPECT_EQ(shot.m_SummonEntry, 1);
        EXPECT_EQ(shot.m_Count, 1);  // the new record's 0 lies below the edit's range
        EXPECT_EQ(shot.m_MirrorX, 1);
        const bool block = c.dialog == 258;
        EXPECT_EQ(shot.m_FailOnEnemy, block ? 1 : 0);
        EXPECT_EQ(shot.m_ZeroScore, block ? 0 : 1);
        EXPECT_EQ(shot.m_UseRange, block ? 0 : 1);  // the lifetime flag
        EXPECT_EQ(shot.m_Range, block ? 0 : 100);   // the lifetime
    }
}

// Summon type row 1, which removes blocks, disables the palette, the entry and both fail flags,
// and row 2 enables them again. Their stored values survive OK while they are disabled.
TEST_F(SummonTest, RemovingBlocksLocksWhatItDoesNotUse) {
    cEdCommand command = Chara(cmd::SummonBlock).Time(1).Shot([](cEdShot& s) {
        s.m_SummonEntry = 1;
        s.m_FailOnHero = 1;
        s.m_FailOnEnemy = 1;
    });
    const uint16_t locked[] = {kPalette, kEntry, kFailOnHero, kFailOnEnemy};
    ModalScript script({{258, {Choose(kMode, 1),
                               [&](cDialog& d) {
                                   for (uint16_t id : locked) EXPECT_FALSE(IsEnabled(d, id)) << id;
                               },
                               Choose(kMode, 2),
                               [&](cDialog& d) {
                                   for (uint16_t id : locked) EXPECT_TRUE(IsEnabled(d, id)) << id;
                               },
                               Choose(kMode, 1), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdShot& shot = *command.GetShot();
    EXPECT_EQ(shot.m_BlockMode, 1);
    EXPECT_EQ(shot.m_FailOnHero, 1);
    EXPECT_EQ(shot.m_FailOnEnemy, 1);
    EXPECT_EQ(shot.m_SummonEntry, 1);
    // With type 1 the description drops the entry and names the removal instead.
    EXPECT_THAT(DescribeCommand(command), SjisEq("1 ◆ ブロック召喚 ◆ ブロックを消す"));
}

// Only force mode row 2, the mode stored here, enables the force edit; rows 1 and 0 both disable
// it. Unchecking the lifetime box disables the lifetime edit, and the disabled fields keep 8 and
// 50 on OK.
TEST_F(SummonTest, TheForceEditFollowsTheForceMode) {
    cEdCommand command = Chara(cmd::SummonChara).Time(1).Shot([](cEdShot& s) {
        s.m_SummonEntry = 1;
        s.m_FactionMode = 2;
        s.m_Faction = 8;
        s.m_UseRange = 1;
        s.m_Range = 50;
    });
    ModalScript script({{256, {[](cDialog& d) {
                                   EXPECT_TRUE(IsEnabled(d, kFaction));
                                   EXPECT_TRUE(IsEnabled(d, kLifetime));
                               },
                               Choose(kMode, 1), t4test::SetCheck(kUseLifetime, false),
                               [](cDialog& d) {
                                   EXPECT_FALSE(IsEnabled(d, kFaction));
                                   EXPECT_FALSE(IsEnabled(d, kLifetime));
                               },
                               Choose(kMode, 0), [](cDialog& d) { EXPECT_FALSE(IsEnabled(d, kFaction)); },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdShot& shot = *command.GetShot();
    EXPECT_EQ(shot.m_FactionMode, 0);
    EXPECT_EQ(shot.m_Faction, 8);
    EXPECT_EQ(shot.m_UseRange, 0);
    EXPECT_EQ(shot.m_Range, 50);
}

// The entry list shows the chosen palette's entries from index 1 as a three-digit number and a
// name, so row r stands for entry r + 1. Stored entry 2 of the stage palette is row 1. Switching
// to palette 0 rebuilds the list with only "001 スライム" and selects row 0, so OK stores entry 1.
TEST_F(SummonTest, TheEntryListFollowsThePaletteChosen) {
    cEdCommand command = Chara(cmd::SummonChara).Time(1).Shot([](cEdShot& s) {
        s.m_SummonPalette = 1;
        s.m_SummonEntry = 2;
    });
    ModalScript script({{256, {[](cDialog& d) {
                                   EXPECT_EQ(RowsOf(d, kEntry), (std::vector<std::string>{"001 ゴースト", "002 ドラゴン"}));
                                   EXPECT_EQ(t4test::RowOf(d, kEntry), 1);
                               },
                               Choose(kPalette, 0),
                               [](cDialog& d) {
                                   EXPECT_EQ(RowsOf(d, kEntry), (std::vector<std::string>{"001 スライム"}));
                                   EXPECT_EQ(t4test::RowOf(d, kEntry), 0);
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.GetShot()->m_SummonPalette, 0);
    EXPECT_EQ(command.GetShot()->m_SummonEntry, 1);
}

// On opening, a stored parameter above its formation's range is clamped into it: 200 is shown as
// 180, and OK stores 180. This formation has a single parameter, so the second edit is disabled.
TEST_F(SummonTest, AStoredParameterIsBroughtIntoItsFormationsRange) {
    cEdCommand command = Chara(cmd::SummonItem).Time(1).Shot([](cEdShot& s) {
        s.m_SummonEntry = 1;
        s.m_Formation = 2;  // "拡散": 0..180
        s.m_FormationParam[0] = 200;
    });
    ModalScript script({{257, {[](cDialog& d) {
                                   EXPECT_THAT(TextOf(d, kFormationLabel[0]), SjisEq("角度"));
                                   EXPECT_EQ(TextOf(d, kFormationParam[0]), "180");
                                   EXPECT_FALSE(IsEnabled(d, kFormationParam[1]));
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.GetShot()->m_FormationParam[0], 180);
}

// Parallel commands get a "P-" prefix. Summon type 2 reads like type 0, and a type outside the
// list shows nothing after the name. An entry or palette that cannot be looked up still prints the
// number, with an empty name. A command without shot parameters reads as entry 0 of the common
// palette.
TEST_F(SummonTest, Descriptions) {
    ExpectDescriptions({
        {"a parallel character summon from the stage",
         Chara(cmd::SummonChara).Time(1).Parallel().Shot([](cEdShot& s) {
             s.m_SummonPalette = 1;
             s.m_SummonEntry = 2;
         }),
         "P-1 ◆ キャラ召喚 ◆ 「002 ドラゴン」"},
        {"summon type 2 reads like type 0", Chara(cmd::SummonBlock).Time(3).Shot([](cEdShot& s) {
             s.m_BlockMode = 2;
             s.m_SummonEntry = 1;
         }),
         "3 ◆ ブロック召喚 ◆ 「001 レンガ」"},
        {"a summon type outside its list", Chara(cmd::SummonBlock).Time(3).Shot([](cEdShot& s) { s.m_BlockMode = 3; }),
         "3 ◆ ブロック召喚 ◆"},
        {"an entry past the palette", Chara(cmd::SummonItem).Time(3).Shot([](cEdShot& s) { s.m_SummonEntry = 42; }),
         "3 ◆ アイテム召喚 ◆ 「042 」"},
        {"a palette outside its list", Chara(cmd::SummonItem).Time(3).Shot([](cEdShot& s) {
             s.m_SummonPalette = 2;
             s.m_SummonEntry = 1;
         }),
         "3 ◆ アイテム召喚 ◆ 「001 」"},
        {"without shot parameters: entry 0 of the common palette", Chara(cmd::SummonChara).Time(3),
         "3 ◆ キャラ召喚 ◆ 「000 ゼロ」"},
    });
}

}  // namespace
}  // namespace flowtest
