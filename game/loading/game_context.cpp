/*
 * Binds the shared record rules to the Game's globals. Table sizes and sword times come from
 * g_Database, and palette lookups from g_CommonPalette and g_LoadedStage. Test-play flows stay by
 * g_FromEditor or the system flag. CR stripping is switched on either for the rest of the run or
 * for a scope's lifetime.
 */
#include "game/loading/game_context.h"

#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "lib/record.h"

bool g_FromEditor = false;
int32_t g_SingleStage = 0;

int cGameModelContext::DatabaseTableSize(eDbTable table) const { return g_Database.TableSize(table); }

std::vector<int32_t> cGameModelContext::SwordPositionTimes(int swordType) const {
    return g_Database.SwordPositionTimes(swordType);
}

bool cGameModelContext::KeepTestPlayFlows() const { return g_FromEditor || g_System.m_bTestFlowsAlways != 0; }

cPaletteLists cGameModelContext::ProgramPalette(int kind) const {
    if (kind == kPaletteCommon) return g_CommonPalette.Lists();
    if (kind == kPaletteStage) return g_LoadedStage.PaletteLists();
    // Any other palette kind yields empty lists.
    return {};
}

cGameModelContext& GameModelContext() {
    static cGameModelContext context;
    return context;
}

void InstallGameRecordRules() {
    SetModelContext(&GameModelContext());
    g_StripCR = true;
    // Runs after the context and CR stripping are in place, so the fresh records take the Game's
    // defaults rather than the Editor's.
    ResetGameRecords();
}

cGameRulesScope::cGameRulesScope() : m_Context(&GameModelContext()), m_PreviousStripCR(g_StripCR) { g_StripCR = true; }

cGameRulesScope::~cGameRulesScope() { g_StripCR = m_PreviousStripCR; }
