// A stage file as the Game opens it for play (placed objects as lists, CR
// stripped, test-play flows dropped, refused without a hero), then the stage
// part of a replay written from it, which must open again the same way.
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Load(cEdStage& stage, const std::string& path) {
    ResetGameRecords();
    if (LoadStageFile(path, false, &g_StageSettings) != 1) return false;
    stage = g_LoadedStage;
    return true;
}

bool Save(cEdStage& stage, const std::string& path) {
    g_LoadedStage = stage;
    return stage.Save(path) == 1;
}

// What the play scene reads first: the hero and the copies of every placed character.
void PlaceCharacters(const cEdStage& stage) {
    t4fuzz::Require(stage.HasHero(), "a stage without a hero was accepted");
    double sum = 0;
    for (const cEdChara& chara : stage.m_CharaLayer)
        for (int32_t i = 0; i <= chara.m_CloneCount; ++i) sum += chara.GetOffsetX(i, 1) + chara.GetOffsetY(i, 0);
    (void)sum;
}

// The stage opened for play; then the stage part of a replay: this stage's
// lists with the settings as read.
void Play(const cEdStage& stage) {
    PlaceCharacters(stage);
    t4fuzz::Require(t4fuzz::SaveReplayStage(g_LoadedStage, g_StageSettings, "replay_stage.dat"),
                    "the stage part of a replay cannot be written");
    cEdStage replayed;
    t4fuzz::Require(Load(replayed, "replay_stage.dat"), "the stage part of a replay does not load again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(true);
    cGameRulesScope rules;
    t4fuzz::FuzzFile("data\\stg4\\fuzz.stg4_586", data, size, cEdStage(), Load, Save, Play);
    return 0;
}
