#include "game/shell/game_dialog.h"

#include "game/shell/game_globals.h"

bool cGameDialog::OnCloseRequest() {
    Close(0);
    return false;
}

void cGameDialog::PlaceFromMainWindowStart(int dx, int dy, int* x, int* y) {
    *x = g_MainWnd.m_nStartX + dx;
    *y = g_MainWnd.m_nStartY + dy;
    SetStoredPlacement(*x, *y);  // kept inside the work area when it opens
}
