/*
 * Writes each part of the project the editor holds in memory through its own Save into a byte
 * record under a fixed name, and copies the stage document's three modified flags. Differences
 * compares two such snapshots by name and by flag. Only names found in the earlier snapshot are
 * walked, so a record present only in the later one is not reported.
 */
#include "tests/e2e/project_snapshot.h"

#include "editor/shell/editor_context.h"
#include "editor/shell/stage_doc.h"
#include "lib/record_stream.h"
#include "model/common_palette.h"
#include "model/database.h"
#include "model/gval_info.h"
#include "model/prj_option.h"
#include "model/stage.h"
#include "model/system_data.h"
#include "model/world_map.h"

namespace e2e {
namespace {

std::vector<uint8_t> BytesOf(cRecord& record) {
    cRecordWriter out;
    record.Save(out);
    return out.Bytes();
}

template <class T>
std::vector<uint8_t> BytesOf(cSafeVector<T>& table) {
    cRecordWriter out;
    // Rows are saved one after another in index order into a single writer, so the table is
    // compared as one byte run.
    for (int i = 0; i < table.Size(); ++i) table.At(i).Save(out);
    return out.Bytes();
}

}  // namespace

ProjectSnapshot TakeSnapshot(cEditorContext& editor) {
    ProjectSnapshot snapshot;
    snapshot.records["stage"] = BytesOf(editor.Stage());
    snapshot.records["common palette"] = BytesOf(editor.CommonPalette());
    editor.Database().ForEachTable([&snapshot](eDbTable table, auto& rows) {
        // The key takes the table's enum value as a number, so table 3 is stored as "database 3".
        snapshot.records["database " + std::to_string(static_cast<int>(table))] = BytesOf(rows);
    });
    snapshot.records["system"] = BytesOf(editor.System());
    snapshot.records["world map"] = BytesOf(editor.WorldMap());
    snapshot.records["project options"] = BytesOf(editor.PrjOption());
    snapshot.records["variable names"] = BytesOf(editor.CommonVars());
    const cStageDoc& doc = editor.StageDoc();
    snapshot.modified = doc.m_bModified;
    snapshot.paletteModified = doc.m_bPaletteModified;
    snapshot.worldMapModified = doc.m_bWorldMapModified;
    return snapshot;
}

std::vector<std::string> Differences(const ProjectSnapshot& before, const ProjectSnapshot& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before.records) {
        auto it = after.records.find(name);
        // A record missing from the later snapshot counts as a difference, just as changed bytes
        // do.
        if (it == after.records.end() || it->second != bytes) names.push_back(name);
    }
    if (before.modified != after.modified) names.push_back("modified");
    if (before.paletteModified != after.paletteModified) names.push_back("palette modified");
    if (before.worldMapModified != after.worldMapModified) names.push_back("world map modified");
    return names;
}

}  // namespace e2e
