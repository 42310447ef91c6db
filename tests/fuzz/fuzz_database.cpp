// One database table file as the programs read it over the built-in table;
// the first byte of the input picks the table, the rest is the file. Then
// what the Game builds from its tables at start-up: the animation and effect
// sequences, the sword times and the none entries.
#include "game/loading/sequences.h"
#include "model/database.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void PrepareForPlay(cEdDatabase& db) {
    db.FixNoneEntries();
    cAnimTable sequences;
    BuildAnimeSequences(sequences, db);
    BuildEffectSequences(sequences, db);
    for (int sword = 0; sword < db.TableSize(eDbTable::SwordType); ++sword) db.SwordPositionTimes(sword);
}

template <class Table>
void FuzzTable(cEdDatabase& db, Table& table, const std::string& path) {
    const Table builtIn = table;
    if (LoadTable(table, path) != eFileLoad::Loaded) return;
    cEdDatabase forPlay = db;
    PrepareForPlay(forPlay);
    t4fuzz::RequireRoundTrip(
        table, builtIn, [](Table& t, const std::string& p) { return LoadTable(t, p) == eFileLoad::Loaded; },
        [](Table& t, const std::string& p) { return SaveTable(t, p); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    t4fuzz::InitProgram(false);
    t4fuzz::cFactoryProjectScope project;
    const int which = data[0] % kDbTableCount;
    const std::string path = DatabaseDataPath(static_cast<eDbTable>(which));
    t4fuzz::WriteInput(path, data + 1, size - 1);
    cEdDatabase db;
    db.ForEachTable([&](eDbTable id, auto& table) {
        if (static_cast<int>(id) == which) FuzzTable(db, table, path);
    });
    return 0;
}
