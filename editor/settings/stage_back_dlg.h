#pragma once
// The background dialog (dialog 136, "背景"): one background layer of the
// stage settings' basic page, the element of the page's working copy at the
// background list's caret row. OK stores every control into the layer;
// Cancel and the close box leave it as it was. "色で指定" turns the image
// fields off (they keep their values); the preview shows the colour number
// in the Editor palette.
#include <cstdint>

#include "editor/ui/ctrl_edit_val.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"
#include "model/stage.h"

class cStageBackList;

class cStageBackDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 136;
    static constexpr uint16_t kShowAtStartId = 1182;
    static constexpr uint16_t kPictureId = 1253, kBrowseId = 1254;
    static constexpr uint16_t kByColourId = 1250;
    static constexpr uint16_t kColourId = 1251, kColourSpinId = 1252;
    static constexpr uint16_t kPreviewId = 1255;
    static constexpr uint16_t kInFrontId = 1181;
    static constexpr uint16_t kSpeedXId = 1256, kSpeedXSpinId = 1257, kAutoXId = 1258;
    static constexpr uint16_t kSpeedYId = 1259, kSpeedYSpinId = 1260, kAutoYId = 1261;
    static constexpr uint16_t kOkId = 1000, kCancelId = 1001;

    // Made by the background list (its row-dialog form): the list is the
    // owner control, and its caret row names the layer edited.
    cStageBackDlg(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* list, int value);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnPaint() override;
    void UpdateControlStates();
    // Fills the preview with the Editor palette's colour of the number in edit 1251.
    void DrawColourPreview();
    const cImage& Preview() const { return m_Preview.m_Ctrl.m_Canvas; }
    cEdStageBack& Back() { return *m_pBack; }

private:
    void Browse();

    cEdStageBack* m_pBack;
    cEdStageBack m_Unlisted;  // edited when no list row names a layer
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlEditVal<double>>> m_Speeds;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
    cCtrlEntry<cCtrlPicture> m_Preview;
};
