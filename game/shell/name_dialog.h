#pragma once
// The name-entry dialog (resource 102): a name of at most three characters,
// the options' fixed ranking name when the options screen opened it (play
// mode 5), else the play scene's registration name, else nothing. The game
// threads ask for it with request 1025; the main thread runs it modally.
#include <functional>
#include <string>

#include "game/shell/game_dialog.h"
#include "lib/safe_container.h"
#include "lib/ui/ctrl_edit_str.h"

constexpr uint16_t kNameDialogResource = 102;

class cNameDlg : public cGameDialog {
public:
    // resourceId 102, the main window, kind 1, the window manager.
    cNameDlg(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager);

    void OnInitDialog() override;
    // OK (1000) stores the name and ends with 1; 1001 ends with 0; every
    // other command (Escape too) leaves the dialog open.
    void OnCommand(int id, int code) override;

    // The name's edit; empty when there is no name to edit.
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Edits;
};

// Registers the control table of the dialog (resource 102).
void RegisterNameDialogTemplate();

// Request 1025: runs the dialog on the main thread; answers 1 when OK
// stored the name, 0 when it ended otherwise (the program's close ends it
// as Cancel).
intptr_t ServeNameEntryRequest(uintptr_t wParam, intptr_t lParam);

// A scripted run answers the name entry without showing it: the answer
// gives the name (CP932) and true, as if typed and OK pressed; false shows
// the dialog. An empty function puts the dialog back.
void SetNameEntryAnswer(std::function<bool(std::string& name)> answer);
