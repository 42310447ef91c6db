#pragma once
// The map chip palette (dialog 154, "マップチップパレット"): the world map's
// ten chip kinds, five a row, from which a click picks the chip the world map
// window paints with. The world map window makes it in chip mode and deletes
// it in event mode and when it goes itself; it cannot be closed on its own.
#include "lib/ui/dialog.h"

class cMapChipPaletteWnd : public cDialog {
public:
    static constexpr uint16_t kResourceId = 154;
    static constexpr uint16_t kCanvasId = 1006;

    // Beside the world map window unless the settings keep a placement.
    cMapChipPaletteWnd(cWindow* worldMapWindow, cWindowManager* manager);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // Keeps the placement and saves the settings.
    void OnWidgetDestroyed() override;
    void OnSize() override;
    void OnViewScrolled() override;
    // Selects the chip under the click as a 1 x 1 brush.
    void OnLButtonDown(unsigned keys, int x, int y) override;
    void OnPaint() override;
    cImage& Canvas() { return m_Canvas.m_Ctrl.m_Canvas; }

    int m_nFirstRow = 0;  // the first row shown (the scroll bar's position)
};
