// A stage palette file (.plt4) as the Editor reads it into its new stage,
// within the factory project.
#include "model/stage.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
bool Load(cEdStage& stage, const std::string& path) { return stage.LoadPalette(path, false) == 1; }
bool Save(cEdStage& stage, const std::string& path) { return stage.SavePalette(path) == 1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    t4fuzz::cFactoryProjectScope project;
    t4fuzz::FuzzFile("data\\plt\\fuzz.plt4", data, size, cEdStage(), Load, Save);
    return 0;
}
