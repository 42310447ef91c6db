// data\System.dat as the Editor reads it, within the factory project, then as
// the Game reads it at start-up.
#include "game/loading/game_context.h"
#include "game/loading/game_system.h"
#include "model/system_data.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/factory_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    {
        cModelContextScope context(&t4fuzz::FactoryProject());
        t4fuzz::FuzzRecordFile<cEdSystem>("data\\System.dat", data, size);
    }
    cGameRulesScope rules;
    g_System = cEdSystem();
    if (LoadSystemForPlay()) SystemFontName(g_System);
    return 0;
}
