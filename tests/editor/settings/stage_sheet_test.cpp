// The stage settings sheet from the main window: the size and its memory
// checks, the texts that follow the values, the music preview and the
// sheet's life (the other windows, the undo rings).
#include "tests/editor/settings/stage_sheet_fixture.h"
#include "tests/editor/support/preview_players.h"

#include "editor/shell/common_dialogs.h"
#include "editor/shell/editor_objects.h"
#include "lib/sound/midi_stream.h"
#include "lib/sound/sound_manager.h"
#include "model/database.h"
#include "model/edit_config.h"
#include "tests/support/media_bytes.h"
#include "tests/support/null_audio.h"

namespace t4test {
namespace {

// Registers the audio environment with gtest, which takes ownership of it and sets it up before
// any test in this binary runs; the pointer is kept only so the call happens during static
// initialisation.
[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new NullAudioOutput);

using P = cStageBasicPage;

// Takes a pitch, not a width: the tests pass 32 for the 20-column stage and 64 for 40 columns, so
// the memory figures they expect match what the document computes for the rounded-up row.
uint32_t Snapshot(int pitch, int height) { return cStageDoc::SnapshotSize(pitch, height); }

// ---- Size

TEST_F(StageSheetTest, TheSizeIsClampedAsTypedAndRaisedToTheSmallestStageOnApply) {
    // Width, height and the modified flag are checked against the fixture's default 20 x 15 stage.
    OpenSheet();
    Type(Basic(), P::kWidthId, "600");
    // The clamp is applied while typing, before Apply: 600 already reads 512 in the edit.
    EXPECT_EQ(Text(Basic(), P::kWidthId), "512");
    Type(Basic(), P::kWidthId, "19");
    Type(Basic(), P::kHeightId, "3");
    // 19 x 3 passes the typing check but Apply raises it to 20 x 15 with no message box, and the
    // document still counts as modified.
    Apply();
    EXPECT_EQ(stage.m_Width, 20);
    EXPECT_EQ(stage.m_Height, 15);
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(doc.m_bModified, 1);
}

TEST_F(StageSheetTest, AnUnchangedSizeNeedsNoMemoryAndShowsNoWaitBox) {
    // With no free memory at all, a name-only change must still apply, which shows the memory
    // check runs only when the size changes.
    editor.freeMemory = 0;
    OpenSheet();
    // Counts how many windows with the resize wait caption appear while it is alive.
    ShownWindowCounter waitBoxes(kWaitStageResize.caption);
    Type(Basic(), P::kNameId, "森のステージ");
    Apply();
    EXPECT_EQ(stage.m_Name, "森のステージ");
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(waitBoxes.shown, 0);
}

TEST_F(StageSheetTest, GrowingBeyondTheFreeMemoryIsRefusedInBothPassesAndTheOtherSettingsStay) {
    // The need is two snapshots of the new grid, so one byte short of 2 x Snapshot(64, 15) is
    // refused.
    editor.freeMemory = 2 * Snapshot(64, 15) - 1;  // 40 columns have a pitch of 64
    OpenSheet();
    Type(Basic(), P::kWidthId, "40");
    Type(Basic(), P::kNameId, "広い");
    Apply();
    const std::string refusal = "メモリ不足により、サイズの変更に失敗しました！";
    // The same refusal box is expected twice because the check runs in each of the two passes.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{refusal, refusal}));
    // The width stays 20 while the typed name is still stored: a refused size does not cancel the
    // other settings.
    EXPECT_EQ(stage.m_Width, 20);
    EXPECT_EQ(stage.m_Name, "広い");

    editor.boxes.shown.clear();
    // With exactly two snapshots free the check passes, so a 41-column width (same memory as 40
    // here) applies without a box.
    editor.freeMemory = 2 * Snapshot(64, 15);
    Type(Basic(), P::kWidthId, "41");
    Apply();
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(stage.m_Width, 41);
}

TEST_F(StageSheetTest, ShrinkingNeedsNoMemory) {
    // Shrinking from 30 x 20 to 20 x 15 with zero free memory must succeed, because only growth is
    // checked.
    OpenStage(30, 20);
    editor.freeMemory = 0;
    OpenSheet();
    Type(Basic(), P::kWidthId, "20");
    Type(Basic(), P::kHeightId, "15");
    Apply();
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(stage.m_Width, 20);
    EXPECT_EQ(stage.m_Height, 15);
}

TEST_F(StageSheetTest, GrowingLeftMovesTheCellsBehindAWaitBoxAndTheSettingsFileKeepsTheDirection) {
    OpenStage(20, 15);
    // Marks the top-left cell so the shift of the grid can be traced.
    stage.m_BlockLayer[Cell(0, 0)].m_GraphicNo = 3;
    OpenSheet();
    ShownWindowCounter waitBoxes(kWaitStageResize.caption);
    // Side choice 1 adds the new columns on the left: growing 20 to 24 adds 4, so the cell at (0,
    // 0) moves to (4, 0) and (0, 0) is left empty.
    Choose(P::kWidthSideId, 1)(Basic());
    Type(Basic(), P::kWidthId, "24");
    Apply();
    EXPECT_EQ(stage.m_Width, 24);
    EXPECT_EQ(stage.m_BlockLayer[Cell(4, 0)].m_GraphicNo, 3);
    EXPECT_EQ(stage.m_BlockLayer[Cell(0, 0)].m_GraphicNo, 0);
    // The wait box is shown exactly once and is gone again when Apply returns.
    EXPECT_EQ(waitBoxes.shown, 1);
    EXPECT_EQ(LiveWaitBox(), nullptr);
    // Reads the settings file back from disk rather than the live object, so the direction must
    // have been written.
    cEditConfig saved;
    ASSERT_EQ(saved.Load(kEditConfigPath), 1);
    EXPECT_EQ(saved.m_nWidthChangeSide, 1) << "the second pass saved the direction just chosen";
}

// ---- Texts that follow the values

TEST_F(StageSheetTest, HiddenWidthsFollowTheLimitsAsTheStageWouldCutThem) {
    OpenSheet();
    // With the first limit on and 492 typed, the hidden-width text under it reads 0 blocks.
    SetCheck(P::kLimitFlagId, true)(Basic());
    Type(Basic(), P::kLimitId, "492");
    EXPECT_EQ(Text(Basic(), P::kHiddenId), "隠れる幅 0(bl)");
    EXPECT_TRUE(IsEnabled(Basic(), P::kLimitId));
    // The second flag and third limit edit are reached as fixed offsets from the first ids, so
    // these ids must stay consecutive.
    SetCheck(P::kLimitFlagId + 1, true)(Basic());
    Type(Basic(), P::kLimitId + 2, "17");  // raised to its minimum, 19
    EXPECT_EQ(Text(Basic(), P::kHiddenId + 1), "隠れる幅 0(bl)");
    // Switching the flag off disables its edit and hides its text; the third limit, never switched
    // on, starts hidden.
    SetCheck(P::kLimitFlagId, false)(Basic());
    EXPECT_FALSE(IsEnabled(Basic(), P::kLimitId));
    EXPECT_FALSE(IsShown(Basic(), P::kHiddenId));
    EXPECT_FALSE(IsShown(Basic(), P::kHiddenId + 2)) << "a limit never switched on hides its text";
}

TEST_F(StageSheetTest, TheMemoryTextsShowNeedAndLimitAndTheUndoLevelsThatNoLongerFit) {
    OpenStage(20, 15);
    // Depth 3 with no free memory makes the note show the undo levels falling from 3 to 0.
    stage.m_UndoDepth = 3;
    editor.freeMemory = 0;
    OpenSheet();
    const unsigned snapshot = Snapshot(32, 15);
    // Each line is a right-aligned 9-digit KB figure followed by CR LF: two snapshots, then one,
    // with integer division by 1024.
    EXPECT_EQ(Text(Basic(), P::kMemoryId), StrPrintf("%9u KB\r\n%9u KB\r\n", 2 * snapshot / 1024, snapshot / 1024));
    EXPECT_EQ(Text(Basic(), P::kUndoNoteId), "※元に戻せる回数 3 → 0");
    EXPECT_EQ(doc.m_nUndo, 0) << "the rings were emptied";

    // Nine levels beside a grid of 64 x 15: the note goes.
    editor.freeMemory = 0xFFFFFFFFu;
    // With all memory free, 40 columns keep every undo level, so the note is empty.
    Type(Basic(), P::kWidthId, "40");
    EXPECT_EQ(Text(Basic(), P::kUndoNoteId), "");
    // An empty height gives no size to compute, so both the memory and the undo texts are cleared.
    Type(Basic(), P::kHeightId, "");
    EXPECT_EQ(Text(Basic(), P::kMemoryId), "");
    EXPECT_EQ(Text(Basic(), P::kUndoNoteId), "");
}

TEST_F(StageSheetTest, TheTimeLimitAndTheSkippedWaitSwitchTheirControls) {
    OpenSheet();
    // Both time edits start disabled because the fixture's stage has no time limit.
    EXPECT_FALSE(IsEnabled(Basic(), P::kTimeLimitId));
    EXPECT_FALSE(IsEnabled(Basic(), P::kWarnTimeId));
    SetCheck(P::kTimeLimitFlagId, true)(Basic());
    EXPECT_TRUE(IsEnabled(Basic(), P::kTimeLimitId));
    EXPECT_TRUE(IsEnabled(Basic(), P::kWarnTimeId));
    SetCheck(P::kSkipClearWaitId, true)(Basic());
    // Skipping the clear wait disables every ranking check.
    for (int i = 0; i < kRankingItemCount; ++i) EXPECT_FALSE(IsEnabled(Basic(), static_cast<uint16_t>(P::kRankingId + i)));
    // This uncheck targets a disabled control and is expected to have no effect; ranking item 2 is
    // unchecked after the controls are enabled again and does store 0.
    SetCheck(P::kRankingId + 1, false)(Basic());
    SetCheck(P::kSkipClearWaitId, false)(Basic());
    SetCheck(P::kRankingId + 2, false)(Basic());
    // Typed as text and parsed to a double on Apply.
    Type(Basic(), P::kGravityId, "0.7");
    Apply();
    EXPECT_EQ(stage.m_RankingItems[1], 1) << "a disabled check keeps its mark";
    EXPECT_EQ(stage.m_RankingItems[2], 0);
    EXPECT_EQ(stage.m_UseTimeLimit, 1);
    EXPECT_DOUBLE_EQ(stage.m_Gravity, 0.7);
}

// ---- Music

class StageMusicTest : public StageSheetTest {
public:
    StageMusicTest() {
        // Entry 1 points at a real one-note MIDI file and entry 2 at a path with no file, so both
        // the playing and the failing preview can be reached; entry 0 is left empty as the "none"
        // row.
        folder.Write("bgm/theme.mid", OneNoteMidi());
        cEdDatabase& db = editor.Database();
        db.m_vBgm.resize(3);
        db.m_vBgm[1].m_strName = "テーマ";
        db.m_vBgm[1].m_strPath = "bgm\\theme.mid";
        db.m_vBgm[2].m_strName = "消えた曲";
        db.m_vBgm[2].m_strPath = "bgm\\missing.mid";
    }
    ~StageMusicTest() override {
        // Cancels a sheet a test left open, so no sheet survives into the fixture's teardown.
        if (SheetOpen()) Press(win::IDCANCEL);
    }
    bool MusicPlays() { return players.MusicPlays(); }

    PreviewPlayers players{editor};
};

TEST_F(StageMusicTest, TheListNamesTheEntriesAndPlayPlaysTheChosenOneUntilTheSheetCloses) {
    OpenSheet();
    // Entry 0 shows as なし and the others as a three-digit number and the name.
    EXPECT_EQ(RowsOf(Basic(), P::kBgmId), (std::vector<std::string>{"なし", "001 テーマ", "002 消えた曲"}));
    // Play on row 0 neither starts music nor shows a box.
    Click(Basic(), P::kPlayId);
    EXPECT_FALSE(MusicPlays());
    EXPECT_TRUE(editor.boxes.shown.empty()) << "なし plays nothing";
    Choose(P::kBgmId, 2)(Basic());
    Click(Basic(), P::kPlayId);
    // The missing file gives exactly one load-failure box.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"読み込み失敗！"}));
    Choose(P::kBgmId, 1)(Basic());
    Click(Basic(), P::kPlayId);
    EXPECT_TRUE(MusicPlays());
    // OK stops the preview and stores the chosen row.
    Press(win::IDOK);
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(stage.m_Bgm, 1);
}

// ---- The sheet's life

TEST_F(StageSheetTest, TheSheetHidesTheOthersAndClosingGivesThemBackWithEmptyRingsAtTheDepth) {
    OpenStage(20, 15);
    stage.m_UndoDepth = 3;
    cMainWnd& main = Open();
    // Puts one step in the undo ring so the test can see opening the sheet discard it.
    doc.PushUndo(stage, kLayerMaskBlocks);
    OpenSheet();
    QWidget* window = ToWidget(main.m_hWnd);
    // While the sheet is open the main window is both hidden and disabled; only the sheet takes
    // input.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(ToWidget(sheet->m_hWnd)->isEnabled());
    EXPECT_EQ(doc.m_nUndo, 0) << "opening discards the history";
    // Closing clears the main window's sheet pointer and restores the window; the rings come back
    // empty but at the stage's depth of 3.
    Press(win::IDCANCEL);
    EXPECT_EQ(main.m_pStageSheet, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(doc.HistoryDepth(), 3);
    EXPECT_EQ(doc.m_nUndo, 0);
    EXPECT_FALSE(main.MenuItemEnabled(40052));
}

TEST_F(StageSheetTest, ASheetStillOpenGoesWithTheMainWindow) {
    OpenSheet();
    // Destroys the main window with the sheet still open; Flush runs the pending events so the
    // deletion actually happens before the check.
    frame.Destroy();
    uitest::Flush();
    EXPECT_TRUE(editor.WindowManager().m_Sheets.empty());
    // The sheet no longer exists, so the fixture's pointer is cleared before teardown would use
    // it.
    sheet = nullptr;
}

}  // namespace
}  // namespace t4test
