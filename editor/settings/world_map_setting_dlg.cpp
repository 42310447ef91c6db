/*
 * Builds and runs the modal world map settings dialog. The constructor binds five numeric edits
 * with spin controls, one check box and one path edit. Width and height go to the dialog's own
 * copies; the start cell, background colour and image fields are bound directly to the editor's
 * world map. OnInitDialog attaches and fills the controls, and only then can the colour preview
 * paint. OnCommand repaints the preview when the colour edit changes and routes the Browse, OK and
 * Cancel clicks. OK reads the controls back, resizes the map, reloads a named background image,
 * asks the parent to refit and closes with 1; Cancel closes with 0 without reading the controls.
 */
#include "editor/settings/world_map_setting_dlg.h"

#include "editor/settings/settings_pickers.h"
#include "editor/settings/settings_templates.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/editor_context.h"
#include "model/world_map.h"

namespace {

constexpr int kDialogKind = 1;
constexpr int kPreviewSize = 32;
// Character limit handed to the image path edit in the constructor.
constexpr int kPathChars = 260;

// Each numeric edit is followed by its spin control. kStyleSameRow puts the preview beside the
// colour field and the browse button beside the path edit. OK is the default button.
cDialogTemplate SettingTable() {
    using D = cWorldMapSettingDlg;
    cDialogTemplate t;
    t.title = "ワールドマップの設定";
    t.ctrls = {
        {kCtrlEditVal, D::kWidthId, "横幅", 0, 0, 0, 6, 0, kStyleRight},
        {kCtrlSpin, D::kWidthSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kHeightId, "縦幅", 0, 0, 0, 6, 0, kStyleRight},
        {kCtrlSpin, D::kHeightSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kStartXId, "初期位置 X", 0, 0, 0, 6, 0, kStyleRight},
        {kCtrlSpin, D::kStartXSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kStartYId, "初期位置 Y", 0, 0, 0, 6, 0, kStyleRight},
        {kCtrlSpin, D::kStartYSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kColourId, "背景色", 0, 0, 0, 6, 0, kStyleRight},
        {kCtrlSpin, D::kColourSpinId, "", 0, 0, 0, 0, 0, 0},
        {kCtrlPicture, D::kPreviewId, "", 0, 0, 0, kPreviewSize, kPreviewSize, kStyleSameRow},
        {kCtrlCheck, D::kUseImageId, "背景画像を使用する", 0, 0, 0, 0, 0, 0},
        {kCtrlEditStr, D::kImagePathId, "背景画像", 0, 0, 0, 32, 0, kStylePath},
        {kCtrlButton, D::kBrowseId, "参照", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlStatic, 0, "※背景色→背景画像の順で表示されます。", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

}  // namespace

cWorldMapSettingDlg::cWorldMapSettingDlg(cWindow* owner, cWindowManager* manager)
    : cDialog(kResourceId, owner, kDialogKind, manager) {
    // The world map window is disabled while the dialog runs: a child of it
    // would be disabled too.
    m_hParent = nullptr;
    cEdWorldMap& map = EditorContext().WorldMap();
    m_nWidth = map.m_nWidth;
    m_nHeight = map.m_nHeight;
    // Entry 4 must stay the colour, because DrawColourPreview reads m_Values[4]. The start limits
    // 0–199 and 0–149 follow the largest allowed size and are not tied to the width and height
    // chosen in the same dialog.
    m_Values.resize(5);
    m_Values[0].Param.Set(kWidthId, &m_nWidth, 20, 200, kWidthSpinId, 1);
    m_Values[1].Param.Set(kHeightId, &m_nHeight, 15, 150, kHeightSpinId, 1);
    m_Values[2].Param.Set(kStartXId, &map.m_nStartX, 0, 199, kStartXSpinId, 1);
    m_Values[3].Param.Set(kStartYId, &map.m_nStartY, 0, 149, kStartYSpinId, 1);
    m_Values[4].Param.Set(kColourId, &map.m_nBackColor, 16, 207, kColourSpinId, 1);
    m_Checks.resize(1);
    m_Checks[0].Param.Set(kUseImageId, &map.m_bBackImage);
    m_Texts.resize(1);
    m_Texts[0].Param.Set(kImagePathId, &map.m_strBackImage, kPathChars, 0);
    m_Preview.Param.Set(kPreviewId, kPreviewSize, kPreviewSize);
}

void cWorldMapSettingDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Values);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Preview);
    DataToControls();
    // Set only after the controls are attached and filled. Until then DrawColourPreview does
    // nothing, whether it is called by OnPaint or by a colour change notice.
    m_bReady = 1;
    DrawColourPreview();
}

void cWorldMapSettingDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (id == kColourId && code == kNotifyChange) DrawColourPreview();
    // Only clicks reach the buttons. IDCANCEL also closes with 0, which SettingsCommand in the
    // world map window treats as no change.
    if (code != kNotifyClick) return;
    if (id == kBrowseId) {
        Browse();
    } else if (id == kOkId) {
        Ok();
    } else if (id == kCancelId || id == win::IDCANCEL) {
        Close(0);
    }
}

void cWorldMapSettingDlg::OnPaint() { DrawColourPreview(); }

void cWorldMapSettingDlg::DrawColourPreview() {
    if (!m_bReady || m_Values.Size() < 5) return;
    PaintColourPreview(m_Preview.m_Ctrl, m_Values[4].m_Ctrl.ParseText());
}

void cWorldMapSettingDlg::Browse() {
    std::string path;
    // The chosen path only goes into the edit; it reaches the map when OK reads the controls.
    if (ChooseRelativeBitmap(m_hWnd, "bmp\\", "背景画像の選択", path)) m_Texts[0].m_Ctrl.SetText(path);
}

void cWorldMapSettingDlg::Ok() {
    ControlsToData();
    cEdWorldMap& map = EditorContext().WorldMap();
    // Width and height were kept in the dialog's own members, so the map is resized through
    // SetSize. The start cell, colour and image were already written by ControlsToData through
    // their bound pointers.
    map.SetSize(m_nWidth, m_nHeight);
    if (!map.m_strBackImage.empty()) LoadWorldBackground(map.m_strBackImage);
    // The world map window's scroll ranges follow the new size.
    if (m_lpParentClass) m_lpParentClass->OnSize();
    // SettingsCommand tests for the result 1 before validating the map and clearing its history.
    Close(1);
}

void RegisterWorldMapSettingTemplates() { RegisterDialogTemplate(cWorldMapSettingDlg::kResourceId, SettingTable()); }
