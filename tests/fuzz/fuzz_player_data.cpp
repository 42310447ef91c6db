// The player's own record files; the first input byte picks the record, the
// rest is the file: user_data\Option.dat (0), a stage's ranking boards (1),
// the recorded input of a replay (2).
#include "game/loading/path_tables.h"
#include "game/loading/player_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    t4fuzz::InitProgram(true);
    switch (data[0] % 3) {
        case 0:
            t4fuzz::FuzzRecordFile<cEdOption>(GamePath(kPathOption), data + 1, size - 1);
            break;
        case 1:
            t4fuzz::FuzzRecordFile<cEdRanking>("user_data\\story\\ranking.dat", data + 1, size - 1);
            break;
        default:
            t4fuzz::FuzzRecordFile<cEdReplay>("replay.dat", data + 1, size - 1);
            break;
    }
    return 0;
}
