// data\GValInfo.dat (the names of the common variables) as the Editor reads it.
#include "model/gval_info.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
using cNames = cSafeVector<cEdGValInfo>;
bool Load(cNames& names, const std::string& path) { return LoadGValInfo(names, path) == 1; }
bool Save(cNames& names, const std::string& path) { return cEdGValInfo::SaveFile(names, path) == 1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    t4fuzz::FuzzFile("data\\GValInfo.dat", data, size, cNames(kCommonVarCount), Load, Save, [](cNames& names) {
        std::vector<std::string> texts;
        MakeVarNameList(texts, names);
    });
    return 0;
}
