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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(true);
    cGameRulesScope rules;
    const std::string path = "data\\stg4\\fuzz.stg4_586";
    t4fuzz::WriteInput(path, data, size);
    cEdStage stage;
    if (!Load(stage, path)) return 0;
    PlaceCharacters(stage);

    // The stage part of a replay: this stage's lists with the settings as read.
    auto dense = OpenRecordFileWrite("replay_stage.dat");
    g_LoadedStage.SaveDense(*dense, g_StageSettings);
    t4fuzz::Require(CloseRecordFile(dense), "the stage part of a replay cannot be written");
    cEdStage replayed;
    t4fuzz::Require(Load(replayed, "replay_stage.dat"), "the stage part of a replay does not load again");

    t4fuzz::RequireRoundTrip(stage, [] { return cEdStage(); }, Load, Save);
    return 0;
}
