// data\PrjOption.dat as the Editor reads it, within the factory project.
#include "model/prj_option.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    t4fuzz::cFactoryProjectScope project;
    t4fuzz::FuzzRecordFile<cEdPrjOption>("data\\PrjOption.dat", data, size, [](cEdPrjOption& option) {
        // Every palette class and use answers its inheritance defaults.
        for (int use = 0; use < kInheritUseCount; ++use)
            for (int cls = 0; cls < kPaletteClassCount; ++cls)
                option.DefaultInherit(static_cast<ePaletteClass>(cls), static_cast<eInheritUse>(use));
    });
    return 0;
}
