#pragma once
// Loading a stage in the Game: the file is read on the stage-load thread into
// g_LoadedStage while the calling thread keeps its own event loop turning,
// refused when it is damaged or has no hero, and its settings are copied into
// the record the caller keeps (g_StageSettings).
#include <functional>
#include <string>

class cEdStage;

// Reads a stage file into g_LoadedStage and copies its settings into the
// destination (null: none); the destination's palette and placed lists are
// emptied. With byBaseName the newest versioned file of the base name is read
// (the extension becomes "stg4_NNN"); a base name comes from the project's
// records and may not leave the program folder. g_LoadedStage.m_FilePath
// becomes the name of the file read, made relative to the program folder: the
// play scene reloads the stage through it, and the replay chooser sets it to
// the chosen replay file. The pump runs the caller's waiting events between
// short waits and answers false when the caller's loop is asked to quit,
// which abandons the load.
//
// 1 loaded. 0, g_LoadedStage unchanged, when no versioned file exists (no
// message: the caller reports it), the file is damaged ("ステージファイル %s
// が破損しています！"), cannot be read ("ステージファイル %s の読み込みに失敗
// しました！"), has no hero ("主人公が配置されていないのでプレイできません！")
// or the load was abandoned. Whether the Game then closes is the caller's
// decision.
int LoadStageFile(const std::string& name, bool byBaseName, cEdStage* destination,
                  const std::function<bool()>& pump = std::function<bool()>());

// 1 when the stage file can be read; 0 after the damaged-file message when a
// file of version 174 or later ends without its trailer. The Game neither
// repairs nor removes the file.
int RefuseDamagedStageFile(const std::string& path);
