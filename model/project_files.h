#pragma once
// The project files that have a factory twin in "default\": the variable
// names, the ten database tables, the system data, the common palette, the
// project options and the world map. Held together they answer the model
// context for one another (table sizes, the common palette, the template
// records and inheritance defaults), as they do in the Editor. The project's
// load with its data -> default -> built-in fall-back and the writing of the
// factory project both go through it.
#include <string>
#include <vector>

#include "model/common_palette.h"
#include "model/database.h"
#include "model/gval_info.h"
#include "model/model_context.h"
#include "model/prj_option.h"
#include "model/system_data.h"
#include "model/world_map.h"

// The six project records a program holds, wherever it keeps them.
struct cProjectRecords {
    cSafeVector<cEdGValInfo>& vars;
    cEdDatabase& database;
    cEdSystem& system;
    cEdCommonPalette& palette;
    cEdPrjOption& option;
    cEdWorldMap& worldMap;
};

// Reads the project from "data\" in the Editor's order: the variable names,
// the database, the system data, the common palette, the project options and
// the world map, each falling back to "default\" and then to its built-in
// contents; what was not in "data\" is written there. Records validate
// against the calling thread's model context, which the caller installs (the
// later records see what the earlier ones read).
void LoadProjectFiles(const cProjectRecords& records);

class cProjectFiles : public cModelContext {
public:
    // Every record with its defaults; kCommonVarCount empty variable names.
    cProjectFiles();

    // Writes every file into a project folder ("default" for the factory
    // project), creating its folders. The paths that could not be written go
    // to failed; true when all were written. Records are validated on the way,
    // as every save does.
    bool SaveTo(const std::string& folder, std::vector<std::string>* failed = nullptr);
    // LoadProjectFiles with these records as one another's context.
    void Load();
    cProjectRecords Records() { return {m_Vars, m_Database, m_System, m_Palette, m_Option, m_WorldMap}; }

    int DatabaseTableSize(eDbTable table) const override { return m_Database.TableSize(table); }
    std::vector<int32_t> SwordPositionTimes(int swordType) const override {
        return m_Database.SwordPositionTimes(swordType);
    }
    const cEdBlock* DefaultBlock() const override { return &m_Option.m_DefBlock; }
    const cEdChara* DefaultChara() const override { return &m_Option.m_DefChara; }
    const cEdItem* DefaultItem() const override { return &m_Option.m_DefItem; }
    cInheritDefault DefaultInherit(ePaletteClass cls, eInheritUse use) const override {
        return m_Option.DefaultInherit(cls, use);
    }

    cSafeVector<cEdGValInfo> m_Vars;
    cEdDatabase m_Database;
    cEdSystem m_System;
    cEdCommonPalette m_Palette;
    cEdPrjOption m_Option;
    cEdWorldMap m_WorldMap;

protected:
    cPaletteLists ProgramPalette(int kind) const override;
};

bool operator==(const cProjectFiles& a, const cProjectFiles& b);
