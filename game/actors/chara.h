#pragma once
// The common core of every character (the hero and the non-player
// characters): its own copy of its definition with the flows it runs, one
// flow run per flow, the groups of its always-flows, its target, hit and
// skill points with their gauges, eight character variables, knockback, the
// air and jump state, the block-contact flags the collision passes write,
// the boxes, the running character effect and the animations its flows
// start. The derived classes give the motion, clamps and flow step; the
// flow interpreter, the key conditions and the copies are in chara_flows.cpp,
// chara_keys.cpp and chara_copy.cpp.
#include <algorithm>
#include <cstdint>

#include "game/actors/effect_states.h"
#include "game/actors/flow_run.h"
#include "game/actors/game_object.h"
#include "lib/anim_sequence.h"
#include "lib/safe_container.h"
#include "model/chara.h"

class cEdMove;
class cItemObject;
class cChara;
class cShotObject;
struct sCharaCell;
struct sKeyHistory;
struct DDSURFACEDATA;

// A box size of the stage's hit settings, and whether the box stands on the
// cell's bottom edge ("下") rather than in its middle ("中央").
struct sBoxSize {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bottomAligned = 0;

    // Where a body of this size lies in its 32-dot cell: the graphic offsets.
    int OffsetX() const { return (32 - width) / 2; }
    int OffsetY() const { return bottomAligned ? 32 - height : (32 - height) / 2; }
};

// The HP or SP bar shown over a character after a change.
struct sGauge {
    int32_t timer = 0;       // frames left to show
    double perFrame = 0;     // the change segment, in bar dots
    double perStep = 0;      // how much of it melts away per frame
    int32_t shown = 0;       // the bar, 0..50
};

// An animation a flow run started on the character: scheduled ahead of a
// command (lead-in) or by the run-animation command.
struct sRunAnime {
    cAnimSequence anime;
    int32_t leadIn = 0;       // 1 scheduled ahead of a command
    int32_t countdown = 0;    // frames until the command's action starts
    int32_t commandTime = 0;  // frames the command runs after its action starts
    int32_t serial = 0;       // the flow run that started it
    int32_t paused = 0;
};

// Steps during which one attacker's body cannot hurt a character again.
struct sAttackerTimer {
    int32_t attackerId = 0;
    int32_t steps = 0;
};

// A carrier id that names no character.
constexpr int32_t kNoCarrier = -1;
// A block cell index that names no cell.
constexpr int32_t kNoCell = -1;

// Every field a character adds to the game-object part. A plain aggregate so
// that a copy takes them all; cChara then relinks the copied flow runs.
// The last scan of one side of a character's body against the blocks, kept
// by the play scene's edge scans: the edge as it decides the cells sampled
// (vertical: the column, the top and 0; horizontal: the left end, the
// middle and the row) and its shape (0 nothing kept, 1 vertical, 2
// horizontal), the character's sampling (faction, samples, base size), the
// hit entries' generation, and what the cells answered. The first eight
// fields are the key, compared as four 64-bit words.
struct sSideScan {
    int32_t a = 0, b = 0;
    int32_t c = 0, shape = 0;
    int32_t faction = 0, samples = 0;
    int32_t baseSize = 0;
    uint32_t generation = 0;
    int32_t cell = 0, kind = 0;
};

struct cCharaState {
    cChara* m_pTarget = nullptr;        // the hero by default; null when its target is gone
    cSafeVector<cChara*> m_vTargeters;  // the characters whose target this one is
    cSafeVector<cChara*> m_vRiders;     // the characters riding on this one
    cEdChara m_Def;                     // its own copy of its definition, flows included
    int32_t m_nFlowSerial = 0;          // the serial number of the next flow run
    cSafeVector<cFlowRun> m_vFlowRuns;  // one per flow of m_Def, same order
    // Known again from the runs whenever they are built or relinked
    // (cChara::KnowFlowRuns): bit t, the triggers 0..31 some run answers;
    // whether any run schedules command animations.
    uint32_t m_nFlowTriggers = 0;
    int32_t m_bAnyScheduled = 0;
    // Bit t: every run of trigger t was tried this frame (the flow
    // conditions tested once a frame); cleared with the tried marks and by
    // every change of the runs, which the count below also counts.
    uint32_t m_nTriedTriggers = 0;
    uint32_t m_nFlowRunChanges = 0;
    // Bit t: firing trigger t may start a flow (some run answers it and its
    // runs were not all tried this frame); kept with the two above
    // (cChara::KnowLiveTriggers). FireTrigger returns at once, inline,
    // for a trigger outside it.
    uint32_t m_nLiveTriggers = 0;
    // Read by the flow pass after every run, next to the runs.
    int32_t m_bReleasePending = 0;
    int32_t m_bRemovalPending = 0;
    int32_t m_bVanish = 0;              // gone: taken out of play by a command
    int32_t m_nHp = 0;                  // 0..the definition's HP
    cSafeVector<uint8_t> m_vRunningGroups;  // kFlowGroupSlots each
    cSafeVector<uint8_t> m_vGroupsToRelease;
    cSafeVector<uint8_t> m_vGroupsStartedThisFrame;
    double m_dStartX = 0;
    double m_dStartY = 0;
    int32_t m_bMoved = 0;               // a move command moved it this frame
    double m_dForcedVx = 0;             // knockback speeds
    double m_dForcedVy = 0;
    int32_t m_bKnockedBack = 0;
    double m_dPrevForcedVy = 0;         // the knockback vy applied at the last step
    int32_t m_bMoveDisabled = 0;        // cancelled movement this frame; also no gravity
    int32_t m_nWallSide = -1;           // the side of the last wall met: 0 left, 1 right
    int32_t m_bFalling = 0;             // in the air
    int32_t m_bJumping = 0;             // a jump started or the head hit a ceiling
    int32_t m_bRiseCut = 0;
    int32_t m_bCeilingHit = 0;
    int32_t m_nAirSteps = 0;            // sub-steps without a block underfoot
    int32_t m_nStandCell = kNoCell;     // the block cell under the feet
    int32_t m_nLandCell = kNoCell;      // the block cell last landed on
    int32_t m_bDead = 0;
    int32_t m_bEdgeLeft = 0;            // a block was met on that side in this step
    int32_t m_bEdgeRight = 0;
    int32_t m_bEdgeTop = 0;
    int32_t m_bEdgeBottom = 0;
    int32_t m_bPushedByBlockChara = 0;
    int32_t m_bRidingBlockChara = 0;    // stands on a block character
    int32_t m_nCarrierId = kNoCarrier;  // the block character it rides, by object ID
    double m_dCarrierX = 0;             // that block character's box when last recorded
    double m_dCarrierY = 0;
    double m_dCarrierRight = 0;
    double m_dCarrierBottom = 0;
    double m_dPrevX = 0;                // the box at the start of the step
    double m_dPrevY = 0;
    double m_dPrevRight = 0;
    double m_dPrevBottom = 0;
    sGauge m_HpGauge;
    int32_t m_nSp = 0;                  // 0..the definition's SP
    sGauge m_SpGauge;
    cSafeVector<int32_t> m_vVars;       // character variables v1..v8 at 1..8
    int32_t m_nInvincibleTimer = 0;     // steps of damage immunity left
    cSafeVector<sAttackerTimer> m_vAttackerTimers;  // per attacker, entries may repeat
    cSafeVector<cShotObject*> m_vAimingShots;       // shots whose target this one is
    cSafeList<sRunAnime> m_lstRunAnimes;
    cCharaEffect m_CharaEffect;
    int32_t m_nSight = 0;               // sight range in dots
    sHitBox m_rcBody;                   // the box met by other characters
    sHitBox m_rcVsShot;                 // the box met by shots
    int32_t m_bPinScreenX = 0;          // drawn at the screen position a warp latched
    int32_t m_bPinScreenY = 0;
    int32_t m_nPinX = 0;                // that screen position
    int32_t m_nPinY = 0;
    int32_t m_nDeathWait = 0;           // frames the dead hero has waited
    int32_t m_nSqueezeGrace = 0;        // sub-steps in which squeezing does not kill
    // The last scan of each side (left, right, top, bottom) against the
    // blocks; any scan of the same cells answers from it while it holds.
    sSideScan m_SideScans[4];
};

class cChara : public cGameObject, public cCharaState {
public:
    cChara();
    // A copy takes every field; its flow runs run its own definition's flows.
    cChara(const cChara& other);
    cChara& operator=(const cChara& other);
    ~cChara() override = default;

    // ---- operations of the game object ----
    void KeepFeetOnResize(int newSize, int oldSize) override;
    void SetCentre(int x, int y) override;
    void SetCentreAndReset(int x, int y, cCommandRun& run) override;
    void SetCentreX(int x) override;
    void SetCentreXAndReset(int x, cCommandRun& run) override;
    void SetCentreY(int y) override;
    void SetCentreYAndReset(int y, cCommandRun& run) override;

    // ---- operations the derived characters replace ----
    // Copies the whole state of another character: links as pointers (no
    // link on the other side changes), the definition deep, the flow runs
    // bound to this character's own definition.
    virtual void Assign(const cChara& other);
    virtual cItemObject* CarriedItem() { return nullptr; }
    virtual int ClampX() { return 0; }
    virtual int ClampY() { return 0; }
    virtual int MoveX() { return 0; }
    virtual int MoveY() { return 0; }
    // One flow step; non-zero when the character died.
    virtual int StepFlows(int dying) { (void)dying; return 0; }
    // The jump command's work on the character: non-zero when it jumped
    // (or, for a character that cannot jump now, the reason).
    virtual int Jump(cCommandRun& run) { (void)run; return 0; }
    // The hero's alone (the status operations call them on any character):
    // a change of its flying type, and the rebuild of its hit-box overlay.
    virtual void SetFlyingType(int type, int scaled) { (void)type, (void)scaled; }
    virtual void BuildHitBoxOverlay() {}

    // ---- set-up ----
    // The per-stage set-up from a definition (none keeps the current one);
    // the derived set-ups call it first and build the flows afterwards.
    void InitForStage(const cEdChara* definition, double startX, double startY, int cloneValue);
    // Builds flow runs. Mode 0: one run per flow of the definition (`flows`
    // is the definition's own list). Mode 1: copies of `flows` go into the
    // definition at `index` (appended when it is not a flow position), each
    // with its run.
    void SetFlows(const cSafeVector<cEdFlow>& flows, int facing, int mode, int index = -1);
    void RemoveFlowRun(int i);
    // Removes every flow of the ID (1..26); 0 removes all. The position of
    // the first removed run, -1 when none (0 for ID 0).
    int RemoveFlowsById(int id);
    void CopyFlowRuns(const cChara& other);
    // Points every run at its flow of the definition, by position.
    void RelinkFlowRuns();
    // The animation player plays the four animations of an animation set.
    void SetBaseAnimeSet(int set, int force);

    // ---- placement ----
    void PlaceAtCellX(int column);
    void PlaceAtCellY(int row);
    void PlaceAtCell(int column, int row);

    // ---- values from the definition and the stage ----
    static int SightInDots(int hbl);
    static double StopToDeceleration(int stop);
    double JumpSpeedForHeight(double dots) const;
    double JumpSpeedForHbl(int hbl) const;
    static int RiseSteps(double v);
    int JumpTimeForHbl(int hbl) const;
    // The jump command's set-up: speed and time from its height; the time
    // in steps.
    int SetUpJumpRun(cCommandRun& run);

    // ---- per-step physics ----
    void ClearEdgeFlags();
    void ApplyCharaGravity();
    void SaveStepBox();
    void RestoreStepBox();
    void ApplyKnockbackY();
    void DecayKnockbackX();
    void DecayKnockbackY();
    bool IsStanding() const;
    // The feet come to rest on the block row below; triggers 9, 13, 15.
    void Land();
    // The head moves down to the next block row; triggers 9, 13, 14.
    void HitCeiling();
    void LeaveBlockChara(int pushed);

    // ---- boxes ----
    // The character box, centred on the 32-dot cell or standing on its bottom.
    void SetCharaBox(int bottomAligned, int width, int height);
    // The character box by the definition's body-box kind ("体当たり判定"): 0
    // the stage's character size, 1 the size shots meet, 2 the size with
    // which shots meet characters (both centred), 3 the 32-dot cell.
    void SetCharaBoxOfKind(const sBoxSize& vsChara, const sBoxSize& vsShot, const sBoxSize& shotVsChara);

    // ---- hit points, skill points, knockback ----
    // 1 when HP reached 0 (the caller runs the death).
    int ChangeHp(int delta, int force, int showGauge);
    void ShowHpGauge(int delta);
    // 1 when the character has no SP at all.
    int ChangeSp(int delta, int showGauge);
    void ShowSpGauge(int delta);
    void KnockbackFrom(int impact, double dirX, double dirY);
    void KnockbackByChara(const cChara& attacker);
    void KnockbackByShot(const cShotObject& shot);

    // ---- damage, invincibility timers and death (chara_damage.cpp) ----
    // The timers of a hit that did not kill: the general one, and the one
    // against the attacker's body. Both count sub-steps.
    void StartInvincibility();
    void StartInvincibilityFrom(int attackerId);
    // Once per sub-step: every timer runs down by one.
    void TickInvincibility();
    bool IsInvincible() const { return m_nInvincibleTimer > 0; }
    bool IsInvincibleAgainst(int attackerId) const;
    // A hit by another character's body, or by a shot or sword: damage, the
    // hit effect, knockback and the triggers. 1 when HP reached 0.
    int TakeDamageFromChara(const cChara& attacker);
    int TakeDamageFromShot(const cShotObject& shot);
    // The death: its flows, the score, the carried item to the hero, the
    // release of its links and its death effect. 1 when the stage ends.
    int Die();
    // The shots aimed at this character lose their target.
    void ReleaseAimingShots();

    // ---- flows ----
    // Starts every eligible flow of the trigger. Most characters have no
    // flow of most triggers, and the always-flows are fired in every
    // sub-step but tried once a frame: those fires return here, without a
    // call (the contact passes fire a trigger for every pair that touches).
    void FireTrigger(int trigger) {
        const uint32_t bit = TriggerBit(trigger);
        if (bit && !(m_nLiveTriggers & bit)) {
#ifdef T4_CHECK_SHORTCUTS
            CheckQuietTrigger(trigger);
#endif
            return;
        }
        FireTriggerPlainly(trigger);
    }
    // FireTrigger without the inline test: it tests again whether the
    // character has a flow of the trigger and whether its runs were all
    // tried this frame.
    void FireTriggerPlainly(int trigger);
    // The tests' reference mode: every fire goes the plain way (the live
    // triggers are all, from the next change of the runs or reset of the
    // tries on).
    static void SetPlainTriggers(bool on) { s_bPlainTriggers = on; }
    // Whether any flow of the character answers the trigger: without one,
    // firing it does nothing.
    bool HasFlowOf(int trigger) const {
#ifdef T4_CHECK_SHORTCUTS
        CheckFlowTriggers(trigger);
#endif
        if (const uint32_t bit = TriggerBit(trigger)) return (m_nFlowTriggers & bit) != 0;
        return ScanFlowsOf(trigger);
    }
    // The bit of a trigger in m_nFlowTriggers and m_nTriedTriggers; 0 for a
    // trigger number beyond them (a damaged flow's), which is looked for run
    // by run.
    static uint32_t TriggerBit(int trigger) {
        return trigger >= 0 && trigger < 32 ? uint32_t{1} << trigger : 0;
    }
    bool ScanFlowsOf(int trigger) const {
        for (int i = 0; i < m_vFlowRuns.Size(); ++i)
            if (m_vFlowRuns[i].Trigger() == trigger) return true;
        return false;
    }
    // The once-a-frame reset of the tried and started marks.
    void ResetFlowTries();
    // Starts the scheduled command animations whose step has come.
    void StartScheduledAnimations();
    // The flow pass of the derived StepFlows: 1 at once when the character
    // is gone, or (outside dying mode) died in a flow; otherwise 0 after the
    // removals and group releases of the pass. In dying mode only the
    // flows of the death trigger step.
    int RunFlowPass(int dying);

    // ---- key conditions ----
    int KeyConditionsMet(cFlowRun& run);
    int MatchKeySequence(const cSafeVector<cEdKeyCondition*>& conditions, int ease) const;
    int KeyConditionHeld(const sKeyHistory& pad, const cEdKeyCondition& k) const;
    static int CurrentDirectionIndex(const sKeyHistory& pad);

    // ---- movement primitives of the movement commands ----
    // The direction code (2 left, 3 right, 6 up, 7 down, 8 up-left, 9
    // down-left, 10 up-right, 11 down-right) of a direction index: forward
    // and backward by the facing, the input direction as the current flow
    // started; any other index is its own code. Shots and summons use it as
    // it stands.
    int DirectionCodeOf(int index) const;
    // The same for a move: a walker's diagonal input becomes its side.
    int ResolveDirection(int index) const;
    // The velocity of a direction index (with an angle offset in degrees);
    // facing becomes 1 (left) or 2 (right) or 0 unless the facing is fixed.
    void DirectionVelocity(double& vx, double& vy, int& facing, double speed, int index) const;
    void AngleVelocity(double& vx, double& vy, int& facing, double speed, int index, int angle) const;
    // The velocity toward a point of the move's point kind; `steps` becomes
    // the steps to reach it when the move computes them.
    void PointVelocity(double& vx, double& vy, int& facing, double speed, double px, double py, const cEdMove& move,
                       int32_t& steps);
    // The walk of the ground move that turns at ledges and at a pushing
    // block character: the run's velocity and facing code.
    void GroundTurnStep(cCommandRun& run, const cEdMove& move);
    // Aims the run at a point on the axes the move leaves free.
    void AimMove(cCommandRun& run, const cEdMove& move, const cChara* target, double targetX, double targetY);
    // The velocity that brings the character back when it leaves the screen
    // on the sides of the move's direction.
    void AvoidOffscreenStep(cCommandRun& run, const cEdMove& move);
    // Applies a step's velocity: facing, inertia or the plain velocity, the
    // moved mark and the walking or flying animation, by the run's movement
    // parameters (it has some). force turns even a character of fixed facing.
    int ApplyMove(double vx, double vy, int facing, cCommandRun& run, int force);
    // Clears the two marks that pin the drawing to a warp's screen position.
    void ClearMoveMarks() { m_bPinScreenX = m_bPinScreenY = 0; }

    // ---- run animations of one flow run ----
    void RemoveRunAnimations(int serial);
    // Drops the entries whose lead-in and command time are over; the others pause.
    void PauseRunAnimations(int serial);
    void ResumeRunAnimations(int serial);

    // ---- drawing (chara_draw.cpp) ----
    // The draw of a living character on dest, once a frame; hold is set
    // while the play is held (nothing advances then). Places the screen
    // rectangle of a character that is not transparent.
    void DrawWithEffect(DDSURFACEDATA* dest, int hold);
    // The draw of a dead character: 1 when the play scene may drop it (for
    // the hero: end its life).
    int DrawDying(DDSURFACEDATA* dest, int hold);
    // Runs the effect without drawing (transparent or off-screen
    // characters): 1 when it ended.
    int AdvanceEffectOnly(int hold);
    // Advances the animations (unless hold) and answers the frame to show:
    // a run animation's or the character's own.
    int CurrentFrame(int hold);
    // The frame offset of the character's state (flying, block,
    // invincible); fills the cell's tint.
    int GraphicFrameOffset(sCharaCell& cell) const;
    // The size multiplier, at least 1.
    int SizeFactor() const { return std::max<int>(1, m_Def.m_Size); }
    // Whether the cell is stretched from its size in the bitmap to the
    // drawn size.
    bool DrawsScaled(const sCharaCell& cell) const;
    // Copy the cell (stretched when scaled, tinted when the cell says so)
    // to (0, 0) of a work surface, transparent pixels included.
    void DrawScaledToWork(DDSURFACEDATA* work, const sCharaCell& cell) const;
    void DrawTintedToWork(DDSURFACEDATA* work, const sCharaCell& cell) const;
    // The HP and SP bars shown after a change; the SP bar lies 4 dots above.
    void DrawHpGauge(DDSURFACEDATA* dest);
    void DrawSpGauge(DDSURFACEDATA* dest);

protected:
    // ---- shared by the derived flow steps ----
    // The per-step resets before the flow pass: movement allowed, inertia
    // decelerating on both axes, the squeeze grace counted down, not moved.
    void ResetForFlowStep() {
        m_bMoveDisabled = 0;
        m_bDecelX = m_bDecelY = 1;
        if (m_nSqueezeGrace > 0) --m_nSqueezeGrace;
        m_bMoved = 0;
    }
    // After the pass: a character nothing moved and without inertia shows
    // its idle animation (flying or standing).
    void ShowIdleWhenStill() {
        if (m_bMoved || m_dInertiaVx != 0 || m_dInertiaVy != 0) return;
        m_Anime.Change(m_bFlying ? 2 : 0, true);
    }

private:
    void DrawGauge(DDSURFACEDATA* dest, sGauge& gauge, int isSp);
    void DrawMark(DDSURFACEDATA* dest) const;
    void SetUpRun(cFlowRun& run, cEdFlow& flow, int facing);
    void ScheduleAnimations(cFlowRun& run) const;
    // Knows the triggers and scheduled animations of the runs again, after
    // they were built or relinked, and forgets the tried triggers.
    void KnowFlowRuns();
    // The live triggers from the runs' triggers and the tried ones.
    void KnowLiveTriggers() { m_nLiveTriggers = s_bPlainTriggers ? ~uint32_t{0} : m_nFlowTriggers & ~m_nTriedTriggers; }
    static inline bool s_bPlainTriggers = false;
#ifdef T4_CHECK_SHORTCUTS
    // The sanitizer build holds what KnowFlowRuns kept to the runs.
    void CheckFlowTriggers(int trigger) const;
    // ... and a fire that returned inline to the plain tests.
    void CheckQuietTrigger(int trigger) const;
#endif
    void ShowGauge(sGauge& gauge, int value, int maximum, int delta);
};

// Takes a character out of the play scene's links: the characters riding on
// it lose their carrier, those targeting it and the shots aimed at it lose
// their target, it leaves its target's and its carrier's lists and its
// faction list. The play scene then
// drops it from its character list.
void EraseChara(cChara& chara);
