/*
 * Sets up each world map test the same way: a temporary folder with the toolbar picture, an empty
 * 20 by 15 world map saved under data, chip and event sheets whose 32-dot cells carry colours of
 * their own, and the main window opened through the frame with the world map opener registered.
 * The program palette is global, so it is copied out on construction and copied back after the
 * last flush in the destructor. Open sends command 40064 and stores the window in wnd, which
 * Command, Mouse, Click, CanvasWidget and At all use, so Open must come first.
 */
#pragma once
// The world map editor's tests: the editor double in a temporary program
// folder (data\ with the world map's file, e_data\, the mode buttons' strip),
// its main window, chip and event sheets whose cells each have a colour of
// their own, and the world map window that command 40064 opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "editor/settings/map_chip_palette.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/app/editor_loop.h"
#include "editor/shell/editor_objects.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "lib/ui/image.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/ui_codes.h"
#include "model/world_map.h"
#include "tests/editor/support/editor_context_double.h"
#include "tools/make_resources/bmp_writer.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"

namespace t4test {

// The colour of chip graphic g in the test chip sheet, and of a row and
// column of the event sheet.
constexpr win::COLORREF ChipColour(int graphic) { return win::Rgb(10 + 20 * graphic, 200, 30); }
// Green steps by row and blue by column; with two columns blue is 100 or 200, so the cells of the
// 2 by 4 event sheet all differ.
constexpr win::COLORREF EventColour(int row, int column) { return win::Rgb(30, 10 + 20 * row, 100 + 100 * column); }
constexpr win::COLORREF kWhite = win::Rgb(255, 255, 255);
// The colours the view draws for the cursor frame and, below, for the frame while picking; the
// window tests compare pixels against them.
constexpr win::COLORREF kCursor = win::Rgb(128, 0, 255);
constexpr win::COLORREF kPicking = win::Rgb(255, 0, 128);
// The palette index the map's background is pointed at; the constructor sets that entry to
// kBackColour.
constexpr int kBackIndex = 20;
constexpr win::COLORREF kBackColour = win::Rgb(1, 2, 3);

// Makes a 32-bit image of columns by rows cells of 32 dots, each filled with colour(column, row).
// The raw pixel swaps the lowest byte of the colour with the byte at bits 16 to 23 and keeps the
// middle byte.
inline void FillCells(cImage& image, int columns, int rows, win::COLORREF (*colour)(int, int)) {
    image.Create(32 * columns, 32 * rows, 32);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const win::COLORREF c = colour(x / 32, y / 32);
            image.SetRaw(x, y, (uint32_t(c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
        }
}

class WorldMapTest : public ::testing::Test {
public:
    // map and state refer into editor and loop is built on frame, so the fields below must keep
    // editor before map and state and frame before loop.
    WorldMapTest() : map(editor.WorldMap()), state(editor.WorldMapEdit()), loop(frame) {
        // The palette is global; saving it here and restoring it in the destructor keeps one
        // test's entries out of the next.
        std::memcpy(m_SavedPalette, g_ProgramPalette.entries, sizeof m_SavedPalette);
        folder.Write("e_bmp/ToolBar_WorldPalette.bmp",
                     resources::EncodeBmp8(resources::WorldPaletteButtonsPicture(), resources::FactoryPalette()));
        // A placeholder written and removed in data and e_data is there for the folders, which
        // later saves write into.
        for (const char* sub : {"data/x", "e_data/x"}) {
            folder.Write(sub, "");
            std::remove(folder.Full(sub).c_str());
        }
        SetPaletteEntry(kBackIndex, kBackColour);
        cImageSheets& sheets = editor.Sheets();
        // Chips 0 to 9 fill the 5 by 2 chip sheet row by row, so chip 7 sits at column 2, row 1;
        // the event sheet is 2 columns by 4 rows.
        FillCells(sheets.images[kSheetWorldChips], 5, 2, [](int c, int r) { return ChipColour(r * 5 + c); });
        FillCells(sheets.images[kSheetWorldEvents], 2, 4, [](int c, int r) { return EventColour(r, c); });
        map.SetSize(20, 15);
        map.m_nBackColor = kBackIndex;
        map.m_vEvent.clear();
        // An empty map on disk, so a close with No and MapFile both have a file to read.
        SaveMapFile();
        // Registered before the main window exists, so command 40064 can open the world map later.
        editor.SetOpener(eEditorWindow::WorldMap, OpenWorldMapEditor);
        frame.Init();
        frame.OpenMainWnd();
        // Flushed so the main window exists before it is fetched.
        uitest::Flush();
        main = EditorMainWnd();
    }
    // Flushed before the palette goes back, so queued work still runs with the test's palette.
    ~WorldMapTest() override {
        uitest::Flush();
        std::memcpy(g_ProgramPalette.entries, m_SavedPalette, sizeof m_SavedPalette);
    }

    // Writes bytes 0 to 2 of a 4-byte entry from bits 16 to 23, 8 to 15 and 0 to 7 of colour; byte
    // 3 is left as it was.
    static void SetPaletteEntry(int index, win::COLORREF colour) {
        uint8_t* entry = &g_ProgramPalette.entries[index * 4];
        entry[0] = static_cast<uint8_t>(colour >> 16);
        entry[1] = static_cast<uint8_t>(colour >> 8);
        entry[2] = static_cast<uint8_t>(colour);
    }
    // ASSERT in a void helper: a failed save returns from this helper only, and the test goes on.
    void SaveMapFile() { ASSERT_EQ(map.Save(std::string("data\\") + kWorldMapFileName), 1); }
    // Loads the saved file into a fresh map, for comparing with the one in memory.
    cEdWorldMap MapFile() {
        cEdWorldMap file;
        EXPECT_EQ(file.Load(std::string("data\\") + kWorldMapFileName), 1);
        return file;
    }

    // Command 40064 of the main window.
    cWorldMapWnd& Open() {
        main->SendCommand(40064, kNotifyClick);
        uitest::Flush();
        // wnd is valid only after the command has run and the queue is flushed.
        wnd = static_cast<cWorldMapWnd*>(main->m_pWorldMapWnd.get());
        return *wnd;
    }
    void Command(int id) {
        wnd->SendCommand(id, kNotifyClick);
        uitest::Flush();
    }
    QWidget* Widget(cWindow& window) const { return ToWidget(window.m_hWnd); }
    QWidget* CanvasWidget() const { return ToWidget(wnd->m_Canvas.m_Ctrl.m_hWnd); }
    // A mouse event on the view's widget at the middle of a cell (or at a dot).
    void Mouse(QEvent::Type type, Qt::MouseButton button, int cellX, int cellY) {
        // The middle of a cell: cell (3,2) is at (112,80).
        const QPoint at(32 * cellX + 16, 32 * cellY + 16);
        if (type == QEvent::MouseButtonPress) QTest::mousePress(CanvasWidget(), button, {}, at);
        if (type == QEvent::MouseButtonRelease) QTest::mouseRelease(CanvasWidget(), button, {}, at);
        if (type == QEvent::MouseMove) QTest::mouseMove(CanvasWidget(), at);
    }
    void Click(Qt::MouseButton button, int cellX, int cellY) {
        Mouse(QEvent::MouseButtonPress, button, cellX, cellY);
        Mouse(QEvent::MouseButtonRelease, button, cellX, cellY);
    }
    // Reads the window's canvas in view dots, not cells.
    win::COLORREF At(int x, int y) { return wnd->Canvas().GetPixel(x, y); }
    static QString StatusOf(cWindow& window) {
        auto* label = qobject_cast<QLabel*>(ToWidget(window.m_hStatusBar));
        // A window without a QLabel status bar gives a marker text instead of failing.
        return label ? label->text() : QStringLiteral("<no status bar>");
    }

    TempFolder folder;
    EditorContextDouble editor;
    cEdWorldMap& map;
    cWorldMapEditState& state;
    cFrameWnd frame;
    cEditorLoop loop;  // runs the queued work
    cMainWnd* main = nullptr;
    cWorldMapWnd* wnd = nullptr;

private:
    // 256 entries of 4 bytes, the size copied in and out.
    uint8_t m_SavedPalette[256 * 4] = {};
};

}  // namespace t4test
