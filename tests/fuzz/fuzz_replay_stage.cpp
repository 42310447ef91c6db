/*
 * Writes the stage densely with the other stage's settings; the result is whether the record file
 * closes.
 */
#include "model/stage.h"
#include "tests/fuzz/fuzz_support.h"

namespace t4fuzz {

bool SaveReplayStage(cEdStage& stage, cEdStage& settings, const std::string& path) {
    auto out = OpenRecordFileWrite(path);
    stage.SaveDense(*out, settings);
    return CloseRecordFile(out);
}

}  // namespace t4fuzz
