#pragma once
// The accelerator tables and popup menus that the Editor's dialogs give
// their data-bound lists, looked up by their old resource ids, and the
// command ids of each (style, set). Table ids and menu ids are separate
// numberings: 112 is a table of style 1 and a menu of style 0.
#include <cstdint>
#include <vector>

#include "lib/ui/window.h"

// Command slots of a list, in the order of every id array.
enum ListCommand : int {
    kListCut,
    kListCopy,
    kListPaste,
    kListAppend,
    kListInsert,
    kListClear,
    kListDelete,
    kListCommandCount,
};

// Seven command ids in slot order; 0: the slot has none.
struct cListCommandIds {
    uint16_t ids[kListCommandCount];
};

// The ids a list has until a set is chosen: every slot has one.
extern const cListCommandIds kListDefaultAccelIds;
extern const cListCommandIds kListDefaultMenuIds;

// The ids of a style (0: append and clear, 1: insert and delete) and a set
// (1 to 4); null for any other pair.
const cListCommandIds* FindListAccelIds(int style, int set);
const cListCommandIds* FindListMenuIds(int style, int set);

// Accelerator tables 105 to 112; null for another id.
const cAccelTable* FindListAccelTable(int tableId);
// The items of popup menus 112 to 117, 176 and 177; null for another id.
const std::vector<cMenuItem>* FindListPopupMenu(int menuId);
