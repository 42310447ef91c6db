#pragma once
// The graphic cell picker: a small modal window "グラフィック" that shows one
// of the five picker sheets (8 columns x 15 rows of 32-dot cells, numbered
// column by column: cell = column x 15 + row) with a frame on the cell
// under the pointer, and answers the cell the user clicks. The entry pages,
// the database's animation pages and the command dialogs that choose a
// graphic open it (the command dialogs through the editor context).
#include <cstdint>

#include "lib/ui/dialog.h"

class cGraphicPickDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 276;
    static constexpr uint16_t kCanvasId = 1006;

    // Sheet 0 blocks, 1 charas, 2 items, 3 shots, 4 marks; the cell is
    // written through the pointer when one is picked.
    cGraphicPickDlg(int16_t* result, int sheet, cWindow* ownerPage, cCtrl* ownerCtrl);

    void OnInitDialog() override;
    // The close box and Escape close with 0.
    void OnCommand(int id, int code) override;
    void OnPaint() override;
    void OnMouseMove(unsigned keys, int x, int y) override;
    void OnLButtonDown(unsigned keys, int x, int y) override;

    int CurrentCell() const { return m_nCell; }

private:
    // The cell under a point of the window, -1 off the sheet.
    int CellAt(int x, int y) const;
    void Redraw();

    int16_t* m_pResult;
    int m_nSheet;
    int m_nCell = -1;
};

// Runs the picker on sheet 0..4 (placed over the owner control): 1 (IDOK)
// with the cell written when one was picked, 0 when closed.
int OpenGraphicPicker(int16_t* result, int sheet, cWindow* ownerPage, cCtrl* ownerCtrl);
// The same by the value of a graphic-sheet choice: 0 "ブロック", 1 "キャラ",
// 2 "アイテム" and 3 "ショット" open their sheets; 4 "専用bmp" (special
// bitmaps have no picker sheet) and any other value open nothing and give 0.
int OpenGraphicPickerForSheet(int16_t* result, int sheetChoice, cWindow* ownerPage, cCtrl* ownerCtrl);
