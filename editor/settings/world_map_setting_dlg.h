#pragma once
// The world map settings dialog (dialog 153, "ワールドマップの設定"): the
// map's size, the cell where the player starts, the background colour with
// its preview and the background image. OK writes the start, colour and
// image straight into the world map, resizes it and loads the image again;
// Cancel writes nothing. The world map window then validates the map and
// clears its history.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_edit_val.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cWorldMapSettingDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 153;
    static constexpr uint16_t kWidthId = 11210, kWidthSpinId = 11212;
    static constexpr uint16_t kHeightId = 11211, kHeightSpinId = 11166;
    static constexpr uint16_t kStartXId = 1213, kStartXSpinId = 1214;
    static constexpr uint16_t kStartYId = 1215, kStartYSpinId = 1216;
    static constexpr uint16_t kColourId = 1257, kColourSpinId = 1258;
    static constexpr uint16_t kPreviewId = 1259;
    static constexpr uint16_t kUseImageId = 1035;
    static constexpr uint16_t kImagePathId = 1255;
    static constexpr uint16_t kBrowseId = 1256;
    static constexpr uint16_t kOkId = 1000, kCancelId = 1001;

    // The owner is the world map window, which is hidden and disabled while
    // the dialog runs; the size is copied from the map.
    cWorldMapSettingDlg(cWindow* owner, cWindowManager* manager);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnPaint() override;
    // Fills the preview with the palette colour edit 1257 shows.
    void DrawColourPreview();
    const cImage& Preview() const { return m_Preview.m_Ctrl.m_Canvas; }

    int32_t m_nWidth = 0;   // the new size, stored into the map by OK
    int32_t m_nHeight = 0;

private:
    void Browse();
    void Ok();

    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cCtrlEntry<cCtrlPicture> m_Preview;
};
