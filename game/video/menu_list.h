#pragma once
// Text menus of system texts (the system data's text list) drawn in one
// window around their cells (Font::PrintWindow) with the main font, 16 dots
// a character and a row, and the cursor every menu of the Game moves over
// them.
#include "lib/menu_cursor.h"

// The menus' cursor: a stack of states, one for each menu level open.
extern cMenuCursor g_MenuCursor;

// The left x that centres the menu of `count` texts from `first` on centreX;
// a cursor column adds one character.
int MenuLeftX(int centreX, int first, int count, int cursorColumn);
// Draws the menu at (x, y) on the back buffer; a count of 0 draws nothing.
void DrawMenuList(int x, int y, int first, int count, int cursorColumn);
