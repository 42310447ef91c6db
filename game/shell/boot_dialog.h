#pragma once
// The start-up dialog that lets the player choose the drawing path when
// System.ini leaves it open (Direct3D 2 or more): "Direct3D" (the renderer
// path) or "DirectDraw" (the surface path), and whether to ask again. Its
// start button writes the choice to "user_data\Boot.dat".
#include <functional>

#include "lib/safe_container.h"
#include "game/shell/game_dialog.h"

constexpr uint16_t kBootDialogResource = 103;

class cBootDlg : public cGameDialog {
public:
    // resourceId 103, the main window, kind 1, the window manager.
    cBootDlg(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager);

    void OnInitDialog() override;
    // "ゲーム開始" stores the choice, writes Boot.dat and ends with 1;
    // "ゲーム中止" ends with 0; every other command (Escape too) leaves the
    // dialog open.
    void OnCommand(int id, int code) override;

    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlRadio>> m_Radios;
};

// Registers the control table of the dialog (resource 103).
void RegisterBootDialogTemplate();

// Runs the dialog over g_Boot: 1 to start the game, 0 when the player aborted.
int RunBootDialog();
// Headless runs: the dialog is not shown, and the answer (1 its start button
// on the choice as it stands, 0 its abort) comes from here. Empty: shown.
void SetBootDialogAnswer(std::function<int()> answer);
