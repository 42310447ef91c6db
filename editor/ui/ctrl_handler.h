#pragma once
// A page's table of handlers for its controls: {binding kind, control id,
// what runs}. An entry matches a command when the id is its control's and
// the notification is the one its kind raises on a change: a click for
// buttons and check boxes, a text change for value and text edits, a
// selection change for combos and lists; no other kind ever matches.
// Pages run the first entry that matches a command, and after loading data
// every entry that is not a button (so ranges, enabled states and previews
// follow the data).
#include <cstdint>
#include <functional>

#include "lib/ui/ui_codes.h"

struct cCtrlHandler {
    int kind;  // kCtrlButton, kCtrlEditVal, kCtrlEditStr, kCtrlCheck, kCtrlCombo or kCtrlList
    uint16_t id;
    std::function<void()> run;
};

bool HandlerMatches(int kind, uint16_t handlerId, int id, int code);

// Runs the first handler of the table that matches the command; true when one ran.
template <class Table>
bool RunMatchingHandler(const Table& table, int id, int code) {
    for (const cCtrlHandler& entry : table) {
        if (!HandlerMatches(entry.kind, entry.id, id, code)) continue;
        if (entry.run) entry.run();
        return true;
    }
    return false;
}

// Runs, in table order, every handler that is not a button's, except the
// one of the control `except` (0: none). A row of a kind no command
// matches (a static, id 0) is a rule that runs on every load only.
template <class Table>
void RunNonButtonHandlers(const Table& table, uint16_t except = 0) {
    for (const cCtrlHandler& entry : table)
        if (entry.kind != kCtrlButton && (except == 0 || entry.id != except) && entry.run) entry.run();
}
