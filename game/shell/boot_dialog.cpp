/*
 * Builds and runs the start-up choice dialog. The constructor binds both radios to
 * g_Boot.m_nRenderer, with values 1 and 0, and binds the check to g_Boot.m_bDontAsk. OnInitDialog
 * shows those values in the controls. A click on the start button reads the controls back and
 * saves Boot.dat before closing with 1. Headless runs skip the window, take the answer from a
 * stored function and still save on a non-zero answer.
 */
#include "game/shell/boot_dialog.h"

#include "game/loading/game_system.h"
#include "game/shell/boot_record.h"
#include "game/shell/game_globals.h"
#include "lib/report_log.h"
#include "lib/ui/mouse_state.h"

namespace {

constexpr uint16_t kIdPicture = 1075;
constexpr uint16_t kIdStart = 1000;
constexpr uint16_t kIdAbort = 1001;
constexpr uint16_t kIdDirect3D = 1002;
constexpr uint16_t kIdDirectDraw = 1003;
constexpr uint16_t kIdDontAsk = 1004;
constexpr uint16_t kIdNone = 0xFFFF;

// Where the dialog and the pointer go, from the main window's position.
constexpr int kDialogOffsetX = 320 - 187;
constexpr int kDialogOffsetY = 240 - 136;
constexpr double kPointerOffsetX = 181.9;
constexpr double kPointerOffsetY = 198.9;

const char* const kBootFile = "user_data\\Boot.dat";

std::function<int()> g_HeadlessAnswer;

// The start button's end: the choice is kept for the next start, and applies
// to this one even when it cannot be kept.
void KeepChoice() {
    // A failed save is only logged, and g_Boot keeps the choice in memory, so this start still
    // uses it.
    if (!g_Boot.Save(kBootFile)) ReportLog("%s の保存に失敗！", kBootFile);
}

}  // namespace

void RegisterBootDialogTemplate() {
    cDialogTemplate table;
    table.noCloseBox = true;
    table.ctrls = {
        {kCtrlStatic, kIdPicture, "", 0, 0, 0, 0, 0, 0},  // an image place that never shows an image
        {kCtrlGroupBox, kIdNone, "描画モード", 1, 0, 0, 0, 0, 0},
        {kCtrlRadio, kIdDirect3D, "Direct3D", 1, 0, 0, 0, 0, 0},
        {kCtrlRadio, kIdDirectDraw, "DirectDraw", 1, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlStatic, kIdNone, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。", 1, 0, 0, 0, 0, 0},
        {kCtrlCheck, kIdDontAsk, "次回からこのダイアログを表示しない", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, kIdStart, "ゲーム開始", 0, 0, 0, 0, 0, kStyleDefault},
        {kCtrlButton, kIdAbort, "ゲーム中止", 0, 0, 0, 0, 0, 0},
    };
    RegisterDialogTemplate(kBootDialogResource, table);
}

cBootDlg::cBootDlg(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager)
    : cGameDialog(resourceId, parent, kind, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    int x = 0, y = 0;
    // The dialog is placed relative to the main window's position, and the pointer is then moved
    // to a fixed offset from that place.
    PlaceFromMainWindowStart(kDialogOffsetX, kDialogOffsetY, &x, &y);
    MovePointerTo(static_cast<int>(x + kPointerOffsetX), static_cast<int>(y + kPointerOffsetY));

    cCtrlEntry<cCtrlRadio> radio;
    // Both radios write the same field: the checked one stores its value, 1 or 0, into
    // m_Renderer's shared target.
    m_Radios.assign(2, radio);
    m_Radios.At(0).Param.Set(kIdDirect3D, &g_Boot.m_nRenderer, 1);
    m_Radios.At(1).Param.Set(kIdDirectDraw, &g_Boot.m_nRenderer, 0);
    cCtrlEntry<cCtrlCheck<int32_t>> check;
    m_Checks.assign(1, check);
    m_Checks.At(0).Param.Set(kIdDontAsk, &g_Boot.m_bDontAsk);
}

void cBootDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    SetText(g_System.m_GameTitle);
    AttachCtrls(m_Radios);
    AttachCtrls(m_Checks);
    // This comes after AttachCtrls, so the controls are attached before g_Boot's values are shown
    // in them.
    DataToControls();
    m_bReady = 1;
}

void cBootDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (code != kNotifyClick) return;
    if (id == kIdStart) {
        // The controls are read into g_Boot before it is saved; in the other order the old choice
        // would be written.
        ControlsToData();
        KeepChoice();
        Close(1);
    } else if (id == kIdAbort) {
        Close(0);
    }
}

void SetBootDialogAnswer(std::function<int()> answer) { g_HeadlessAnswer = std::move(answer); }

int RunBootDialog() {
    if (g_HeadlessAnswer) {
        const int answer = g_HeadlessAnswer();
        if (answer) KeepChoice();
        return answer;
    }
    RegisterBootDialogTemplate();
    cBootDlg dialog(kBootDialogResource, &g_MainWnd, 1, &g_WindowManager);
    return dialog.DoModal(0);
}
