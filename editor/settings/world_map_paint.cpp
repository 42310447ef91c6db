// The world map window's drawing: the background colour and image, the
// chips of the cells in the view, the events as small icons with their world
// numbers, the grid and the cursor, composed in the canvas and handed to its
// widget. Damaged data draws nothing where it cannot be drawn and keeps its
// values.
#include <algorithm>
#include <cstdlib>

#include "editor/settings/world_map_wnd.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/image_sheets.h"
#include "lib/str_util.h"
#include "lib/ui/image.h"
#include "model/world_map.h"

namespace {

constexpr int kCell = 32;
constexpr int kChipsPerRow = 5;
constexpr int kIcon = 16;
constexpr int kIconX = 15, kIconY = 1;  // the event icon's place in its cell
constexpr win::COLORREF kGridColour = win::Rgb(255, 255, 255);
constexpr win::COLORREF kIconFrame = win::Rgb(255, 255, 0);
constexpr win::COLORREF kCursorColour = win::Rgb(128, 0, 255);
constexpr win::COLORREF kPickColour = win::Rgb(255, 0, 128);

cWorldMapEditState& State() { return EditorContext().WorldMapEdit(); }
cEdWorldMap& Map() { return EditorContext().WorldMap(); }
const cImage& Sheet(int slot) { return EditorContext().Sheets().images[slot]; }

// A whole 32-dot cell of the sheet at (column, row), when the sheet holds it.
bool SheetHasCell(const cImage& sheet, int column, int row) {
    return !sheet.IsNull() && column >= 0 && row >= 0 && (column + 1) * kCell <= sheet.Width() &&
           (row + 1) * kCell <= sheet.Height();
}

}  // namespace

// The colour of a palette entry of the program palette (the Editor's colours).
win::COLORREF PaletteColour(int index) {
    if (index < 0 || index > 255) index = 0;
    const uint8_t* entry = &g_ProgramPalette.entries[index * 4];
    return win::Rgb(entry[2], entry[1], entry[0]);
}

// Draws chip kind `chip` of the map at (x, y) of the image; nothing for a
// number that is no chip kind or a graphic outside the chip sheet.
void DrawWorldChip(cImage& image, int x, int y, int chip) {
    const cEdWorldMap& map = Map();
    if (!map.m_vChip.InRange(chip)) return;
    const int graphic = map.m_vChip[static_cast<std::size_t>(chip)].m_nCell;
    if (graphic < 0) return;
    const cImage& sheet = Sheet(kSheetWorldChips);
    const int column = graphic % kChipsPerRow, row = graphic / kChipsPerRow;
    if (!SheetHasCell(sheet, column, row)) return;
    image.Blt(x, y, kCell, kCell, sheet, column * kCell, row * kCell, 1);
}

void cWorldMapWnd::OnPaint() {
    if (!m_bReady) return;
    cImage& canvas = Canvas();
    if (canvas.IsNull()) return;
    DrawBackground();
    DrawChips();
    DrawEvents();
    canvas.DrawGrid(0, 0, m_nViewWidth, m_nViewHeight, kCell, kCell, kGridColour);
    DrawCursor();
    m_Canvas.m_Ctrl.Present();
    if (m_hStatusBar) SetStatusText(StrPrintf("座標 (%d,%d)", m_nCursorX, m_nCursorY));
}

void cWorldMapWnd::DrawBackground() {
    cImage& canvas = Canvas();
    const cEdWorldMap& map = Map();
    canvas.Fill(PaletteColour(map.m_nBackColor));
    const cImage& back = Sheet(kSheetWorldBack);
    // The image scrolls with the map: its top-left pixel lies on cell (0, 0).
    if (map.m_bBackImage && !back.IsNull())
        canvas.Blt(0, 0, m_nViewWidth, m_nViewHeight, back, m_nScrollX * kCell, m_nScrollY * kCell, 1);
}

void cWorldMapWnd::DrawChips() {
    cEdWorldMap& map = Map();
    for (int i = 0; i <= m_nViewHeight / kCell; ++i)
        for (int j = 0; j <= m_nViewWidth / kCell; ++j) {
            const int x = m_nScrollX + j, y = m_nScrollY + i;
            if (x < 0 || y < 0 || x >= map.m_nWidth || y >= map.m_nHeight) continue;
            DrawWorldChip(Canvas(), j * kCell, i * kCell, map.Cell(x, y));
        }
}

void cWorldMapWnd::DrawEvents() {
    cImage& canvas = Canvas();
    const cImage& sheet = Sheet(kSheetWorldEvents);
    canvas.CreateFont("ＭＳ ゴシック", 6, 12);
    for (const cEdWorldEvent& event : Map().m_vEvent) {
        if (event.m_vEntry.empty()) continue;
        const cEdWorldEventEntry& page = event.m_vEntry[0];
        const int x = (event.m_nX - m_nScrollX) * kCell + kIconX, y = (event.m_nY - m_nScrollY) * kCell + kIconY;
        if (x + kIcon <= 0 || y + kIcon <= 0 || x >= m_nViewWidth || y >= m_nViewHeight) continue;
        // The left cell of a row for a page with a world number, the right one without.
        const int column = page.m_nWorld != 0 ? 0 : 1;
        if (SheetHasCell(sheet, column, page.m_nGraphic))
            canvas.StretchBlt(x, y, kIcon, kIcon, sheet, column * kCell, page.m_nGraphic * kCell, kCell, kCell, 0);
        canvas.SetPen(win::PS_SOLID, 1, kIconFrame);
        canvas.FrameRect(x, y, kIcon, kIcon);
        canvas.DeletePen();
        if (page.m_nKind != kWorldEventWorld || page.m_nWorld == 0) continue;
        const std::string number = StrPrintf("%d", page.m_nWorld);
        // Centred on the icon as far as its digits allow; longer numbers are not written.
        static const int kShift[] = {4, 0, -8};
        if (number.size() > 3) continue;
        canvas.TextOut(x + kShift[number.size() - 1], y, number, kGridColour, win::TRANSPARENT);
    }
}

void cWorldMapWnd::DrawCursor() {
    const cWorldMapEditState& state = State();
    cImage& canvas = Canvas();
    canvas.SetPen(win::PS_SOLID, 2, state.m_bPicking ? kPickColour : kCursorColour);
    if (!state.m_bPicking) {
        canvas.FrameRect((m_nCursorX - m_nScrollX) * kCell, (m_nCursorY - m_nScrollY) * kCell,
                         state.m_nBrushWidth * kCell, state.m_nBrushHeight * kCell);
    } else if (state.m_bRightDrag) {
        const int left = std::min(state.m_nAnchorX, m_nCursorX), top = std::min(state.m_nAnchorY, m_nCursorY);
        canvas.FrameRect((left - m_nScrollX) * kCell, (top - m_nScrollY) * kCell,
                         (std::abs(m_nCursorX - state.m_nAnchorX) + 1) * kCell,
                         (std::abs(m_nCursorY - state.m_nAnchorY) + 1) * kCell);
    }
    canvas.DeletePen();
}
