/*
 * Implements the data, then factory, then built-in load order for one project file, and the error
 * box that names files that could not be read. A missing data copy is written back from whatever
 * contents ended up in memory. Damaged copies are collected and either handed to the caller or
 * shown.
 */
#include "model/database_files.h"

#include "lib/message_box.h"

const char* const kProjectDataFolder = "data";
const char* const kProjectFactoryFolder = "default";

std::string ProjectDataPath(const std::string& name) { return std::string(kProjectDataFolder) + "\\" + name; }
std::string ProjectFactoryPath(const std::string& name) { return std::string(kProjectFactoryFolder) + "\\" + name; }

namespace {
// Creates only the folder part before the last backslash: "data\x.dat" creates "data", and a path
// with no folder creates nothing.
void CreateParentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    if (slash != std::string::npos && slash > 0) CreateFolders(path.substr(0, slash));
}
}  // namespace

eFileSource LoadWithFactoryTwin(const std::string& dataPath, const std::string& factoryPath,
                                const cFactoryTwinActions& actions, std::vector<std::string>* damaged) {
    std::vector<std::string> failures;
    const eFileLoad fromData = actions.load(dataPath);
    if (fromData == eFileLoad::Loaded) return eFileSource::Data;
    if (fromData == eFileLoad::Damaged) failures.push_back(dataPath);

    eFileSource source = eFileSource::Factory;
    const eFileLoad fromFactory = actions.load(factoryPath);
    if (fromFactory != eFileLoad::Loaded) {
        if (fromFactory == eFileLoad::Damaged) failures.push_back(factoryPath);
        if (actions.builtIn) actions.builtIn();
        source = eFileSource::BuiltIn;
    }
    // Only a missing data file is written. A damaged one keeps its bytes, and the contents saved
    // are whatever the factory or built-in step left.
    if (fromData == eFileLoad::Missing) {
        CreateParentFolder(dataPath);
        actions.save(dataPath);  // a failure shows at the next explicit save
    }
    // Without a caller's list, all failures of this call go into one box, one line per path.
    if (damaged)
        damaged->insert(damaged->end(), failures.begin(), failures.end());
    else if (!failures.empty())
        ShowLoadFailures(failures);
    return source;
}

void ShowLoadFailures(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    std::string text;
    for (const std::string& path : paths) {
        if (!text.empty()) text += "\n";
        text += path + " のロードに失敗！";
    }
    ErrorBox(text);
}
