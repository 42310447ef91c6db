// The common head of the descriptions and the formatter tables of the two
// numberings; the wait and straight move rows.
#include "editor/flow/command_catalog.h"
#include "editor/flow/wait_and_straight_move.h"
#include "tests/editor/flow/command_rows.h"

namespace flowtest {
namespace {

// Builds a straight move with speed mode 2 and the given distance, speed and unit. Its time of 3
// never appears, because the description puts an estimate in its place.
cEdCommand SettingTwo(int distance, int speed, int unit) {
    return Chara(cmd::StraightMove).Time(3).Move([&](cEdMove& m) {
        m.m_SpeedMode = 2;
        m.m_Distance = static_cast<int16_t>(distance);
        m.m_Speed = static_cast<int16_t>(speed);
        m.m_DistanceUnit = static_cast<int8_t>(unit);
    });
}

TEST(CommandDescriptions, TheHeadAndTheKindsOfBothNumberings) {
    // The head is the time (with P- when parallel), then the kind name between diamonds. A flow
    // operation prints 0 whatever its time. Kind 0, a negative kind, a kind past either table, or
    // numbering 2 gives empty text.
    ExpectDescriptions({
        {"a wait of 10", Chara(cmd::Wait).Time(10), "10 ◆ ウエイト ◆"},
        {"a parallel wait", Chara(cmd::Wait).Time(1).Parallel(), "P-1 ◆ ウエイト ◆"},
        {"a negative time", Chara(cmd::Wait).Time(-5), "-5 ◆ ウエイト ◆"},
        {"a flow operation shows the time 0", Chara(cmd::FlowOperation).Time(7), "0 ◆ フローの操作 ◆ 開始 このフロー"},
        {"item kind 2 is the stage clear", Item(2), "0 ◆ ステージクリア ◆"},
        {"item kind 1 is the flow change", Item(itemcmd::ChangeFlow), "0 ◆ フローの変更 ◆"},
        {"no kind", Chara(0).Time(4), ""},
        {"a kind past the character table", Chara(40), ""},
        {"a kind past the item table", Item(22), ""},
        {"a negative kind", Chara(-3), ""},
        {"an unknown numbering", CommandBuilder(2, cmd::Wait), ""},
    });
}

TEST(CommandDescriptions, ItemKindsUseTheCharacterFormatters) {
    const cFormatterTable chara = CommandFormatters(kCommandSetChara);
    const cFormatterTable item = CommandFormatters(kCommandSetItem);
    // Character formatters hold kinds 0 to 36 and item formatters kinds 0 to 21; entry 0 is empty
    // in both.
    ASSERT_EQ(chara.count, 37);
    ASSERT_EQ(item.count, 22);
    EXPECT_EQ(chara.entries[0], nullptr);
    EXPECT_EQ(item.entries[0], nullptr);
    EXPECT_EQ(chara.entries[cmd::Wait], &DescribeCmdWait);
    EXPECT_EQ(chara.entries[cmd::StraightMove], &DescribeCmdStraightMove);
    // From item kind 2 onward, item kind k shares character kind k+15's formatter; item 2, the
    // stage clear, uses character 17's. Item kind 1 stays outside the loop.
    for (int kind = 2; kind < item.count; ++kind) EXPECT_EQ(item.entries[kind], chara.entries[kind + 15]) << kind;
}

TEST(CommandDescriptions, StraightMoves) {
    ExpectDescriptions({
        {"by time and speed", Chara(cmd::StraightMove).Time(1).Move(), "1 ◆ 直線移動 ◆ 前 時1 速10"},
        {"by time and distance", Chara(cmd::StraightMove).Time(2).Move([](cEdMove& m) {
             // Speed mode 1 replaces the speed with the distance. Unit 1 on the next row appends
             // dot.
             m.m_SpeedMode = 1;
             m.m_Distance = 3;
         }),
         "2 ◆ 直線移動 ◆ 前 時2 距3"},
        {"by time and distance in dots", Chara(cmd::StraightMove).Time(2).Move([](cEdMove& m) {
             m.m_SpeedMode = 1;
             m.m_Distance = 3;
             m.m_DistanceUnit = 1;
         }),
         "2 ◆ 直線移動 ◆ 前 時2 距3dot"},
        {"by speed and distance: the estimate", SettingTwo(4, 10, 0), "10.7? ◆ 直線移動 ◆ 前 速10 距4"},
        {"the estimate in dots", SettingTwo(4, 10, 1), "0.7? ◆ 直線移動 ◆ 前 速10 距4dot"},
        {"the estimate at speed 0", SettingTwo(4, 0, 0), "0.0? ◆ 直線移動 ◆ 前 速0 距4"},
        {"a negative speed", SettingTwo(4, -20, 0), "-5.3? ◆ 直線移動 ◆ 前 速-20 距4"},
        {"a setting type outside the list", Chara(cmd::StraightMove).Time(6).Move([](cEdMove& m) {
             // Speed mode 9 is outside the list, so nothing follows the direction.
             m.m_SpeedMode = 9;
         }),
         "6 ◆ 直線移動 ◆ 前"},
        {"right and an angle", Chara(cmd::StraightMove).Time(1).Move([](cEdMove& m) {
             // Direction 3 prints as right with the angle appended, giving 右45.
             m.m_Direction = 3;
             m.m_Angle = 45;
         }),
         "1 ◆ 直線移動 ◆ 右45 時1 速10"},
        {"a direction outside the list", Chara(cmd::StraightMove).Time(1).Move([](cEdMove& m) {
             // Direction 40 is outside the list, so the direction word and the angle both vanish
             // while time and speed stay.
             m.m_Direction = 40;
             m.m_Angle = 45;
         }),
         "1 ◆ 直線移動 ◆ 時1 速10"},
        {"no movement parameters", Chara(cmd::StraightMove).Time(5), "5 ◆ 直線移動 ◆ 前 時5 速10"},
        {"a direction setting outside the list", Chara(cmd::StraightMove).Time(1).Move([](cEdMove& m) {
             // Direction setting 2 is outside the list too and drops the direction part.
             m.m_DirMode = 2;
         }),
         "1 ◆ 直線移動 ◆ 時1 速10"},
    });
    // Estimates are shown to one decimal and marked with ?. Speed -20 gives -5.3, against 10.7 at
    // speed 10, and speed 0 prints 0.0. When parallel, P- goes before the estimate.
    cEdCommand parallel = SettingTwo(4, 10, 0);
    parallel.m_Parallel = 1;
    ExpectDescriptions({{"the estimate in parallel", parallel, "P-10.7? ◆ 直線移動 ◆ 前 速10 距4"}});
}

TEST(CommandDescriptions, StraightMoveTargets) {
    struct Case {
        int useX, useY;
        const char* expected;
    } cases[] = {
        {1, 1, "1 ◆ 直線移動 ◆ 目標(2,-3) 時1 速10"},
        {1, 0, "1 ◆ 直線移動 ◆ 目標(2,-) 時1 速10"},
        {0, 1, "1 ◆ 直線移動 ◆ 目標(-,-3) 時1 速10"},
        {0, 0, "1 ◆ 直線移動 ◆ 目標(-,-) 時1 速10"},
    };
    for (const Case& c : cases) {
        // Direction mode 1 aims at a target. Each axis not in use prints as - on its own, so
        // (2,-3) can lose either coordinate.
        ExpectDescriptions({{c.expected, Chara(cmd::StraightMove).Time(1).Move([&](cEdMove& m) {
                                 m.m_DirMode = 1;
                                 m.m_UseTargetX = static_cast<int8_t>(c.useX);
                                 m.m_UseTargetY = static_cast<int8_t>(c.useY);
                                 m.m_TargetX = 2;
                                 m.m_TargetY = -3;
                             }),
                             c.expected}});
    }
}

}  // namespace
}  // namespace flowtest
