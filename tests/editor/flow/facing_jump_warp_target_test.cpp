// Change of facing, jump, warp and set target: descriptions, new-command
// values, states, the sound preview of the sound lists and what OK and
// Cancel store, in both numberings for the warp and the target.
#include "editor/flow/command_catalog.h"
#include "editor/flow/facing_and_jump.h"
#include "editor/flow/warp_and_target.h"
#include "model/database.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;

// The item set numbers the warp as kind 5, the chara set as cmd::Warp; both get a parallel command
// whose movement record has distance 3, direction 2 (shown as "左") and target (12,3), while mode
// and target kind vary per case.
cEdCommand Warp(int set, int mode, int targetKind) {
    return CommandBuilder(set, set == kCommandSetItem ? 5 : cmd::Warp).Parallel().Move([&](cEdMove& m) {
        m.m_DirMode = static_cast<int8_t>(mode);
        m.m_TargetKind = static_cast<int8_t>(targetKind);
        m.m_Distance = 3;
        m.m_Direction = 2;
        m.m_TargetX = 12;
        m.m_TargetY = 3;
    });
}

TEST(CommandDescriptions, FacingJumpWarpAndTarget) {
    // The time column shows "?" for every jump whatever Time holds, and "P-" marks a parallel
    // command. Jump type 2 shows the height as params[4]～params[2] ("高さ4～7"), and a list of only
    // {2} reads the missing values as 0 ("高さ0～0"). An index outside its list drops the words after
    // the command name. The warp without movement parameters shows "0" although Time(7) is set,
    // and reads as direction "前", distance 0.
    ExpectDescriptions({
        {"a facing", Chara(cmd::ChangeFacing).Time(1).Params({5}), "1 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く"},
        {"a facing outside the list", Chara(cmd::ChangeFacing).Time(1).Params({9}), "1 ◆ 向き変更 ◆"},
        // A missing parameter reads as 0.
        {"a facing without parameters", Chara(cmd::ChangeFacing).Time(1), "1 ◆ 向き変更 ◆ 左を向く"},
        {"a jump", Chara(cmd::Jump).Time(1).Parallel().Params({0, 100, 7, 0, 4}), "P-? ◆ ジャンプ ◆ 高さ7"},
        {"a jump adjusted by keys", Chara(cmd::Jump).Time(1).Params({1, 100, 5, 0, 4}), "? ◆ ジャンプ ◆ 高さ5"},
        {"a jump by inertia speed", Chara(cmd::Jump).Time(1).Parallel().Params({2, 100, 7, 0, 4}),
         "P-? ◆ ジャンプ ◆ 高さ4～7"},
        {"a jump type outside the list", Chara(cmd::Jump).Params({7, 100, 7, 0, 4}), "? ◆ ジャンプ ◆"},
        {"a jump with a short parameter list", Chara(cmd::Jump).Params({2}), "? ◆ ジャンプ ◆ 高さ0～0"},
        {"a warp by direction", Warp(kCommandSetChara, 0, 0), "P-0 ◆ ワープ ◆ 方向と距離で指定 左 距3"},
        {"a warp from the target", Warp(kCommandSetChara, 1, 0),
         "P-0 ◆ ワープ ◆ ターゲットからの方向と距離で指定 左 距3"},
        {"a warp to absolute coordinates", Warp(kCommandSetChara, 2, 1),
         "P-0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (12,3)"},
        {"a warp to relative coordinates", Warp(kCommandSetChara, 2, 0),
         "P-0 ◆ ワープ ◆ 目標座標で指定 相対座標 (12,3)"},
        {"an item's warp", Warp(kCommandSetItem, 2, 2), "P-0 ◆ ワープ ◆ 目標座標で指定 画面座標 (12,3)"},
        {"a warp setting outside the list", Warp(kCommandSetChara, 3, 0), "P-0 ◆ ワープ ◆"},
        {"a warp target type outside the list", Warp(kCommandSetChara, 2, 3), "P-0 ◆ ワープ ◆ 目標座標で指定 (12,3)"},
        {"a warp without movement parameters", Chara(cmd::Warp).Time(7), "0 ◆ ワープ ◆ 方向と距離で指定 前 距0"},
        {"a target", Chara(cmd::SetTarget).Time(5).Parallel().Params({0, 0, 0, 0, 1, 0, 1, 0, 0, 0}),
         "P-0 ◆ ターゲットの設定 ◆ 主人公"},
        {"an item's target", Item(6).Params({2, 0, 0, 0, 1, 0, 1, 0, 0, 0}), "0 ◆ ターゲットの設定 ◆ 最も近いキャラ"},
        {"a target outside the list", Chara(cmd::SetTarget).Params({-1}), "0 ◆ ターゲットの設定 ◆"},
    });
}

// No extra setup: the CommandDialogTest fixture supplies Edit, the editor double and the host
// page.
class FacingJumpWarpTargetTest : public CommandDialogTest {};

// Each case presses a kind's button in the selection dialog (205 for the chara set, 216 for the
// item set) and then OK in the kind's own dialog; item kinds 5 and 6 open the same dialogs, 264
// and 265, as the chara warp and set target.
TEST_F(FacingJumpWarpTargetTest, NewCommandsGetTheirKindsValues) {
    struct Case {
        int set, kind;
        uint16_t select, button, dialog;
        const char* expected;
    } cases[] = {
        {kCommandSetChara, cmd::ChangeFacing, 205, 1275, 263, "1 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く"},
        {kCommandSetChara, cmd::Jump, 205, 1276, 243, "P-? ◆ ジャンプ ◆ 高さ7"},
        {kCommandSetChara, cmd::Warp, 205, 1286, 264, "P-0 ◆ ワープ ◆ 方向と距離で指定 前 距2"},
        {kCommandSetChara, cmd::SetTarget, 205, 1287, 265, "P-0 ◆ ターゲットの設定 ◆ 主人公"},
        {kCommandSetItem, 5, 216, 1271, 264, "P-0 ◆ ワープ ◆ 方向と距離で指定 前 距2"},
        {kCommandSetItem, 6, 216, 1272, 265, "P-0 ◆ ターゲットの設定 ◆ 主人公"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "/" << c.kind);
        cEdCommand command;
        command.NewMove().m_Speed = 77;  // a warp replaces it; the others keep what they have
        // For each dialog id the script runs its actions in order when that dialog opens modally;
        // a dialog left open by the actions would not return.
        ModalScript script({{c.select, {t4test::Press(c.button)}}, {c.dialog, {PressOk()}}});
        EXPECT_EQ(Edit(command, true, c.set), 1);
        EXPECT_EQ(command.m_Kind, c.kind);
        EXPECT_THAT(DescribeCommand(command), SjisEq(c.expected));
        // The branches compare against cmd:: kinds for the item cases too, so CharaKind must bring
        // item kinds 5 and 6 into the chara numbering for the warp and target checks to apply to
        // them.
        const int kind = command.CharaKind();
        if (kind == cmd::ChangeFacing) {
            EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{5}));
        } else if (kind == cmd::Jump) {
            EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{0, 100, 7, 0, 4}));
            // A new jump gets time 1 and the on-screen-only sound flag set, unlike the warp and
            // target, which get time 0.
            EXPECT_EQ(command.m_Time, 1);
            EXPECT_EQ(command.m_SoundOnScreenOnly, 1);
        } else if (kind == cmd::Warp) {
            cEdMove expected;
            expected.m_Distance = 2;
            // MirrorX is set explicitly so the comparison holds whatever cEdMove defaults to
            // there; the new warp's record carries 0.
            expected.m_MirrorX = 0;
            ASSERT_NE(command.GetMove(), nullptr);
            EXPECT_TRUE(*command.GetMove() == expected);
            EXPECT_EQ(command.m_Time, 0);
        } else {
            EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{0, 0, 0, 0, 1, 0, 1, 0, 0, 0}));
            EXPECT_EQ(command.m_Time, 0);
        }
        if (kind != cmd::Warp) {
            // GetMove cannot be null here: NewMove at the top of the loop created the record these
            // kinds keep.
            EXPECT_EQ(command.GetMove()->m_Speed, 77);  // no new movement parameters
        }
    }
}

// Type 2 (by inertia speed) enables both speed boxes and the low height; types 0 and 1 disable
// them. The high height stays enabled for every type.
TEST_F(FacingJumpWarpTargetTest, TheJumpTypeChoosesTheEditableValues) {
    cEdCommand command = Chara(cmd::Jump).Time(25).Params({2, 100, 7, 0, 4});
    auto expectBySpeed = [](bool bySpeed) {
        return [bySpeed](cDialog& d) {
            for (uint16_t id : {jumpctl::kHighSpeed, jumpctl::kLowSpeed, jumpctl::kLowHeight})
                EXPECT_EQ(IsEnabled(d, id), bySpeed) << id;
            EXPECT_TRUE(IsEnabled(d, jumpctl::kHighHeight));
        };
    };
    ModalScript script({{243, {expectBySpeed(true), Choose(jumpctl::kJumpType, 0), expectBySpeed(false),
                               Choose(jumpctl::kJumpType, 1), expectBySpeed(false), SetText(jumpctl::kHighHeight, "9"),
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // Only the type (params[0]) and the high height (params[2]) change; 100, 0 and 4 are kept from
    // before.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{1, 100, 9, 0, 4}));
    // The dialog shows neither the time nor the parallel flag: both stay.
    EXPECT_EQ(command.m_Time, 25);
    EXPECT_EQ(command.m_Parallel, 0);
}

// Index 0 of the sound list is "なし" and plays nothing, and each later choice previews its path at
// once. Clearing previewPlays after the second choice makes the third preview fail, giving exactly
// one "読み込み失敗！" box. Dialogs 243 (jump) and 263 (facing) share the control id jumpctl::kSound.
TEST_F(FacingJumpWarpTargetTest, TheSoundListsPlayTheChosenSound) {
    cSafeVector<cEdSound>& sounds = editor.Database().m_vSound;
    sounds.resize(3);
    sounds[1].m_strPath = "wave\\jump.wav";
    sounds[2].m_strPath = "wave\\missing.wav";
    for (uint16_t dialog : {243, 263}) {
        SCOPED_TRACE(dialog);
        // Build() gives both arms of the conditional the same cEdCommand type.
        cEdCommand command = dialog == 243 ? Chara(cmd::Jump).Params({0, 100, 7, 0, 4}).Build()
                                           : Chara(cmd::ChangeFacing).Time(1).Params({1}).Build();
        command.m_Sound = 1;
        editor.previewPaths.clear();
        editor.boxes.shown.clear();
        editor.previewPlays = true;
        ModalScript script({{dialog, {Choose(jumpctl::kSound, 0),
                                      [&](cDialog&) {
                                          EXPECT_TRUE(editor.previewPaths.empty());  // "なし" plays nothing
                                          EXPECT_TRUE(editor.boxes.shown.empty());
                                      },
                                      Choose(jumpctl::kSound, 1), [&](cDialog&) { editor.previewPlays = false; },
                                      Choose(jumpctl::kSound, 2), PressOk()}}});
        EXPECT_EQ(Edit(command, false), 1);
        // Only rows 1 and 2 reach the preview, in the order chosen; the failing path is still
        // recorded.
        EXPECT_EQ(editor.previewPaths, (std::vector<std::string>{"wave\\jump.wav", "wave\\missing.wav"}));
        ASSERT_EQ(editor.boxes.shown.size(), 1u);
        EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
        EXPECT_EQ(command.m_Sound, 2);  // a failed preview changes nothing in the dialog
    }
}

// Mode 0 enables the direction and distance; mode 2 enables the target type and coordinates.
// Target type 0 (relative) enables the mirror boxes; types 1 and 2 disable them and clear their
// checks, and returning to type 0 does not bring the checks back.
TEST_F(FacingJumpWarpTargetTest, TheWarpSettingAndTargetTypeChooseTheEditableValues) {
    using namespace warpctl;
    cEdCommand command = Warp(kCommandSetChara, 0, 0);
    // With MirrorY set, both mirror boxes start checked, which the first expectMirrors(true, true)
    // depends on.
    command.GetMove()->m_MirrorY = 1;
    auto expectMirrors = [](bool enabled, bool checked) {
        return [=](cDialog& d) {
            for (uint16_t id : {kMirrorX, kMirrorY}) {
                EXPECT_EQ(IsEnabled(d, id), enabled) << id;
                EXPECT_EQ(IsCheckedBox(d, id), checked) << id;
            }
        };
    };
    ModalScript script({{264, {[](cDialog& d) {
                                   for (uint16_t id : {kDirection, kDistance, kDistanceClone}) EXPECT_TRUE(IsEnabled(d, id));
                                   for (uint16_t id : {kTargetKind, kTargetX, kTargetXDot, kMirrorX, kTargetY,
                                                       kTargetYDot, kMirrorY})
                                       EXPECT_FALSE(IsEnabled(d, id)) << id;
                                   // The warp's own lists, not the straight move's.
                                   EXPECT_THAT(TextOf(d, kDirMode), SjisEq("方向と距離で指定"));
                                   // The target type list already shows "相対座標" for kind 0 even
                                   // while it is disabled under mode 0.
                                   EXPECT_THAT(TextOf(d, kTargetKind), SjisEq("相対座標"));
                               },
                               Choose(kDirMode, 2),
                               [](cDialog& d) {
                                   for (uint16_t id : {kDirection, kDistance, kDistanceClone})
                                       EXPECT_FALSE(IsEnabled(d, id));
                                   for (uint16_t id : {kTargetKind, kTargetX, kTargetXDot, kTargetY, kTargetYDot})
                                       EXPECT_TRUE(IsEnabled(d, id)) << id;
                               },
                               expectMirrors(true, true), Choose(kTargetKind, 1), expectMirrors(false, false),
                               Choose(kTargetKind, 0), expectMirrors(true, false), SetCheck(kMirrorY, true),
                               Choose(kTargetKind, 2), expectMirrors(false, false), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    const cEdMove& move = *command.GetMove();
    EXPECT_EQ(move.m_DirMode, 2);
    EXPECT_EQ(move.m_TargetKind, 2);
    EXPECT_EQ(move.m_MirrorX, 0);
    // MirrorY was checked again before type 2 was chosen, yet OK stores 0, because type 2 clears
    // both mirrors.
    EXPECT_EQ(move.m_MirrorY, 0);
    EXPECT_EQ(command.m_Time, 0);  // the warp has no time control
    EXPECT_THAT(DescribeCommand(command), SjisEq("P-0 ◆ ワープ ◆ 目標座標で指定 画面座標 (12,3)"));
}

// Item(5) starts with no movement record: Cancel leaves GetMove null, while OK creates one that
// equals a default cEdMove apart from the distance typed into the box.
TEST_F(FacingJumpWarpTargetTest, AnItemsWarpWithoutMovementParametersGetsThemOnlyOnOk) {
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        cEdCommand command = Item(5);
        ModalScript script({{264, {SetText(warpctl::kDistance, "6"), ok ? PressOk() : PressCancel()}}});
        EXPECT_EQ(Edit(command, false, kCommandSetItem), ok ? 1 : 0);
        if (!ok) {
            EXPECT_EQ(command.GetMove(), nullptr);
            continue;
        }
        ASSERT_NE(command.GetMove(), nullptr);
        cEdMove expected;
        expected.m_Distance = 6;
        EXPECT_TRUE(*command.GetMove() == expected);
    }
}

// Targets 0 and 1 disable every search control. Target 2 enables all of them but the chara id box,
// which needs kUseCharaId checked; kAllForces disables kForce. Target 3 disables only the range.
TEST_F(FacingJumpWarpTargetTest, TheTargetChoosesWhatIsSearched) {
    using namespace targetctl;
    const uint16_t searchControls[] = {kRange, kForce, kAllForces, kUseCharaId, kCharaId,
                                       kNotSelf, kNotInvincibleHit, kNotInvincibleThrough, kNotBlockChara};
    cEdCommand command = Chara(cmd::SetTarget).Params({0, 3, 0, 0, 1, 0, 1, 0, 0, 0});
    ModalScript script({{265, {[&](cDialog& d) {
                                   for (uint16_t id : searchControls) EXPECT_FALSE(IsEnabled(d, id)) << id;
                               },
                               Choose(kTarget, 2),
                               [&](cDialog& d) {
                                   for (uint16_t id : searchControls)
                                       EXPECT_EQ(IsEnabled(d, id), id != kCharaId) << id;
                               },
                               SetCheck(kAllForces, true), SetCheck(kUseCharaId, true), SetText(kCharaId, "42"),
                               [](cDialog& d) {
                                   EXPECT_FALSE(IsEnabled(d, kForce));
                                   EXPECT_TRUE(IsEnabled(d, kCharaId));
                                   EXPECT_TRUE(IsEnabled(d, kRange));
                               },
                               Choose(kTarget, 3),
                               [](cDialog& d) {
                                   EXPECT_FALSE(IsEnabled(d, kRange));
                                   EXPECT_TRUE(IsEnabled(d, kNotSelf));
                               },
                               Choose(kTarget, 1),
                               [&](cDialog& d) {
                                   for (uint16_t id : searchControls) EXPECT_FALSE(IsEnabled(d, id)) << id;
                               },
                               Choose(kTarget, 3), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // From {0,3,0,0,1,0,1,0,0,0}: params[0] becomes target 3, params[2] the all-forces flag,
    // params[8] the use-id flag, params[9] the id 42; the range 3 is kept from before.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{3, 3, 1, 0, 1, 0, 1, 0, 1, 42}));
}

// When a stored index matches no row, the list shows no selection (RowOf gives -1) and OK writes
// the old value back, so the whole command compares equal to its copy.
TEST_F(FacingJumpWarpTargetTest, IndexesOutsideTheirListsStayUnlessChosen) {
    struct Case {
        uint16_t dialog;
        cEdCommand command;
        uint16_t list;
    } cases[] = {
        {263, Chara(cmd::ChangeFacing).Time(1).Params({9}), facingctl::kFacing},
        {243, Chara(cmd::Jump).Params({7, 100, 7, 0, 4}), jumpctl::kJumpType},
        {264, Warp(kCommandSetChara, 3, 0), warpctl::kDirMode},
        {264, Warp(kCommandSetChara, 2, 5), warpctl::kTargetKind},
        {265, Chara(cmd::SetTarget).Params({8, 0, 0, 0, 0, 0, 0, 0, 0, 0}), targetctl::kTarget},
        {265, Chara(cmd::SetTarget).Params({2, 0, 0, -4, 0, 0, 0, 0, 0, 0}), targetctl::kRange},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dialog << "/" << c.list);
        const cEdCommand before = c.command;
        ModalScript script({{c.dialog, {[&](cDialog& d) { EXPECT_EQ(t4test::RowOf(d, c.list), -1); }, PressOk()}}});
        EXPECT_EQ(Edit(c.command, false), 1);
        EXPECT_TRUE(c.command == before);
    }
}

TEST_F(FacingJumpWarpTargetTest, CancelLeavesTheCommandAsItWasButForItsParameterCount) {
    struct Case {
        uint16_t dialog;
        cEdCommand command;
        t4test::ModalAction change;
    } cases[] = {
        {263, Chara(cmd::ChangeFacing).Time(3).Params({1, 8}), Choose(facingctl::kFacing, 2)},
        {243, Chara(cmd::Jump).Time(3).Params({0, 100}), SetText(jumpctl::kHighHeight, "12")},
        {264, Warp(kCommandSetChara, 0, 0), SetText(warpctl::kDistance, "40")},
        {265, Chara(cmd::SetTarget).Params({2}), SetCheck(targetctl::kNotBlockChara, true)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        cEdCommand expected = c.command;
        // Cancel still normalizes the parameter list to the kind's count with zero fill, whether
        // that pads a short list like {0, 100} or trims a long one; everything else stays as it
        // was.
        expected.m_Params.resize(static_cast<std::size_t>(CommandParamCount(kCommandSetChara, c.command.m_Kind)), 0);
        ModalScript script({{c.dialog, {c.change, PressCancel()}}});
        EXPECT_EQ(Edit(c.command, false), 0);
        EXPECT_TRUE(c.command == expected);
    }
}

}  // namespace
}  // namespace flowtest
