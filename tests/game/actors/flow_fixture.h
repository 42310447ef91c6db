#pragma once
// Building flows in tests, and a handler table whose handlers write down
// which command ran: each command carries a label in its text, and the
// recording handler appends the label of every command it runs.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/actors/command_table.h"
#include "game/actors/flow_run.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/flow.h"
#include "tests/game/actors/test_chara.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/support/test_support.h"

namespace t4test {

// A command of a kind with a label; time in tenths of a second.
inline cEdCommand Command(int kind, const char* label, int time = 1, bool parallel = false) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Text = label;
    c.m_Time = static_cast<int16_t>(time);
    c.m_Parallel = parallel ? 1 : 0;
    return c;
}

// A command of a kind (character or item numbering) whose first parameters
// are the given values; the kind's other parameters are 0.
inline cEdCommand CommandWith(int kind, std::initializer_list<int32_t> params, int set = kCommandSetChara) {
    cEdCommand c;
    c.m_Set = static_cast<int8_t>(set);
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Params.assign(params);
    if (c.m_Params.Size() < CommandParamCount(set, kind)) c.m_Params.resize(CommandParamCount(set, kind), 0);
    return c;
}

inline cEdFlow Flow(int trigger, std::initializer_list<cEdCommand> commands, int group = 0, int id = 0) {
    cEdFlow f;
    f.m_Trigger = static_cast<int8_t>(trigger);
    f.m_Group = static_cast<int8_t>(group);
    f.m_Id = static_cast<int8_t>(id);
    f.m_Commands.assign(commands.begin(), commands.end());
    return f;
}

// For its scope every kind but 0 runs a handler that appends the command's
// label to `ran` and then calls `also`, if set.
class RecordingHandlers {
public:
    RecordingHandlers() {
        s_pThis = this;
        for (int k = 0; k < kCommandKindSlots; ++k) m_Table[k] = k == 0 ? kCommandHandlers[0] : &Record;
        g_pCommandHandlers = m_Table.data();
    }
    ~RecordingHandlers() {
        g_pCommandHandlers = kCommandHandlers;
        s_pThis = nullptr;
    }
    RecordingHandlers(const RecordingHandlers&) = delete;
    RecordingHandlers& operator=(const RecordingHandlers&) = delete;

    // The labels that ran, and empties the list.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(ran);
        return out;
    }

    std::vector<std::string> ran;
    std::function<void(cChara&, cCommandRun&)> also;

private:
    static void Record(cChara& chara, cCommandRun& run) {
        s_pThis->ran.push_back(run.Command().m_Text);
        if (s_pThis->also) s_pThis->also(chara, run);
    }
    static inline RecordingHandlers* s_pThis = nullptr;
    std::array<tCommandHandler, kCommandKindSlots> m_Table{};
};

// A scene with one test character whose flows are given by the test.
class FlowTest : public ::testing::Test {
protected:
    void Build(std::initializer_list<cEdFlow> flows, cEdChara def = cEdChara()) { chara.SetUp(def, flows); }
    cFlowRun& Run(int i) { return chara.m_vFlowRuns.At(i); }
    // Steps the flows once (the always-trigger first when asked) and
    // answers the labels that ran.
    std::vector<std::string> Step(bool fireAlways = false) {
        if (fireAlways) chara.FireTrigger(0);
        chara.StepFlows(0);
        return handlers.Take();
    }

    CloseHookCounter closes;
    cTestPlayScene scene;
    RecordingHandlers handlers;
    cTestChara chara;
};

using Labels = std::vector<std::string>;

}  // namespace t4test
