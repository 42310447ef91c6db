#pragma once
// Shots and swords. A shot flies on its own from the position and velocity a
// formation gave it, steers by its trajectory, may accelerate and follow the
// automatic scrolling, and ends when its distance or life runs out. A sword
// is the same class used as a hit area that sticks to its user and shows the
// frames of a sword type one after another. The play scene owns every shot
// and sword (m_lstShots) with a list per faction, moves them once per
// sub-step (StepInPlay), tests them against characters and draws them.
#include <cstdint>

#include "game/actors/game_object.h"
#include "lib/safe_container.h"
#include "model/shot_params.h"

class cChara;
struct DDSURFACEDATA;

// What a formation hands to each object it creates.
struct sLaunchRecord {
    int16_t clone = 0;     // clone number of the unit (0 for summons)
    double speed = 0;      // dots per frame
    int32_t angle = 0;     // degrees added to the direction's base angle
    int32_t distance = 0;  // half blocks
    int32_t life = 0;      // tenths of a second
    double vx = 0;         // dots per frame
    double vy = 0;
    int32_t x = 0;         // top-left corner of the object to create
    int32_t y = 0;
    int32_t baseX = 0;     // first position of the formation
    int32_t baseY = 0;
    int32_t stepX = 0;     // from one position of a row to the next
    int32_t stepY = 0;
    int32_t rowStepX = 0;  // between parallel rows
    int32_t rowStepY = 0;
    int32_t objectWidth = 0;
    int32_t objectHeight = 0;
    int32_t offsetX = 0;   // the definition's offsets for this unit
    int32_t offsetY = 0;
    int32_t direction = 0; // direction code
};

// What the shots' steps of one sub-step read of the scene, read once for all
// of them: a shot's step changes none of it (the scroll axes, the stage's
// physics, the system's setting).
struct sShotStepScene {
    int32_t firstSubStep = 0;
    bool carries = false;   // the automatic scrolling carries the shots that follow it
    double carryX = 0;      // each axis's carry (0 while the view is held at a limit)
    double carryY = 0;
    double speedLimit = 0;  // dots per step
    double gravity = 0;
    int32_t gridX = 0;      // the grid's far edges in dots
    int32_t gridY = 0;
    // The view's top-left corner where the shots' presence is read (the
    // start of the sub-step).
    double viewX = 0;
    double viewY = 0;

    // The values as they are now, the presence read at (viewX, viewY).
    static sShotStepScene Now(int firstSubStep, double viewX, double viewY);
};

// Command kinds that create a shot object.
constexpr int kShotKind = 11;
constexpr int kSwordKind = 12;

class alignas(64) cShotObject final : public cGameObject {
public:
    cShotObject();
    // A copy takes every field; it is not registered with the target.
    cShotObject(const cShotObject& other) = default;
    cShotObject& operator=(const cShotObject& other) = default;
    // The moved-from object no longer names the target, so its end leaves
    // the target's list alone.
    cShotObject(cShotObject&& other);
    // Leaves the target's list of shots aimed at it, while the target is in play.
    ~cShotObject() override;

    // ---- operations of the game object ----
    void ScaleHitBoxes(int size) override;
    void KeepFeetOnResize(int newSize, int oldSize) override;
    void UpdateHitBoxesX() override;
    void UpdateHitBoxesY() override;

    // ---- set-up ----
    // kind 11 (shot) or 12 (sword). A definition size of 0 is made 1 in the
    // definition itself.
    void Init(int id, cChara& user, int kind, cEdShot& definition, const sLaunchRecord& launch);
    // The two acceleration components from the acceleration and a direction.
    void SplitAcceleration(double vx, double vy);

    // ---- each sub-step ----
    // The step's motion bookkeeping: 1 = remove the object.
    int Step();
    int StepFlight(bool carry, double carryX, double carryY, uint32_t flags);
    // The step's displacement on one axis, accelerated once more; 0.
    int MoveY();
    int MoveX();
    // Keeps x in the grid: 3 when it had to be moved, else 0.
    int ClampX();
    // ClampX in a grid whose far edge is at `extent`.
    int ClampXIn(int extent) {
        int code = 0;
        if (m_dX >= 0 && m_dX + m_nWidth - 1 >= extent) {
            m_dX = extent - m_nWidth;
            code = 3;
        } else if (m_dX < 0) {
            m_dX = 0;
            code = 3;
        }
        m_dRight = m_nWidth + m_dX - 1;
        m_HitBox.PlaceX(m_dX);  // UpdateHitBoxesX, without the virtual call (the class is final)
        m_nCellLeft = TruncToInt(m_dX) >> 5;
        m_nCellRight = TruncToInt(m_dRight) >> 5;
        return code;
    }
    bool TouchesSolidBlock() const;
    // The sword's step (from Step): 1 = remove.
    int StepSword();
    // What the play scene does with a shot in each sub-step before the hit
    // pass: Step, gravity, the two moves, the removal area on the frame's
    // first sub-step (shots only) and the block test. 1 = remove.
    int StepInPlay(int firstSubStep);
    // The same step with what it reads of the scene read once for the
    // sub-step; with markPresence, first the presence the play scene marks
    // at the start of the sub-step (present, and on screen in the view at
    // scene.viewX/viewY), which a shot's own step on the first sub-step
    // marks again after its move.
    int StepInPlay(const sShotStepScene& scene, bool markPresence);

    // Neither hurts, pushes nor hands out an item: meeting a character only
    // fires the character's hit trigger.
    bool IsHarmless() const { return m_Def.m_Power == 0 && m_Def.m_Impact == 0 && m_Def.m_ItemPalette == 0; }
    bool VanishesByShot() const { return m_Def.m_VanishByShot != 0; }

    // What of the definition the play scene's steps read, kept beside the
    // fields every step reads (the definition's line is not read): kept
    // when the shot is added to the scene, and again by whatever writes
    // those fields of a shot in play (the end of its distance).
    static constexpr uint32_t kStepSteers = 1;     // a trajectory other than straight
    static constexpr uint32_t kStepLifetime = 2;   // the life limit is on
    static constexpr uint32_t kStepRange = 4;      // the distance limit is on
    static constexpr uint32_t kStepPierces = 8;    // passes through blocks
    static constexpr uint32_t kStepHarmful = 16;   // not IsHarmless
    static constexpr uint32_t kStepVanishes = 32;  // VanishesByShot
    uint32_t StepFlagsOfDefinition() const {
        return (m_Def.m_Trajectory != 0 ? kStepSteers : 0) | (m_Def.m_UseLifetime ? kStepLifetime : 0) |
               (m_Def.m_UseRange ? kStepRange : 0) | (m_Def.m_PierceBlocks == 1 ? kStepPierces : 0) |
               (IsHarmless() ? 0 : kStepHarmful) | (VanishesByShot() ? kStepVanishes : 0);
    }
    void KeepStepFlags() { m_nStepFlags = StepFlagsOfDefinition(); }

    // ---- trajectories (shot_trajectories.cpp) ----
    void RunTrajectory();
    // Turns the flight (or, while accelerating, the acceleration) toward the target.
    void SteerToward(const cChara& target);

    // Draws once a frame; hold shows the current cell without advancing.
    // Places the screen rectangle first, a transparent shot's too. The
    // blit's result; 0 when nothing is drawn.
    int Draw(DDSURFACEDATA* dest, int hold);

    // ---- fields ----
    // What every step of a shot reads comes first, next to the game
    // object's position and speeds: a step reads fewer lines of the object.
    sHitBox m_HitBox;                    // the box characters meet
    int32_t m_bIsShot = 0;               // 1 shot, 0 sword
    int32_t m_nDistanceSteps = 0;        // steps of flight left while the distance limit is on
    int32_t m_nLifeLeft = 0;             // steps of life left while the life limit is on
    int32_t m_bAccelerating = 0;
    uint32_t m_nStepFlags = 0;           // kStep* of the definition (KeepStepFlags)
    double m_dFlightVx = 0;              // the shot's own velocity per step
    double m_dFlightVy = 0;
    // These 40 bytes place the definition's fields that the contact passes
    // and the plain step read (trajectory to item palette) in one cache line.
    int32_t m_nUserId = 0;
    int32_t m_nStepCounter = 0;          // steps since launch, or since the sword frame began
    int32_t m_nSwordFrame = 0;
    int32_t m_nTrajectoryStart = 0;      // step at which aiming or homing acts
    int32_t m_nTrajectoryEnd = 0;        // step at which homing stops
    int32_t m_bTrajectoryDone = 0;
    double m_dAccel = 0;                 // acceleration per step
    double m_dTrajectorySpeed = 0;       // speed of the steering trajectories
    cEdShot m_Def;                       // private copy of the launching definition
    double m_dWavePhase = 0;
    double m_dWaveSin = 0;               // unit vector across the flight (wave)
    double m_dWaveCos = 0;
    cSafeList<cChara*> m_lstAlreadyHit;  // characters this object hit (swords, passing shots)
    cChara* m_pTarget = nullptr;         // aimed or homed at; registered for move types 3 and 6

private:
    // The end of the distance limit's flight: 1 = remove.
    int EndOfRange();
    // MoveY with the speed limit and the grid's bottom edge given.
    void MoveYIn(double limit, int extent);
    void PlaceSword(const cChara& user, int direction, int shiftX, int shiftY, int flipX, int flipY);
    void SetUpDistance(const sLaunchRecord& launch);
};

// Bytes from files index the trajectory table: a kind outside 0 to 9 flies
// straight (logged once). Tests reset the once-only reports.
void ForgetReportedShotValues();
// Logs a value outside its table the first time per category (0 formation,
// 1 trajectory, 2 direction).
void ReportBadShotValue(int category, int value);
