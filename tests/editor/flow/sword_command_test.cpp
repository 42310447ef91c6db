// The sword dialog 224: its time from the sword type, its defaults and its
// description.
#include "editor/flow/command_catalog.h"
#include "editor/flow/sword_command.h"
#include "model/database.h"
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
using t4test::SjisEq;
using t4test::TextOf;
using namespace shotctl;
using namespace sworddlg;

// The button on dialog 205 that opens the sword dialog 224.
constexpr uint16_t kSwordButton = 1278;

// Gives a sword type its name and one position per given time. The sword's time is derived from
// the sum of these times.
void SetSwordType(cEdSwordType& type, const char* name, std::vector<int32_t> times) {
    type.m_strName = name;
    type.m_vPos.resize(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) type.m_vPos[i].m_nTime = times[i];
}

// Sword types 0 "一文字" (3 + 4 + 5), 1 "長剣" (past 9999) and 2 "空振り" (no positions).
class SwordTest : public CommandDialogTest {
protected:
    // Type 0 sums 3 + 4 + 5 = 12. Type 1 sums 5000 + 4998 + 1 + 30 = 10029, which the time edit
    // shows capped at 9999. Type 2 has no positions, and the edit shows 1.
    SwordTest() {
        cSafeVector<cEdSwordType>& types = editor.Database().m_vSwordType;
        types.resize(3);
        SetSwordType(types[0], "一文字", {3, 4, 5});
        SetSwordType(types[1], "長剣", {5000, 4998, 1, 30});
        SetSwordType(types[2], "空振り", {});
    }
};

// The new-command path selects sword type 0, so its time, 12, replaces the command's 40. The time
// edit is disabled because the sword type decides it.
TEST_F(SwordTest, ANewSwordTakesItsTimeFromTheSwordType) {
    cEdCommand command;
    command.m_Time = 40;
    ModalScript script({{205, {Press(kSwordButton)}}, {224, {[](cDialog& d) {
                                                                 EXPECT_EQ(TextOf(d, cmdctl::kTime), "12");
                                                                 EXPECT_FALSE(IsEnabled(d, cmdctl::kTime));
                                                             },
                                                             PressOk()}}});
    EXPECT_EQ(Edit(command, true), 1);
    EXPECT_EQ(command.m_Time, 12);
    ASSERT_NE(command.GetShot(), nullptr);
    const cEdShot& shot = *command.GetShot();
    EXPECT_EQ(shot.m_PierceBlocks, 1);
    EXPECT_EQ(shot.m_PierceCharas, 1);
    EXPECT_EQ(shot.m_Power, 10);
    EXPECT_EQ(shot.m_Z, 3);
    EXPECT_EQ(shot.m_Effect, 1);
    EXPECT_EQ(command.m_Anime, 1);
    EXPECT_EQ(command.m_Sound, 1);
    EXPECT_THAT(DescribeCommand(command), SjisEq("12 ◆ ソード ◆ 一文字 威10"));
}

// The time edit updates as soon as another type is chosen. OK stores the shown time and the type's
// row in m_Trajectory, while Cancel leaves the time at 77 and the trajectory at 2.
TEST_F(SwordTest, AnotherTypeChangesTheTimeAtOnce) {
    struct Case {
        int row;
        const char* shown;
        int stored;
    } cases[] = {{1, "9999", 9999}, {2, "1", 1}, {0, "12", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        for (bool ok : {true, false}) {
            cEdCommand command = Chara(cmd::Sword).Time(77).Shot([](cEdShot& s) { s.m_Trajectory = 2; });
            ModalScript script({{224, {Choose(kSwordType, c.row),
                                       [&](cDialog& d) { EXPECT_EQ(TextOf(d, cmdctl::kTime), c.shown); },
                                       ok ? PressOk() : PressCancel()}}});
            EXPECT_EQ(Edit(command, false), ok ? 1 : 0);
            EXPECT_EQ(command.m_Time, ok ? c.stored : 77);
            EXPECT_EQ(command.GetShot()->m_Trajectory, ok ? c.row : 2);
        }
    }
}

// Trajectory 7 is past the three types, so no row is selected and the time shows 1. OK stores time
// 1 but keeps trajectory 7. The description then omits the type name and still shows the power.
TEST_F(SwordTest, AMissingSwordTypeHasNoTime) {
    cEdCommand command = Chara(cmd::Sword).Time(8).Shot([](cEdShot& s) { s.m_Trajectory = 7; });
    ModalScript script({{224, {[](cDialog& d) {
                                   EXPECT_EQ(t4test::RowOf(d, kSwordType), -1);
                                   EXPECT_EQ(TextOf(d, cmdctl::kTime), "1");
                               },
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.m_Time, 1);
    EXPECT_EQ(command.GetShot()->m_Trajectory, 7);
    EXPECT_THAT(DescribeCommand(command), SjisEq("1 ◆ ソード ◆ 威0"));
}

// Checking the same-force box disables the force edit, and the force value 5 stored before is kept
// on OK.
TEST_F(SwordTest, TheForceOfTheUserLocksTheForce) {
    cEdCommand command = Chara(cmd::Sword).Time(8).Shot([](cEdShot& s) {
        s.m_SameFaction = 0;
        s.m_Faction = 5;
    });
    ModalScript script({{224, {[](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kFaction)); },
                               t4test::SetCheck(kSameFaction, true),
                               [](cDialog& d) { EXPECT_FALSE(IsEnabled(d, kFaction)); }, PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.GetShot()->m_SameFaction, 1);
    EXPECT_EQ(command.GetShot()->m_Faction, 5);
}

// Without shot parameters the description reads sword type 0 and power 0.
TEST_F(SwordTest, Descriptions) {
    ExpectDescriptions({
        {"a parallel sword", Chara(cmd::Sword).Time(9).Parallel().Shot([](cEdShot& s) {
             s.m_Trajectory = 1;
             s.m_Power = -30;
         }),
         "P-9 ◆ ソード ◆ 長剣 威-30"},
        {"without shot parameters: sword type 0", Chara(cmd::Sword).Time(2), "2 ◆ ソード ◆ 一文字 威0"},
    });
}

}  // namespace
}  // namespace flowtest
