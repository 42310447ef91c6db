/*
 * Saves and loads replays through file dialogs shown on the main thread. ReplayHotKeys reads F1 or
 * F2 and sends request 1028. That request's server picks a free name in the replay folder and
 * writes the current or previous recording. Request 1027 chooses a replay file and loads it into
 * g_Replay.
 */
#include "game/shell/replays.h"

#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/loading/replay_file.h"
#include "game/shell/main_requests.h"
#include "game/play/play_lists.h"
#include "game/shell/scene_manager.h"
#include "game/shell/title_scene.h"
#include "game/scene/scene_constants.h"
#include "game/video/dd_report.h"
#include "lib/gfx_state.h"
#include "lib/paths.h"
#include "lib/str_util.h"
#include "lib/ui/file_dialogs.h"
#include "lib/win_types.h"
#include "platform/input/key_state.h"

using namespace scene_constants;

// Counts calls down, so the error sound for an empty recording plays at most once every 60 calls.
int32_t g_nReplayKeyCooldown = 0;

namespace {

constexpr int kErrorSoundCalls = 60;
constexpr int kSuffixDigits = 9;  // "_00" to "_88"

}  // namespace

std::string SuggestReplayName(const std::string& stageFileName) {
    // An empty stored name yields no suggestion at all.
    std::string name = FileNameOfStoredName(stageFileName);
    if (name.empty()) return name;
    ReplaceExtension(name, name, ReplayFileExtension().c_str());
    const std::string base = kReplayFolder + name;
    std::string candidate;
    // Up to 81 names are tried in order, the second number changing fastest, and the first missing
    // file wins.
    for (int a = 0; a < kSuffixDigits; ++a)
        for (int b = 0; b < kSuffixDigits; ++b) {
            InsertFileNumber(candidate, base, a, b);
            if (!FileExists(candidate)) return FileNameOf(candidate);
        }
    return FileNameOf(candidate);  // all taken: the last one, "_88"
}

int ChooseReplaySavePath(std::string& out, const std::string& stageFileName) {
    const std::string ext = ReplayFileExtension();
    out = SuggestReplayName(stageFileName);
    CreateFolders(kReplayFolder);  // the dialog opens there; a player may have none yet
    const std::string filter = StrPrintf("ReplayFile ( *.%s )|*.%s||", ext.c_str(), ext.c_str());
    DDSetGDIMode(true);
    const bool chosen = SaveFileDialog(nullptr, out, kReplayFolder, "保存先のファイル選択", filter, ext, true);
    DDSetGDIMode(false);
    return chosen ? 1 : 0;
}

int ReplayHotKeys() {
    if (g_SceneRoute.m_nPlayMode == kPlayModeReplay || !g_System.m_bReplayKeys) return 0;
    if (g_nReplayKeyCooldown > 0) --g_nReplayKeyCooldown;
    uintptr_t which;
    const cEdReplay* recording;
    // F1 is checked first, so with both keys down the current recording is saved.
    if (platform::input::IsKeyDown(win::VK_F1)) {
        which = 0;
        recording = &g_Replay;
    } else if (platform::input::IsKeyDown(kVirtualKeyF2)) {
        which = 1;
        recording = &g_PrevReplay;
    } else {
        return 0;
    }
    // A recording with no keys is not saved; only the error sound plays, and only once the
    // cooldown has run out.
    if (recording->m_KeysA.empty()) {
        if (g_nReplayKeyCooldown <= 0) {
            PlaySystemSe(kSeError);
            g_nReplayKeyCooldown = kErrorSoundCalls;
        }
        return 0;
    }
    PlaySystemSe(kSeDecide);
    SendMainRequest(kRequestSaveReplay, which);
    // The answer is 1 only when the save request went out; the request's own answer is not passed
    // back.
    return 1;
}

bool RequestReplayFile() { return SendMainRequest(kRequestReplayFile) != 0; }

intptr_t ServeReplayFileRequest(uintptr_t, intptr_t) {
    std::string path;
    if (!ChooseFileToOpen(path, "user_data\\rpl4", "リプレイファイルの選択", "ReplayFile ( *.rpl4_* )|*.rpl4_*||"))
        return 0;
    MakeRelativePath(path);  // a file outside the program folder is read as it is
    // A refused file leaves the title in its menu: the load has said why.
    return LoadReplayFile(g_Replay, path, g_LoadedStage, g_StageSettings, g_Story);
}

intptr_t ServeSaveReplayRequest(uintptr_t wParam, intptr_t) {
    std::string path;
    if (!ChooseReplaySavePath(path, g_Story.m_StageFile)) return 0;
    // wParam 0 writes the current recording with g_ReplayStory; any other value writes the
    // previous one with g_PrevReplayStory.
    if (wParam == 0) return SaveReplayFile(g_Replay, path, g_LoadedStage, g_StageSettings, g_ReplayStory);
    return SaveReplayFile(g_PrevReplay, path, g_LoadedStage, g_StageSettings, g_PrevReplayStory);
}
