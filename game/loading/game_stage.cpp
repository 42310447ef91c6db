#include "game/loading/game_stage.h"

#include "game/loading/game_records.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "model/stage.h"
#include "platform/os/native_path.h"

int RefuseDamagedStageFile(const std::string& path) {
    if (StageFileIsWhole(path)) return 1;
    ErrorBoxF("ステージファイル %s が破損しています！", path.c_str());
    return 0;
}

namespace {
// The file a load reads: the newest version of a base name, or the name as
// given. A base name comes from the data, so the folder is searched in the
// form the resolver checked, and the file found must pass the same check.
bool ResolveStagePath(const std::string& name, bool byBaseName, std::string& path) {
    path = name;
    if (!byBaseName) return true;
    const std::string checked = NativeDataPath(name);
    if (checked.empty()) {
        ReportLog("%s: a stage name outside the program folder is not read", name.c_str());
        return false;
    }
    if (!FindNewestStageFile(path, platform::FromNativePath(checked))) return false;
    if (NativeDataPath(path).empty()) {
        ReportLog("%s: a stage file outside the program folder is not read", path.c_str());
        return false;
    }
    return true;
}
}  // namespace

int LoadStageFile(const std::string& name, bool byBaseName, cEdStage* destination,
                  const std::function<bool()>& pump) {
    std::string path;
    if (!ResolveStagePath(name, byBaseName, path)) return 0;
    // A file the player chose (absolute) is read where it was chosen; the
    // stage keeps the relative form of a name inside the program folder.
    const std::string file = path;
    MakeRelativePath(path);  // a name that cannot be made relative is read as it is
    if (!RefuseDamagedStageFile(file)) return 0;

    cEdStage loaded;
    if (!LoadStageOnWorker(file, loaded, pump)) return 0;
    if (!loaded.HasHero()) {
        ErrorBoxF("主人公が配置されていないのでプレイできません！");
        return 0;
    }
    loaded.m_FilePath = path;
    g_LoadedStage = std::move(loaded);
    if (destination) destination->CopySettingsFrom(g_LoadedStage, true);
    return 1;
}
