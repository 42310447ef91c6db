// The Game's records kept for the whole process, put back before every test
// of a program that links the Game's loading library (tests/support/fresh_state.h).
#include "game/loading/game_context.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_story_slots.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/loading/sequences.h"
#include "model/random.h"
#include "tests/support/fresh_state.h"

namespace {

[[maybe_unused]] const bool kKept = t4test::KeepFreshForEachTest([](t4test::cFreshState& state) {
    // The player's: options, ranking, recordings, story and its save slots.
    state.Keep(g_Option);
    state.Keep(g_Ranking);
    state.Keep(g_Replay);
    state.Keep(g_PrevReplay);
    state.Keep(g_Story);
    state.Keep(g_StorySlots);
    // The project's: system, database with its sequences, palette, stage, map.
    state.Keep(g_System);
    state.Keep(g_Database);
    state.Keep(g_AnimeSequences);
    state.Keep(g_EffectSequences);
    state.Keep(g_CommonPalette);
    state.Keep(g_LoadedStage);
    state.Keep(g_StageSettings);
    state.Keep(g_WorldMap);
    // The run's.
    state.Keep(g_FromEditor);
    state.Keep(g_Random);
});

}  // namespace
