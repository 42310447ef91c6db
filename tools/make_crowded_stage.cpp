// Writes a crowded stage for measuring the Game's start and its stop during
// a start: a square stage with the hero in the top-left cell and a flying
// enemy in every other cell outside the first screen, each with a flow
// before the stage that starts itself (flow ID 1 starts the flows with ID 1),
// so that the set-up runs the longest chains it allows for every enemy.
// Usage: make_crowded_stage <stage file> [side (512)] [--no-flows]
// Example: make_crowded_stage /tmp/crowd.stg4_586, then
// `Game /tmp/crowd.stg4_586` from the ready folder (docs/architecture/play-scene.md).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/record.h"
#include "model/command_tables.h"
#include "model/stage.h"
#include "platform/os/native_path.h"

namespace {

constexpr int kBeforeStageTrigger = 18;
// The first screen's cells (640 x 480 dots), left free around the hero.
constexpr int kScreenColumns = 20;
constexpr int kScreenRows = 15;

// A flow before the stage whose one command, run in parallel, starts the
// flows with ID 1: itself.
cEdFlow SelfStartingFlow() {
    cEdCommand start;
    start.m_Kind = cmd::FlowOperation;
    start.m_Parallel = 1;
    start.m_Params.assign({0, 2, 1});  // operation "start", of the flows with ID 1
    start.m_Params.resize(CommandParamCount(kCommandSetChara, cmd::FlowOperation), 0);
    cEdFlow flow;
    flow.m_Trigger = kBeforeStageTrigger;
    flow.m_Id = 1;
    flow.m_Commands.push_back(start);
    return flow;
}

cEdChara CharaAt(int column, int row, int control) {
    cEdChara chara;
    chara.m_CellX = static_cast<int16_t>(column);
    chara.m_CellY = static_cast<int16_t>(row);
    chara.m_GraphicNo = 1;
    chara.m_Control = static_cast<int8_t>(control);
    chara.m_Faction = static_cast<int8_t>(control == 0 ? 0 : 1);
    chara.m_Flight = 1;
    chara.m_CarriedItemNo = -1;
    return chara;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s <stage file> [side (512)] [--no-flows]\n", argv[0]);
        return 2;
    }
    int side = 512;
    bool flows = true;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-flows") == 0)
            flows = false;
        else
            side = std::atoi(argv[i]);
    }
    if (side < kScreenColumns || side > 512) {
        std::fprintf(stderr, "make_crowded_stage: the side is %d to 512 cells\n", kScreenColumns);
        return 2;
    }
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = false;
    cEdStage stage;
    stage.SetSize(side, side, 0, 0);
    stage.m_UseTimeLimit = 0;
    stage.m_ShowStageX = 0;
    stage.m_ShowReady = 0;
    const cEdFlow flow = SelfStartingFlow();
    int enemies = 0;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            cEdChara& cell = stage.m_CharaLayer.At(row * side + column);
            if (row == 0 && column == 0) {
                cell = CharaAt(0, 0, 0);
                continue;
            }
            if (row < kScreenRows && column < kScreenColumns) continue;
            cell = CharaAt(column, row, 1);
            if (flows) cell.m_Flows.push_back(flow);
            ++enemies;
        }
    }
    if (stage.Save(platform::FromNativePath(argv[1])) != 1) {
        std::fprintf(stderr, "make_crowded_stage: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d x %d cells, the hero and %d enemies%s\n", argv[1], side, side, enemies,
                flows ? " with self-starting flows" : "");
    return 0;
}
