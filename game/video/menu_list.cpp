/*
 * Lays out and draws vertical menus of system texts. MenuLeftX and DrawMenuList measure the same
 * widest text in 16-dot cells, so a menu placed with one and drawn with the other gets the same
 * width.
 */
#include "game/video/menu_list.h"

#include <algorithm>
#include <string>

#include "game/loading/game_system.h"
#include "game/video/dd_state.h"
#include "game/video/system_surfaces.h"
#include "platform/text/cp932.h"

cMenuCursor g_MenuCursor;

namespace {

constexpr int kCell = 16;

// Character count of the longest of the texts first..first+count-1; 0 for a count of 0.
int WidestText(int first, int count) {
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, platform::CountTextChars(g_System.m_Terms.At(first + i).c_str()));
    return widest;
}

}  // namespace

int MenuLeftX(int centreX, int first, int count, int cursorColumn) {
    // Widest text 5 plus a cursor column is 6 cells, 96 dots, so the menu starts 48 dots left of
    // centreX.
    const int n = WidestText(first, count) + (cursorColumn ? 1 : 0);
    return centreX - n * kCell / 2;
}

void DrawMenuList(int x, int y, int first, int count, int cursorColumn) {
    if (count <= 0) return;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (cursorColumn) text += ' ';  // room for the cursor
        text += g_System.m_Terms.At(first + i);
        text += '\n';
    }
    const int width = (WidestText(first, count) + (cursorColumn ? 1 : 0)) * kCell;
    g_Fonts[1].PrintWindow(&BackBuffer, x, y, width, count * kCell, "%s", text.c_str());
}
