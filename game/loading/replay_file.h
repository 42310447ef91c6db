#pragma once
// Replay files ("user_data\rpl4\<name>_NN.rpl4_586"): the version word, the
// stage as it was at play start (a whole stage file: the stage-start
// settings with the live stage's palettes and placed objects, then its
// trailer), the recorded input and the progress record as it was when the
// recording began. A replay file is therefore also a stage file.
#include <string>

class cEdReplay;
class cEdStage;
class cEdStory;

// The folder of replay files, with its closing backslash.
extern const char* const kReplayFolder;
// "rpl4_586": the extension of replay files of this version.
std::string ReplayFileExtension();

// Writes a replay file through a temporary file and a rename. 1 written; 0
// after "<path> の保存に失敗！", no file left behind.
int SaveReplayFile(cEdReplay& replay, const std::string& path, cEdStage& stage, cEdStage& stageStart,
                   cEdStory& story);

// Reads a replay file whole into scratch records. The stage part gets the
// stage loader's own reading and checks (a hero; from version 174 its
// trailer); the recording must hold as many runs as values; the progress
// part is read from version 173 on. On success the stage becomes the file's
// stage (its file name the path), stageStart takes its settings
// (CopySettingsFrom(stage, true)), the recording its values, runs and seed
// (the playback positions stay) and, from version 173, the progress record
// the file's. 0 after a box naming the file, with nothing changed.
int LoadReplayFile(cEdReplay& replay, const std::string& path, cEdStage& stage, cEdStage& stageStart,
                   cEdStory& story);
