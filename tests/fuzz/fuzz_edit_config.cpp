// e_data\EditConfig.dat as the Editor reads it at start-up.
#include "model/edit_config.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    SetPlacementScreenSize(1920, 1080);
    t4fuzz::FuzzRecordFile<cEditConfig>(kEditConfigPath, data, size);
    return 0;
}
