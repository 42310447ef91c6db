/*
 * Writes and reads replay files as one record stream: the stage, then the recording, then the
 * progress record. Loading reads each part into a local object and returns 0 at the first failure,
 * so stage, stageStart, replay and story change only once every part has been read.
 */
#include "game/loading/replay_file.h"

#include <memory>

#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "lib/file_limits.h"
#include "lib/message_box.h"
#include "lib/record.h"
#include "lib/report_log.h"
#include "lib/save_failure.h"
#include "lib/str_util.h"
#include "model/stage.h"

const char* const kReplayFolder = "user_data\\rpl4\\";

namespace {

constexpr int32_t kFirstVersionWithProgress = 173;
// From this version the stage part ends in kStageTrailer.
constexpr int32_t kFirstVersionWithTrailer = 174;

// The word the stage reading read last: the trailer of a whole stage.
bool EndsStageWithTrailer(const cRecordReader& in) {
    int32_t word = 0;
    // Looks at the 4 bytes just consumed, so it must run before the recording is read.
    return in.PeekBehind(&word, 4) && word == kStageTrailer;
}

// Logs the reader's error when there is one (none when opening failed), shows the box and yields
// the loaders' 0.
int Refuse(const std::string& path, const cRecordReader* in) {
    if (in) ReportLog("%s: %s", path.c_str(), in->Error().c_str());
    ErrorBoxF("%s のロードに失敗！", path.c_str());
    return 0;
}

}  // namespace

std::string ReplayFileExtension() { return StrPrintf("rpl4_%d", static_cast<int>(g_DataVersion)); }

int SaveReplayFile(cEdReplay& replay, const std::string& path, cEdStage& stage, cEdStage& stageStart,
                   cEdStory& story) {
    std::unique_ptr<cRecordWriter> out = OpenRecordFileWrite(path);
    if (out) {
        stage.SaveDense(*out, stageStart);
        replay.Save(*out);
        story.Save(*out);
        if (CloseRecordFile(out)) return 1;
    }
    SaveFailedBox(path);
    return 0;
}

int LoadReplayFile(cEdReplay& replay, const std::string& path, cEdStage& stage, cEdStage& stageStart,
                   cEdStory& story) {
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path, file_limit::kReplay);
    if (!in) return Refuse(path, nullptr);
    const int32_t version = in->Version();

    cEdStage loaded;
    loaded.Load(*in);
    if (in->Failed()) return Refuse(path, in.get());
    if (version >= kFirstVersionWithTrailer && !EndsStageWithTrailer(*in)) {
        ErrorBoxF("ステージファイル %s が破損しています！", path.c_str());
        return 0;
    }
    if (!loaded.HasHero()) {
        ErrorBoxF("主人公が配置されていないのでプレイできません！");
        return 0;
    }
    cEdReplay recording;
    recording.Load(*in);
    if (in->Failed()) return Refuse(path, in.get());
    // A copy, so a failed progress read leaves story as it was; for files older than
    // kFirstVersionWithProgress it is never assigned back.
    cEdStory progress = story;
    if (version >= kFirstVersionWithProgress) {
        progress.Load(*in);
        if (in->Failed()) return Refuse(path, in.get());
    }
    CloseRecordFile(in);

    loaded.m_FilePath = path;
    stage = std::move(loaded);
    // Runs after the move, so stageStart takes the newly loaded stage's settings.
    stageStart.CopySettingsFrom(stage, true);
    replay.CopyFrom(recording);
    if (version >= kFirstVersionWithProgress) story = std::move(progress);
    return 1;
}
