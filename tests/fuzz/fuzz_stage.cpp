// A stage file as the Editor opens it (read on the worker thread into a copy
// of its new stage), within the factory project; then every cell of the three
// layers as the stage window draws them.
#include "model/stage.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Load(cEdStage& stage, const std::string& path) { return LoadStageOnWorker(path, stage, {}); }
bool Save(cEdStage& stage, const std::string& path) { return stage.Save(path) == 1; }

void DrawCells(cEdStage& stage) {
    int64_t sum = 0;
    for (int y = 0; y < stage.m_Height; ++y)
        for (int x = 0; x < stage.m_Width; ++x) {
            const int cell = stage.CellIndex(x, y);
            sum += stage.m_BlockLayer.At(cell).m_GraphicNo + stage.m_CharaLayer.At(cell).m_GraphicNo +
                   stage.m_ItemLayer.At(cell).m_GraphicNo;
        }
    (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    t4fuzz::InitProgram(false);
    t4fuzz::cFactoryProjectScope project;
    t4fuzz::FuzzFile("data\\stg4\\fuzz.stg4_586", data, size, cEdStage(), Load, Save, DrawCells);
    return 0;
}
