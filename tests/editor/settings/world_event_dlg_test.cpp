// The world map event dialog run modal on an event: the page list and its
// row texts, the page controls and their states, the preview, Cancel and
// OK, the variable rename and the stage file chooser; values a damaged file
// holds are kept.
#include "editor/shell/image_sheets.h"
#include "lib/report_log.h"
#include "model/gval_info.h"
#include "tests/editor/settings/event_fixture.h"

namespace t4test {
namespace {

using ::testing::ElementsAre;
using D = cWorldEventDlg;

class EventDialog : public WorldEventTest {
public:
    // Runs the dialog on the event through the script's one step.
    int Run(cEdWorldEvent& event, std::vector<ModalAction> actions) {
        // Maps the dialog's resource id to the actions; the script lives only as long as this
        // call.
        ModalScript script({{D::kResourceId, std::move(actions)}});
        D dialog(nullptr, &editor.WindowManager(), &event);
        // The return value is 0 when the dialog is left by Cancel or by closing its window.
        return dialog.DoModal(4);
    }
    // Reads the page list's rows, which end with a 64-dash line after the last page.
    static std::vector<std::string> Pages(cDialog& d) { return ListRows(d, cEventPageList::kListId); }
};

TEST_F(EventDialog, RowsFollowTheWorldNumberAtOnceAndThePreviewTheTypedNumber) {
    cEdWorldEvent event;
    Run(event, {OnEventDlg([](D& d) {
                    // A new event holds one page of world type with number 0.
                    EXPECT_THAT(Pages(d), ElementsAre("1 ワールド番号 0", std::string(64, '-')));
                    EXPECT_EQ(d.Preview().GetPixel(16, 16), EventColour(0, 1)) << "no number: the right cell";
                    // The row text follows the typed number at once, as does the preview.
                    SetText(D::kWorldId, "12")(d);
                    EXPECT_EQ(Pages(d)[0], "1 ワールド番号 12");
                    EXPECT_EQ(d.Preview().GetPixel(16, 16), EventColour(0, 0));
                    Choose(D::kGraphicId, 2)(d);
                    EXPECT_EQ(d.Preview().GetPixel(16, 16), EventColour(2, 0));
                    // Nine inserts give 10 pages plus the dash line; page numbers switch to two
                    // digits, and the original page, now the tenth, keeps its number 12.
                    for (int i = 0; i < 9; ++i) Press(D::kInsertId)(d);
                    const std::vector<std::string> rows = Pages(d);
                    ASSERT_EQ(rows.size(), 11u);
                    EXPECT_EQ(rows.front(), "01 ワールド番号 0");
                    EXPECT_EQ(rows[9], "10 ワールド番号 12") << "inserting renumbers no page";
                }),
                PressOk()});
    ASSERT_EQ(event.m_vEntry.size(), 10u);
    EXPECT_EQ(event.m_vEntry[9].m_nWorld, 12);
    EXPECT_EQ(event.m_vEntry[9].m_nGraphic, 2);
    // The inserted pages compare equal to a default entry.
    EXPECT_TRUE(event.m_vEntry[0] == cEdWorldEventEntry()) << "a new page: type ワールド, all else 0 or empty";
}

TEST_F(EventDialog, RoadsAndWallsDisableTheWorldControlsAndTakeNumberZero) {
    cEdWorldEvent event;
    event.m_vEntry[0].m_nWorld = 7;
    const std::vector<uint16_t> worldControls = {D::kWorldId,  D::kWorldNameId, D::kStageFileId,
                                                 D::kPassId,   D::kReplayId,    D::kOnClearId};
    Run(event, {OnEventDlg([&](D& d) {
                    for (uint16_t id : worldControls) EXPECT_TRUE(IsEnabled(d, id)) << id;
                    // Choosing the road kind disables every world control but the browse button,
                    // and sets the world number to 0 in the same command, as the row shows.
                    Choose(D::kKindId, 1)(d);  // "道"
                    for (uint16_t id : worldControls) EXPECT_FALSE(IsEnabled(d, id)) << id;
                    EXPECT_TRUE(IsEnabled(d, D::kBrowseId));
                    EXPECT_EQ(Pages(d)[0], "1 ワールド番号 0") << "stored in the same command";
                    Choose(D::kKindId, 0)(d);
                    for (uint16_t id : worldControls) EXPECT_TRUE(IsEnabled(d, id)) << id;
                    // Returning to the world kind shows the 0, which OK stores.
                    EXPECT_EQ(TextOf(d, D::kWorldId), "0");
                }),
                PressOk()});
    EXPECT_EQ(event.m_vEntry[0].m_nWorld, 0);
    EXPECT_EQ(event.m_vEntry[0].m_nKind, 0);
}

TEST_F(EventDialog, NoVariableDisablesTheValueAndComparisonKeepingThemAndRenameBeeps) {
    cEdWorldEvent event;
    event.m_vEntry[0].m_nVar = 3;
    event.m_vEntry[0].m_nVarValue = 42;
    event.m_vEntry[0].m_nCompare = 2;
    Run(event, {OnEventDlg([this](D& d) {
                    EXPECT_TRUE(IsEnabled(d, D::kVarValueId));
                    // Choosing no variable disables the value and comparison but keeps their
                    // stored values.
                    Choose(D::kVarId, 0)(d);
                    EXPECT_FALSE(IsEnabled(d, D::kVarValueId));
                    EXPECT_FALSE(IsEnabled(d, D::kCompareId));
                    const int beeps = editor.boxes.beeps;
                    // Rename with no variable only beeps and asks for no name.
                    Press(D::kRenameId)(d);
                    EXPECT_EQ(editor.boxes.beeps, beeps + 1);
                    EXPECT_TRUE(editor.stringCaptions.empty());
                }),
                PressOk()});
    EXPECT_EQ(event.m_vEntry[0].m_nVar, 0);
    EXPECT_EQ(event.m_vEntry[0].m_nVarValue, 42);
    EXPECT_EQ(event.m_vEntry[0].m_nCompare, 2);
}

TEST_F(EventDialog, TheGraphicsFollowTheEventSheetsHeight) {
    // The graphic combo lists one entry per row of the event sheet, three here.
    FillCells(editor.Sheets().images[kSheetWorldEvents], 2, 3, [](int c, int r) { return EventColour(r, c); });
    cEdWorldEvent event;
    Run(event, {OnEventDlg([](D& d) { EXPECT_THAT(RowsOf(d, D::kGraphicId), ElementsAre("1", "2", "3")); }),
                PressCancel()});
}

TEST_F(EventDialog, CancelAfterPageEditsLeavesTheEventAndTheMapAsTheyWere) {
    // The second page gets a stage file so that Cancel has a non-empty value to keep.
    cEdWorldEvent event = MakeEvent("kept", {0, 1, 2});
    event.m_vEntry[1].m_strStageFile = "x";
    const cEdWorldEvent before = event;
    // Cancel returns 0 and undoes the inserts, deletes and texts; no undo step is recorded and the
    // map is not marked modified.
    EXPECT_EQ(Run(event, {OnEventDlg([](D& d) {
                              Press(D::kInsertId)(d);
                              ClickRow(d, cEventPageList::kListId, 2);
                              Press(D::kDeleteId)(d);
                              SetText(D::kWorldNameId, "changed")(d);
                              SetText(D::kNameId, "changed")(d);
                          }),
                          PressCancel()}),
              0);
    EXPECT_TRUE(event == before);
    EXPECT_FALSE(state.CanUndo());
    EXPECT_EQ(WorldMapModified(), 0);
    // Closing the dialog's window also returns 0 and leaves the event as it was.
    EXPECT_EQ(Run(event, {CloseBox()}), 0);
    EXPECT_TRUE(event == before);
}

TEST_F(EventDialog, DeletingPagesKeepsTheOthersAndTheirOrder) {
    cEdWorldEvent event = MakeEvent("pages", {0, 0, 0});
    for (int i = 0; i < 3; ++i) event.m_vEntry[static_cast<std::size_t>(i)].m_nWorld = 10 + i;
    Run(event, {OnEventDlg([](D& d) {
                    // Deleting the middle page keeps the first and third in their order.
                    ClickRow(d, cEventPageList::kListId, 1);
                    Press(D::kDeleteId)(d);
                    EXPECT_THAT(Pages(d), ElementsAre("1 ワールド番号 10", "2 ワールド番号 12", std::string(64, '-')));
                    ClickRow(d, cEventPageList::kListId, 0);
                    // Shift-click selects both remaining pages; deleting them leaves one page.
                    ClickRow(d, cEventPageList::kListId, 1, Qt::ShiftModifier);
                    Press(D::kDeleteId)(d);
                    EXPECT_EQ(Pages(d).size(), 2u) << "one page always stays";
                }),
                PressOk()});
    EXPECT_EQ(event.m_vEntry.size(), 1u);
}

TEST_F(EventDialog, OkOnATemplateRecordsAnUndoStepOfTheMapAndEmptiesRedo) {
    OpenEvents();
    state.Brush(0, 0) = 0;
    // Builds a redo step with the map commands before the template is edited.
    Command(40071);
    Click(Qt::LeftButton, 0, 0);
    Command(40052);
    ASSERT_TRUE(state.CanRedo());
    Command(40072);
    palette = wnd->EventPalette();
    WorldMapModified() = 0;
    ClickRow(*palette, cEventTemplateList::kListId, 0);
    {
        // The template edit opens the dialog under resource 161.
        ModalScript script({{161, {SetText(D::kNameId, "A2"), PressOk()}}});
        PaletteCommand(cEventPaletteWnd::kEditId);
    }
    // OK records one undo grid, clears redo, and marks the map modified.
    EXPECT_EQ(state.m_UndoGrids.size(), 1u);
    EXPECT_FALSE(state.CanRedo());
    EXPECT_TRUE(wnd->MenuItemEnabled(40052));
    EXPECT_FALSE(wnd->MenuItemEnabled(40053));
    EXPECT_EQ(WorldMapModified(), 1);
}

TEST_F(EventDialog, ARenameIsSavedAtOnceAndOutlivesCancel) {
    editor.CommonVars().resize(8);
    editor.stringAnswers = {{true, "coins"}};
    cEdWorldEvent event;
    // Picks variable 5 and renames it before the dialog's own check runs.
    Run(event, {Choose(D::kVarId, 5), Press(D::kRenameId), OnEventDlg([](D& d) {
                    EXPECT_EQ(TextOf(d, D::kVarId), "005 coins");
                }),
                PressCancel()});
    // The name is asked for once and written to the variable info file at once.
    EXPECT_THAT(editor.stringCaptions, ElementsAre(SjisEq("変数名の入力")));
    cSafeVector<cEdGValInfo> saved;
    ASSERT_EQ(LoadGValInfo(saved, std::string("data\\") + kGValInfoFileName), 1);
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[5].m_strName, "coins");
    // Cancel drops the chosen variable, but the saved name shows again when the dialog is
    // reopened.
    EXPECT_EQ(event.m_vEntry[0].m_nVar, 0);
    Run(event, {OnEventDlg([](D& d) { EXPECT_EQ(RowsOf(d, D::kVarId)[5], "005 coins"); }), PressCancel()});
}

TEST_F(EventDialog, AStageFileChosenInTheProgramFolderIsStoredRelativeWithItsVersion) {
    folder.Write("data/stg4/w1.stg4_586", "");
    // The first choice lies inside the program folder and the second outside it.
    editor.chooser.files = {{folder.Full("data/stg4/w1.stg4_586")}, {"/elsewhere/w2.stg4_586"}};
    cEdWorldEvent event;
    Run(event, {Press(D::kBrowseId), OnEventDlg([](D& d) {
                    // A path inside the folder is stored relative, starting with ".\" and using
                    // backslashes.
                    EXPECT_EQ(TextOf(d, D::kStageFileId), ".\\data\\stg4\\w1.stg4_586");
                }),
                Press(D::kBrowseId), PressOk()});
    EXPECT_EQ(event.m_vEntry[0].m_strStageFile, ".\\data\\stg4\\w1.stg4_586") << "outside the folder: unchanged";
    ASSERT_GE(editor.chooser.requests.size(), 1u);
    EXPECT_THAT(editor.chooser.requests[0].title, SjisEq("ステージファイルの選択"));
}

TEST_F(EventDialog, ValuesOutsideTheListsShowNoRowAndAreKept) {
    cEdWorldEvent event;
    cEdWorldEventEntry& page = event.m_vEntry[0];
    // Values past every list: no combo row is selected, the preview stays black, and OK stores
    // each value unchanged.
    page.m_nGraphic = 40;  // past the event sheet
    page.m_nVar = 9999;    // past the names
    page.m_nKind = 7;
    page.m_nCompare = 9;
    page.m_nOnClear = -3;
    page.m_nWorld = 5;
    Run(event, {OnEventDlg([](D& d) {
                    for (uint16_t id : {D::kGraphicId, D::kVarId, D::kKindId, D::kCompareId, D::kOnClearId})
                        EXPECT_EQ(RowOf(d, id), -1) << id;
                    EXPECT_EQ(d.Preview().GetPixel(16, 16), win::Rgb(0, 0, 0));
                    SetText(D::kWorldNameId, "named")(d);
                }),
                PressOk()});
    const cEdWorldEventEntry& stored = event.m_vEntry[0];
    EXPECT_EQ(stored.m_nGraphic, 40);
    EXPECT_EQ(stored.m_nVar, 9999);
    EXPECT_EQ(stored.m_nKind, 7);
    EXPECT_EQ(stored.m_nCompare, 9);
    EXPECT_EQ(stored.m_nOnClear, -3);
    EXPECT_EQ(stored.m_nWorld, 5);
    EXPECT_EQ(stored.m_strWorldName, "named");
}

}  // namespace
}  // namespace t4test
