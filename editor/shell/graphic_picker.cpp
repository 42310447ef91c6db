/*
 * Runs a modal picker that shows one graphic sheet on a 256 x 480 canvas divided into 32-pixel
 * cells. Moving the pointer frames the cell under it. A left click on the sheet writes that cell's
 * index and closes with IDOK, and Cancel closes with 0. Cells are numbered down each column, so
 * index = column * 15 + row.
 */
#include "editor/shell/graphic_picker.h"

#include <QWidget>
#include <new>

#include "editor/shell/editor_context.h"
#include "editor/shell/editor_templates.h"
#include "editor/shell/image_sheets.h"
#include "lib/message_box.h"

namespace {

constexpr int kCell = 32;
constexpr int kColumns = 8;
constexpr int kRows = 15;
constexpr int kCanvasWidth = kColumns * kCell;  // 256
constexpr int kCanvasHeight = kRows * kCell;    // 480

cDialogTemplate PickerTemplate() {
    cDialogTemplate table;
    table.title = "グラフィック";
    // One picture control the size of the whole canvas, at the dialog's origin.
    table.ctrls = {{kCtrlPicture, cGraphicPickDlg::kCanvasId, "", 0, 0, 0, kCanvasWidth, kCanvasHeight, 0}};
    return table;
}

}  // namespace

cGraphicPickDlg::cGraphicPickDlg(int16_t* result, int sheet, cWindow* ownerPage, cCtrl* ownerCtrl)
    : cDialog(kResourceId, ownerPage, 1, &EditorContext().WindowManager(), ownerCtrl, 1),
      m_pResult(result),
      m_nSheet(sheet) {
    m_Canvas.Param.Set(kCanvasId, kCanvasWidth, kCanvasHeight);
}

void cGraphicPickDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    AttachCtrls(m_Canvas);
    // The frame follows the pointer: the canvas reports moves without a button held.
    if (QWidget* canvas = ToWidget(m_Canvas.m_Ctrl.m_hWnd)) canvas->setMouseTracking(true);
    if (QWidget* host = ToWidget(m_hWnd)) host->setMouseTracking(true);
    DataToControls();
    // Redraw does nothing until this flag is set, so paints that arrive before the controls are
    // attached draw nothing.
    m_bReady = 1;
    Redraw();
}

void cGraphicPickDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (id == win::IDCANCEL) Close(0);
}

void cGraphicPickDlg::OnPaint() { Redraw(); }

// Repaints only when the cell changes; moving off the sheet sets -1, which removes the frame.
void cGraphicPickDlg::OnMouseMove(unsigned, int x, int y) {
    const int cell = CellAt(x, y);
    if (cell == m_nCell) return;
    m_nCell = cell;
    Redraw();
}

void cGraphicPickDlg::OnLButtonDown(unsigned, int x, int y) {
    // The window is larger than its sheet; a click beside the sheet picks nothing.
    const int cell = CellAt(x, y);
    if (cell < 0) return;
    m_nCell = cell;
    if (m_pResult) *m_pResult = static_cast<int16_t>(cell);
    Close(win::IDOK);
}

// Host coordinates are mapped into the canvas. For example, canvas point (70, 100) is column 2 and
// row 3, giving cell 2 * 15 + 3 = 33. Missing widgets or points outside the canvas give -1.
int cGraphicPickDlg::CellAt(int x, int y) const {
    QWidget* host = ToWidget(m_hWnd);
    QWidget* canvas = ToWidget(m_Canvas.m_Ctrl.m_hWnd);
    if (!host || !canvas) return -1;
    const QPoint at = canvas->mapFrom(host, QPoint(x, y));
    if (at.x() < 0 || at.y() < 0 || at.x() >= kCanvasWidth || at.y() >= kCanvasHeight) return -1;
    return (at.x() / kCell) * kRows + at.y() / kCell;
}

void cGraphicPickDlg::Redraw() {
    cImage& canvas = m_Canvas.m_Ctrl.m_Canvas;
    if (!m_bReady || canvas.IsNull()) return;
    canvas.Fill(win::Rgb(0, 0, 0));
    // The sheet is copied from the top-left at its own size; an out-of-range sheet index leaves
    // the canvas black.
    if (m_nSheet >= 0 && m_nSheet < kPickerSheetCount) {
        const cImage& sheet = EditorContext().Sheets().images[PickerSheet(m_nSheet)];
        if (!sheet.IsNull()) canvas.Blt(0, 0, sheet.Width(), sheet.Height(), sheet, 0, 0, 1);
    }
    if (m_nCell >= 0) {
        canvas.SetPen(win::PS_SOLID, 2, win::Rgb(255, 255, 255));
        // The frame goes back from the index to pixels: cell 33 is framed at (64, 96).
        canvas.FrameRect((m_nCell / kRows) * kCell, (m_nCell % kRows) * kCell, kCell, kCell);
        canvas.DeletePen();
    }
    m_Canvas.m_Ctrl.Present();
}

int OpenGraphicPicker(int16_t* result, int sheet, cWindow* ownerPage, cCtrl* ownerCtrl) {
    // If allocation fails, OutOfMemory is reported and 0 is returned, the same as a cancel.
    auto* dialog = new (std::nothrow) cGraphicPickDlg(result, sheet, ownerPage, ownerCtrl);
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    // DoModal answers the value passed to Close: IDOK after a pick, 0 after Cancel.
    const int picked = dialog->DoModal(0);
    delete dialog;
    return picked;
}

int OpenGraphicPickerForSheet(int16_t* result, int sheetChoice, cWindow* ownerPage, cCtrl* ownerCtrl) {
    // Choices outside 0 to 3, such as 4, open nothing and answer 0.
    if (sheetChoice < 0 || sheetChoice > 3) return 0;
    return OpenGraphicPicker(result, sheetChoice, ownerPage, ownerCtrl);
}

void RegisterGraphicPickerTemplates() { RegisterDialogTemplate(cGraphicPickDlg::kResourceId, PickerTemplate()); }
