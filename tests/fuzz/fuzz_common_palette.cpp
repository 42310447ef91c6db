// data\CommonPalette.cplt4 as the Editor reads it, within the factory project,
// then as the Game reads it at start-up.
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "model/common_palette.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    {
        t4fuzz::cFactoryProjectScope project;
        t4fuzz::FuzzRecordFile<cEdCommonPalette>("data\\CommonPalette.cplt4", data, size);
    }
    cGameRulesScope rules;
    ResetGameRecords();
    LoadGameCommonPalette();
    return 0;
}
