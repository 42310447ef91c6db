/*
 * Tests one handler-table row against a command; the table runners in the header call it for each
 * row.
 */
#include "editor/ui/ctrl_handler.h"

bool HandlerMatches(int kind, uint16_t handlerId, int id, int code) {
    // Only the low 16 bits of the id count, so 0x10064 matches handler 0x64.
    if (static_cast<uint16_t>(id) != handlerId) return false;
    switch (kind) {
        case kCtrlButton:
        case kCtrlCheck:
            return code == kNotifyClick;
        case kCtrlEditVal:
        case kCtrlEditStr:
            return code == kNotifyChange;
        case kCtrlCombo:
        case kCtrlList:
            return code == kNotifySelChange;
        default:
            return false;
    }
}
