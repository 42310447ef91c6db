// One database table file as the Editor reads it over its built-in table; the
// first byte of the input picks the table, the rest is the file.
#include "model/database.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/factory_project.h"

namespace {

template <class Table>
void FuzzTable(const Table& builtIn, const std::string& path) {
    Table table = builtIn;
    if (LoadTable(table, path) != eFileLoad::Loaded) return;
    t4fuzz::RequireRoundTrip(
        table, [&] { return builtIn; },
        [](Table& t, const std::string& p) { return LoadTable(t, p) == eFileLoad::Loaded; },
        [](Table& t, const std::string& p) { return SaveTable(t, p); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    t4fuzz::InitProgram(false);
    cModelContextScope context(&t4fuzz::FactoryProject());
    const int which = data[0] % kDbTableCount;
    const std::string path = DatabaseDataPath(static_cast<eDbTable>(which));
    t4fuzz::WriteInput(path, data + 1, size - 1);
    const cEdDatabase builtIn;
    builtIn.ForEachTable([&](eDbTable id, const auto& table) {
        if (static_cast<int>(id) == which) FuzzTable(table, path);
    });
    return 0;
}
