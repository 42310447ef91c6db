// A replay file as the title's replay item opens it (the stage part read by
// the stage loader's reading and checks, the recording, the progress from
// version 173), then played back as the play scene does; what loaded must
// write the same file again.
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/loading/replay_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct sReplayFile {
    cEdReplay replay;
    cEdStage stage;
    cEdStage stageStart;
    cEdStory story;
};

bool Load(sReplayFile& file, const std::string& path) {
    return LoadReplayFile(file.replay, path, file.stage, file.stageStart, file.story) == 1;
}

bool Save(sReplayFile& file, const std::string& path) {
    return SaveReplayFile(file.replay, path, file.stage, file.stageStart, file.story) == 1;
}

// Playback: frames until the recording ends (bounded: a run may be long).
void Play(sReplayFile& file) {
    t4fuzz::Require(file.stage.HasHero(), "a replay without a hero was accepted");
    cEdReplay playback = file.replay;
    uint16_t directions = 0, buttons = 0;
    for (int frame = 0; frame < 100000 && playback.PlayFrame(directions, buttons) == 0; ++frame) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(true);
    cGameRulesScope rules;
    ResetGameRecords();
    t4fuzz::FuzzFile("user_data\\rpl4\\fuzz.rpl4_586", data, size, sReplayFile(), Load, Save, Play);
    return 0;
}
