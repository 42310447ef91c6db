#pragma once
// A row of the sweep (editor_sweep_test.cpp): what the author opens, how,
// and how it is closed again, with the dialog templates the row shows and
// what its steps may change.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

class EditorSession;

struct SweepRow {
    const char* name;
    std::vector<uint16_t> templates;  // the dialog templates the row shows
    std::function<void(EditorSession&)> openAndCancel;
    // The boxes the steps taken show, "[caption] text".
    std::vector<std::string> boxes = {};
    // The flags and records the steps may change (project_snapshot.h names).
    std::vector<std::string> changes = {};
    // Templates of the row that are built but not shown (their layout is
    // checked in another row).
    std::vector<uint16_t> unshown = {};
};

inline void PrintTo(const SweepRow& row, std::ostream* out) { *out << row.name; }

// The flow page, the command and condition selections and every command,
// condition and key condition dialog (sweep_flow_rows.cpp).
std::vector<SweepRow> FlowSweepRows();

}  // namespace e2e
