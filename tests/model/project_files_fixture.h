#pragma once
// The files of a project folder that cProjectFiles reads and writes, as
// paths below the folder ('/' separators).
#include <string>
#include <vector>

#include "model/database.h"

namespace t4test {

inline std::vector<std::string> ProjectFileNames() {
    std::vector<std::string> files = {"GValInfo.dat", "System.dat", "CommonPalette.cplt4", "PrjOption.dat",
                                      "WorldMap.dat"};
    for (const char* table : kDatabaseFileNames) files.push_back(std::string("database/") + table);
    return files;
}

}  // namespace t4test
