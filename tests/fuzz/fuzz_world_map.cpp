// data\WorldMap.dat as the Editor reads it, then as the Game reads it at
// start-up; each time every cell of the map as the map is drawn.
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "model/world_map.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void DrawMap(cEdWorldMap& map) {
    int64_t sum = 0;
    for (int32_t y = 0; y < map.m_nHeight; ++y)
        for (int32_t x = 0; x < map.m_nWidth; ++x) sum += map.Cell(x, y);
    for (const cEdWorldEvent& event : map.m_vEvent)
        t4fuzz::Require(event.m_nX < map.m_nWidth && event.m_nY < map.m_nHeight, "an event outside the map");
    (void)sum;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    {
        t4fuzz::cFactoryProjectScope project;
        t4fuzz::FuzzRecordFile<cEdWorldMap>("data\\WorldMap.dat", data, size, DrawMap);
    }
    cGameRulesScope rules;
    ResetGameRecords();
    if (LoadGameWorldMap()) DrawMap(g_WorldMap);
    return 0;
}
