#pragma once
// Replays in the shell: the F1 and F2 keys that save the current and the
// previous recording, the save dialog with its suggested name, and the two
// requests of the main thread: 1027 chooses and loads a replay file (the
// title's replay item), 1028 saves a recording. The records and the file
// form are game/loading's (cEdReplay, replay_file.h).
#include <cstdint>
#include <string>

// The suggested file name (no folder) of a replay of the stored stage name:
// the name's file name with the replay extension and the first free "_ab"
// of "_00" to "_88" in the replay folder ("_88" when all are taken); empty
// when the stage name gives no file name.
std::string SuggestReplayName(const std::string& stageFileName);
// The save dialog over the replay folder with the suggestion. 1 when `out`
// holds the chosen path, 0 when cancelled.
int ChooseReplaySavePath(std::string& out, const std::string& stageFileName);

// F1 (the current recording) or F2 (the previous one) held: the decide
// sound and request 1028; 1 then, whether or not a file was written, and
// the caller ends its frame. Nothing in replay playback or with replay
// saving off. An empty recording sounds the error at most once in 60 calls.
int ReplayHotKeys();
// The virtual key of F2 (F1 is win::VK_F1).
constexpr int kVirtualKeyF2 = 0x71;
// The cool-down of that error sound (calls left); 0 at start.
extern int32_t g_nReplayKeyCooldown;

// Asks the main thread to choose and load a replay file; true when one was
// loaded.
bool RequestReplayFile();
// Request 1027 on the main thread: the chooser, then the load into the
// current recording, the live stage, the stage-start copy and the progress
// record. 1 loaded; 0 cancelled or refused (the load has said why).
intptr_t ServeReplayFileRequest(uintptr_t wParam, intptr_t lParam);
// Request 1028 on the main thread: wParam 0 saves the current recording,
// 1 the previous one, each with its progress snapshot. 1 written; 0
// cancelled or failed (the save has said why).
intptr_t ServeSaveReplayRequest(uintptr_t wParam, intptr_t lParam);
