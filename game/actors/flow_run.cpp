// Flow runs and command runs: starting, stopping and stepping a flow, and
// running its commands for their durations.
#include "game/actors/flow_run.h"

#include <cstdio>
#include <cstdlib>

#include "game/actors/chara.h"
#include "game/actors/command_table.h"
#include "game/actors/play_scene_base.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "model/command_tables.h"
#include "model/flow.h"
#include "model/move_params.h"

namespace {

// Flows of the trigger "before the stage" run only these commands.
constexpr int kFirstBeforeStageKind = cmd::FlowOperation;

// A message that waits for nothing: the next message command goes on from it.
bool IsHoldingMessage(const cEdCommand& c) {
    return c.m_Kind == cmd::Message && c.m_Params.At(15) == 0 && c.m_Params.At(6) == 0;
}

// A "before the stage" flow runs its commands inside Start, so a flow that
// starts itself, two that start each other or several that start all the
// others would nest without end. The nesting, and the starts that one
// outermost start sets off in all, are bounded: well within the game
// thread's stack, and far beyond any chain an author builds on purpose.
constexpr int kMaxBeforeStageNesting = 16;
constexpr int kMaxBeforeStageStarts = 256;

class cBeforeStageNesting {
public:
    // True when one more nested run may begin; the first refusal of a chain
    // is written to the report log. Once the program closes, no outermost
    // start begins: a stage of many such flows ends its set-up at once.
    static bool MayEnter() {
        if (s_Depth == 0 && g_pPlayScene->Closing()) return false;
        if (s_Depth < kMaxBeforeStageNesting && s_Starts < kMaxBeforeStageStarts) return true;
        if (!s_Reported) ReportLog("ステージ開始前のフローが互いに開始し続けるので、これ以上は開始しません");
        s_Reported = true;
        return false;
    }
    cBeforeStageNesting() {
        ++s_Depth;
        ++s_Starts;
    }
    ~cBeforeStageNesting() {
        if (--s_Depth > 0) return;
        s_Starts = 0;
        s_Reported = false;
    }
    cBeforeStageNesting(const cBeforeStageNesting&) = delete;
    cBeforeStageNesting& operator=(const cBeforeStageNesting&) = delete;

private:
    // The game thread alone runs flows.
    static inline int s_Depth = 0;
    static inline int s_Starts = 0;
    static inline bool s_Reported = false;
};

}  // namespace

// ---- command runs ----

void cCommandRun::Reset() {
    m_nRemaining = m_nDuration;
    m_bDone = 0;
    m_nStepCounter = 0;
    m_bFirstStep = 0;
    m_dPhaseX = m_dPhaseY = 0;
    m_bJumpStarted = 0;
}

void cCommandRun::Bind(cEdCommand& command) {
    m_pCommand = &command;
    m_nKind = command.m_Kind;
    m_bParallel = command.m_Parallel != 0 ? 1 : 0;
    m_bHoldingMessage = IsHoldingMessage(command) ? 1 : 0;
    m_pMove = command.GetMove();
    m_bKeepFacing = m_pMove && m_pMove->m_KeepFacing ? 1 : 0;
    m_bInertia = m_pMove && m_pMove->m_Inertia ? 1 : 0;
    m_nNoMoveAnime = m_pMove ? m_pMove->m_NoMoveAnime : 0;
}

int cCommandRun::Execute(cChara& chara) {
#ifdef T4_CHECK_SHORTCUTS
    // The sanitizer build holds what Bind kept to the command each step.
    const cEdCommand& command = Command();
    if (m_nKind != command.m_Kind || Parallel() != (command.m_Parallel != 0) ||
        HoldingMessage() != IsHoldingMessage(command) || m_pMove != command.GetMove() ||
        (m_pMove && (KeepsFacing() != (m_pMove->m_KeepFacing != 0) || Inertial() != (m_pMove->m_Inertia != 0) ||
                     NoMoveAnime() != m_pMove->m_NoMoveAnime))) {
        std::fprintf(stderr, "a command run was not bound again after its command changed\n");
        std::abort();
    }
#endif
    g_pPlayScene->m_pCurCommand = this;
    // The handler of a kind the tables hold is called here; DispatchCommand
    // reports any other.
    const int kind = Kind();
    if (kind >= 0 && kind < kCommandKindSlots)
        g_pCommandHandlers[kind](chara, *this);
    else
        DispatchCommand(chara, *this);
    if (--m_nRemaining > 0) return 0;
    m_nRemaining = 0;
    return 1;
}

// ---- flow runs ----

void cFlowRun::Link(cEdFlow& flow) {
    m_pFlow = &flow;
    m_nTrigger = flow.m_Trigger;
}

int cFlowRun::Group() const { return m_pFlow->m_Group; }

void cFlowRun::Start(cChara& chara) {
    const bool beforeStage = Trigger() == trig::BeforeStage && !m_vCommands.empty();
    if (beforeStage && !cBeforeStageNesting::MayEnter()) return;
    m_bRunning = 1;
    m_nPc = 0;
    m_nStepCount = 0;
    m_bMessageHold = 0;
    for (cCommandRun& c : m_vCommands) c.m_bDone = 0;
    m_nFirstOpen = 0;
    m_bStartedThisFrame = 1;
    const int group = Group();
    if (Trigger() == trig::Always && group != 0) {
        chara.m_vRunningGroups.At(group) = 1;
        chara.m_vGroupsStartedThisFrame.At(group) = 1;
    }
    if (beforeStage) RunBeforeStage(chara);
}

// Runs the parallel commands of kind 16 and above once each, then stops.
void cFlowRun::RunBeforeStage(cChara& chara) {
    const cBeforeStageNesting nesting;
    g_pPlayScene->m_pCurFlow = this;
    m_bAbortStep = 0;
    for (m_nPc = 0; m_nPc < m_vCommands.Size(); ++m_nPc) {
        cCommandRun& c = m_vCommands[m_nPc];
        if (c.Kind() < kFirstBeforeStageKind || !c.Parallel()) continue;
        if (!c.Execute(chara)) DebugErrorBoxF("使用時間0なので、ここにくることはあり得ないはず！");
        if (m_bAbortStep) break;
        c.m_bDone = 1;
    }
    Stop(chara);
}

void cFlowRun::Stop(cChara& chara) {
    if (!m_bRunning) return;
    m_bRunning = 0;
    CutCommands();
    ReleaseGroup(chara);
}

void cFlowRun::Terminate(cChara& chara) {
    m_bTerminated = 1;
    if (!m_bRunning) return;
    CutCommands();
    ReleaseGroup(chara);
}

void cFlowRun::CutCommands() {
    for (cCommandRun& c : m_vCommands) c.m_nRemaining = 0;
}

void cFlowRun::ReleaseGroup(cChara& chara) {
    const int group = Group();
    if (group == 0) return;
    chara.m_vGroupsToRelease.At(group) = 1;
    chara.m_bReleasePending = 1;
}

// A run of parallel commands starts together with the first blocking command
// after them; a blocking command is always the one at the PC, and the next
// command starts only in the step after it finished. The flow ends as soon as
// its last command finishes (Stop cuts off what still runs in parallel).
int cFlowRun::Step(cChara& chara) {
    g_pPlayScene->m_pCurFlow = this;
    m_bAbortStep = 0;
    const int last = m_vCommands.Size() - 1;
#ifdef T4_CHECK_SHORTCUTS
    // The sanitizer build holds the kept positions to the done marks.
    for (int i = 0; i <= last; ++i) {
        const bool done = m_vCommands[i].m_bDone != 0;
        if ((i < m_nFirstOpen && !done) || (i == last && done && m_nPc < last)) {
            std::fprintf(stderr, "a flow run's first open command or PC does not agree with its done marks\n");
            std::abort();
        }
    }
#endif
    for (int i = m_nFirstOpen; m_nPc >= 0 && i <= m_nPc && i <= last; ++i) {
        cCommandRun& c = m_vCommands[i];
        if (c.m_bDone) {
            if (i == m_nFirstOpen) ++m_nFirstOpen;
            continue;
        }
        const bool parallel = c.Parallel();
        if (c.m_nRemaining == 0) {
            c.Reset();
            if (!parallel && !c.HoldingMessage()) m_bMessageHold = 0;
        }
        const int finished = c.Execute(chara);
        if (parallel) {
            if (finished) {
                c.m_bDone = 1;
                if (i == last) return 1;
            }
            if (i == m_nPc) ++m_nPc;
            if (m_bAbortStep) return 0;
        } else if (finished) {
            c.m_bDone = 1;
            if (c.HoldingMessage()) m_bMessageHold = 1;
            if (i == last) return 1;
            ++m_nPc;
            break;
        } else if (m_bAbortStep) {
            return 0;
        }
    }
    // The last command is done only once the PC reached it.
    if (last >= 0 && m_nPc >= last && m_vCommands[last].m_bDone) return 1;
    ++m_nStepCount;
    return 0;
}
