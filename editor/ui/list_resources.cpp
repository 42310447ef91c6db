/*
 * Holds one static array with, for each (style, set), the accelerator and popup menu command ids
 * and the table and menu ids that go with them. The id lookups search that array and answer
 * pointers into it. The tables and menus are built from the same rows on the first lookup of each
 * kind and kept in static maps, so their pointers stay valid for the whole run.
 */
#include "editor/ui/list_resources.h"

#include <iterator>
#include <map>
#include <string>

namespace {

struct cIdSet {
    int style;
    int set;
    cListCommandIds accel;
    cListCommandIds menu;
    int tableId;  // the accelerator table that goes with the set
    int menuId;   // the popup menu that goes with the set
};

// Style 0 rows fill the append and clear slots, style 1 rows the insert and delete slots; the menu
// arrays of style 0 leave append at 0.
const cIdSet kIdSets[] = {
    {0, 1, {{40009, 40001, 40007, 40002, 0, 40008, 0}}, {{40038, 40039, 40040, 0, 0, 40041, 0}}, 105, 112},
    {0, 2, {{40019, 40012, 40017, 40013, 0, 40018, 0}}, {{40103, 40104, 40105, 0, 0, 40113, 0}}, 106, 113},
    {0, 3, {{40029, 40022, 40027, 40023, 0, 40028, 0}}, {{40108, 40109, 40110, 0, 0, 40114, 0}}, 107, 114},
    {0, 4, {{40098, 40091, 40096, 40092, 0, 40097, 0}}, {{40115, 40116, 40117, 0, 0, 40118, 0}}, 111, 176},
    {1, 1, {{40009, 40001, 40007, 0, 40033, 0, 40032}}, {{40038, 40039, 40040, 0, 40042, 0, 40043}}, 108, 115},
    {1, 2, {{40019, 40012, 40017, 0, 40034, 0, 40035}}, {{40103, 40104, 40105, 0, 40106, 0, 40107}}, 110, 116},
    {1, 3, {{40029, 40022, 40027, 0, 40036, 0, 40037}}, {{40108, 40109, 40110, 0, 40111, 0, 40112}}, 109, 117},
    {1, 4, {{40098, 40091, 40096, 0, 40101, 0, 40102}}, {{40115, 40116, 40117, 0, 40119, 0, 40120}}, 112, 177},
};

const cIdSet* FindSet(int style, int set) {
    for (const cIdSet& s : kIdSets)
        if (s.style == style && s.set == set) return &s;
    return nullptr;
}

// A virtual-key code with Ctrl held.
constexpr uint8_t kCtrl = win::FVIRTKEY | win::FCONTROL;

// Keys of tables 105 and 108 whose commands belong to the main window.
const cAccel kMainKeys105[] = {
    {kCtrl, 'D', 40162}, {kCtrl, 'G', 40133}, {kCtrl, 'N', 40003},           {kCtrl, 'O', 40004},
    {kCtrl, 'S', 40005}, {kCtrl, 'T', 40006}, {win::FVIRTKEY, win::VK_F1 + 4, 40165},
    {win::FVIRTKEY, win::VK_SPACE, 40163},    {kCtrl, 'Y', 40010},           {kCtrl, 'Z', 40011},
};
// The keys of table 105 without Ctrl+D, F5 (VK_F1 + 4) and Space.
const cAccel kMainKeys108[] = {
    {kCtrl, 'G', 40133}, {kCtrl, 'N', 40003}, {kCtrl, 'O', 40004}, {kCtrl, 'S', 40005},
    {kCtrl, 'T', 40006}, {kCtrl, 'Y', 40010}, {kCtrl, 'Z', 40011},
};

// Every table maps Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+I and Delete to its set's
// cut, copy, paste, append or insert, and clear or delete.
cAccelTable MakeTable(const cIdSet& s) {
    const uint16_t* ids = s.accel.ids;
    const bool insertStyle = s.style == 1;
    cAccelTable table = {
        {kCtrl, 'X', ids[kListCut]},
        {kCtrl, 'C', ids[kListCopy]},
        {kCtrl, 'V', ids[kListPaste]},
        {kCtrl, 'I', ids[insertStyle ? kListInsert : kListAppend]},
        {win::FVIRTKEY, win::VK_DELETE, ids[insertStyle ? kListDelete : kListClear]},
    };
    // Only tables 105 and 108 get extra keys; the others hold just these five.
    if (s.tableId == 105) table.insert(table.end(), std::begin(kMainKeys105), std::end(kMainKeys105));
    if (s.tableId == 108) table.insert(table.end(), std::begin(kMainKeys108), std::end(kMainKeys108));
    return table;
}

std::vector<cMenuItem> MakeMenu(const cIdSet& s) {
    const uint16_t* ids = s.menu.ids;
    // The item with id 0 and empty text sits between the clipboard items and the rest.
    std::vector<cMenuItem> items = {
        {ids[kListCut], "切り取り"},
        {ids[kListCopy], "コピー"},
        {ids[kListPaste], "貼り付け"},
        {0, std::string()},
    };
    if (s.style == 0) {
        items.push_back({ids[kListClear], "データのクリア"});
    } else {
        items.push_back({ids[kListInsert], "新規挿入"});
        items.push_back({0, std::string()});
        items.push_back({ids[kListDelete], "削除"});
    }
    return items;
}

}  // namespace

const cListCommandIds kListDefaultAccelIds = {{40009, 40001, 40007, 40002, 40033, 40008, 40032}};
const cListCommandIds kListDefaultMenuIds = {{40038, 40039, 40040, 0, 40042, 40041, 40043}};

const cListCommandIds* FindListAccelIds(int style, int set) {
    const cIdSet* s = FindSet(style, set);
    return s ? &s->accel : nullptr;
}

const cListCommandIds* FindListMenuIds(int style, int set) {
    const cIdSet* s = FindSet(style, set);
    return s ? &s->menu : nullptr;
}

const cAccelTable* FindListAccelTable(int tableId) {
    // Table ids are distinct across kIdSets, so each row gives one table; the map is built once,
    // on the first call.
    static const std::map<int, cAccelTable> tables = [] {
        std::map<int, cAccelTable> byId;
        for (const cIdSet& s : kIdSets) byId.emplace(s.tableId, MakeTable(s));
        return byId;
    }();
    auto it = tables.find(tableId);
    return it == tables.end() ? nullptr : &it->second;
}

const std::vector<cMenuItem>* FindListPopupMenu(int menuId) {
    // Menu ids are distinct as well; 112 here is the style 0 menu of set 1, not table 112.
    static const std::map<int, std::vector<cMenuItem>> menus = [] {
        std::map<int, std::vector<cMenuItem>> byId;
        for (const cIdSet& s : kIdSets) byId.emplace(s.menuId, MakeMenu(s));
        return byId;
    }();
    auto it = menus.find(menuId);
    return it == menus.end() ? nullptr : &it->second;
}
