/*
 * Builds the ordered path list once, on first use, and GamePath hands out pointers into it by
 * eGamePath index. The push order in BuildPaths must match eGamePath entry by entry, because
 * GameDatabasePath and StageSelectFile compute indexes from the enum. Any index outside either
 * table gives an empty string.
 */
#include "game/loading/path_tables.h"

#include <vector>

#include "lib/str_util.h"
#include "model/common_palette.h"
#include "model/database.h"
#include "model/edit_config.h"
#include "model/gval_info.h"
#include "model/prj_option.h"
#include "model/stage.h"
#include "model/system_data.h"
#include "model/world_map.h"

namespace {

// A project file and its factory twin.
void AddTwin(std::vector<std::string>& paths, const std::string& name) {
    // The project path comes first and the factory path second, matching each kPathX,
    // kPathXDefault pair.
    paths.push_back(ProjectDataPath(name));
    paths.push_back(ProjectFactoryPath(name));
}

std::vector<std::string> BuildPaths() {
    std::vector<std::string> paths = {"data\\", "default\\", "data\\stg4\\old_ver\\", "data\\work\\",
                                      kEditConfigPath};
    AddTwin(paths, kPrjOptionFileName);
    AddTwin(paths, kCommonPaletteFileName);
    AddTwin(paths, kGValInfoFileName);
    AddTwin(paths, kStageTemplateFileName);
    AddTwin(paths, kWorldMapFileName);
    // There are two entries per table, so table t's data path sits at kPathDatabaseFirst + 2t.
    for (int t = 0; t < kDbTableCount; ++t) {
        paths.push_back(DatabaseDataPath(static_cast<eDbTable>(t)));
        paths.push_back(DatabaseDefaultPath(static_cast<eDbTable>(t)));
    }
    // kPathSystem is counted as two entries per table after kPathDatabaseFirst, so the system pair
    // must come right after this loop.
    AddTwin(paths, kSystemFileName);
    for (const char* path : {"data\\stg4\\c", "user_data\\story\\", "user_data\\challenge\\", "user_data\\free\\",
                             "user_data\\story\\Story", "user_data\\challenge\\Challenge.dat",
                             "user_data\\Option.dat", "user_data\\", "user_data\\KeyConfig.dat",
                             "user_data\\Boot.dat"})
        paths.push_back(path);
    return paths;
}

// Built on first use, so that start-up code running before main may read it.
const std::vector<std::string>& Paths() {
    // The pointers GamePath returns point into this vector, which is never changed after it is
    // built.
    static const std::vector<std::string> paths = BuildPaths();
    return paths;
}

const char* const kExtensions[kGameExtensionCount] = {"cplt4", "stg4", "plt4", "rkg"};

}  // namespace

const char* GamePath(int index) {
    const std::vector<std::string>& paths = Paths();
    if (index < 0 || static_cast<std::size_t>(index) >= paths.size()) return "";
    return paths[static_cast<std::size_t>(index)].c_str();
}

const char* GameExtension(int index) {
    if (index < 0 || index >= kGameExtensionCount) return "";
    return kExtensions[index];
}

// Gives the data half of the table's pair: table 2 gives index kPathDatabaseFirst + 4.
const char* GameDatabasePath(eDbTable table) { return GamePath(kPathDatabaseFirst + 2 * static_cast<int>(table)); }

std::string StageSelectFile(int stage) {
    // Stage 3 gives the stem, then "03-1.", then the stage extension.
    return StrPrintf("%s%02d-1.%s", GamePath(kPathStageSelectStem), stage, GameExtension(kExtStage));
}
