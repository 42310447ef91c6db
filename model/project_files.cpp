/*
 * Implements the bundle of project records that acts as its own model context. SaveTo and Load
 * each install it as the calling thread's context while they run, so a record that is validated as
 * it is written or read sees these table sizes, templates and inheritance defaults. Both take the
 * records in the same order. Equality compares every record, but compares the common palette only
 * by its three entry lists.
 */
#include "model/project_files.h"

#include "lib/paths.h"

cProjectFiles::cProjectFiles() { m_Vars.resize(kCommonVarCount); }

cPaletteLists cProjectFiles::ProgramPalette(int kind) const {
    if (kind != kPaletteCommon) return {};
    // Only the common palette is answered here; any other kind gets empty lists.
    return const_cast<cEdCommonPalette&>(m_Palette).Lists();
}

bool cProjectFiles::SaveTo(const std::string& folder, std::vector<std::string>* failed) {
    cModelContextScope scope(this);
    CreateFolders(folder);
    bool ok = true;
    // A failed file is noted, and the remaining files are still written.
    auto check = [&](bool written, const std::string& path) {
        if (written) return;
        ok = false;
        if (failed) failed->push_back(path);
    };
    const std::string base = folder + "\\";
    check(cEdGValInfo::SaveFile(m_Vars, base + kGValInfoFileName) == 1, base + kGValInfoFileName);
    m_Database.FixNoneEntries();
    // The call stands before && ok so the database is written even after an earlier failure; it
    // adds its own failed paths.
    ok = m_Database.SaveTables(base + "database", failed) && ok;
    check(m_System.Save(base + kSystemFileName) == 1, base + kSystemFileName);
    check(m_Palette.Save(base + kCommonPaletteFileName) == 1, base + kCommonPaletteFileName);
    check(m_Option.Save(base + kPrjOptionFileName) == 1, base + kPrjOptionFileName);
    check(m_WorldMap.Save(base + kWorldMapFileName) == 1, base + kWorldMapFileName);
    return ok;
}

void LoadProjectFiles(const cProjectRecords& records) {
    LoadProjectGValInfo(records.vars);
    records.database.LoadAll();
    LoadProjectRecord(records.system, kSystemFileName);
    LoadProjectRecord(records.palette, kCommonPaletteFileName);
    LoadProjectRecord(records.option, kPrjOptionFileName);
    LoadProjectRecord(records.worldMap, kWorldMapFileName);
}

void cProjectFiles::Load() {
    cModelContextScope scope(this);
    LoadProjectFiles(Records());
}

namespace {
bool SamePalette(const cEdCommonPalette& a, const cEdCommonPalette& b) {
    return a.m_Blocks == b.m_Blocks && a.m_Charas == b.m_Charas && a.m_Items == b.m_Items;
}
}  // namespace

bool operator==(const cProjectFiles& a, const cProjectFiles& b) {
    return a.m_Vars == b.m_Vars && a.m_Database == b.m_Database && a.m_System == b.m_System &&
           SamePalette(a.m_Palette, b.m_Palette) && a.m_Option == b.m_Option && a.m_WorldMap == b.m_WorldMap;
}
