// The world map settings dialog from the world map window: values kept in
// their ranges as they are typed, the colour preview, the chooser, and what
// OK and Cancel leave in the map and its history.
#include "editor/settings/world_map_setting_dlg.h"
#include "editor/shell/image_sheets.h"
#include "tests/editor/settings/world_map_fixture.h"
#include "tests/editor/support/modal_script.h"

namespace t4test {
namespace {

// Adds helpers for the settings dialog; both act through wnd, so a test calls Open before either.
class SettingsTest : public WorldMapTest {
public:
    // The settings dialog opened from the window's menu, run by the script.
    void RunSettings(std::initializer_list<ModalStep> steps) {
        // The script has to exist before the command, since the dialog is modal and runs inside
        // it; Remaining of 0 afterwards shows all steps ran.
        ModalScript script(steps);
        Command(40056);
        EXPECT_EQ(script.Remaining(), 0);
    }
    // Some undo history, as painting leaves it.
    void PaintOnce() {
        // Chip 5 in the brush and one click at (0,0) leave a snapshot in the history.
        state.Brush(0, 0) = 5;
        Click(Qt::LeftButton, 0, 0);
        ASSERT_TRUE(state.CanUndo());
    }
};

TEST_F(SettingsTest, TypedValuesStayInTheirRangesAndThePreviewFollowsTheColour) {
    // Entry 207 gets a colour of its own, so the preview's switch from background index 20 to 207
    // shows.
    SetPaletteEntry(207, win::Rgb(9, 8, 7));
    Open();
    RunSettings({{cWorldMapSettingDlg::kResourceId,
                  {[](cDialog& dialog) {
                       EXPECT_EQ(static_cast<cWorldMapSettingDlg&>(dialog).Preview().GetPixel(16, 16), kBackColour);
                   },
                   SetText(11210, "250"), SetText(1257, "300"),
                   [](cDialog& dialog) {
                       // Typed 250 is held to 200 and 300 to 207 as they are typed, before any OK.
                       EXPECT_EQ(TextOf(dialog, 11210), "200");
                       EXPECT_EQ(TextOf(dialog, 1257), "207");
                       EXPECT_EQ(static_cast<cWorldMapSettingDlg&>(dialog).Preview().GetPixel(16, 16),
                                 win::Rgb(9, 8, 7));
                   },
                   PressCancel()}}});
    // After Cancel the map keeps background index 20.
    EXPECT_EQ(map.m_nBackColor, kBackIndex);
}

TEST_F(SettingsTest, OkPullsTheStartIntoTheMapAndClearsTheHistory) {
    Open();
    PaintOnce();
    // 199 and 149 lie outside the 20 by 15 map; OK brings the start to the last column and row, 19
    // and 14.
    RunSettings({{cWorldMapSettingDlg::kResourceId, {SetText(1213, "199"), SetText(1215, "149"), PressOk()}}});
    EXPECT_EQ(map.m_nStartX, 19);
    EXPECT_EQ(map.m_nStartY, 14);
    // OK empties the undo history, and the undo menu item turns off with it.
    EXPECT_FALSE(state.CanUndo());
    EXPECT_FALSE(wnd->MenuItemEnabled(40052));
    // The window and its palette are shown and usable again once the modal dialog is gone.
    EXPECT_TRUE(Widget(*wnd)->isVisible());
    EXPECT_TRUE(Widget(*wnd)->isEnabled());
    EXPECT_TRUE(Widget(*wnd->ChipPalette())->isVisible());
}

TEST_F(SettingsTest, ShrinkingDropsTheEventsOutsideAndEnlargingBringsChipZero) {
    map.SetSize(30, 20);
    cEdWorldEvent event;
    event.m_nX = 25;
    event.m_nY = 5;
    map.m_vEvent.push_back(event);
    event.m_nX = event.m_nY = 3;
    map.m_vEvent.push_back(event);
    map.Cell(25, 5) = 4;
    map.Cell(3, 3) = 6;
    Open();
    PaintOnce();
    // Cleared so the shrink's OK is what sets the modified mark.
    editor.StageDoc().m_bWorldMapModified = 0;
    RunSettings({{cWorldMapSettingDlg::kResourceId, {SetText(11210, "20"), SetText(11211, "15"), PressOk()}}});
    EXPECT_EQ(map.m_nWidth, 20);
    EXPECT_EQ(map.m_nHeight, 15);
    ASSERT_EQ(map.m_vEvent.size(), 1u);
    EXPECT_EQ(map.m_vEvent[0].m_nX, 3);
    EXPECT_FALSE(state.CanUndo());
    EXPECT_EQ(editor.StageDoc().m_bWorldMapModified, 1);
    // Growing back to 30 by 20: the cell cut off at (25,5) returns as chip 0, while (3,3), inside
    // all along, keeps its 6.
    RunSettings({{cWorldMapSettingDlg::kResourceId, {SetText(11210, "30"), SetText(11211, "20"), PressOk()}}});
    EXPECT_EQ(map.Cell(25, 5), 0);
    EXPECT_EQ(map.Cell(3, 3), 6);
    EXPECT_EQ(wnd->m_HScroll.m_Ctrl.m_nMax, 29) << "the scroll ranges follow the size";
}

TEST_F(SettingsTest, OkWithoutChangesStillClearsTheHistoryAndCancelChangesNothing) {
    Open();
    PaintOnce();
    // A full copy to compare the map against after each dialog.
    const cEdWorldMap before = map;
    RunSettings({{cWorldMapSettingDlg::kResourceId, {SetText(1257, "99"), SetText(11210, "40"), PressCancel()}}});
    EXPECT_TRUE(map == before);
    EXPECT_TRUE(state.CanUndo());
    // OK with nothing changed still empties the undo history.
    RunSettings({{cWorldMapSettingDlg::kResourceId, {PressOk()}}});
    EXPECT_TRUE(map == before);
    EXPECT_FALSE(state.CanUndo());
}

TEST_F(SettingsTest, TheChosenImageIsStoredOnlyWhenItLiesInTheProgramFolder) {
    folder.Write("bmp/back.bmp", resources::EncodeBmp8(resources::WorldPaletteButtonsPicture(),
                                                       resources::FactoryPalette()));
    map.m_strBackImage = "bmp\\old.bmp";
    Open();
    // The two presses of 1256 get these files in turn: one outside the program folder, which
    // leaves the old path in the field, then one inside it.
    editor.chooser.files.push_back({"/nowhere/else.bmp"});
    editor.chooser.files.push_back({folder.Full("bmp/back.bmp")});
    RunSettings({{cWorldMapSettingDlg::kResourceId,
                  {Press(1256),
                   [](cDialog& dialog) { EXPECT_EQ(TextOf(dialog, 1255), "bmp\\old.bmp"); },
                   Press(1256),
                   [](cDialog& dialog) { EXPECT_EQ(TextOf(dialog, 1255), ".\\bmp\\back.bmp"); }, PressOk()}}});
    // Stored relative to the program folder with backslashes; the background sheet is pointed at
    // the same path and loaded again.
    EXPECT_EQ(map.m_strBackImage, ".\\bmp\\back.bmp");
    const cImageSheets& sheets = editor.Sheets();
    EXPECT_EQ(sheets.descs[kSheetWorldBack].file, ".\\bmp\\back.bmp");
    EXPECT_EQ(sheets.images[kSheetWorldBack].Width(), 32) << "loaded again from the new path";
    ASSERT_FALSE(editor.chooser.requests.empty());
}

}  // namespace
}  // namespace t4test
