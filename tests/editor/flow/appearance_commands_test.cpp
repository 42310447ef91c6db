// Graphic, animation, effect, picture, screen colour and background
// commands: descriptions in both numberings, new-command values, control
// states, the graphic and colour previews and what OK and Cancel store.
#include "editor/flow/command_catalog.h"
#include "editor/flow/effect_commands.h"
#include "editor/flow/graphic_and_anime.h"
#include "editor/flow/picture_color_background.h"
#include "lib/ui/image.h"
#include "model/chara.h"
#include "model/database.h"
#include "tests/editor/flow/command_rows.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using t4test::Choose;
using t4test::IsCheckedBox;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::MoveSlider;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SetText;
using t4test::SjisEq;
using t4test::TextOf;

// A small database: each table names its entries; the times are the cases'.
void FillDatabase(cEdDatabase& db) {
    // Entry 0 of the animation sets is 標準 and entry 1 is 飛行; both the descriptions and the set
    // list show these names.
    db.m_vAnimeSet.resize(2);
    db.m_vAnimeSet[0].m_strName = "標準";
    db.m_vAnimeSet[1].m_strName = "飛行";
    db.m_vAnime.resize(3);
    db.m_vAnime[2].m_strName = "溜め";
    // Animation entry 2 has two patterns of 6000 tenths, 12000 in all, which is more than the 9999
    // a description shows.
    db.m_vAnime[2].m_vPattern.resize(2);
    for (cEdAnimePattern& pattern : db.m_vAnime[2].m_vPattern) pattern.m_nTime = 6000;
    db.m_vAnime[1].m_vPattern.resize(3);
    // Animation entry 1 has three patterns of 5, so running it shows 15. Its name stays empty, yet
    // descriptions show アクションA for it.
    for (cEdAnimePattern& pattern : db.m_vAnime[1].m_vPattern) pattern.m_nTime = 5;
    db.m_vEffect.resize(3);
    db.m_vEffect[1].m_strName = "爆発";
    // Effect entry 1 has forty frames of 999 tenths, 39960 in all.
    db.m_vEffect[1].m_vFrame.resize(40);
    for (cEdEffectFrame& frame : db.m_vEffect[1].m_vFrame) frame.m_nTime = 999;
    // Effect entry 2 has a name but no frames, so its time is 0.
    db.m_vEffect[2].m_strName = "煙";
    db.m_vCharaEffect.resize(2);
    // The first parameter is the time a character effect shows: 0 for entry 0 and 30 for entry 1
    // (doubled to 60 when it runs there and back).
    db.m_vCharaEffect[0].m_anParam[0] = 0;
    db.m_vCharaEffect[1].m_strName = "点滅";
    db.m_vCharaEffect[1].m_anParam[0] = 30;
    db.m_vScrEffect.resize(2);
    db.m_vScrEffect[1].m_strName = "揺れ";
    // Screen effect entry 1 shows 15.
    db.m_vScrEffect[1].m_anParam[0] = 15;
    db.m_vPicture.resize(2);
    db.m_vPicture[1].m_strName = "タイトル";
    db.m_vSound.resize(2);
    db.m_vSound[1].m_strName = "足音";
    db.m_vBgm.resize(2);
    db.m_vBgm[0].m_strName = "無音";
    db.m_vBgm[1].m_strName = "戦闘";
}

class AppearanceCommandsTest : public CommandDialogTest {
protected:
    // Every test in this fixture starts from the filled database.
    AppearanceCommandsTest() { FillDatabase(editor.Database()); }
};

// The graphic change shows P-0 although Time(7) was set, so the description does not use the
// command's stored time. "P-" marks a parallel command, but erasing effects or naming an effect
// outside the table shows P-0 even without Parallel.
TEST_F(AppearanceCommandsTest, Descriptions) {
    // The parameters are R255 G0 B0 at 50%, not restoring, 20 tenths, flashing, 3 times. The time
    // shown is 20 × 3 = 60.
    const std::vector<int32_t> redFlash = {255, 0, 0, 50, 0, 20, 1, 3};
    // Worked times: 3 × 5 = 15 for animation 1; 12000 is shown as 9999; there and back gives 2 ×
    // 30 = 60; 999 × 99 = 98901 for the colour. A picture until the stage ends shows P-∞ without
    // Parallel, one until the key shows "?" even with Parallel, and time mode 3 shows no time at
    // all.
    ExpectDescriptions({
        {"a graphic change", Chara(cmd::ChangeGraphic).Time(7).Parallel().Params({1, 1, 0}), "P-0 ◆ グラフィックの変更 ◆"},
        {"an item's graphic change", Item(10).Params({1, 1, 0}), "0 ◆ グラフィックの変更 ◆"},
        {"an animation set, entry 0", Chara(cmd::ChangeBaseAnimeSet).Parallel().Params({0}),
         "P-0 ◆ 基本アニメセットの変更 ◆ 標準"},
        {"an animation set outside the table", Chara(cmd::ChangeBaseAnimeSet).Params({5}), "0 ◆ 基本アニメセットの変更 ◆ "},
        {"an animation of 3 x 5 tenths", Chara(cmd::RunAnime).Time(40).Params({1}), "15 ◆ アニメの実行 ◆ アクションA"},
        {"an animation past 9999 tenths", Chara(cmd::RunAnime).Parallel().Params({2}), "P-9999 ◆ アニメの実行 ◆ 溜め"},
        {"an item's animation", Item(12).Parallel().Params({2}), "P-9999 ◆ アニメの実行 ◆ 溜め"},
        {"an animation outside the table", Chara(cmd::RunAnime).Params({-1}), "0 ◆ アニメの実行 ◆ "},
        {"erasing effects", Chara(cmd::RunEffect).Params({0}), "P-0 ◆ エフェクトの実行 ◆ エフェクトの消去"},
        {"erasing effects in parallel", Chara(cmd::RunEffect).Parallel().Params({0}),
         "P-0 ◆ エフェクトの実行 ◆ エフェクトの消去"},
        // Whole, where a 16-bit sum would read -25576.
        {"40 frames of 999", Chara(cmd::RunEffect).Parallel().Params({1, 0, 0, 0, 0, 0, 100, 0}),
         "P-39960 ◆ エフェクトの実行 ◆ 爆発"},
        {"an effect without frames, paused", Chara(cmd::RunEffect).Params({2, 0, 0, 0, 0, 0, 100, 1}),
         "0 ◆ エフェクトの実行 ◆ 煙"},
        {"an effect outside the table", Chara(cmd::RunEffect).Parallel().Params({9}), "P-0 ◆ エフェクトの実行 ◆ "},
        {"a character effect there and back, looping", Chara(cmd::RunCharaEffect).Parallel().Params({1, 2, 1}),
         "P-60 ◆ キャラエフェクトの実行 ◆ 点滅 往復実行 ループ実行"},
        {"a reversed character effect", Chara(cmd::RunCharaEffect).Params({1, 1, 0}),
         "30 ◆ キャラエフェクトの実行 ◆ 点滅 反転実行"},
        {"no character effect, looping", Chara(cmd::RunCharaEffect).Parallel().Params({0, 2, 1}),
         "P-0 ◆ キャラエフェクトの実行 ◆ なし"},
        {"an execution type outside the list", Chara(cmd::RunCharaEffect).Params({1, 5, 0}),
         "30 ◆ キャラエフェクトの実行 ◆ 点滅"},
        {"an item's screen effect", Item(15).Parallel().Params({1, 0, 1}), "P-15 ◆ 画面エフェクトの実行 ◆ 揺れ ループ実行"},
        // An empty name; the time of a missing entry is 0.
        {"a screen effect outside the table", Chara(cmd::RunScreenEffect).Params({4, 2, 0}),
         "0 ◆ 画面エフェクトの実行 ◆  往復実行"},
        {"a picture for 10 tenths", Chara(cmd::ShowPicture).Parallel().Params({1, 0, 0, 0, 0, 0, 1, 100, 2, 10, 0}),
         "P-10 ◆ ピクチャーの表示 ◆ タイトル"},
        {"a paused picture for 10 tenths", Chara(cmd::ShowPicture).Params({1, 0, 0, 0, 0, 0, 1, 100, 2, 10, 1}),
         "10 ◆ ピクチャーの表示 ◆ タイトル"},
        {"a picture until the stage ends", Chara(cmd::ShowPicture).Params({1, 0, 0, 0, 0, 0, 1, 100, 1}),
         "P-∞ ◆ ピクチャーの表示 ◆ タイトル"},
        {"a picture until the key", Chara(cmd::ShowPicture).Parallel().Params({1}), "? ◆ ピクチャーの表示 ◆ タイトル"},
        {"a time mode outside the list", Chara(cmd::ShowPicture).Params({1, 0, 0, 0, 0, 0, 1, 100, 3}),
         " ◆ ピクチャーの表示 ◆ タイトル"},
        {"erasing pictures", Chara(cmd::ShowPicture).Params({0, 0, 0, 0, 0, 0, 0, 100, 2, 10}),
         "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
        {"a flashed colour", Chara(cmd::ChangeScreenColor).Parallel().Params(redFlash),
         "P-60 ◆ 画面の色を変更 ◆ R255 G0 B0 50% 瞬間表示 × 3"},
        {"999 tenths flashed 99 times", Chara(cmd::ChangeScreenColor).Parallel().Params({1, 2, 3, 4, 0, 999, 1, 99}),
         "P-98901 ◆ 画面の色を変更 ◆ R1 G2 B3 4% 瞬間表示 × 99"},
        {"a colour without flashes", Chara(cmd::ChangeScreenColor).Params({1, 2, 3, 4, 0, 20, 0, 3}),
         "20 ◆ 画面の色を変更 ◆ R1 G2 B3 4%"},
        {"a restoring colour", Item(17).Params({255, 0, 0, 50, 1, 20, 1, 3}), "60 ◆ 画面の色を変更 ◆ 元に戻す"},
        {"a background", Chara(cmd::ChangeBackground).Parallel().Params({1, 0}), "P-0 ◆ 背景の変更 ◆ 1番 を 表示"},
        {"a toggled background", Item(18).Params({8, 2}), "0 ◆ 背景の変更 ◆ 8番 を 反転(表示⇔非表示)"},
        {"a background action outside the list", Chara(cmd::ChangeBackground).Params({3, 7}), "0 ◆ 背景の変更 ◆ 3番 を"},
    });
}

// Each case creates a new command through the kind chooser of its set and accepts the kind's
// dialog untouched, so the stored parameters are that kind's defaults.
TEST_F(AppearanceCommandsTest, NewCommandsGetTheirKindsValues) {
    struct Case {
        int set;
        uint16_t button, dialog;
        std::vector<int32_t> params;
        int parallel;
        const char* expected;
    } cases[] = {
        {kCommandSetChara, 1291, 232, {1, 1, 0}, 1, "P-0 ◆ グラフィックの変更 ◆"},
        {kCommandSetChara, 1292, 230, {0}, 1, "P-0 ◆ 基本アニメセットの変更 ◆ 標準"},
        {kCommandSetItem, 1278, 227, {1}, 1, "P-15 ◆ アニメの実行 ◆ アクションA"},
        {kCommandSetChara, 1294, 234, {1, 0, 0, 0, 0, 0, 100, 0}, 1, "P-39960 ◆ エフェクトの実行 ◆ 爆発"},
        {kCommandSetChara, 1295, 213, {1, 0, 0}, 1, "P-30 ◆ キャラエフェクトの実行 ◆ 点滅"},
        {kCommandSetItem, 1281, 231, {1, 0, 0}, 1, "P-15 ◆ 画面エフェクトの実行 ◆ 揺れ"},
        // Mode 0 holds the play until the key: the pause is ticked, so not parallel.
        {kCommandSetChara, 1297, 233, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1, 0, 0, 0}, 0, "? ◆ ピクチャーの表示 ◆ タイトル"},
        {kCommandSetChara, 1298, 238, {0, 0, 0, 0, 0, 0, 0, 1}, 1, "P-0 ◆ 画面の色を変更 ◆ R0 G0 B0 0%"},
        {kCommandSetItem, 1284, 240, {1, 0}, 1, "P-0 ◆ 背景の変更 ◆ 1番 を 表示"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        cEdCommand command;
        command.m_Time = 33;
        // The chooser dialog is 216 for the item set and 205 otherwise. The cast is needed because
        // the conditional yields int while the script keys are uint16_t.
        ModalScript script({{static_cast<uint16_t>(c.set == kCommandSetItem ? 216 : 205), {t4test::Press(c.button)}},
                            {c.dialog, {PressOk()}}});
        EXPECT_EQ(Edit(command, true, c.set), 1);
        EXPECT_EQ(command.m_Params, cSafeVector<int32_t>(c.params.begin(), c.params.end()));
        // The m_Time of 33 set before editing is reset to 0 for each new command.
        EXPECT_EQ(command.m_Time, 0);
        EXPECT_EQ(command.m_Parallel, c.parallel);
        EXPECT_THAT(DescribeCommand(command), SjisEq(c.expected));
    }
}

TEST_F(AppearanceCommandsTest, TheSheetChoosesTheRangesTheShiftAndThePicker) {
    using namespace graphicctl;
    editor.Database().m_vBmpCharaExc.resize(3);
    // expect builds one script step that checks whether shift, number and picker are enabled, and
    // what the number and shift fields read.
    auto expect = [](bool shift, bool number, bool pick, const char* numberText, const char* shiftText) {
        return [=](cDialog& d) {
            EXPECT_EQ(IsEnabled(d, kShift), shift);
            EXPECT_EQ(IsEnabled(d, kNumber), number);
            EXPECT_EQ(IsEnabled(d, kPick), pick);
            EXPECT_EQ(TextOf(d, kNumber), numberText);
            EXPECT_EQ(TextOf(d, kShift), shiftText);
        };
    };
    cEdCommand command;
    // On sheet 4 with three special bitmaps, the typed number 50 is brought down to 2 and the
    // shift 100 stays, with the picker off. Sheet 1 brings the shift to 19. Sheet 0 disables the
    // shift but keeps 19, so {0,2,19} is stored.
    ModalScript script({{205, {t4test::Press(1291)}},
                        {232, {[](cDialog& d) { EXPECT_THAT(TextOf(d, kSheet), SjisEq("キャラ")); },
                               expect(true, true, true, "1", "0"), Choose(kSheet, 4), SetText(kShift, "100"),
                               SetText(kNumber, "50"), expect(true, true, false, "2", "100"), Choose(kSheet, 1),
                               expect(true, true, true, "2", "19"), Choose(kSheet, 0),
                               expect(false, true, true, "2", "19"), PressOk()}}});
    EXPECT_EQ(Edit(command, true), 1);
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{0, 2, 19}));
}

TEST_F(AppearanceCommandsTest, ASpecialBitmapTableWithoutEntriesLeavesNothingToChoose) {
    using namespace graphicctl;
    // With one special bitmap, sheet 4 leaves the number and picker disabled and the number field
    // reading 1.
    editor.Database().m_vBmpCharaExc.resize(1);
    // The range is 1..1, never 1..0.
    cEdCommand command = Chara(cmd::ChangeGraphic).Params({4, 7, -5});
    ModalScript script({{232, {[](cDialog& d) {
                                   EXPECT_FALSE(IsEnabled(d, kNumber));
                                   EXPECT_FALSE(IsEnabled(d, kPick));
                                   EXPECT_TRUE(IsEnabled(d, kShift));
                                   EXPECT_EQ(TextOf(d, kNumber), "1");
                               },
                               Choose(kSheet, 2), [](cDialog& d) { EXPECT_TRUE(IsEnabled(d, kNumber)); },
                               Choose(kSheet, 4), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // The stored number 7 becomes 1 while the shift -5 passes. Sheet 2 enables the number again
    // before the test goes back to sheet 4.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{4, 1, -5}));
}

TEST_F(AppearanceCommandsTest, ThePickerShowsTheCellUntilOkStoresIt) {
    using namespace graphicctl;
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        cEdCommand command = Chara(cmd::ChangeGraphic).Params({2, 5, 0});
        editor.pickSheets.clear();
        // pickedCells gives the answers of successive picks: -1 cancels and leaves 5, while 37 is
        // taken.
        editor.pickedCells = {-1, 37};  // the first pick is cancelled
        ModalScript script({{232, {t4test::Press(kPick), [](cDialog& d) { EXPECT_EQ(TextOf(d, kNumber), "5"); },
                                   t4test::Press(kPick), [](cDialog& d) { EXPECT_EQ(TextOf(d, kNumber), "37"); },
                                   [&](cDialog&) { EXPECT_EQ(command.m_Params[1], 5); },
                                   ok ? PressOk() : PressCancel()}}});
        EXPECT_EQ(Edit(command, false), ok ? 1 : 0);
        // Both picks were asked for sheet 2, the sheet held in the command.
        EXPECT_EQ(editor.pickSheets, (std::vector<int>{2, 2}));
        EXPECT_EQ(command.m_Params[1], ok ? 37 : 5);
    }
}

TEST_F(AppearanceCommandsTest, ThePreviewIsTheIconOfADefaultRecordWithTheControlsValues) {
    using namespace graphicctl;
    // An icon that writes the record's graphic and options into its first pixels.
    std::vector<std::vector<int>> drawn;
    // Replaces the character icon drawer with one that writes each of its inputs into a pixel and
    // logs them, so the preview's pixels reveal the record it was drawn from.
    editor.drawCharaIcon = [&](cImage& image, int x, int y, const cEdChara& c, int flags) {
        const int fields[] = {c.m_GraphicSource, c.m_GraphicNo, c.m_GraphicShift, c.m_MarkDisplay,
                              c.m_Flight,        c.m_Invincible, c.m_BlockFlag,   flags};
        // Each field lands in pixel (x + i, y) as its low 16 bits with opaque alpha, so a shift of
        // -3 becomes 0xFFFD.
        for (int i = 0; i < 8; ++i) image.SetRaw(x + i, y, 0xFF000000u | static_cast<uint32_t>(fields[i] & 0xFFFF));
        drawn.push_back(std::vector<int>(std::begin(fields), std::end(fields)));
    };
    // previewIs draws a reference icon through the same hook, from a default record with only
    // sheet, number and shift set, then compares all 32 × 32 pixels of the dialog's preview.
    auto previewIs = [&](int sheet, int number, int shift) {
        return [=, &drawn](cDialog& d) {
            cEdChara expected;
            expected.m_GraphicSource = static_cast<int8_t>(sheet);
            expected.m_GraphicNo = static_cast<int16_t>(number);
            expected.m_GraphicShift = static_cast<int16_t>(shift);
            cImage icon;
            icon.Create(32, 32, 32);
            icon.Fill(win::Rgb(0, 0, 0));
            EditorContext().DrawCharaIcon(icon, 0, 0, expected, 0);
            const cImage& preview = dynamic_cast<cCmdChangeGraphicDlg&>(d).Preview();
            ASSERT_EQ(preview.Width(), 32);
            ASSERT_EQ(preview.Height(), 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) ASSERT_EQ(preview.GetRaw(x, y), icon.GetRaw(x, y)) << x << "," << y;
            // The last draw must have used flag 0 and zero display, flight, invincible and block
            // fields, as a default record has.
            EXPECT_EQ(drawn.back(), (std::vector<int>{sheet, number, shift, 0, 0, 0, 0, 0}));
        };
    };
    cEdCommand command = Chara(cmd::ChangeGraphic).Params({1, 12, -3});
    // A shift of -50 on sheet 1 shows as -19 in the preview, the same limit that brought 100 down
    // to 19 in the sheet test. Cancel then keeps {1,12,-3}.
    ModalScript script({{232, {previewIs(1, 12, -3), SetText(kNumber, "40"), previewIs(1, 40, -3),
                               SetText(kShift, "-50"), previewIs(1, 40, -19), Choose(kSheet, 3),
                               previewIs(3, 40, -19), PressCancel()}}});
    EXPECT_EQ(Edit(command, false), 0);
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{1, 12, -3}));
}

TEST_F(AppearanceCommandsTest, TheAnimationListsNumberTheirEntries) {
    cEdCommand set = Chara(cmd::ChangeBaseAnimeSet).Params({1});
    ModalScript setScript({{230, {[](cDialog& d) {
                                      // The set list starts at entry 0 and numbers rows from 001,
                                      // so stored entry 1 is row 1 and shows as 002 飛行.
                                      EXPECT_EQ(t4test::RowOf(d, animectl::kAnimeSet), 1);
                                      EXPECT_THAT(TextOf(d, animectl::kAnimeSet), SjisEq("002 飛行"));
                                  },
                                  Choose(animectl::kAnimeSet, 0),
                                  [](cDialog& d) {
                                      EXPECT_THAT(TextOf(d, animectl::kAnimeSet), SjisEq("001 標準"));
                                  },
                                  PressOk()}}});
    EXPECT_EQ(Edit(set, false), 1);
    EXPECT_EQ(set.m_Params, (cSafeVector<int32_t>{0}));

    cEdCommand anime = Chara(cmd::RunAnime).Params({2});
    ModalScript animeScript({{227, {[](cDialog& d) {
                                        // The animation list starts at entry 1: stored 2 is row 1
                                        // and shows as 002 溜め, and choosing row 0 stores 1.
                                        EXPECT_EQ(t4test::RowOf(d, animectl::kAnime), 1);
                                        EXPECT_THAT(TextOf(d, animectl::kAnime), SjisEq("002 溜め"));
                                    },
                                    Choose(animectl::kAnime, 0), PressOk()}}});
    EXPECT_EQ(Edit(anime, false), 1);
    EXPECT_EQ(anime.m_Params, (cSafeVector<int32_t>{1}));
}

TEST_F(AppearanceCommandsTest, ErasingAndThePositionChooseTheEffectsControls) {
    using namespace effectctl;
    // These are the effect dialog's controls that follow the effect chosen and the position mode.
    const uint16_t others[] = {kPosition, kX, kY, kOffsetX, kOffsetY, kScale, kPause};
    cEdCommand command = Chara(cmd::RunEffect).Parallel().Params({1, 0, 4, 5, 0, 0, 100, 0});
    ModalScript script({{234, {[&](cDialog& d) {
                                   // With effect 1 and position 0, every control is enabled except
                                   // X and Y.
                                   for (uint16_t id : others) EXPECT_EQ(IsEnabled(d, id), id != kX && id != kY) << id;
                               },
                               Choose(kEffect, 0),
                               [&](cDialog& d) {
                                   // Effect 0 erases effects, which disables every one of these
                                   // controls.
                                   for (uint16_t id : others) EXPECT_FALSE(IsEnabled(d, id)) << id;
                               },
                               Choose(kEffect, 2), Choose(kPosition, 3),
                               [&](cDialog& d) {
                                   // Position 3 enables all of them, X and Y included.
                                   for (uint16_t id : others) EXPECT_TRUE(IsEnabled(d, id)) << id;
                               },
                               Choose(kPosition, 2), [](cDialog& d) { EXPECT_FALSE(IsEnabled(d, kX)); },
                               Choose(kPosition, 4), SetText(kY, "600"), SetCheck(kPause, true), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // The stored values are effect 2, position 4, X kept at 4, the typed Y of 600 reduced to 511,
    // and the pause ticked.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{2, 4, 4, 511, 0, 0, 100, 1}));
    // The pause makes it wait: no "P-".
    EXPECT_EQ(command.m_Parallel, 0);
    // The time shown is 0 because effect 2 has no frames.
    EXPECT_THAT(DescribeCommand(command), SjisEq("0 ◆ エフェクトの実行 ◆ 煙"));
}

TEST_F(AppearanceCommandsTest, TheCharacterAndScreenEffectsStoreTheirChoices) {
    struct Case {
        uint16_t dialog, list;
        int kind;
        const char* shown;
    } cases[] = {{213, kindeffectctl::kCharaEffect, cmd::RunCharaEffect, "001 点滅"},
                 {231, kindeffectctl::kScreenEffect, cmd::RunScreenEffect, "001 揺れ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        cEdCommand command = Chara(c.kind).Parallel().Params({1, 0, 0});
        // The list shows entry 1 as 001 with its name. Row 0 is なし, which stores 0.
        ModalScript script({{c.dialog, {[&](cDialog& d) { EXPECT_THAT(TextOf(d, c.list), SjisEq(c.shown)); },
                                        Choose(c.list, 0),
                                        [&](cDialog& d) { EXPECT_THAT(TextOf(d, c.list), SjisEq("なし")); },
                                        Choose(kindeffectctl::kRunType, 2), SetCheck(kindeffectctl::kLoop, true),
                                        PressOk()}}});
        EXPECT_EQ(Edit(command, false), 1);
        EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{0, 2, 1}));
        EXPECT_EQ(command.m_Parallel, 1);  // these dialogs leave the flag
    }
}

TEST_F(AppearanceCommandsTest, ThePictureDialogFollowsErasingTheTimeModeAndTheId) {
    using namespace picturectl;
    using effectctl::kPosition;
    using effectctl::kX;
    auto enabled = [](std::vector<uint16_t> on, std::vector<uint16_t> off) {
        return [=](cDialog& d) {
            for (uint16_t id : on) EXPECT_TRUE(IsEnabled(d, id)) << id;
            for (uint16_t id : off) EXPECT_FALSE(IsEnabled(d, id)) << id;
        };
    };
    auto paused = [](bool checked) { return [=](cDialog& d) { EXPECT_EQ(IsCheckedBox(d, kPause), checked); }; };
    cEdCommand command = Chara(cmd::ShowPicture).Parallel().Params({1, 3, 2, 2, 0, 0, 1, 100, 2, 25, 0, 0, 0, 0});
    // Time mode 1 disables time and pause. Mode 0 also disables following the screen and ticks the
    // pause, and going back to mode 1 clears it. With the ID box ticked, picture 0 (erasing)
    // leaves only the ID enabled.
    ModalScript script({{233, {enabled({kPosition, kX, kFollowScreen, kTime, kPause, kTimeMode}, {kId}), paused(false),
                               Choose(kTimeMode, 1), enabled({kFollowScreen}, {kTime, kPause}), paused(false),
                               SetCheck(kPause, true),  // cannot: the box is disabled
                               Choose(kTimeMode, 0), enabled({}, {kFollowScreen, kTime, kPause}), paused(true),
                               Choose(kTimeMode, 1), paused(false), Choose(kTimeMode, 2), SetCheck(kPause, true),
                               SetCheck(kUseId, true), enabled({kId}, {}), Choose(kPicture, 0),
                               enabled({kId},
                                       {kPosition, kX, effectctl::kY, effectctl::kOffsetX, effectctl::kOffsetY,
                                        kInFront, kFollowScreen, effectctl::kScale, kTimeMode, kTime, kPause}),
                               SetCheck(kUseId, false), enabled({}, {kId}), Choose(kPicture, 1), Choose(kTimeMode, 1),
                               PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // The pause stored as "ステージ終了まで表示" left it: cleared, so parallel.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{1, 3, 2, 2, 0, 0, 1, 100, 1, 25, 0, 0, 0, 0}));
    EXPECT_EQ(command.m_Parallel, 1);
    EXPECT_THAT(DescribeCommand(command), SjisEq("P-∞ ◆ ピクチャーの表示 ◆ タイトル"));
}

TEST_F(AppearanceCommandsTest, APausedPictureForATimeIsNotParallel) {
    using namespace picturectl;
    cEdCommand command;
    ModalScript script({{205, {t4test::Press(1297)}},
                        {233, {Choose(kTimeMode, 2), SetText(kTime, "10"), SetCheck(kPause, true), PressOk()}}});
    EXPECT_EQ(Edit(command, true), 1);
    EXPECT_EQ(command.m_Parallel, 0);
    EXPECT_THAT(DescribeCommand(command), SjisEq("10 ◆ ピクチャーの表示 ◆ タイトル"));
}

TEST_F(AppearanceCommandsTest, RestoringTheColourTurnsTheSlidersAndTheFlashOff) {
    using namespace colorctl;
    // Each colour slider is paired with the field that shows its value.
    const uint16_t sliders[] = {kRed, kGreen, kBlue, kStrength, kRedShown, kGreenShown, kBlueShown, kStrengthShown};
    cEdCommand command = Chara(cmd::ChangeScreenColor).Params({10, 20, 30, 40, 0, 5, 1, 4});
    ModalScript script({{238, {[&](cDialog& d) {
                                   for (uint16_t id : sliders) EXPECT_TRUE(IsEnabled(d, id)) << id;
                                   EXPECT_TRUE(IsEnabled(d, kFlashCount));
                                   EXPECT_EQ(TextOf(d, kGreenShown), "20");
                               },
                               SetCheck(kRestore, true),
                               [&](cDialog& d) {
                                   for (uint16_t id : sliders) EXPECT_FALSE(IsEnabled(d, id)) << id;
                                   EXPECT_FALSE(IsEnabled(d, kFlash));
                                   EXPECT_FALSE(IsCheckedBox(d, kFlash));
                                   EXPECT_FALSE(IsEnabled(d, kFlashCount));
                                   EXPECT_TRUE(IsEnabled(d, kTime));
                               },
                               SetCheck(kRestore, false),
                               [&](cDialog& d) {
                                   EXPECT_TRUE(IsEnabled(d, kFlash));
                                   EXPECT_FALSE(IsEnabled(d, kFlashCount));  // the flash stays cleared
                               },
                               SetCheck(kRestore, true), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    // Restore is stored as 1 and the flash as 0, while the colours and the flash count 4 are kept
    // even though their controls were disabled.
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{10, 20, 30, 40, 1, 5, 0, 4}));
    EXPECT_THAT(DescribeCommand(command), SjisEq("5 ◆ 画面の色を変更 ◆ 元に戻す"));
}

TEST_F(AppearanceCommandsTest, TheColourPreviewFollowsTheSliders) {
    using namespace colorctl;
    auto previewIs = [](int r, int g, int b) {
        return [=](cDialog& d) {
            const cImage& preview = dynamic_cast<cCmdChangeScreenColorDlg&>(d).Preview();
            ASSERT_EQ(preview.Width(), 32);
            ASSERT_EQ(preview.Height(), 32);
            // Only the four corner pixels are checked, stepping by 31.
            for (int y = 0; y < 32; y += 31)
                for (int x = 0; x < 32; x += 31) EXPECT_EQ(preview.GetPixel(x, y), win::Rgb(r, g, b)) << x << "," << y;
        };
    };
    cEdCommand command = Chara(cmd::ChangeScreenColor).Params({10, 20, 30, 40, 0, 5, 0, 1});
    // Moving the strength to 90 leaves the preview at 255,20,0, so only R, G and B set its colour.
    // The red field follows its slider to 255.
    ModalScript script({{238, {previewIs(10, 20, 30), MoveSlider(kRed, 255), previewIs(255, 20, 30),
                               [](cDialog& d) { EXPECT_EQ(TextOf(d, kRedShown), "255"); }, MoveSlider(kBlue, 0),
                               MoveSlider(kStrength, 90), previewIs(255, 20, 0), PressOk()}}});
    EXPECT_EQ(Edit(command, false), 1);
    EXPECT_EQ(command.m_Params, (cSafeVector<int32_t>{255, 20, 0, 90, 0, 5, 0, 1}));
}

TEST_F(AppearanceCommandsTest, CancelLeavesTheCommandAsItWas) {
    // Each row names a dialog, a starting command and one change made before Cancel; the helper
    // checks that the command is left as it was.
    ExpectCancelKeeps({
        {232, Chara(cmd::ChangeGraphic).Params({1, 3, 0}), SetText(graphicctl::kNumber, "9")},
        {227, Chara(cmd::RunAnime).Params({1}), Choose(animectl::kAnime, 1)},
        {234, Chara(cmd::RunEffect).Parallel().Params({1, 0, 0, 0, 0, 0, 100, 0}), SetCheck(effectctl::kPause, true)},
        {233, Chara(cmd::ShowPicture).Parallel().Params({1, 0, 0, 0, 0, 0, 1, 100, 2, 10, 0, 0, 0, 0}),
         Choose(picturectl::kTimeMode, 0)},
        {238, Chara(cmd::ChangeScreenColor).Params({1, 2, 3, 4, 0, 5, 0, 1}), MoveSlider(colorctl::kRed, 200)},
        {240, Chara(cmd::ChangeBackground).Params({2, 1}), SetText(backgroundctl::kNumber, "7")},
    });
}

}  // namespace
}  // namespace flowtest
