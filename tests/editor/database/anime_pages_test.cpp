// The animation tabs: the set's four animations, the sample kinds, the
// preview played by the idle tick, and the pattern editor.
#include <vector>

#include "model/chara.h"
#include "model/database.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/support/sjis_text.h"

namespace dbtest {
namespace {

using t4test::ModalScript;
using t4test::SjisEq;
using namespace animectl;

// Tests the animation-set and animation tabs of the database window through a fixture that swaps
// the editor's chara-icon drawer for a recorder. Every preview frame drawn is then logged as
// graphic source, number and frame. Idle ticks sent to the sheet advance the preview, and
// LastFrame and Ticks read back what was drawn after each tick. Tests seed the database first,
// then Open the window, pick a tab and drive its controls. Modal pattern dialogs are answered by
// scripted steps that run while the script object lives.
class AnimeTabsTest : public DatabaseWindowTest {
protected:
    AnimeTabsTest() {
        // The lambda captures this, which is why the destructor clears it before the fixture's
        // members are destroyed.
        editor.drawCharaIcon = [this](cImage&, int, int, const cEdChara& chara, int) {
            drawn.push_back({chara.m_GraphicSource, chara.m_GraphicNo, chara.m_GraphicShift});
        };
    }
    // The window may still paint while it closes, after this fixture's members went.
    ~AnimeTabsTest() override { editor.drawCharaIcon = nullptr; }
    struct Drawn {
        int kind, number, frame;
    };
    // A tick that draws nothing leaves the previous entry last, so it reads that frame again; -1
    // appears only before the first draw.
    int LastFrame() const { return drawn.empty() ? -1 : drawn.back().frame; }
    // The frames the preview shows over n idle ticks.
    std::vector<int> Ticks(int n) {
        std::vector<int> frames;
        for (int i = 0; i < n; ++i) {
            // Advances the preview by one idle step, then records whichever frame was drawn last.
            sheet->OnIdle(1);
            frames.push_back(LastFrame());
        }
        return frames;
    }

    std::vector<Drawn> drawn;
};

// Builds one pattern row; runs lands in m_bRunCommand, which the pattern editor's run-command box
// sets to 1, as the last test shows.
cEdAnimePattern Pattern(int frame, int time, int runs = 0) {
    cEdAnimePattern pattern;
    pattern.m_nFrame = frame;
    pattern.m_nTime = time;
    pattern.m_bRunCommand = runs;
    return pattern;
}

TEST_F(AnimeTabsTest, ANewSetListsItsFourAnimations) {
    Open();
    cAnimeSetPage& sets = Tab<cAnimeSetPage>(0);
    // A new set gets four animation rows, each shown as ×1, and equals a default-built
    // cEdAnimeSet.
    Click(sets, dbctl::kNew);
    EXPECT_EQ(ListRows(sets, kAnimeList),
              (std::vector<std::string>{"立ち ×1", "立ち移動 ×1", "飛行 ×1", "飛行移動 ×1"}));
    EXPECT_EQ(sets.Working().back(), cEdAnimeSet());
}

TEST_F(AnimeTabsTest, TheCharaBitmapKindRangesOverItsTableAndShowsStoredValuesAgain) {
    cEdDatabase& db = editor.Database();
    // Three bitmap-table entries give kind 4 the numbers 0 to 2, so typing 5 below reads back 2.
    db.m_vBmpCharaExc.resize(3);
    db.m_vAnime.resize(3);
    db.m_vAnime[1].m_nSampleKind = 1;
    db.m_vAnime[1].m_nSampleNo = 100;
    db.m_vAnime[1].m_nSampleStart = 15;
    db.m_vAnime[2].m_nSampleKind = 4;
    db.m_vAnime[2].m_nSampleNo = 2;
    Open();
    cAnimePage& animes = Tab<cAnimePage>(1);
    // List row 0 is entry 1, since entry 0 is skipped; its kind 1 shows the stored 100 unclipped
    // and enables the pick button.
    EXPECT_EQ(Text(animes, kSampleNo), "100");
    EXPECT_TRUE(t4test::IsEnabled(animes, kPick));

    ClickRow(animes, 1);  // kind 4
    EXPECT_FALSE(t4test::IsEnabled(animes, kPick));
    EXPECT_TRUE(t4test::IsEnabled(animes, kSampleStart));
    // Kind 4 clips the typed number to 2, the table size minus 1.
    Type(animes, kSampleNo, "5");
    EXPECT_EQ(Text(animes, kSampleNo), "2");
    // The start is clipped to 239, and the clipped value is written into the working copy at once.
    Type(animes, kSampleStart, "300");
    EXPECT_EQ(Text(animes, kSampleStart), "239");
    EXPECT_EQ(animes.Working()[2].m_nSampleStart, 239);

    // Back on the first entry the old kind's range clipped the number it
    // shows; the idle step shows the stored one again.
    ClickRow(animes, 0);
    EXPECT_EQ(Text(animes, kSampleNo), "2");
    // Update is the idle step; it redisplays the stored 100 without storing the 2 that was shown.
    animes.Update();
    EXPECT_EQ(Text(animes, kSampleNo), "100");
    EXPECT_EQ(animes.Working()[1].m_nSampleNo, 100);
    EXPECT_EQ(animes.Working()[1].m_nSampleStart, 15);

    // Changing the kind stores the values its range clips.
    t4test::Choose(kSampleKind, 4)(animes);
    animes.Update();
    EXPECT_EQ(animes.Working()[1].m_nSampleKind, 4);
    EXPECT_EQ(animes.Working()[1].m_nSampleNo, 2);
    EXPECT_EQ(Text(animes, kSampleNo), "2");
    // Kind 0 disables the start box.
    t4test::Choose(kSampleKind, 0)(animes);
    EXPECT_FALSE(t4test::IsEnabled(animes, kSampleStart));
}

TEST_F(AnimeTabsTest, TheSetPreviewAddsTheFlyingOffsetOnTheFlyingRowsOnly) {
    cEdAnimeSet set;
    // The fly shift 7 is added only on rows 2 and 3, so start 2 shows as 9 there and stays 2 on
    // rows 0 and 1.
    set.m_nFlyShift = 7;
    set.m_vAnime[0].m_nSampleKind = 1;
    set.m_vAnime[0].m_nSampleNo = 3;
    set.m_vAnime[0].m_nSampleStart = 2;
    editor.Database().m_vAnimeSet.assign(1, set);
    Open();
    cAnimeSetPage& sets = Tab<cAnimeSetPage>(0);
    const int expected[] = {2, 2, 9, 9};
    // Each step in this order moves between a flying and a non-flying row; the idle tick after
    // each step checks that the frame holds.
    for (int row : {2, 0, 3, 1}) {
        ClickListRow(sets, kAnimeList, row);
        EXPECT_EQ(LastFrame(), expected[row]) << "row " << row;
        sheet->OnIdle(1);
        EXPECT_EQ(LastFrame(), expected[row]) << "row " << row;
    }
    ASSERT_FALSE(drawn.empty());
    // Row 1, the last visited, still draws kind 1 and number 3, values that were set only on
    // animation 0.
    EXPECT_EQ(drawn.back().kind, 1);
    EXPECT_EQ(drawn.back().number, 3);
}

TEST_F(AnimeTabsTest, ThePreviewRepeatsEveryThirtySixTicks) {
    cEdAnime anime;
    anime.m_nSampleNo = 1;
    anime.m_nSampleStart = 4;
    // Frame 0 for 5 time units, then frame 1 for 1; with start 4 these show as frames 4 and 5.
    anime.m_vPattern = {Pattern(0, 5), Pattern(1, 1)};
    editor.Database().m_vAnime.resize(1);
    // resize(1) leaves entry 0 unused, so the pushed animation is entry 1, the list's first row.
    editor.Database().m_vAnime.PushBack(anime);
    Open();
    cAnimePage& animes = Tab<cAnimePage>(1);
    Type(animes, dbctl::kName, "歩き");  // a command builds the sequence
    const std::vector<int> frames = Ticks(36 * 3);
    int onFirst = 0;
    // Counts over the second cycle, ticks 36 to 71: 5 of the 6 units give 30 of the 36 ticks on
    // frame 4.
    for (int i = 0; i < 36; ++i) onFirst += frames[i + 36] == 4 ? 1 : 0;
    EXPECT_EQ(onFirst, 30);
    for (int i = 0; i < 72; ++i) EXPECT_EQ(frames[i], frames[i + 36]) << "tick " << i;
    EXPECT_EQ(frames[28], 4);
    EXPECT_EQ(frames[29], 5);  // the 30th tick moves on
}

TEST_F(AnimeTabsTest, ThePatternEditorOffersRunningCommandsOnlyOnTheAnimationTab) {
    cEdAnime anime;
    anime.m_vPattern = {Pattern(3, 2)};
    editor.Database().m_vAnime.resize(1);
    editor.Database().m_vAnime.PushBack(anime);
    Open();
    cAnimeSetPage& sets = Tab<cAnimeSetPage>(0);
    // A snapshot of set row 1's pattern, used to show that cancelling the dialog leaves it
    // untouched.
    const cSafeVector<cEdAnimePattern> before = sets.Working()[0].m_vAnime[1].m_vPattern;
    bool offered = true;
    std::vector<std::string> rows;
    {
        // These steps run in order when the dialog with this resource id opens: they read whether
        // run-command is enabled, insert frame 5, capture the rows and cancel.
        ModalScript script({{cAnimePatternDlg::kResourceId,
                             {[&](cDialog& dialog) { offered = t4test::IsEnabled(dialog, kPatternRunCommand); },
                              t4test::SetText(kPatternFrame, "5"), t4test::Press(kPatternInsert),
                              [&](cDialog& dialog) { rows = ListRows(dialog, kPatternList); },
                              t4test::PressCancel()}}});
        // The extra true argument makes the click open the pattern editor on row 1, as the script
        // expects.
        ClickListRow(sets, kAnimeList, 1, true);
    }
    EXPECT_FALSE(offered);
    // The pattern's existing 0-1 row, the inserted 5-1 row (frame-time), then the 64-dash append
    // row.
    EXPECT_EQ(rows, (std::vector<std::string>{"0-1", "5-1", std::string(64, '-')}));
    EXPECT_EQ(sets.Working()[0].m_vAnime[1].m_vPattern, before);

    cAnimePage& animes = Tab<cAnimePage>(1);
    {
        ModalScript script({{cAnimePatternDlg::kResourceId,
                             {[&](cDialog& dialog) { offered = t4test::IsEnabled(dialog, kPatternRunCommand); },
                              t4test::SetCheck(kPatternRunCommand, true), t4test::SetText(kPatternTime, "4"),
                              [&](cDialog& dialog) { rows = ListRows(dialog, kPatternList); },
                              t4test::PressOk()}}});
        // The animation tab's own button opens the same dialog, this time with run-command
        // enabled.
        Click(animes, kEditPatterns);
    }
    EXPECT_TRUE(offered);
    // A run row is prefixed 実行 and shows frame 3 with the new time 4.
    EXPECT_EQ(rows, (std::vector<std::string>{"実行 3-4", std::string(64, '-')}));
    // OK writes the edited row, with m_bRunCommand set to 1, to animation 1.
    EXPECT_EQ(animes.Working()[1].m_vPattern, (cSafeVector<cEdAnimePattern>{Pattern(3, 4, 1)}));
    // After the modal closes, the page is still registered with the window manager, and both the
    // sheet and the page are enabled again.
    EXPECT_TRUE(editor.WindowManager().HasDialog(&animes));
    EXPECT_TRUE(ToWidget(sheet->m_hWnd)->isEnabled());
    EXPECT_TRUE(ToWidget(animes.m_hWnd)->isEnabled());
}

}  // namespace
}  // namespace dbtest
