#include "game/shell/name_dialog.h"

#include "game/actors/play_scene_base.h"
#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "game/play/play_scene.h"
#include "game/shell/scene_manager.h"
#include "lib/gfx_state.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/mouse_state.h"
#include "lib/ui/ui_codes.h"

namespace {

constexpr uint16_t kIdPicture = 1075;
constexpr uint16_t kIdName = 1003;
constexpr uint16_t kIdOk = 1000;
constexpr uint16_t kIdCancel = 1001;
constexpr int kNameChars = 3;

// Where the dialog opens: on the screen in full screen, from the main
// window's start position in a window; the pointer goes onto it.
constexpr int kDialogX = 240;
constexpr int kDialogY = 220;
constexpr int kPointerOffsetX = 80;
constexpr int kPointerOffsetY = 65;

std::function<bool(std::string&)> g_ScriptedName;

// The string the dialog edits, null when none.
std::string* BoundName() {
    if (g_SceneRoute.m_nPlayMode == kPlayModeOptions) return &g_Option.m_RankingName;
    if (auto* scene = dynamic_cast<cPlayScene*>(g_pPlayScene)) return &scene->m_RegistrationName;
    return nullptr;
}

}  // namespace

void RegisterNameDialogTemplate() {
    cDialogTemplate table;
    table.noCaption = true;
    table.ctrls = {
        {kCtrlStatic, kIdPicture, "", 0, 0, 0, 0, 0, 0},  // an image place that never shows an image
        {kCtrlEditStr, kIdName, "登録名(3文字まで)", 0, 0, 0, 8, 0, 0},
        {kCtrlButton, kIdOk, "OK", 0, 0, 0, 0, 0, kStyleDefault},
    };
    RegisterDialogTemplate(kNameDialogResource, table);
}

cNameDlg::cNameDlg(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager)
    : cGameDialog(resourceId, parent, kind, manager) {
    SetLayout(0, 0, 100, 100, 640, 480, 0, 0, 0, 0, 0);
    int x = kDialogX, y = kDialogY;
    if (g_Windowed)
        PlaceFromMainWindowStart(kDialogX, kDialogY, &x, &y);
    else
        SetStoredPlacement(x, y);
    MovePointerTo(x + kPointerOffsetX, y + kPointerOffsetY);
    if (std::string* name = BoundName()) {
        m_Edits.assign(1, cCtrlEntry<cCtrlEditStr>());
        m_Edits.At(0).Param.Set(kIdName, name, kNameChars, 1);
    }
}

void cNameDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    if (!m_Edits.empty()) {
        AttachCtrls(m_Edits);
        DataToControls();
        FocusWithAllSelected(m_Edits.At(0).m_Ctrl.m_hWnd);
    }
    m_bReady = 1;
}

void cNameDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (code != kNotifyClick) return;
    if (id == kIdOk) {
        ControlsToData();
        Close(1);
    } else if (id == kIdCancel) {
        Close(0);
    }
}

intptr_t ServeNameEntryRequest(uintptr_t, intptr_t) {
    std::string scripted;
    if (g_ScriptedName && g_ScriptedName(scripted)) {
        if (std::string* name = BoundName()) *name = scripted;
        return 1;
    }
    // The game threads are not suspended: the one that asked waits in its
    // request, and no other game thread runs while it waits.
    DDSetGDIMode(true);
    RegisterNameDialogTemplate();
    cNameDlg dialog(kNameDialogResource, &g_MainWnd, 1, &g_WindowManager);
    const int result = dialog.DoModal(0);
    DDSetGDIMode(false);
    return result == 1 ? 1 : 0;
}

void SetNameEntryAnswer(std::function<bool(std::string&)> answer) { g_ScriptedName = std::move(answer); }
