#pragma once
// The running instances of a character's flows and of their commands. Every
// character owns one flow run per flow of its definition, in the same order;
// a flow run owns one command run per command. Runs point into the
// character's own copy of its definition, and the character relinks them
// whenever its flow list changes (cChara::RelinkFlowRuns).
#include <cstdint>

#include "lib/safe_container.h"

class cChara;
class cEdCommand;
class cEdFlow;
class cEdKeyCondition;
class cEdMove;

// Flow triggers (the flow's trigger byte).
namespace trig {
enum : int {
    Always = 0,
    Damaged,
    Impact,
    Died,
    HitChara,
    HitBlockChara,
    OnBlockChara,
    HitByShot,
    TouchedItem,
    HitBlock,
    BlockLeftOrRight,
    BlockLeft,
    BlockRight,
    BlockAboveOrBelow,
    BlockAbove,
    BlockBelow,
    RiddenByHero,
    RiddenByChara,
    BeforeStage,
    None,
};
}

// Groups of flows: 0 none, 1..26 for a..z.
constexpr int kFlowGroupSlots = 27;

class cCommandRun {
public:
    // Starts the command again: remaining = duration; done, the step
    // counter, the first-step flag, the phase accumulators and the jump's
    // started mark cleared. The other work fields keep what the last run
    // left; handlers set them on their first step.
    void Reset();
    // Runs the handler of the command's kind for one step (the scene's
    // current command is this run). 1 when the command has finished: a
    // duration of 1 or less runs the handler exactly once.
    int Execute(cChara& chara);

    const cEdCommand& Command() const { return *m_pCommand; }
    // Runs the command and keeps what every step reads of it (its kind, the
    // parallel flag, whether it is a message that waits for nothing, its
    // movement parameters and the three of their flags that every move
    // applies), so that a step need not read the command itself. The character binds its runs whenever it builds or relinks
    // them; a command's kind, parameters and records are not edited in play.
    void Bind(cEdCommand& command);
    // What Bind kept: the kind as the command holds it, and the movement
    // parameters (null when the command has none).
    int Kind() const { return m_nKind; }
    bool Parallel() const { return m_bParallel != 0; }
    bool HoldingMessage() const { return m_bHoldingMessage != 0; }
    const cEdMove* Move() const { return m_pMove; }
    // The movement's keep-facing, inertia and no-move-animation flags (0
    // without movement parameters).
    bool KeepsFacing() const { return m_bKeepFacing != 0; }
    bool Inertial() const { return m_bInertia != 0; }
    int NoMoveAnime() const { return m_nNoMoveAnime; }
    // A movement command's time, speed and distance: type 1 takes the speed
    // from the distance over the duration, type 2 the duration from the
    // distance over the speed (a zero divisor divides nothing: speed 0, the
    // duration of the time).
    void SetDuration(const cEdCommand& command, int cloneValue);

    cEdCommand* m_pCommand = nullptr;
    // Kept by Bind, next to what every step reads of the run (Execute checks
    // them against the command in the sanitizer build).
    const cEdMove* m_pMove = nullptr;
    int32_t m_nKind = 0;
    int8_t m_bParallel = 0;
    int8_t m_bHoldingMessage = 0;
    int8_t m_bKeepFacing = 0;
    int8_t m_bInertia = 0;
    int8_t m_nNoMoveAnime = 0;
    int32_t m_bDone = 0;       // finished in this run of the flow
    int32_t m_nRemaining = 0;  // steps left; 0 = not started
    int32_t m_nDuration = 0;   // steps: (time + clone value x clone factor) x 6 x N
    int32_t m_nDirection = 0;  // copied from the movement parameters at set-up
    double m_dSpeed = 0;       // dots per step, from the movement parameters
    double m_dSpeed2 = 0;      // the inertia limit, dots per step

    // ---- work fields of the handlers ----
    double m_dVx = 0;
    double m_dVy = 0;
    int32_t m_nFacingCode = 0;  // 1 moving left, 2 right, 0 neither
    int32_t m_nAngle = 0;
    int32_t m_nTargetX = 0;     // target offsets
    int32_t m_nTargetY = 0;
    int32_t m_nStepCounter = 0;
    int32_t m_bFirstStep = 0;
    int32_t m_nLastFacing = 0;
    double m_dPhaseX = 0;       // the phase accumulators
    double m_dPhaseY = 0;

    // ---- work fields of the movement commands ----
    int32_t m_nRadius = 0;      // circle: radius in dots x N; homing: the delay in steps
    int32_t m_nStartAngle = 0;  // circle: degrees x N
    int32_t m_nEndAngle = 0;
    int32_t m_bIdle = 0;        // charge: no target at the start, nothing to do
    struct sPoint {
        int32_t x = 0;
        int32_t y = 0;
    };
    cSafeVector<sPoint> m_vHomingPoints;  // homing: where the target was, oldest first

    // ---- work field of the jump ----
    int32_t m_bJumpStarted = 0;  // the hero's jump: this run started a jump
};

// A command animation scheduled to start at a step of its flow, so that its
// action pattern meets the command's start.
struct sScheduledAnime {
    int32_t startStep = 0;
    int32_t anime = 0;        // entry of the Anime table
    int32_t skipped = 0;      // frames of the lead-in that did not fit
    int32_t length = 0;       // frames of the lead-in that are played
    int32_t commandTime = 0;  // the command's time in frames
    int32_t hold = 0;         // the action pose lasts while the command runs
};

class cFlowRun {
public:
    // Running from the first command. Always-flows of a group mark the group
    // running. A flow of the trigger "before the stage" runs its parallel
    // commands of kind 16 and above once, at once, and stops again; such
    // starts nested too deep (flows that start each other) are refused, the
    // first refusal of a chain written to the report log.
    void Start(cChara& chara);
    // Nothing unless running. Commands still running in parallel are cut
    // off, and the flow's group is released at the end of the flow pass.
    void Stop(cChara& chara);
    // One step; 1 when the flow has finished.
    int Step(cChara& chara);
    void Pause() { m_bPaused = 1; }
    void Resume() { m_bPaused = 0; }
    // Never stepped or started again on this stage.
    void Terminate(cChara& chara);

    const cEdFlow& Flow() const { return *m_pFlow; }
    // Runs the flow; its trigger is kept here, read by every trigger fired.
    void Link(cEdFlow& flow);
    int Trigger() const { return m_nTrigger; }
    int Group() const;

    // What the triggers and every step read comes first, in 64 bytes; the
    // rest after it.
    int32_t m_nTrigger = 0;      // the flow's, set by Link
    int32_t m_bRunning = 0;
    int32_t m_bPaused = 0;
    int32_t m_bTerminated = 0;  // stopped for good
    int32_t m_bTriedThisFrame = 0;
    int32_t m_bStartedThisFrame = 0;
    int32_t m_nPc = 0;          // the command the flow waits on
    int32_t m_nStepCount = 0;   // steps since the start that did not end the flow
    int32_t m_bAbortStep = 0;   // a handler ends the current step at once
    // The commands before this one are done in this run of the flow (done
    // marks are cleared only by Start), so a step begins its walk here.
    int32_t m_nFirstOpen = 0;
    cSafeVector<cCommandRun> m_vCommands;

    int32_t m_bMessageHold = 0;  // the last blocking command was a message that waits for nothing
    int32_t m_nIndex = 0;   // position in the character's flow list
    int32_t m_nSerial = 0;  // tags the animations started for this run
    cEdFlow* m_pFlow = nullptr;  // set by Link
    int32_t m_bCondOnceMet = 0;
    int32_t m_bKeysHeld = 0;  // the key conditions held at the previous check
    cSafeVector<cEdKeyCondition*> m_vKeyConds;  // the flow's key conditions, in order
    cSafeVector<sScheduledAnime> m_vSchedule;
    int32_t m_bRemove = 0;      // removed at the end of the flow pass
    int32_t m_nKeyDirAtStart = 0;

private:
    void RunBeforeStage(cChara& chara);
    void CutCommands();
    void ReleaseGroup(cChara& chara);
};
