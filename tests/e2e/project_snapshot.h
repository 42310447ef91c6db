#pragma once
// The project as the Editor holds it in memory, written out record by record
// (the stage with its palette and variables, the common palette, the ten
// database tables, the system data, the world map, the project options and
// the common variable names), with the stage document's modified flags: two
// snapshots are equal when nothing the author could save has changed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cEditorContext;

namespace e2e {

struct ProjectSnapshot {
    std::map<std::string, std::vector<uint8_t>> records;
    int32_t modified = 0;
    int32_t paletteModified = 0;
    int32_t worldMapModified = 0;
};

ProjectSnapshot TakeSnapshot(cEditorContext& editor);
// The names of the records and flags that differ ("stage", "database 3",
// "modified", ...).
std::vector<std::string> Differences(const ProjectSnapshot& before, const ProjectSnapshot& after);

}  // namespace e2e
