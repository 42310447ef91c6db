// The world map window on the editor double: painting chips with the brush
// the palette or a pick made, what the view draws, undo and redo, the close
// with its save question, the other windows hidden while it is open, the
// modes and their palette, and drags beyond the view on the injected clock.
#include <sys/stat.h>

#include <QKeyEvent>

#include "editor/shell/stage_doc.h"
#include "lib/app_hooks.h"
#include "lib/frame_timer.h"
#include "lib/ui/window_manager.h"
#include "model/edit_config.h"
#include "tests/editor/settings/world_map_fixture.h"
#include "tests/support/file_rights.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

using Painting = WorldMapTest;

TEST_F(Painting, APaletteClickSelectsAChipThatTheLeftButtonPaints) {
    Open();
    cMapChipPaletteWnd* palette = wnd->ChipPalette();
    ASSERT_NE(palette, nullptr);
    QWidget* view = ToWidget(palette->m_Canvas.m_Ctrl.m_hWnd);
    // (70,40) falls in column 2, row 1 of the five-column palette: chip 1*5+2 = 7. Its frame
    // starts at (64,32), and chip 3 is drawn in the fourth cell of the top row.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(70, 40));
    EXPECT_EQ(state.m_nSelected, 7);
    EXPECT_EQ(state.Brush(0, 0), 7);
    EXPECT_EQ(state.m_nBrushWidth * 10 + state.m_nBrushHeight, 11);
    EXPECT_EQ(palette->Canvas().GetPixel(64, 32), win::Rgb(127, 0, 255)) << "the frame of chip 7";
    EXPECT_EQ(palette->Canvas().GetPixel(32 * 3 + 16, 16), ChipColour(3));
    EXPECT_EQ(StatusOf(*palette), QStringLiteral("7 : 通行可"));

    // Painting sets the modified mark and enables undo in the menu and on the toolbar.
    Click(Qt::LeftButton, 1, 1);
    EXPECT_EQ(map.Cell(1, 1), 7);
    EXPECT_EQ(editor.StageDoc().m_bWorldMapModified, 1);
    EXPECT_EQ(At(32 + 16, 32 + 16), ChipColour(7)) << "chip 7's tile in the cell";
    // x = 64 is a cell border, so the grid line shows there.
    EXPECT_EQ(At(64, 100), kWhite) << "the grid every 32 dots";
    // The cursor frame runs along the top edge of cell (1,1), 10 dots in from its left.
    EXPECT_EQ(At(32 + 10, 32), kCursor);
    EXPECT_EQ(StatusOf(*wnd), QStringLiteral("座標 (1,1)"));
    EXPECT_TRUE(wnd->MenuItemEnabled(40052));
    EXPECT_TRUE(wnd->ToolbarButtonEnabled(40052));
    // Held down, the brush goes with the pointer.
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 3, 3);
    // One move jumps straight from cell 3 to cell 5 of row 3, so the pointer is never over cell 4.
    QMouseEvent move(QEvent::MouseMove, QPointF(32 * 5 + 16, 32 * 3 + 16), QPointF(), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(CanvasWidget(), &move);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 5, 3);
    EXPECT_EQ(map.Cell(3, 3), 7);
    EXPECT_EQ(map.Cell(5, 3), 7);
    EXPECT_EQ(map.Cell(4, 3), 0) << "only the cells the pointer reached";
}

TEST_F(Painting, ARightDragTakesTheChipsIntoTheBrushAndTheBrushStopsAtTheEdge) {
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) map.Cell(x, y) = (x + y) % 10;
    // Each cell holds (x+y)%10, so a picked brush can be checked by value; (3,3) holds 10, which
    // has no chip kind.
    map.Cell(3, 3) = 10;  // no chip kind
    Open();
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, 2, 2);
    // A right press starts picking, and the cell gets the picking frame.
    EXPECT_EQ(state.m_bPicking, 1);
    EXPECT_EQ(At(2 * 32 + 10, 2 * 32), kPicking);
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, 4, 3);
    EXPECT_EQ(state.m_nBrushWidth, 3);
    EXPECT_EQ(state.m_nBrushHeight, 2);
    EXPECT_EQ(state.m_nSelected, -1);
    EXPECT_EQ(state.m_bPicking, 0);
    // The brush copies the rectangle from (2,2) to (4,3): brush (0,0) is cell (2,2) = 4, (2,0) is
    // (4,2) = 6, (0,1) is (2,3) = 5, and (1,1) is (3,3) = 10.
    EXPECT_EQ(std::vector<int>({state.Brush(0, 0), state.Brush(2, 0), state.Brush(0, 1), state.Brush(1, 1)}),
              std::vector<int>({4, 6, 5, 10}));
    // A picked brush is no palette chip, so the palette shows neither a frame nor a status.
    cMapChipPaletteWnd& palette = *wnd->ChipPalette();
    EXPECT_NE(palette.Canvas().GetPixel(0, 0), win::Rgb(127, 0, 255)) << "no frame";
    EXPECT_TRUE(StatusOf(palette).isEmpty());

    const int kept = map.Cell(19, 14);
    // The 3 by 2 brush at (18,13) would reach column 20, past the 20-column map, so only columns
    // 18 and 19 are painted: 4 and 5 in row 13, 5 in row 14; brush (1,1) holds 10 and leaves
    // (19,14) as it was.
    Click(Qt::LeftButton, 18, 13);
    EXPECT_EQ(map.Cell(18, 13), 4);
    EXPECT_EQ(map.Cell(19, 13), 5);
    EXPECT_EQ(map.Cell(18, 14), 5);
    EXPECT_EQ(map.Cell(19, 14), kept) << "a brush cell holding 10 leaves its target";
    EXPECT_EQ(At(18 * 32 + 10, 13 * 32), kCursor);
}

TEST_F(Painting, WithoutMemoryForSnapshotsTheBrushStillPaintsAndUndoIsUnavailable) {
    // With no free memory the snapshot before the paint fails, so the history stays empty while
    // the cell is still painted.
    editor.freeMemory = 0;
    Open();
    state.Brush(0, 0) = 6;
    Click(Qt::LeftButton, 2, 2);
    EXPECT_EQ(map.Cell(2, 2), 6);
    for (uint16_t id : {40052, 40053}) {
        EXPECT_FALSE(wnd->MenuItemEnabled(id)) << id;
        EXPECT_FALSE(wnd->ToolbarButtonEnabled(id)) << id;
    }
}

TEST_F(Painting, UndoAndRedoFromTheMenuAndTheKeysOfTable105) {
    Open();
    state.Brush(0, 0) = 5;
    // Two paints of (0,0), from 0 to 5 to 6, give two undo steps.
    Click(Qt::LeftButton, 0, 0);
    state.Brush(0, 0) = 6;
    Click(Qt::LeftButton, 0, 0);
    Command(40052);
    EXPECT_EQ(map.Cell(0, 0), 5);
    EXPECT_TRUE(wnd->ToolbarButtonEnabled(40053));
    // The window is activated first so the key presses reach it.
    uitest::Activate(Widget(*wnd));
    uitest::PressKey(CanvasWidget(), Qt::Key_Z, true);
    EXPECT_EQ(map.Cell(0, 0), 0);
    uitest::PressKey(CanvasWidget(), Qt::Key_Y, true);
    EXPECT_EQ(map.Cell(0, 0), 5);
    Command(40053);
    EXPECT_EQ(map.Cell(0, 0), 6);
    EXPECT_FALSE(wnd->MenuItemEnabled(40053));
}

TEST_F(Painting, TheViewDrawsTheBackgroundAndTheEventsAsSmallIconsWithTheirNumbers) {
    cEdWorldEvent world;
    world.m_nX = 1;
    world.m_nY = 2;
    world.m_vEntry[0].m_nGraphic = 1;
    world.m_vEntry[0].m_nWorld = 12;
    cEdWorldEvent road = world;
    road.m_nX = 3;
    road.m_vEntry[0].m_nKind = 1;
    road.m_vEntry[0].m_nWorld = 0;
    road.m_vEntry[0].m_nGraphic = 9;  // outside the event sheet: no icon
    map.m_vEvent = {world, road};
    map.Cell(5, 5) = 3;
    map.m_vChip[3].m_nCell = 99;  // outside the chip sheet: nothing drawn
    Open();
    // Painted directly so the checks read a finished frame.
    wnd->OnPaint();
    // Chip 3 points past the chip sheet, so only the background, palette index 20, shows in its
    // cell.
    EXPECT_EQ(At(5 * 32 + 16, 5 * 32 + 16), kBackColour);
    EXPECT_EQ(At(32 + 16, 32 + 16), ChipColour(0));
    // The icon at + (15, 1), 16 dots wide, framed in yellow.
    EXPECT_EQ(At(32 + 15, 64 + 1), win::Rgb(255, 255, 0));
    // Graphic 1 draws the event sheet's row 1, column 0 cell inside the frame.
    EXPECT_EQ(At(32 + 30, 64 + 14), EventColour(1, 0));
    EXPECT_EQ(At(3 * 32 + 15, 64 + 1), win::Rgb(255, 255, 0)) << "the frame without an icon";
    // Inside the road's frame the chip below shows through, as graphic 9 draws no icon.
    EXPECT_EQ(At(3 * 32 + 22, 64 + 8), ChipColour(0));
    // The digits' shape is not checked; one white dot in the icon's area is enough.
    bool white = false;
    for (int y = 64 + 2; y < 64 + 16; ++y)
        for (int x = 32 + 16; x < 32 + 30; ++x) white = white || At(x, y) == kWhite;
    EXPECT_TRUE(white) << "the world number over the icon";
    EXPECT_EQ(map.m_vChip[3].m_nCell, 99) << "damaged values are kept";
}

// ---- The close

using Closing = WorldMapTest;

TEST_F(Closing, ARightClickAloneMakesTheCloseAskAndCancelKeepsTheWindow) {
    Open();
    // A right click paints nothing, yet it is enough for the close below to ask.
    Click(Qt::RightButton, 2, 2);
    editor.boxes.answers = {win::IDCANCEL};
    // Closing with IDCANCEL asks the same question; answering Cancel keeps the window.
    Command(win::IDCANCEL);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("ワールドマップが変更された可能性があります。\n保存しますか？"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("保存確認"));
    EXPECT_TRUE(wnd->IsOpen());
}

TEST_F(Closing, NoRestoresTheMapFromItsFileAndYesWritesIt) {
    Open();
    state.Brush(0, 0) = 8;
    Click(Qt::LeftButton, 4, 4);
    editor.boxes.answers = {win::IDCANCEL};
    // 40055 closes the window; Cancel in the question stops the close.
    Command(40055);
    EXPECT_EQ(map.Cell(4, 4), 8) << "Cancel keeps the edits";
    editor.boxes.answers = {win::IDNO};
    // No reloads the map from its file, where (4,4) is still 0, and clears the modified mark.
    Command(40055);
    EXPECT_FALSE(wnd->IsOpen());
    EXPECT_TRUE(map == MapFile());
    EXPECT_EQ(map.Cell(4, 4), 0);
    EXPECT_EQ(editor.StageDoc().m_bWorldMapModified, 0);

    Open();
    // The brush still holds chip 8 from before the close, so this click paints 8 again.
    Click(Qt::LeftButton, 4, 4);
    editor.boxes.answers = {win::IDYES};
    // Yes writes the map before closing.
    Command(40055);
    EXPECT_FALSE(wnd->IsOpen());
    EXPECT_EQ(MapFile().Cell(4, 4), 8);
    EXPECT_EQ(map.Cell(4, 4), 8);
}

TEST_F(Closing, AFailedSaveIsShownAndTheWindowStaysWithItsEdits) {
    Open();
    state.Brush(0, 0) = 8;
    Click(Qt::LeftButton, 4, 4);
    // The data folder is made read-only so writing the map fails.
    ASSERT_EQ(chmod(folder.Full("data").c_str(), 0555), 0);
    editor.boxes.answers = {win::IDYES};
    {
        WithoutFileOverride lowered;
        Command(40055);
    }
    // Write rights come back before any ASSERT below could end the test and leave the folder
    // read-only.
    chmod(folder.Full("data").c_str(), 0755);
    // The first box is the save question, the second the failure.
    ASSERT_EQ(editor.boxes.shown.size(), 2u);
    EXPECT_THAT(editor.boxes.shown[1].text, SjisEq("data\\WorldMap.dat の保存に失敗！\n書き込みが許可されていません。"));
    EXPECT_TRUE(wnd->IsOpen());
    EXPECT_EQ(editor.StageDoc().m_bWorldMapModified, 1);
    EXPECT_EQ(map.Cell(4, 4), 8);
    EXPECT_EQ(MapFile().Cell(4, 4), 0);
}

TEST_F(Closing, TheNextOpeningUsesTheSavedPlacement) {
    cWindowPlacement& placement = editor.EditConfig().m_Placements[kPlaceWorldMap];
    // A placement stored before the window opens sets its view size.
    placement.Set(120, 90, 320, 224);
    Open();
    EXPECT_EQ(wnd->m_nViewWidth, 320);
    EXPECT_EQ(wnd->m_nViewHeight, 224);
    // Closing stores the view's size back into the placement and writes the edit config file with
    // it.
    Command(40055);
    EXPECT_FALSE(wnd->IsOpen());
    EXPECT_EQ(placement.m_bValid, 1);
    EXPECT_EQ(placement.m_nWidth, 320);
    EXPECT_TRUE(folder.Exists("e_data/EditConfig.dat"));
    cEditConfig saved;
    ASSERT_EQ(saved.Load(kEditConfigPath), 1);
    EXPECT_TRUE(saved.m_Placements[kPlaceWorldMap] == placement);
    EXPECT_EQ(saved.m_Placements[kPlaceMapChips].m_bValid, 1) << "the palette kept its own";
    // Opening again reads the stored placement.
    Open();
    EXPECT_EQ(wnd->m_nViewWidth, 320);
}

// ---- The other windows, the modes, the frames

using Windows = WorldMapTest;

TEST_F(Windows, TheOtherWindowsAreHiddenAndDisabledWhileTheWorldMapIsOpen) {
    QWidget* mainWidget = Widget(*main);
    ASSERT_TRUE(mainWidget->isVisible());
    Open();
    // While the world map is open, the frame's flag is set and the main window is hidden and
    // disabled.
    EXPECT_EQ(frame.m_bWorldMapOpen, 1);
    EXPECT_FALSE(mainWidget->isVisible());
    EXPECT_FALSE(mainWidget->isEnabled());
    EXPECT_TRUE(Widget(*wnd)->isVisible());
    EXPECT_TRUE(Widget(*wnd)->isEnabled());
    EXPECT_TRUE(Widget(*wnd->ChipPalette())->isEnabled());
    wnd->ChipPalette()->SendCommand(win::IDCANCEL, kNotifyClick);
    uitest::Flush();
    EXPECT_TRUE(wnd->ChipPalette()->IsOpen()) << "the palette's close box does nothing";
    // Closing shows and enables the main window again and takes the world map out of the window
    // manager's dialogs.
    Command(40055);
    EXPECT_EQ(frame.m_bWorldMapOpen, 0);
    EXPECT_TRUE(mainWidget->isVisible());
    EXPECT_TRUE(mainWidget->isEnabled());
    EXPECT_FALSE(editor.WindowManager().HasDialog(wnd));
}

TEST_F(Windows, TheChipPaletteExistsExactlyInChipMode) {
    Open();
    EXPECT_NE(wnd->ChipPalette(), nullptr);
    // Chip mode is checked in the menu as 40073 and on the toolbar as 40071.
    EXPECT_TRUE(wnd->MenuItemChecked(40073));
    EXPECT_TRUE(wnd->ToolbarButtonChecked(40071));
    // 40050 from the menu switches to event mode, which closes the chip palette; 40072 is its
    // toolbar button.
    Command(40050);  // the menu
    EXPECT_EQ(state.m_nMode, 1);
    EXPECT_EQ(wnd->ChipPalette(), nullptr);
    EXPECT_TRUE(wnd->MenuItemChecked(40050));
    EXPECT_TRUE(wnd->ToolbarButtonChecked(40072));
    EXPECT_FALSE(wnd->ToolbarButtonChecked(40071));
    Command(40071);  // the toolbar
    EXPECT_EQ(state.m_nMode, 0);
    EXPECT_NE(wnd->ChipPalette(), nullptr);

    uitest::Activate(Widget(*wnd));
    uitest::PressKey(CanvasWidget(), Qt::Key_Space, false);
    EXPECT_EQ(state.m_nMode, 0) << "a plain Space is command 40163, which does nothing";
    // PressKey's flag adds only Ctrl, so Shift+Space goes in as a raw press and release, each
    // followed by a flush.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::ShiftModifier);
    QApplication::sendEvent(CanvasWidget(), &press);
    uitest::Flush();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::ShiftModifier);
    QApplication::sendEvent(CanvasWidget(), &release);
    uitest::Flush();
    EXPECT_EQ(state.m_nMode, 1) << "Shift+Space";
    EXPECT_EQ(wnd->ChipPalette(), nullptr);
    uitest::PressKey(CanvasWidget(), Qt::Key_Space, true);
    EXPECT_EQ(state.m_nMode, 0) << "Ctrl+Space";
    EXPECT_NE(wnd->ChipPalette(), nullptr);
}

TEST_F(Windows, AForcedMinimiseIsUndone) {
    Open();
    QWidget* widget = Widget(*wnd);
    // The window comes out of a minimise on its own, and its flag stays 0.
    widget->showMinimized();
    uitest::Flush();
    EXPECT_FALSE(widget->isMinimized());
    EXPECT_EQ(wnd->m_bMinimised, 0);
}

TEST_F(Windows, ARightDragRestingBeyondTheViewGetsPassesAtSixtyASecond) {
    uitest::ScriptedPointer pointer;
    // Timer time comes from this variable, so each pass below is made by adding 16 ms and ticking
    // the loop by hand.
    uint32_t now = 1000;
    SetTimerClock([&now] { return now; });
    {
        // 40 columns give the view room to scroll right.
        map.SetSize(40, 15);
        SaveMapFile();
        Open();
        frame.OnActivateApp(1);
        // Places the scripted pointer in screen coordinates at (x,y) from the view's corner, with
        // the right button held or not.
        auto pointAt = [&](int x, int y, bool right) {
            const QPoint global = Widget(*wnd)->mapToGlobal(QPoint(wnd->m_nViewX + x, wnd->m_nViewY + y));
            pointer.now = {global.x(), global.y(), false, right, true};
        };
        pointAt(100, 100, true);
        // The pick starts at view dot (100,100); 100/32 = 3 makes column 3 its first column, which
        // the brush width check below relies on.
        wnd->OnMouse(eWorldMouse::RightDown, 100, 100, win::MK_RBUTTON);
        wnd->UpdateCursorPos(0, 7);
        // The pointer now rests 40 dots right of the view.
        pointAt(wnd->m_nViewWidth + 40, 100, true);
        PostToMainThread([] {});  // the last event before the pointer rests
        uitest::Flush();
        const int first = wnd->m_nScrollX;
        EXPECT_GE(first, 1);
        EXPECT_TRUE(wnd->WantsFrames());
        // Each 16 ms tick, one pass at sixty a second, moves m_nScrollX on by one.
        for (int frame = 1; frame <= 3; ++frame) {
            now += 16;
            loop.PaceTick();
            EXPECT_EQ(wnd->m_nScrollX, first + frame);
        }
        // Released beyond the view: the pick ends, and so do the passes.
        pointAt(wnd->m_nViewWidth + 40, 100, false);
        now += 16;
        loop.PaceTick();
        EXPECT_FALSE(wnd->WantsFrames());
        EXPECT_EQ(state.m_bRightDrag, 0);
        // The pick spans column 3 to the cursor's column, both included.
        EXPECT_EQ(state.m_nBrushWidth, wnd->m_nCursorX - 3 + 1);
        const int last = wnd->m_nScrollX;
        // A tick after the release leaves the scroll where it was.
        now += 16;
        loop.PaceTick();
        EXPECT_EQ(wnd->m_nScrollX, last);
    }
    // The injected clock is removed before the next test.
    SetTimerClock({});
}

}  // namespace
}  // namespace t4test
