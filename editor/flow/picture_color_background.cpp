/*
 * The show-picture, change-screen-colour and change-background command dialogs, with their control
 * tables, one-line describers and a file-scope family that links dialog ids to factories and
 * command kinds to describers. The picture dialog builds on the screen-placement base: it binds
 * the placement from slot 7, takes its states from the picture choice and the time mode, and sets
 * the parallel flag from the pause slot when it stores. The colour dialog keeps a list of slider
 * entries and a preview picture. The preview's scroll handler calls back into the dialog to refill
 * the preview with the current R, G and B positions. The background dialog only binds a number and
 * an action.
 */
#include "editor/flow/picture_color_background.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/database.h"

namespace {

// The same size is used for the table's picture and for the preview's parameters, so the canvas
// matches the control.
constexpr int kPreviewSize = 32;

cDialogTemplate ShowPictureTable() {
    using namespace picturectl;
    cCommandTable table("ピクチャーの表示");
    table.Combo(kPicture, "ピクチャー", 30)
        .Check(kUseId, "ピクチャーID")
        .ValueBeside(kId, kIdSpin, "")
        .TextBeside(cmdctl::kLabel, "☆同一IDのピクチャーと入替");
    // The placement rows come between the ID row and the follow row. BindPlacement must bind the
    // same controls.
    cScreenPlacementDlg::AddPlacementRows(table);
    table.Check(kFollowScreen, "画面に追従する（スクロールしても位置が変わらない）")
        .Check(kInFront, "キャラより手前に表示")
        .Combo(kTimeMode, "表示時間", 24)
        .Value(kTime, kTimeSpin, "時間(1/10s)")
        .Check(kPause, "一時停止")
        .OkCancel();
    return table.Table();
}

cDialogTemplate ChangeScreenColorTable() {
    using namespace colorctl;
    cCommandTable table("画面の色を変更");
    // These two labels carry no id of their own, since both use the shared label id.
    table.Text(cmdctl::kLabel, "※Direct3D使用時または画面が256色(8bit)の環境でのみ有効")
        .Text(cmdctl::kLabel, "※Direct3D使用時は、画面の色を変更すると画面エフェクトの実行速度が極端に遅くなる")
        .Group("画面の色")
        .Slider(kRed, "R", 0, 255)
        .ShownBeside(kRedShown)
        .Slider(kGreen, "G", 0, 255)
        .ShownBeside(kGreenShown)
        .Slider(kBlue, "B", 0, 255)
        .ShownBeside(kBlueShown)
        .Slider(kStrength, "%", 0, 100)
        .ShownBeside(kStrengthShown)
        .Picture(kPreview, kPreviewSize, kPreviewSize)
        .Loose()
        .Check(kRestore, "元の色に戻す")
        .Value(kTime, kTimeSpin, "変更に要する時間(1/10s)")
        .Check(kFlash, "瞬間表示")
        .Value(kFlashCount, kFlashCountSpin, "瞬間表示回数")
        .OkCancel();
    return table.Table();
}

cDialogTemplate ChangeBackgroundTable() {
    using namespace backgroundctl;
    cCommandTable table("背景の変更");
    table.Value(kNumber, kNumberSpin, "背景番号")
        .TextBeside(cmdctl::kLabel, "を")
        .ComboBeside(kAction, 18)
        .OkCancel();
    return table.Table();
}

}  // namespace

// ---- 233

cCmdShowPictureDlg::cCmdShowPictureDlg(const cCommandDlgArgs& args) : cScreenPlacementDlg(args) {
    using namespace picturectl;
    // Row 0 is the erase entry, followed by every picture under a three-digit number, so picture 0
    // means erase.
    MakeDbNameList(m_Names, EditorContext().Database().m_vPicture, "ピクチャーの消去(ID非設定なら全消去)", 0, 3, 0);
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandAtOnce();
    // New defaults: picture 1 (slot 0), in front (slot 6), 100 in slot 7 where the placement
    // begins, and time 10 (slot 9).
    if (IsNewCommand()) {
        params[0] = 1;
        params[6] = 1;
        params[7] = 100;
        params[9] = 10;
    }
    BindCombo(kPicture, &params[0], &m_Names);
    BindCheck(kUseId, &params[12]);
    BindEdit(kId, &params[13], 0, 999, kIdSpin);
    // The placement controls are bound from slot 7 onward. BindPlacement decides how many slots it
    // uses.
    BindPlacement(7);
    BindCheck(kFollowScreen, &params[11]);
    BindCheck(kInFront, &params[6]);
    BindCombo(kTimeMode, &params[8], kDisplayTimeNames);
    BindEdit(kTime, &params[9], 1, 9999, kTimeSpin);
    BindCheck(kPause, &params[10]);
}

void cCmdShowPictureDlg::UpdateControlStates() {
    using namespace picturectl;
    // Combo data 0 is the erase entry.
    const bool erasing = ComboData(kPicture) == 0;
    EnablePlacement(!erasing);
    EnableId(kInFront, !erasing);
    EnableId(kTimeMode, !erasing);
    if (erasing) {
        // Erasing disables these but keeps their marks, so the stored pause still decides the
        // parallel flag.
        for (uint16_t id : {kFollowScreen, kTime, kPause}) EnableId(id, false);
    } else {
        EnableCoordinatesByPosition();
        UpdateTimeModeStates();
    }
    // Outside both branches, so an ID can also be given when erasing.
    EnableId(kId, IsChecked(kUseId));
}

void cCmdShowPictureDlg::UpdateTimeModeStates() {
    using namespace picturectl;
    switch (ComboData(kTimeMode)) {
        case kUntilKey:  // the picture holds the play until the key: it always pauses
            EnableId(kFollowScreen, false);
            EnableId(kTime, false);
            EnableId(kPause, false);
            SetIdCheck(kPause, 1);
            break;
        case kUntilStageEnd:  // never ends: it cannot pause
            EnableId(kFollowScreen, true);
            EnableId(kTime, false);
            EnableId(kPause, false);
            SetIdCheck(kPause, 0);
            break;
        case kForTime:
            for (uint16_t id : {kFollowScreen, kTime, kPause}) EnableId(id, true);
            break;
        default:  // a mode no row shows changes nothing
            break;
    }
}

void cCmdShowPictureDlg::StoreControls() {
    ControlsToData();
    cEdCommand& command = Command();
    // For example, pause 1 gives parallel 0, and pause 0 gives parallel 1.
    command.m_Parallel = command.m_Params[10] ? 0 : 1;
}

// ---- 238

int cColorPreview::OnScroll(int code, int position, win::HWND bar) {
    (void)code, (void)position, (void)bar;
    // The check avoids calling an empty std::function, which would throw std::bad_function_call.
    if (onSliderMove) onSliderMove();
    return 0;
}

cCmdChangeScreenColorDlg::cCmdChangeScreenColorDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    using namespace colorctl;
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandAtOnce();
    // The colour sliders run 0 to 255 with a page step of 30, and strength runs 0 to 100 with a
    // page step of 10. Each shows its value in a paired control.
    BindSlider(kRed, &params[0], 255, 30, kRedShown);
    BindSlider(kGreen, &params[1], 255, 30, kGreenShown);
    BindSlider(kBlue, &params[2], 255, 30, kBlueShown);
    BindSlider(kStrength, &params[3], 100, 10, kStrengthShown);
    BindCheck(kRestore, &params[4]);
    // Unlike the other time edits, 0 is allowed here, for a change in no time.
    BindEdit(kTime, &params[5], 0, 999, kTimeSpin);
    BindCheck(kFlash, &params[6]);
    BindEdit(kFlashCount, &params[7], 1, 99, kFlashCountSpin);
    m_Preview.Param.Set(kPreview, kPreviewSize, kPreviewSize);
    // The lambda captures this. That is sound only because m_Preview is a member and dies with the
    // dialog.
    m_Preview.m_Ctrl.onSliderMove = [this] { DrawColorPreview(kPreview); };
}

void cCmdChangeScreenColorDlg::BindSlider(uint16_t id, int32_t* field, int max, int page, uint16_t shownId) {
    m_Sliders.emplace_back();
    // Each slider is appended before the dialog's controls are attached, with a minimum of 0 and a
    // line step of 1.
    m_Sliders.back().Param.Set(id, field, 0, max, page, 1, shownId);
}

void cCmdChangeScreenColorDlg::OnInitDialog() {
    cCommandDlg::OnInitDialog();
    // After the sliders, so that a move reaches the preview once the slider has it.
    AttachCtrls(m_Preview);
    // Draws once at open so the preview is not blank before the first slider move.
    DrawColorPreview(colorctl::kPreview);
}

void cCmdChangeScreenColorDlg::OnPaint() {
    // Skipped before setup completes and after the dialog has finished, when the sliders may be
    // gone.
    if (m_bReady && !Finished()) DrawColorPreview(colorctl::kPreview);
}

void cCmdChangeScreenColorDlg::UpdateControlStates() {
    using namespace colorctl;
    const bool restoring = IsChecked(kRestore);
    for (uint16_t id : {kRed, kGreen, kBlue, kStrength, kFlash}) EnableId(id, !restoring);
    // Clearing the flash mark stores slot 6 as 0, so the description does not multiply the time.
    if (restoring) SetIdCheck(kFlash, 0);
    EnableId(kFlashCount, !restoring && IsChecked(kFlash));
}

int cCmdChangeScreenColorDlg::SliderPosition(uint16_t id) {
    auto* entry = FindCtrl(m_Sliders, id);
    // An id with no slider entry reads as 0.
    return entry ? entry->m_Ctrl.Position() : 0;
}

void cCmdChangeScreenColorDlg::DrawColorPreview(uint16_t pictureId) {
    using namespace colorctl;
    // Any other picture id, or a dialog not ready yet, draws nothing.
    if (pictureId != kPreview || !m_bReady) return;
    cImage& canvas = m_Preview.m_Ctrl.m_Canvas;
    // A canvas with no image is left alone.
    if (canvas.IsNull()) return;
    // The strength is not shown.
    canvas.Fill(win::Rgb(SliderPosition(kRed), SliderPosition(kGreen), SliderPosition(kBlue)));
    m_Preview.m_Ctrl.Present();
}

// ---- 240

cCmdChangeBackgroundDlg::cCmdChangeBackgroundDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    using namespace backgroundctl;
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandAtOnce();
    // A new command starts at background 1, and the edit keeps the number within 1..8.
    if (IsNewCommand()) params[0] = 1;
    BindEdit(kNumber, &params[0], 1, 8, kNumberSpin);
    BindCombo(kAction, &params[1], kBackgroundModeNames);
}

// ---- descriptions

void DescribeCmdShowPicture(std::string& text, const cEdCommand& command) {
    using namespace picturectl;
    // Picture 0 is the erase entry, so it stands for erasing in both the time and the name.
    const int picture = CommandParam(command, 0);
    if (picture == 0) {
        text += "P-0";
    } else {
        switch (CommandParam(command, 8)) {
            case kUntilKey:
                text += "?";
                break;
            case kUntilStageEnd:
                text += "P-∞";
                break;
            case kForTime:
                DescribeCmdTime(text, command, CommandParam(command, 9));
                break;
            default:  // a mode outside the list writes no time
                break;
        }
    }
    DescribeCmdKindName(text, command);
    DescribeCmdMark(text);
    if (picture == 0)
        text += " ピクチャーの消去";
    else
        text += " " + DbEntryName(EditorContext().Database().m_vPicture, picture);
}

void DescribeCmdChangeScreenColor(std::string& text, const cEdCommand& command) {
    const bool flash = CommandParam(command, 6) != 0;
    const int flashes = CommandParam(command, 7);
    // Written whole: 999 tenths flashed 99 times would wrap a 16-bit number.
    const int64_t time = static_cast<int64_t>(CommandParam(command, 5)) * (flash ? flashes : 1);
    DescribeCmdHeadWithText(text, command, std::to_string(time));
    // Restoring returns after the time, so no colour, strength or flash count is written.
    if (CommandParam(command, 4)) {
        text += " 元に戻す";
        return;
    }
    text += " R" + std::to_string(CommandParam(command, 0)) + " G" + std::to_string(CommandParam(command, 1)) + " B" +
            std::to_string(CommandParam(command, 2)) + " " + std::to_string(CommandParam(command, 3)) + "%";
    // The flash count is written only when flashing, the same count that multiplied the time.
    if (flash) text += " 瞬間表示 × " + std::to_string(flashes);
}

void DescribeCmdChangeBackground(std::string& text, const cEdCommand& command) {
    // The head always shows time 0, whatever the command's own time.
    DescribeCmdHeadWithTime(text, command, 0);
    text += " " + std::to_string(CommandParam(command, 0)) + "番 を";
    // The action slot is written by its name in the background mode list.
    AppendOptionName(text, kBackgroundModeNames, CommandParam(command, 1));
}

namespace {

// Links dialogs 233, 238 and 240 to their factories, and the three character-set kinds to their
// describers.
const cCommandFamily kPictureColorBackground(
    {{cCmdShowPictureDlg::kDialogId, MakeCommandDlg<cCmdShowPictureDlg>},
     {cCmdChangeScreenColorDlg::kDialogId, MakeCommandDlg<cCmdChangeScreenColorDlg>},
     {cCmdChangeBackgroundDlg::kDialogId, MakeCommandDlg<cCmdChangeBackgroundDlg>}},
    {{kCommandSetChara, cmd::ShowPicture, DescribeCmdShowPicture},
     {kCommandSetChara, cmd::ChangeScreenColor, DescribeCmdChangeScreenColor},
     {kCommandSetChara, cmd::ChangeBackground, DescribeCmdChangeBackground}});

}  // namespace

// All three tables must be registered before any of their dialogs can be created.
void RegisterPictureColorBackgroundTemplates() {
    RegisterDialogTemplate(cCmdShowPictureDlg::kDialogId, ShowPictureTable());
    RegisterDialogTemplate(cCmdChangeScreenColorDlg::kDialogId, ChangeScreenColorTable());
    RegisterDialogTemplate(cCmdChangeBackgroundDlg::kDialogId, ChangeBackgroundTable());
}
