#pragma once
// The base of every actor of a stage (characters, items, shots and swords):
// identity, life, facing, graphic and animation, the geometry of the drawn
// graphic and of the body (the collision box), a position and velocity in
// doubles, the movement type and the presence flags the play scene keeps. Its
// geometry services read the play scene (g_pPlayScene: scroll axes, blocks)
// and the physics of the loaded stage (g_LoadedStage). All speeds are dots per
// sub-step; x grows to the right, y downwards.
#include <cstdint>

#include "game/actors/actor_math.h"
#include "lib/anim_sequence.h"
#include "lib/safe_container.h"

class cChara;
class cCommandRun;
class cEdStageSideSet;

// Character pointers in play-scene order (not owning).
using cCharaList = cSafeList<cChara*>;

// A box in stage dots, edges included.
struct sBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Whether two boxes overlap, edges included.
inline bool BoxesTouch(const sBox& a, const sBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// A hit box: the box in stage dots, and its offset from the body and its
// size at the current size and at size 1.
struct sHitBox {
    sBox box;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t baseOffsetX = 0;
    int32_t baseOffsetY = 0;
    int32_t baseWidth = 0;
    int32_t baseHeight = 0;

    // Base and current: a box of the size centred on the 32-dot cell of a
    // body drawn at the graphic offsets.
    void Centre(int width, int height, int graphicOffsetX, int graphicOffsetY);
    // The current offsets and size: the base ones x size.
    void Scale(int size);
    // The box beside a body whose top-left corner is at x (or y). Inline:
    // every clamp of an actor places its boxes again.
    void PlaceX(double x) {
        box.left = static_cast<double>(TruncToInt(x)) + offsetX;
        box.right = box.left + width - 1;
    }
    void PlaceY(double y) {
        box.top = static_cast<double>(TruncToInt(y)) + offsetY;
        box.bottom = box.top + height - 1;
    }
};

// A rectangle in screen dots, edges included.
struct sScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The view at the scroll positions of one moment, read once for a pass over
// many actors: its left and top, the ends its tests compare with (left +
// 640, top + 480) and the whole dots of its scroll positions, which place
// screen rectangles. The tests and the placement with it give what
// IsOnScreen, InActiveArea and UpdateScreenRect give at that moment.
struct sViewAt {
    double left = 0, top = 0, right = 0, bottom = 0;
    double screenX = 0, screenY = 0;
};

// The life of an actor that never runs out.
constexpr int32_t kUnlimitedLife = 2147483647;

// Block-contact modes.
constexpr uint8_t kBlockPass = 0;   // passes through blocks
constexpr uint8_t kBlockSolid = 1;  // blocks are solid
constexpr uint8_t kBlockKills = 2;  // touching a block kills

class cGameObject {
public:
    cGameObject() = default;
    virtual ~cGameObject() = default;
    cGameObject(const cGameObject&) = default;
    cGameObject& operator=(const cGameObject&) = default;

    // ---- operations the derived actors replace ----
    // Copies every field of the game-object part, the animation included.
    virtual void CopyFrom(const cGameObject& other);
    // Current sizes become the base sizes x newSize, keeping the horizontal
    // centre; nothing at all when the sizes are equal.
    virtual void SetSize(int newSize, int oldSize);
    virtual void ScaleHitBoxes(int size) { (void)size; }
    virtual void KeepFeetOnResize(int newSize, int oldSize) { (void)newSize, (void)oldSize; }
    virtual void UpdateHitBoxesX() {}
    virtual void UpdateHitBoxesY() {}
    // Characters move so that the centre of their screen rectangle lies on
    // the given screen point; the AndReset forms also stop the command run
    // that brought them there. Nothing here.
    virtual void SetCentre(int x, int y) { (void)x, (void)y; }
    virtual void SetCentreAndReset(int x, int y, cCommandRun& run) { (void)x, (void)y, (void)run; }
    virtual void SetCentreX(int x) { (void)x; }
    virtual void SetCentreXAndReset(int x, cCommandRun& run) { (void)x, (void)run; }
    virtual void SetCentreY(int y) { (void)y; }
    virtual void SetCentreYAndReset(int y, cCommandRun& run) { (void)y, (void)run; }

    // ---- set-up and geometry ----
    // `runs` (a null-terminated list of animation runs, or null to keep the
    // animation) rebuilds the animation, which then starts startSequence.
    void Init(int id, int control, int playerNumber, int faction, int graphic, const sAnimRunEntry* const* runs,
              int startSequence, int graphicOffsetX, int graphicOffsetY, int bodyWidth, int bodyHeight,
              int graphicWidth, int graphicHeight, int facing, int moveType, int cloneValue);
    // The graphic offset and size and the body size, base and current.
    void SetGeometry(int graphicOffsetX, int graphicOffsetY, int bodyWidth, int bodyHeight, int graphicWidth,
                     int graphicHeight);
    // 0 walking, blocks solid; 1 flying through blocks; 2 flying, blocks
    // solid; 3 flying, touching a block kills. Other values change nothing.
    void SetMoveType(int type);
    void KeepPlaceOnResize(int newSize, int oldSize);
    sBox BodyBox() const { return {m_dX, m_dY, m_dRight, m_dBottom}; }
    // Moves the body (x, y, right, bottom) without a clamp.
    void ShiftBody(double dx, double dy) {
        m_dX += dx;
        m_dRight += dx;
        m_dY += dy;
        m_dBottom += dy;
        BodyWritten();
    }
    // The writes of block characters' bodies, counted: the play scene keeps
    // their boxes while the count stays. Every write of a body ends in
    // ClampToAreaX or ClampToAreaY (which set the right and bottom from x
    // and y) or goes through ShiftBody, SetSize or cChara::RestoreStepBox,
    // and those count it.
    static uint64_t BlockBodyWrites() { return s_nBlockBodyWrites; }
    void BodyWritten() {
        if (m_bBlockBody) ++s_nBlockBodyWrites;
    }
    void KeepCentreXOnResize(int newSize, int oldSize);
    // Clamp the body by mode (0 current scroll range, 1 stage range, 2 the
    // grid) and report where it was: 0 inside; 1 outside the current range
    // (x either side, y above); 4 below it; 2 outside the stage range (x
    // either side, y above); 5 below it; 3 pinned at the grid's left, right
    // or top edge; 6 pinned at its bottom. Also refreshes right/bottom, the
    // hit boxes and the corner cells.
    int ClampToAreaX(int mode);
    int ClampToAreaY(int mode);
    // A clamp by the grid (mode 2) would change nothing on that axis: the
    // body lies inside the grid and its derived fields follow its position.
    bool InsideGridX() const;
    bool InsideGridY() const;
    // The drawn graphic in screen dots at the current scroll positions.
    void UpdateScreenRect();
    // UpdateScreenRect at a view read before.
    void PlaceScreenRect(const sViewAt& v) {
        m_rcScreen.left = TruncToInt((m_dX - m_nGraphicOffsetX) - v.screenX);
        m_rcScreen.right = SatInt(static_cast<int64_t>(m_rcScreen.left) + m_nGraphicWidth - 1);
        m_rcScreen.top = TruncToInt((m_dY - m_nGraphicOffsetY) - v.screenY);
        m_rcScreen.bottom = SatInt(static_cast<int64_t>(m_rcScreen.top) + m_nGraphicHeight - 1);
    }
    // The view now (reads the play scene's scroll axes).
    static sViewAt ViewNow();

    // ---- tests ----
    bool IsOnScreen() const;
    // IsOnScreen with the view's top-left corner at (viewX, viewY).
    bool OnViewAt(double viewX, double viewY) const {
        return m_dRight >= viewX && viewX + 640 > m_dX && m_dBottom >= viewY && viewY + 480 > m_dY;
    }
    // IsOnScreen's test of one axis, at a view read before.
    bool OnScreenXAt(const sViewAt& v) const { return m_dRight >= v.left && v.right > m_dX; }
    bool OnScreenYAt(const sViewAt& v) const { return m_dBottom >= v.top && v.bottom > m_dY; }
    // IsOnScreen on the axes not skipped.
    bool InActiveArea(int skipX, int skipY) const;
    // Inside the stage proper (0) or the whole grid (1), on both axes.
    bool InStageArea(int wholeMap) const;
    // A corner cell holds a block this actor's faction meets.
    bool TouchesBlock() const;
    // Off screen and beyond the switched-on margins of a side set of the
    // stage, or at the grid's edge.
    bool IsOutOfRemovalArea(const cEdStageSideSet& set) const;
    int DirSign() const { return m_nFacing == 1 ? 1 : -1; }
    // A flyer that passes through blocks (and block characters).
    bool PassesBlocks() const { return m_bFlying && m_cBlockMode == kBlockPass; }

    // ---- motion ----
    // Velocity capped to the stage's speed limit, moved, clamped: the edge code.
    int MoveXCapped(int mode);
    int MoveYCapped(int mode);
    void ApplyGravity();
    // Moves a speed toward 0 by the deceleration; it never crosses 0.
    void Decelerate(double& speed, int enabled) const;
    // The knockback speeds of an impact in half blocks along (dirX, dirY):
    // impact 0 leaves them; a zero direction zeroes them.
    void SetKnockback(int impact, double dirX, double dirY, double& knockVx, double& knockVy) const;
    static double PerSecondToPerStep(double value);
    // Circle and wave motion: both advance the phase accumulator by `step`
    // (wrapping at 360 x the frame factor) and answer from its old value.
    static double SineVelocity(double amplitude, double speed, double& phase, double step, double offset);
    static double SineAcceleration(double amplitude, double speed, double& phase, double step, double offset);

    // ---- aiming ----
    // The velocity from (fromX, fromY) toward (toX, toY) at `speed`, made up
    // for automatic scrolling; a negative speed flees unless noFlee. facing
    // becomes 1 (moving left), 2 (right) or 0. 1 when arriveTest is set and
    // the target lies within one step.
    static int AimVelocity(double& vx, double& vy, int& facing, const cGameObject* target, double fromX,
                           double fromY, double toX, double toY, double speed, int moverSync, int noFlee,
                           int arriveTest);
    static int AimVelocityX(double& vx, double& vy, int& facing, const cGameObject* target, double fromX,
                            double toX, double speed, int moverSync, int arriveTest);
    static int AimVelocityY(double& vx, double& vy, int& facing, const cGameObject* target, double fromY,
                            double toY, double speed, int moverSync, int arriveTest);
    // The run's velocity (and facing code) toward a point at the run's
    // speed from the centre of the actor's screen rectangle, made up for
    // automatic scrolling; when the point lies within the step and
    // stopAtTarget is set, the actor is centred on it and the run stops.
    // `target` is the character aimed at, if any.
    void AimAt(cCommandRun& run, const cGameObject* target, double targetX, double targetY, int moverSync,
               int stopAtTarget);
    void AimAtX(cCommandRun& run, const cGameObject* target, double targetX, int moverSync, int stopAtTarget);
    void AimAtY(cCommandRun& run, const cGameObject* target, double targetY, int moverSync, int stopAtTarget);
    // Called on the target: the point a run aims at, the centre of this
    // actor's screen rectangle plus the run's target offsets, on the axes
    // the run's movement parameters leave free (x alone when both are fixed).
    void TargetPoint(const cCommandRun& run, int& x, int& y) const;

    // ---- searching ----
    // The present, living character of the list nearest to (x, y) by the
    // centre of its screen rectangle (x and y distances added). Mode 1: any
    // of them; 2: on screen only; 0: on screen first, then the others; any
    // other mode: none. The filters leave out other character IDs (byCharaId),
    // the object ID `id` (excludeId), the invincible that shots hit or pass,
    // and block characters. Ties go to the earlier one.
    static cChara* FindNearestChara(int x, int y, const cCharaList& list, int mode, int byCharaId, int charaId,
                                    int excludeId, int excludeInvincibleHit, int excludeInvincibleThrough,
                                    int excludeBlockCharas, int id);
    // The first living character of the list that passes the same filters.
    static cChara* FindFirstChara(const cCharaList& list, int byCharaId, int charaId, int excludeId,
                                  int excludeInvincibleHit, int excludeInvincibleThrough, int excludeBlockCharas,
                                  int id);
    // The nearest character that shots do not pass through, on screen only
    // when the stage asks so.
    static cChara* NearestCharaTo(int x, int y, const cCharaList& list);
    // NearestCharaTo from the centre of this actor's screen rectangle.
    cChara* NearestChara(const cCharaList& list) const;

    // A system surface slot, or its partner 18 slots on, by the surface set
    // in use and the surfaces that exist.
    static int SurfaceVariant(int slot, int second);

    // ---- fields ----
    int32_t m_nId = 0;                    // serial number given at set-up
    int32_t m_nLifeSteps = 0;             // steps of life left; kUnlimitedLife
    int32_t m_nFacing = 0;                // 1 right, 0 left
    int16_t m_sClone = 0;                 // index among the copies of one placement
    int32_t m_nGraphic = 0;               // cell of the graphic in its bitmap
    int32_t m_nSpare = 0;                 // copied with the others; nothing reads it
    cAnimSequence m_Anime;
    sScreenRect m_rcScreen;               // the drawn graphic on screen
    int32_t m_nGraphicOffsetX = 0;        // graphic top-left to body top-left, current size
    int32_t m_nGraphicOffsetY = 0;
    int32_t m_nGraphicWidth = 0;          // drawn size, current size
    int32_t m_nGraphicHeight = 0;
    int32_t m_nBaseGraphicOffsetX = 0;    // the same four at size 1
    int32_t m_nBaseGraphicOffsetY = 0;
    int32_t m_nBaseGraphicWidth = 0;
    int32_t m_nBaseGraphicHeight = 0;
    int32_t m_nControl = 0;               // 0 player, 1 computer
    int32_t m_nPlayerNo = 0;
    int32_t m_nFaction = 0;
    // Next to the body: the activity pass of every sub-step writes these
    // two from it, and the contact passes read them with it.
    int32_t m_bPresent = 0;               // exists in play this step (the play scene keeps it)
    int32_t m_bOnScreen = 0;              // the body overlaps the view (the play scene keeps it)
    double m_dX = 0;                      // body top-left in stage dots
    double m_dY = 0;
    double m_dRight = 0;                  // x + body width - 1
    double m_dBottom = 0;                 // y + body height - 1
    int32_t m_nCellLeft = 0;              // block cells of the body's corners
    int32_t m_nCellTop = 0;
    int32_t m_nCellRight = 0;
    int32_t m_nCellBottom = 0;
    double m_dVx = 0;                     // velocity of this step
    double m_dVy = 0;
    double m_dInertiaVx = 0;              // carried from step to step
    double m_dInertiaVy = 0;
    double m_dDecel = 0;                  // per step
    int32_t m_bDecelX = 0;                // the inertial speed of the axis shrinks this step
    int32_t m_bDecelY = 0;
    int32_t m_bAutoScrollSync = 0;        // moves with the automatic scrolling
    int32_t m_nWidth = 0;                 // body, current size
    int32_t m_nHeight = 0;
    int32_t m_nBaseWidth = 0;             // body at size 1
    int32_t m_nBaseHeight = 0;
    int32_t m_bFlying = 0;
    uint8_t m_cBlockMode = kBlockPass;
    uint8_t m_cAppeared = 0;              // the appearance conditions have held once
    bool m_bBlockBody = false;            // a block character's body: its writes are counted

private:
    static inline uint64_t s_nBlockBodyWrites = 0;
};
