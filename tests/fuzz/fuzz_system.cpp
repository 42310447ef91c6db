// data\System.dat as the Editor reads it, within the factory project, then as
// the Game reads it at start-up; each time every list entry the programs
// reach by its fixed count (menus, terms, sounds, game modes, stock items).
#include "game/loading/game_context.h"
#include "game/loading/game_system.h"
#include "model/system_data.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void ReachEveryEntry(cEdSystem& s) {
    t4fuzz::Reach(s.m_StockTargets, kStockItemCount);
    t4fuzz::Reach(s.m_StockResetAfterDeath, kStockItemCount);
    t4fuzz::Reach(s.m_StatusItems, kStatusItemCount);
    t4fuzz::Reach(s.m_InitialLives, kGameModeSlots);
    t4fuzz::Reach(s.m_InfiniteLives, kGameModeSlots);
    t4fuzz::Reach(s.m_Ranking, kGameModeSlots);
    for (int mode = 0; mode < kGameModeSlots; ++mode)
        t4fuzz::Require(s.m_Ranking.At(mode).m_Flags.size() >= kRankingValueCount, "a ranking without its values");
    t4fuzz::Reach(s.m_Terms, kSysTermCount);
    t4fuzz::Reach(s.m_SeFiles, kSystemSoundCount);
    t4fuzz::Reach(s.m_MenuBgm, kMenuBgmCount);
    t4fuzz::Reach(s.m_MenuBgmLoop, kMenuBgmCount);
    t4fuzz::Reach(s.m_TitleMenu, kTitleMenuCount);
    t4fuzz::Reach(s.m_MapMenu, kMapMenuCount);
    t4fuzz::Reach(s.m_OptionMenu, kOptionMenuCount);
    t4fuzz::Reach(s.m_IniKeys, kIniKeyCount);
    SystemFontName(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    {
        t4fuzz::cFactoryProjectScope project;
        t4fuzz::FuzzRecordFile<cEdSystem>("data\\System.dat", data, size, ReachEveryEntry);
    }
    cGameRulesScope rules;
    g_System = cEdSystem();
    if (LoadSystemForPlay()) ReachEveryEntry(g_System);
    return 0;
}
