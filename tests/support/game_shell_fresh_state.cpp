// What the Game's shell and its play scene keep for the whole process, put
// back before every test of a program that links them
// (tests/support/fresh_state.h), beside the records of
// tests/support/game_fresh_state.cpp.
#include "game/input/key_config.h"
#include "game/loading/game_context.h"
#include "game/play/play_host.h"
#include "game/play/play_lists.h"
#include "game/shell/boot_record.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "game/shell/play_host_install.h"
#include "game/shell/replays.h"
#include "game/shell/scene_manager.h"
#include "game/shell/system_ini.h"
#include "tests/support/fresh_state.h"

namespace {

[[maybe_unused]] const bool kKept = t4test::KeepFreshForEachTest([](t4test::cFreshState& state) {
    // The play scenes a test makes without the process have the shell as
    // their host, as in the Game.
    InstallPlayHost();
    state.Keep(PlayHost());
    state.Keep(g_Config);
    state.Keep(g_Boot);
    state.Keep(g_KeyConfig);
    state.Keep(g_Windowed);
    state.Keep(g_SingleStage);
    state.Keep(g_SceneRoute.m_nPlayMode);
    state.Keep(g_SceneRoute.m_nGameMode);
    state.Keep(g_SceneRoute.m_bRanking);
    state.Keep(g_ReplayStory);
    state.Keep(g_PrevReplayStory);
    state.Keep(g_nReplayKeyCooldown);
});

}  // namespace
