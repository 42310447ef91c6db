/*
 * Draws the world map's chips in a grid of 32-pixel cells, five to a row and two rows high, and
 * turns a click into the edit state's selected chip and 1 x 1 brush. The width is fixed at 160,
 * and the height stays between one and two rows. Position and view size come from the editor
 * settings and are saved back to them. Every size change, command and click repaints the canvas,
 * the frame and the status line.
 */
#include "editor/settings/map_chip_palette.h"

#include <algorithm>

#include "editor/settings/settings_templates.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/view_canvas.h"
#include "editor/shell/world_map_state.h"
#include "lib/report_log.h"
#include "lib/str_util.h"
#include "model/edit_config.h"
#include "model/world_map.h"

namespace {

constexpr int kCell = 32;
constexpr int kChipsPerRow = 5;
constexpr int kRowsShown = 2;
// The width is five cells of 32; 32 and 64 are one row and two rows.
constexpr int kWidth = 160;
constexpr int kMinHeight = 32;
constexpr int kMaxHeight = 64;
constexpr int kDefaultOffsetY = 10;
constexpr uint8_t kVerticalScrollBar = 2;
constexpr int kBackColour = 53;  // of the Editor's palette
constexpr win::COLORREF kFrameColour = win::Rgb(127, 0, 255);

cWindowPlacement& Placement() { return EditorContext().EditConfig().m_Placements[kPlaceMapChips]; }

}  // namespace

cMapChipPaletteWnd::cMapChipPaletteWnd(cWindow* worldMapWindow, cWindowManager* manager)
    : cDialog(kResourceId, worldMapWindow, 1, manager) {
    const cWindowPlacement& saved = Placement();
    const bool valid = saved.m_bValid && saved.m_nHeight > 0;
    // A saved height is clamped to one or two rows, so 100 becomes 64 and 20 becomes 32; with no
    // usable saved height the palette opens two rows high.
    const int height = valid ? std::clamp<int>(saved.m_nHeight, kMinHeight, kMaxHeight) : kMaxHeight;
    SetLayout(kWidth, height, kWidth, kMinHeight, kWidth, kMaxHeight, 0, 0, 0, 1, kVerticalScrollBar);
    int x = saved.m_nX, y = saved.m_nY;
    // With no saved placement and no world map window, the saved x and y are used as they stand.
    if (!saved.m_bValid && worldMapWindow) {
        // At the right edge of the world map window's client area.
        worldMapWindow->GetWindowPos(&x, &y);
        x += worldMapWindow->GetClientArea().Width();
        y += kDefaultOffsetY;
    }
    SetStoredPlacement(x, y);
    // The canvas is made at the largest allowed size, so every allowed height fits.
    m_Canvas.Param.Set(kCanvasId, kWidth, kMaxHeight);
}

void cMapChipPaletteWnd::OnInitDialog() {
    cDialog::OnInitDialog();
    AttachViewCanvas(*this, m_Canvas);
    SetStatusText(std::string());
    // m_bReady is set before OnSize, which does nothing until it is set.
    m_bReady = 1;
    OnSize();
}

void cMapChipPaletteWnd::OnCommand(int id, int code) {
    // The close box does nothing: the palette goes with its mode.
    cDialog::OnCommand(id, code);
    OnPaint();
}

void cMapChipPaletteWnd::OnWidgetDestroyed() {
    if (m_hWnd) {
        int x = 0, y = 0;
        GetWindowPos(&x, &y);
        // The view size is saved, not the client size, so the next constructor clamps this height.
        Placement().Set(x, y, m_nViewWidth, m_nViewHeight);
        if (!EditorContext().EditConfig().Save(kEditConfigPath)) ReportLog("%s の保存に失敗！", kEditConfigPath);
    }
    cDialog::OnWidgetDestroyed();
}

void cMapChipPaletteWnd::OnSize() {
    cDialog::OnSize();
    if (!m_bReady) return;
    FitViewCanvas(*this, m_Canvas);
    // A page and no range: the ten chips always show in their two rows.
    m_VScroll.m_Ctrl.SetRange(0, 0, m_nViewHeight / kCell);
    // Reads the scroll position into m_nFirstRow before painting.
    OnViewScrolled();
    OnPaint();
}

void cMapChipPaletteWnd::OnViewScrolled() { m_nFirstRow = m_VScroll.m_Ctrl.GetPos(); }

void cMapChipPaletteWnd::OnLButtonDown(unsigned, int x, int y) {
    x -= m_nViewX;
    y -= m_nViewY;
    if (!m_bReady || x < 0 || y < 0) return;
    cWorldMapEditState& state = EditorContext().WorldMapEdit();
    // The cell comes from view coordinates: a click at (70, 40) is column 2, row 1, so chip 2 + 1
    // * 5 = 7. OnPaint names the chip only when this index is below the chip count.
    state.m_nSelected = x / kCell + (y / kCell) * kChipsPerRow;
    state.Brush(0, 0) = state.m_nSelected;
    state.m_nBrushWidth = 1;
    state.m_nBrushHeight = 1;
    OnPaint();
}

void cMapChipPaletteWnd::OnPaint() {
    if (!m_bReady) return;
    cImage& canvas = Canvas();
    if (canvas.IsNull()) return;
    const cEdWorldMap& map = EditorContext().WorldMap();
    const int selected = EditorContext().WorldMapEdit().m_nSelected;
    canvas.Fill(PaletteColour(kBackColour));
    for (int i = 0; i < kRowsShown; ++i)
        for (int j = 0; j < kChipsPerRow; ++j) {
            const int chip = (m_nFirstRow + i) * kChipsPerRow + j;
            // Cells past the map's chip count keep the background colour.
            if (chip >= map.m_vChip.Size()) break;
            DrawWorldChip(canvas, j * kCell, i * kCell, chip);
        }
    if (selected != -1) {
        canvas.SetPen(win::PS_SOLID, 2, kFrameColour);
        // The frame sits on the selected index's cell: chip 7 is framed at (64, 32).
        canvas.FrameRect((selected % kChipsPerRow) * kCell, (selected / kChipsPerRow) * kCell, kCell, kCell);
        canvas.DeletePen();
    }
    m_Canvas.m_Ctrl.Present();
    // The status line shows the index and name only for an index inside the chip vector; otherwise
    // it is cleared.
    const bool named = selected >= 0 && selected < map.m_vChip.Size();
    SetStatusText(named ? StrPrintf("%d : %s", selected, map.m_vChip[static_cast<std::size_t>(selected)].m_strName.c_str())
                        : std::string());
}

void RegisterMapChipPaletteTemplates() {
    RegisterDialogTemplate(cMapChipPaletteWnd::kResourceId,
                           CanvasTemplate("マップチップパレット", cMapChipPaletteWnd::kCanvasId, kWidth, kMaxHeight));
}
