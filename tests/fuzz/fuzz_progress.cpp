// A save slot and user_data\challenge\Challenge.dat (the same progress record)
// as the Game reads them: the slot list's scan, LoadSlot and LoadChallenge.
// Then what the start of a stage does with the progress: the stock given back
// to the hero, the stock reset after a miss, the ranking category, and the
// common variables and world flags the flows and the map reach.
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_story_slots.h"
#include "game/loading/game_system.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void StartStage(cEdStory& story, int gameMode) {
    cEdChara hero;
    story.RestoreStock(0, hero);
    int32_t hp = 0, sp = 0;
    story.RestoreStockHpSp(0, hp, sp);
    story.ResetStockAfterDeath();
    story.StepRankingItem(gameMode, 0);
    story.StepRankingItem(gameMode, 1);
    t4fuzz::Reach(story.m_StockItems, kStoryStockItems);
    t4fuzz::Reach(story.m_CommonVars, kStoryCommonVars);
    t4fuzz::Reach(story.m_WorldCleared, kStoryWorldFlags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(true);
    cGameRulesScope rules;
    g_System = cEdSystem();
    ResetGameRecords();
    t4fuzz::WriteInput(StorySlotPath(0), data, size);
    t4fuzz::WriteInput(ChallengeProgressPath(), data, size);
    ScanStorySlots(g_StorySlots);

    g_Story = cEdStory();
    if (g_Story.LoadSlot(0)) {
        StartStage(g_Story, kGameModeStory);
        t4fuzz::RequireRoundTrip(g_Story, cEdStory(), LoadRecordFile<cEdStory>, t4fuzz::SaveRecord);
    }
    g_Story = cEdStory();
    if (g_Story.LoadChallenge()) StartStage(g_Story, kGameModeChallenge);
    return 0;
}
