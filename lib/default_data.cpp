/*
 * Sets up the project folders when a program starts. CreateDefaultData offers, through a yes/no
 * box, to rebuild a missing "data" from "default". CreateProjectFolders makes the expected folder
 * tree. RemoveKilledSaveLeftovers sweeps stale save temporaries from the program folder, "e_data"
 * and every folder in kProjectFolders. Because the last two share that list, a folder added to it
 * is both created and cleaned.
 */
#include "lib/default_data.h"

#include <string>

#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/win_types.h"
#include "platform/os/files.h"

int CreateDefaultData(bool* refused) {
    if (refused) *refused = false;
    // An existing folder gives 1 without asking the user.
    if (FileExists("data")) return IsFolder("data") ? 1 : 0;
    if (!IsFolder("default")) return 0;
    if (ShowMessageBox(nullptr, "データが存在しません！デフォルトデータを作成しますか？\n",
                       "デフォルトデータ作成の確認", win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) {
        if (refused) *refused = true;
        return 0;
    }
    const std::string data = NativePath("data");
    if (data.empty()) return 0;  // a link out of the program folder
    if (platform::CopyTree(NativePath("default"), data)) return 1;
    ReportLog("default から data へのコピーに失敗しました");
    // Without this, the next start would find a half-copied "data" and return 1.
    platform::RemoveTree(data);
    return 0;
}

namespace {

const char* const kProjectFolders[] = {
    "user_data",   "user_data\\story", "user_data\\challenge", "user_data\\free",      "user_data\\rpl4",
    "data",        "data\\database",   "data\\stg4",           "data\\stg4\\old_ver", "data\\work",
    "data\\plt4",  "bmp",             "bmp\\back",            "bmp\\chara_sp",        "bmp\\effect",
    "bmp\\picture", "bmp\\sword",     "bmp\\convert",         "bmp\\plt",             "bmp\\hbt",
    "wave",        "bgm"};

}  // namespace

void CreateProjectFolders() {
    for (const char* folder : kProjectFolders) CreateFolder(folder);
}

void RemoveKilledSaveLeftovers() {
    auto clean = [](const std::string& folder) {
        const std::string native = NativePath(folder);
        // A folder whose native path comes back empty is skipped rather than cleaned.
        if (!native.empty()) platform::RemoveStaleSaveTemporaries(native);
    };
    platform::RemoveStaleSaveTemporaries(".");  // the program folder
    clean("e_data");
    for (const char* folder : kProjectFolders) clean(folder);
}
