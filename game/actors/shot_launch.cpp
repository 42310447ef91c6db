// The launcher: units, formations, placements and the spawn at each position.
// Positions are stage dots; the user's and the target's screen rectangles
// and the scroll positions give them. Every truncation is toward zero of a
// value formed in double precision, as recorded replays expect.
#include "game/actors/shot_launch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/directions.h"
#include "game/actors/flow_run.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "model/command_tables.h"
#include "model/random.h"

namespace {

// Degrees to radians for std::cos and std::sin; kRadToDeg turns the radians of std::atan2 back
// into degrees.
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
// The direction list's last entry (empty); bytes past it act as it.
constexpr int kLastDirection = 13;
// Block summon mode 2 toggles: it erases a block and summons into an empty cell.
constexpr int kBlockToggle = 2;

// Truncation to int, used for every coordinate formed in double; toward zero, so -2.7 gives -2 and
// not -3.
int Trunc(double v) { return TruncToInt(v); }

// The direction code of the definition's direction for the user.
int DirectionOf(const cChara& user, const cEdShot& def) {
    int index = def.m_Direction;
    // An index outside the list is reported and read as the last, empty entry, so DirectionCodeOf
    // is never asked for an entry past the list.
    if (index < 0 || index > kLastDirection) {
        ReportBadShotValue(2, index);
        index = kLastDirection;
    }
    return user.DirectionCodeOf(index);
}

// One launch: the user, its command run and definition, the launch record
// and what the spawn creates (the command kind and, for summons, the entry).
class cLaunch {
public:
    // Holds references only: the placements write the caller's record and every spawn reads it, so
    // the record must outlive the launch; the scene is the one current when the launch is built.
    cLaunch(cChara& user, cEdShot& def, sLaunchRecord& rec, int kind)
        : m_User(user), m_Def(def), m_Rec(rec), m_nKind(kind), m_Scene(*g_pPlayScene) {}

    // For a summon kind the launcher sets the matching entry before RunFormation, and Spawn
    // dereferences it without a check; a shot launch leaves all three null.
    const cEdChara* m_pChara = nullptr;
    const cEdItem* m_pItem = nullptr;
    const cEdBlock* m_pBlock = nullptr;

    // The formation of the definition; nothing for a kind outside the table.
    void RunFormation() {
        // Each formation writes its base point, step and velocity into the record and then spawns
        // its objects.
        switch (m_Def.m_Formation) {
            case formation::StraightA: Straight(false); break;
            case formation::StraightB: Straight(true); break;
            case formation::Spread: FormSpread(); break;
            case formation::Lightning: FormLightning(); break;
            case formation::Explosion: FormExplosion(); break;
            case formation::Surround: FormSurround(); break;
            // An unknown formation is reported and spawns nothing.
            default: ReportBadShotValue(0, m_Def.m_Formation); break;
        }
    }

private:
    // ---- the notation of the formations ----
    int L() const { return m_User.m_rcScreen.left; }
    // L, T, R and B are the user's screen edges; adding SX and SY, or their truncations TSX and
    // TSY, turns screen dots into stage dots. Uw and Uh are the user's size, Ow and Oh the spawned
    // object's.
    int T() const { return m_User.m_rcScreen.top; }
    int R() const { return m_User.m_rcScreen.right; }
    int B() const { return m_User.m_rcScreen.bottom; }
    int Uw() const { return m_User.m_nGraphicWidth; }
    int Uh() const { return m_User.m_nGraphicHeight; }
    double SX() const { return m_Scene.m_AxisX.m_dPos; }
    double SY() const { return m_Scene.m_AxisY.m_dPos; }
    int TSX() const { return Trunc(SX()); }
    int TSY() const { return Trunc(SY()); }
    int Ow() const { return m_Rec.objectWidth; }
    int Oh() const { return m_Rec.objectHeight; }
    int N() const { return m_Def.m_Count; }
    // P is 1-based: P(1) reads m_FormationParam[0].
    int P(int i) const { return m_Def.m_FormationParam[i - 1]; }
    // Example: P1 = 2 gives a gap G of 32 dots between neighbours and H = 16, the half gap that
    // centres a row.
    int G() const { return P(1) * 16; }
    int H() const { return P(1) * 8; }
    double S() const { return m_Rec.speed; }
    int Code() const { return m_Rec.direction; }
    bool Aiming() const { return m_Def.m_AimAtTarget != 0; }
    cChara* Target() const { return m_User.m_pTarget; }
    double K() const { return kDiagonal; }

    // The user's corners one diagonal step out, as the placements use them.
    int Xl() const { return Trunc((Uw() >> 1) + TSX() + L() + (1 - (Uw() >> 1) - (Ow() >> 1)) * K() - (Ow() >> 1)); }
    // Each corner takes the user's centre, moves K times the distance from it to one dot past the
    // edge plus half the object, then subtracts half the object so the result is the object's
    // top-left corner.
    int Xr() const {
        return Trunc((Uw() >> 1) + TSX() + L() + K() * (R() + (Ow() >> 1) - (Uw() >> 1) - L() + 1) - (Ow() >> 1));
    }
    int Yu() const { return Trunc(TSY() + T() + (Uh() >> 1) - K() * ((Uh() >> 1) + (Oh() >> 1)) - (Oh() >> 1)); }
    int Yd() const {
        return Trunc(TSY() + T() + (Uh() >> 1) + K() * (B() + (Oh() >> 1) - T() - (Uh() >> 1) + 1) - (Oh() >> 1));
    }

    // Base is the first object's top-left in stage dots, Step the move from one object to the
    // next, Velocity the flight per step.
    void Base(int x, int y) { m_Rec.baseX = x, m_Rec.baseY = y; }
    void Step(int x, int y) { m_Rec.stepX = x, m_Rec.stepY = y; }
    void Velocity(double vx, double vy) { m_Rec.vx = vx, m_Rec.vy = vy; }
    // Offsets are added after a placement, so a clone's offset shifts its whole formation.
    void AddOffsets() { m_Rec.baseX += m_Rec.offsetX, m_Rec.baseY += m_Rec.offsetY; }
    // The velocity of an angle in degrees: 0 moves left, 90 up, 180 right, 270 down.
    void AngleVelocity(double a) { Velocity(-std::cos(a * kDegToRad) * S(), -std::sin(a * kDegToRad) * S()); }
    // When the prediction for a scrolling view runs, AngleToTarget also overwrites m_Rec.speed.
    int Angle(int x, int y) { return AngleToTarget(x, y, m_User, m_Def, m_Rec); }

    // ---- straight A and B ----
    void Straight(bool b) {
        // A nonzero angle or aiming switches to the angled placements, which set the velocity from
        // an angle instead of the direction code.
        const bool angled = m_Rec.angle != 0 || Aiming();
        if (b)
            angled ? PlaceStraightBAngled() : PlaceStraightB();
        else
            angled ? PlaceStraightAAngled() : PlaceStraightA();
        // Objects spawn at base, base + step, base + 2 x step and so on; a refused spawn ends the
        // row early.
        m_Rec.x = m_Rec.baseX;
        m_Rec.y = m_Rec.baseY;
        for (int i = 0; i < N(); ++i) {
            if (!Spawn()) return;
            m_Rec.x += m_Rec.stepX;
            m_Rec.y += m_Rec.stepY;
        }
    }

    // A row across the flight direction, centred on the user's side.
    void PlaceStraightA() {
        const int n = N();
        const double k = K();
        const double sk = S() * k;
        // back is how many diagonal factors the row's first object lies behind the centre: n = 3
        // gives 2K.
        const double back = k * (n - 1);
        switch (Code()) {
            case dir::Left:
            case dir::Right: {
                // Centres the column on the user's middle: with n = 3, P1 = 1 (H = 8) and Oh = 16
                // the first object starts 2 x 8 + 3 x 8 = 40 dots above it, at -40, -8 and 24, so
                // the last ends 40 below.
                const int y = TSY() + (Uh() >> 1) + T() - (n - 1) * H() - n * (Oh() >> 1);
                // Left puts the object against the user's left edge; right starts one dot past the
                // right edge R.
                Base(Code() == dir::Left ? Trunc(L() + SX() + 1 - Ow()) : Trunc(SX() + R() + 1), y);
                Step(0, G() + Oh());
                Velocity(Code() == dir::Left ? -S() : S(), 0);
                break;
            }
            case dir::Up:
            case dir::Down: {
                const int x = TSX() + (Uw() >> 1) + L() - (n - 1) * H() - n * (Ow() >> 1);
                Base(x, Code() == dir::Up ? TSY() + T() - Oh() : TSY() + B() + 1);
                Step(G() + Ow(), 0);
                Velocity(0, Code() == dir::Up ? -S() : S());
                break;
            }
            case dir::UpLeft:
                // On the diagonals the row runs across the flight, so the base moves back along
                // the row by back times half a gap plus half an object on each axis, with signs
                // that match the step.
                Base(Trunc(Xl() - back * (H() + (Ow() >> 1))), Trunc(Yu() + back * ((Oh() >> 1) + H())));
                Step(G() + Ow(), -G() - Oh());
                Velocity(-sk, -sk);
                break;
            case dir::DownLeft:
                Base(Trunc(Xl() - back * (H() + (Ow() >> 1))), Trunc(Yd() - back * ((Oh() >> 1) + H())));
                Step(G() + Ow(), G() + Oh());
                Velocity(-sk, sk);
                break;
            case dir::UpRight:
                Base(Trunc(Xr() - back * (H() + (Ow() >> 1))), Trunc(Yu() - back * ((Oh() >> 1) + H())));
                Step(G() + Ow(), G() + Oh());
                Velocity(sk, -sk);
                break;
            case dir::DownRight:
                Base(Trunc(Xr() - back * (H() + (Ow() >> 1))), Trunc(Yd() + back * ((Oh() >> 1) + H())));
                Step(G() + Ow(), -Oh() - G());
                Velocity(sk, sk);
                break;
            // Any other code leaves base, step and velocity as the record held them; the offsets
            // are still added.
            default: break;
        }
        AddOffsets();
    }

    void PlaceStraightAAngled() {
        const int baseAngle = DirectionBaseAngle(Code());
        // Without offset by angle the row keeps the plain placement and only the flight turns;
        // aiming measures from the first object's centre.
        if (!m_Def.m_OffsetByAngle) {
            PlaceStraightA();
            const int a = Aiming() ? Angle(m_Rec.baseX + (Ow() >> 1), m_Rec.baseY + (Oh() >> 1)) : baseAngle;
            AngleVelocity(a + m_Rec.angle);
            return;
        }
        // With offset by angle the start point turns around the user as well, first by the angle
        // from the user's centre shifted by the offsets.
        int a = (Aiming() ? Angle(TSX() + (Uw() >> 1) + m_Rec.offsetX + L(), TSY() + (Uh() >> 1) + m_Rec.offsetY + T())
                          : baseAngle) +
                m_Rec.angle;
        PlaceAroundUser(a);
        // The angle is measured again from the placed point, which placement has moved away from
        // the user's centre.
        if (Aiming())
            a = Angle(m_Rec.offsetX + (Ow() >> 1) + m_Rec.baseX, m_Rec.offsetY + (Oh() >> 1) + m_Rec.baseY) +
                m_Rec.angle;
        // The row runs across the flight and is centred on the placed point.
        const int n = N();
        const double sn = std::sin(a * kDegToRad);
        const double cs = std::cos(a * kDegToRad);
        int g;
        // Both branches make the step perpendicular to the velocity (-cos, -sin), as (sin, -cos)
        // times a gap or its negation; the sign test picks the orientation by quadrant, and the
        // base moves back (n - 1) half gaps to centre the row.
        if ((sn >= 0 && cs >= 0) || (sn < 0 && cs < 0)) {
            m_Rec.baseX = Trunc(m_Rec.baseX - sn * (H() + (Ow() >> 1)) * (n - 1));
            m_Rec.stepX = Trunc(sn * (G() + Ow()));
            m_Rec.baseY = Trunc(cs * (H() + (Oh() >> 1)) * (n - 1) + m_Rec.baseY);
            g = -G() - Oh();
        } else {
            m_Rec.baseX = Trunc(sn * (H() + (Ow() >> 1)) * (n - 1) + m_Rec.baseX);
            m_Rec.stepX = Trunc(sn * (-G() - Ow()));
            m_Rec.baseY = Trunc(m_Rec.baseY - cs * (H() + (Oh() >> 1)) * (n - 1));
            g = G() + Oh();
        }
        m_Rec.stepY = Trunc(cs * g);
        AddOffsets();
        // The same velocity AngleVelocity(a) gives.
        Velocity(-cs * S(), -sn * S());
    }

    // A column standing on the user's feet level, rising upward.
    void PlaceStraightB() {
        const double sk = S() * K();
        const int left = Trunc(L() + SX() + 1 - Ow());
        const int right = Trunc(SX() + R() + 1);
        // The first object's bottom rests on the user's bottom row (B + 1 - Oh), and each step
        // rises by G + Oh.
        m_Rec.baseY = TSY() + B() - Oh() + 1;
        Step(0, -G() - Oh());
        switch (Code()) {
            case dir::Left: m_Rec.baseX = left, Velocity(-S(), 0); break;
            case dir::Right: m_Rec.baseX = right, Velocity(S(), 0); break;
            case dir::Up:
            case dir::Down:
                // Up and down take the side from the facing: facing 1 puts the column right of the
                // user, any other value left.
                m_Rec.baseX = m_User.m_nFacing == 1 ? right : left;
                Velocity(0, Code() == dir::Up ? -S() : S());
                break;
            case dir::UpLeft: m_Rec.baseX = left, Velocity(-sk, -sk); break;
            case dir::DownLeft: m_Rec.baseX = left, Velocity(-sk, sk); break;
            case dir::UpRight: m_Rec.baseX = right, Velocity(sk, -sk); break;
            case dir::DownRight: m_Rec.baseX = right, Velocity(sk, sk); break;
            default: break;
        }
        AddOffsets();
    }

    void PlaceStraightBAngled() {
        PlaceStraightB();
        // Aiming measures from the centre of the column's lowest object.
        const int c = Aiming() ? Angle(m_Rec.baseX + (Ow() >> 1), m_Rec.baseY + (Oh() >> 1))
                               : DirectionBaseAngle(Code());
        AngleVelocity(c + m_Rec.angle);
    }

    // The object's centre at (half the user + half the object) from the
    // user's centre, in the direction of the velocity of angle a.
    void PlaceAroundUser(int a) {
        // For a = 0 both co and si are -√2/2, so x moves by -(r + q)√2/2 and y by (r - q)√2/2 from
        // the user's centre.
        const double co = std::cos((a + 225) * kDegToRad);
        const double si = std::sin((a + 225) * kDegToRad);
        const double r = K() * (B() + (Oh() >> 1) - T() - (Uh() >> 1) + 1);
        const double q = K() * ((Ow() >> 1) + R() - L() - (Uw() >> 1) + 1);
        m_Rec.baseX = Trunc(L() + (Uw() >> 1) + SX() + (r * si + q * co) - (Ow() >> 1));
        m_Rec.baseY = Trunc(T() + (Uh() >> 1) + SY() + (q * si - r * co) - (Oh() >> 1));
    }

    // ---- spread ----
    // Every shot leaves one point, fanned P1 degrees apart and centred on the direction.
    void FormSpread() {
        const bool angled = m_Rec.angle != 0 || Aiming();
        angled ? PlaceSpreadAngled() : PlaceSpread();
        // The angle is measured from the base's centre; no step is set, so every object of the fan
        // leaves the same point.
        const double c = Aiming() ? Angle(m_Rec.baseX + (Ow() >> 1), m_Rec.baseY + (Oh() >> 1))
                                  : static_cast<double>(DirectionBaseAngle(Code()));
        const int n = N();
        // m centres the fan: n = 3 gives m = 1 and angles c - P1, c and c + P1; n = 4 gives m =
        // 1.5 and angles c ± 0.5 P1 and c ± 1.5 P1.
        const double m = (n & 1) ? (n >> 1) : (n >> 1) - 0.5;
        double h = c + m_Rec.angle - P(1) * m;
        for (int i = 0; i < n; ++i) {
            AngleVelocity(h);
            if (!SpawnAt(m_Rec.baseX, m_Rec.baseY)) return;
            h += P(1);
        }
    }

    void PlaceSpread() {
        switch (Code()) {
            // Each base touches the user's side: left and right centred vertically, up and down
            // centred horizontally, diagonals at the stepped corners.
            case dir::Left: Base(TSX() + L() - Ow() + 1, TSY() + (Uh() >> 1) + T() - (Oh() >> 1)); break;
            case dir::Right: Base(TSX() + R() + 1, TSY() + (Uh() >> 1) + T() - (Oh() >> 1)); break;
            case dir::Up: Base(TSX() + (Uw() >> 1) + L() - (Ow() >> 1), TSY() + T() - Oh()); break;
            case dir::Down: Base(TSX() + (Uw() >> 1) + L() - (Ow() >> 1), TSY() + B() + 1); break;
            case dir::UpLeft: Base(Xl(), Yu()); break;
            case dir::DownLeft: Base(Xl(), Yd()); break;
            case dir::UpRight: Base(Xr(), Yu()); break;
            case dir::DownRight: Base(Xr(), Yd()); break;
            default: break;
        }
        AddOffsets();
    }

    void PlaceSpreadAngled() {
        // Without offset by angle the angle changes only the velocities FormSpread sets for each
        // object.
        if (!m_Def.m_OffsetByAngle) {
            PlaceSpread();
            return;
        }
        const int a = (Aiming() ? Angle(TSX() + (Uw() >> 1) + m_Rec.offsetX + L(),
                                        TSY() + (Uh() >> 1) + m_Rec.offsetY + T())
                                : DirectionBaseAngle(Code())) +
                      m_Rec.angle;
        PlaceAroundUser(a);
        AddOffsets();
    }

    // ---- lightning ----
    // From the edge of the view toward the target: n positions along the
    // flight line, each repeated in P2 parallel rows.
    void FormLightning() {
        // Lightning needs a target; without one nothing spawns.
        if (!Target()) return;
        // Only a nonzero angle switches to the angled placement; aiming plays no part in
        // lightning.
        m_Rec.angle != 0 ? PlaceLightningAngled() : PlaceLightning();
        int x = m_Rec.baseX;
        int y = m_Rec.baseY;
        for (int i = 0; i < N(); ++i) {
            m_Rec.x = x;
            m_Rec.y = y;
            // Each position's rows spawn from a copy, so the row steps never move the next
            // position's start.
            sLaunchRecord row = m_Rec;
            // P2 of 0 or less spawns nothing at any position.
            for (int j = 0; j < P(2); ++j) {
                if (!Spawn(row)) return;
                row.x += row.rowStepX;
                row.y += row.rowStepY;
            }
            x += m_Rec.stepX;
            y += m_Rec.stepY;
        }
    }

    void PlaceLightning() {
        const cChara& t = *Target();
        const int tL = t.m_rcScreen.left;
        const int tT = t.m_rcScreen.top;
        const int tw = t.m_nGraphicWidth;
        const int th = t.m_nGraphicHeight;
        // With the old thunder setting consecutive objects touch; otherwise a gap G separates
        // them.
        const int gap = g_System.m_bOldThunderShots ? 0 : G();
        const int rows = P(2);
        const int c = P(3) * 16;
        // Rows lie c = P3 x 16 dots apart, centred on the target's line: rows = 4 and P3 = 1 give
        // e = 16 and evenShift = 8, so the first row moves back 24 and the rows sit at -24, -8, 8
        // and 24.
        const int e = ((rows - 1) >> 1) * c;
        const int evenShift = (rows & 1) ? 0 : P(3) * 8;
        const double f = e + evenShift;
        const bool many = rows >= 2;
        const double k = K();
        const double sk = S() * k;
        const int cx = tL + (tw >> 1);
        const int cy = tT + (th >> 1);
        switch (Code()) {
            case dir::Left:
            case dir::Right: {
                const bool left = Code() == dir::Left;
                // Left starts at the view's right edge, 640 dots out, and flies back over the
                // target; right starts at the view's left edge.
                Base(left ? Trunc(SX() + 640 - Ow()) : TSX(), TSY() + (th >> 1) + tT - (Oh() >> 1));
                Step(left ? -Ow() - gap : Ow() + gap, 0);
                Velocity(left ? -S() : S(), 0);
                if (many) {
                    m_Rec.rowStepX = 0, m_Rec.rowStepY = c;
                    m_Rec.baseY -= e + evenShift;
                }
                break;
            }
            case dir::Up:
            case dir::Down: {
                const bool up = Code() == dir::Up;
                Base(TSX() + (tw >> 1) + tL - (Ow() >> 1), up ? Trunc(SY() + 480 - Oh()) : TSY());
                Step(0, up ? -Oh() - gap : Oh() + gap);
                Velocity(0, up ? -S() : S());
                if (many) {
                    m_Rec.rowStepX = c, m_Rec.rowStepY = 0;
                    m_Rec.baseX -= e + evenShift;
                }
                break;
            }
            case dir::UpLeft: {
                // hd and vd are the target centre's screen distances to the two edges the line
                // starts from; the start is where the target's diagonal meets the nearer one, so
                // the line passes through the target. Example: cx 600, cy 100 give hd 40 < vd 380,
                // starting at the right edge 40 dots below cy.
                const int hd = 640 - cx;
                const int vd = 480 - cy;
                if (hd < vd)
                    Base(Trunc(SX() + 640 - Ow()), Trunc(SY() + cy + hd - Oh()));
                else
                    Base(Trunc(SX() + cx + vd - Ow()), Trunc(SY() + 480 - Oh()));
                // The step along the diagonal is K times an object plus a gap on each axis.
                Step(Trunc(k * (-Ow() - gap)), Trunc(k * (-Oh() - gap)));
                Velocity(-sk, -sk);
                if (many) DiagonalRows(c, -1, f);
                break;
            }
            case dir::DownLeft: {
                const int hd = 640 - cx;
                const int vd = cy;
                if (hd < vd)
                    Base(Trunc(SX() + 640 - Ow()), Trunc(SY() + cy - hd));
                else
                    Base(Trunc(SX() + cx + vd - Ow()), TSY());
                Step(Trunc(k * (-Ow() - gap)), Trunc(k * (Oh() + gap)));
                Velocity(-sk, sk);
                if (many) DiagonalRows(c, 1, f);
                break;
            }
            case dir::UpRight: {
                const int hd = cx;
                const int vd = 480 - cy;
                if (hd < vd)
                    Base(TSX(), Trunc(SY() + cy + hd - Oh()));
                else
                    Base(Trunc(SX() + hd - vd), Trunc(SY() + 480 - Oh()));
                Step(Trunc(k * (Ow() + gap)), Trunc(k * (-Oh() - gap)));
                Velocity(sk, -sk);
                if (many) DiagonalRows(c, 1, f);
                break;
            }
            case dir::DownRight: {
                const int hd = cx;
                const int vd = cy;
                if (hd < vd)
                    Base(TSX(), Trunc(SY() + cy - hd));
                else
                    Base(Trunc(SX() + hd - vd), TSY());
                Step(Trunc(k * (Ow() + gap)), Trunc(k * (Oh() + gap)));
                Velocity(sk, sk);
                if (many) DiagonalRows(c, -1, f);
                break;
            }
            default: break;
        }
        AddOffsets();
    }

    // The rows of a diagonal lightning: the row step (cK, sign x cK), and
    // the first row moved back along it by Kf on each axis.
    void DiagonalRows(int c, int sign, double f) {
        // Example: c = 16 and sign -1 give the row step (Trunc(16K), -Trunc(16K)).
        const double ck = c * K();
        m_Rec.rowStepX = Trunc(ck);
        m_Rec.rowStepY = Trunc(sign < 0 ? -ck : ck);
        const int kf = Trunc(K() * f);
        m_Rec.baseX -= kf;
        m_Rec.baseY -= sign < 0 ? -kf : kf;
    }

    void PlaceLightningAngled() {
        PlaceLightning();
        // Only the velocity turns; the placement stays that of the direction code.
        AngleVelocity(m_Rec.angle + DirectionBaseAngle(Code()));
    }

    // ---- explosion and surround ----
    void PlaceCentre() {
        // Truncates before the offsets are added, while FormSurround truncates with them included.
        m_Rec.baseX = Trunc(L() + (Uw() >> 1) + SX() - (Ow() >> 1)) + m_Rec.offsetX;
        m_Rec.baseY = Trunc(T() + (Uh() >> 1) + SY() - (Oh() >> 1)) + m_Rec.offsetY;
    }

    void FormExplosion() {
        PlaceCentre();
        const int n = N();
        double e = DirectionBaseAngle(Code()) + static_cast<double>(m_Rec.angle);
        for (int i = 0; i < n; ++i) {
            AngleVelocity(e);
            if (!SpawnAt(m_Rec.baseX, m_Rec.baseY)) return;
            // Equal angles around the circle: n = 4 from 0 gives 0, 90, 180 and 270; n of 0 or
            // less never enters the loop, so no division by zero runs.
            e += 360.0 / n;
        }
    }

    // A ring of radius P1 half blocks around the target, every object
    // flying toward its centre.
    void FormSurround() {
        const cChara* t = Target();
        if (!t) return;
        // PlaceCentre's result is overwritten at once: the centre used is the target's.
        PlaceCentre();
        m_Rec.baseX = Trunc(t->m_rcScreen.left + (t->m_nGraphicWidth >> 1) + SX() - (Ow() >> 1) + m_Rec.offsetX);
        m_Rec.baseY = Trunc(t->m_rcScreen.top + (t->m_nGraphicHeight >> 1) + SY() - (Oh() >> 1) + m_Rec.offsetY);
        // P1 = 3 puts every object 48 dots from the target's centre.
        const double r = P(1) * 16;
        const int n = N();
        double a = DirectionBaseAngle(Code()) + static_cast<double>(m_Rec.angle);
        for (int i = 0; i < n; ++i) {
            // Adding 0.5 before truncating toward zero turns 47.6 into 48 and -47.6 into -47.
            const int x = Trunc(r * std::cos(a * kDegToRad) + 0.5) + m_Rec.baseX;
            const int y = Trunc(r * std::sin(a * kDegToRad) + 0.5) + m_Rec.baseY;
            // The object lies at angle a from the centre as cos and sin place it, while
            // AngleVelocity(a) moves the opposite way, so each object flies back toward the
            // centre: a = 0 places it right and moves it left.
            AngleVelocity(a);
            if (!SpawnAt(x, y)) return;
            a += 360.0 / n;
        }
    }

    // ---- spawning ----
    // Each answers whether the launch goes on: a shot, character or item
    // refused at the bound of its kind in play ends it.
    bool SpawnAt(int x, int y) {
        m_Rec.x = x;
        m_Rec.y = y;
        return Spawn();
    }
    bool Spawn() { return Spawn(m_Rec); }
    bool Spawn(const sLaunchRecord& rec) {
        // Block summons never end the launch; shot, character and item spawns return whether they
        // were placed.
        switch (m_nKind) {
            case kShotKind: return SpawnShot(rec);
            case cmd::SummonBlock: m_Scene.SummonBlock(rec.x, rec.y, m_User.m_nFacing, m_Def, *m_pBlock); break;
            case cmd::SummonChara: return SpawnChara(rec);
            case cmd::SummonItem: return m_Scene.SummonItem(rec.x, rec.y, m_User.m_nFacing, m_Def, *m_pItem);
            default: break;
        }
        return true;
    }

    bool SpawnShot(const sLaunchRecord& rec) {
        // False here stops the rest of this formation; LaunchShots also checks the bound before
        // each unit.
        if (!m_Scene.RoomForShot()) return false;
        cShotObject shot;
        shot.Init(m_Scene.m_nNextObjectId, m_User, kShotKind, m_Def, rec);
        cShotObject& placed = m_Scene.AddShotToScene(std::move(shot));
        ++m_Scene.m_nNextObjectId;
        // Only the trajectories that steer at the target keep it; the target
        // knows them, to release them when it leaves play.
        const int trajectory = m_Def.m_Trajectory;
        if ((trajectory == 3 || trajectory == 6) && placed.m_pTarget) {
            cSafeVector<cShotObject*>& aiming = placed.m_pTarget->m_vAimingShots;
            // The find keeps one entry per shot even when the list already holds it.
            if (std::find(aiming.begin(), aiming.end(), &placed) == aiming.end()) aiming.push_back(&placed);
        } else {
            // Other trajectories drop whatever target Init gave, so a target's list holds only
            // steering shots.
            placed.m_pTarget = nullptr;
        }
        return true;
    }

    bool SpawnChara(const sLaunchRecord& rec) {
        int facing = m_User.m_nFacing;
        // Reverse facing turns 1 into 0 and any other value into 1.
        if (m_Def.m_ReverseFacing) facing = facing == 1 ? 0 : 1;
        int faction = m_pChara->m_Faction;  // mode 0, and any mode the Editor does not offer
        // Mode 1 takes the user's own faction, mode 2 the faction the definition names.
        if (m_Def.m_FactionMode == 1) faction = m_User.m_Def.m_Faction;
        if (m_Def.m_FactionMode == 2) faction = m_Def.m_Faction;
        return m_Scene.SummonChara(rec.x, rec.y, faction, facing, m_User.m_nFacing, m_Def, *m_pChara);
    }

    cChara& m_User;
    cEdShot& m_Def;
    sLaunchRecord& m_Rec;
    int m_nKind;
    cPlaySceneBase& m_Scene;
};

// The launch record of a summon's one unit, then its formation.
void LaunchSummon(cLaunch& launch, sLaunchRecord& rec, cChara& user, const cEdShot& def, int size) {
    // Summons are squares of their palette size: size 2 gives 64 by 64 dots.
    rec.objectWidth = rec.objectHeight = size;
    rec.direction = DirectionOf(user, def);
    // Summons always use speed 1, no angle and the offsets of unit 0.
    rec.speed = 1.0;
    rec.angle = 0;
    rec.clone = 0;
    // Refreshes the user's rectangle whatever its control, while shots refresh it only for control
    // 1.
    user.UpdateScreenRect();
    rec.offsetX = Trunc(def.GetOffsetX(0, user.m_nFacing));
    rec.offsetY = Trunc(def.GetOffsetY(0, user.m_nFacing));
    launch.RunFormation();
}

// The entry of the summon's palette (stage or common), null when the number
// lies outside it.
template <class T>
const T* SummonEntry(const cSafeVector<T>& stagePalette, const cSafeVector<T>& commonPalette, const cEdShot& def) {
    // A nonzero palette flag picks the stage palette, zero the common one; InRange keeps a bad
    // entry number from indexing it.
    const cSafeVector<T>& palette = def.m_SummonPalette ? stagePalette : commonPalette;
    return palette.InRange(def.m_SummonEntry) ? &palette[def.m_SummonEntry] : nullptr;
}

}  // namespace

void LaunchShots(cChara& user, cCommandRun&, cEdShot& def) {
    sLaunchRecord rec;
    // Shots are squares of m_Enlarge 16-dot cells: enlarge 2 gives 32 dots.
    rec.objectWidth = rec.objectHeight = def.m_Enlarge * 16;
    rec.direction = DirectionOf(user, def);
    // Rectangles of other controls are used as they stand.
    if (user.m_nControl == 1) user.UpdateScreenRect();
    if (user.m_pTarget && user.m_pTarget->m_nControl == 1) user.m_pTarget->UpdateScreenRect();
    const bool reverse = def.m_MirrorRotation && user.m_nFacing == 1;
    const int spread = def.m_Spread;
    // The unit's angle; a spread adds a number of the shared generator.
    auto angleOf = [&](int angle) {
        // Mirrored rotation for facing 1 reflects the angle: 30 becomes 330.
        if (reverse) angle = 360 - angle;
        // With spread 3, Next() % 7 - 3 is added; a Next() of 10 gives 10 % 7 - 3 = 0.
        if (spread != 0) angle += g_Random.Next() % (2 * spread + 1) - spread;
        return angle;
    };
    rec.angle = angleOf(def.m_AngleOffset);
    rec.speed = def.m_Speed * 0.1;
    rec.distance = def.m_Range;
    rec.life = def.m_Lifetime;
    cLaunch launch(user, def, rec, kShotKind);
    // m_Clones extra units plus the first; each unit runs the whole formation with its own
    // offsets.
    const int units = def.m_Clones + 1;
    // The bound is checked before each unit, so once the scene is full the remaining clones are
    // skipped.
    for (int i = 0; i < units && g_pPlayScene->RoomForShot(); ++i) {
        rec.clone = static_cast<int16_t>(i);
        rec.offsetX = Trunc(def.GetOffsetX(i, user.m_nFacing));
        rec.offsetY = Trunc(def.GetOffsetY(i, user.m_nFacing));
        launch.RunFormation();
        // After each unit the clone increments pile up: speed and range grow by a step each, and
        // the angle is recomputed from the base offset with i + 1 increments and a fresh spread
        // number.
        rec.speed += def.m_SpeedClone * 0.1;
        rec.angle = angleOf(def.m_AngleOffset + def.m_AngleOffsetClone * (i + 1));
        rec.distance += def.m_RangeClone;
        rec.life += def.m_LifetimeClone;
    }
}

void LaunchCharaSummon(cChara& user, cCommandRun&, cEdShot& def) {
    const cEdChara* entry = SummonEntry(g_LoadedStage.m_PaletteCharas, g_CommonPalette.m_Charas, def);
    // Only entries with control 1 are summoned; others return without a report.
    if (!entry || entry->m_Control != 1) return;
    sLaunchRecord rec;
    cLaunch launch(user, def, rec, cmd::SummonChara);
    launch.m_pChara = entry;
    LaunchSummon(launch, rec, user, def, entry->m_Size * 32);
}

void LaunchItemSummon(cChara& user, cCommandRun&, cEdShot& def) {
    const cEdItem* entry = SummonEntry(g_LoadedStage.m_PaletteItems, g_CommonPalette.m_Items, def);
    if (!entry) return;
    sLaunchRecord rec;
    cLaunch launch(user, def, rec, cmd::SummonItem);
    launch.m_pItem = entry;
    LaunchSummon(launch, rec, user, def, entry->m_Size * 32);
}

void LaunchBlockSummon(cChara& user, cCommandRun&, cEdShot& def) {
    const cEdBlock* entry = SummonEntry(g_LoadedStage.m_PaletteBlocks, g_CommonPalette.m_Blocks, def);
    if (!entry) return;
    // A toggling summon changes each cell once per launch.
    if (def.m_BlockMode == kBlockToggle) g_pPlayScene->m_vToggledCells.clear();
    sLaunchRecord rec;
    cLaunch launch(user, def, rec, cmd::SummonBlock);
    launch.m_pBlock = entry;
    LaunchSummon(launch, rec, user, def, 32);
}

int AngleToTarget(int x, int y, cChara& user, cEdShot& def, sLaunchRecord& rec) {
    const cChara* t = user.m_pTarget;
    // Without a target the angle points along the facing: 180, which AngleVelocity moves right,
    // for facing 1, otherwise 0, moving left.
    if (!t) return user.m_nFacing == 1 ? 180 : 0;
    const cPlaySceneBase& scene = *g_pPlayScene;
    const double sx = scene.m_AxisX.m_dPos;
    const double sy = scene.m_AxisY.m_dPos;
    const bool scrolling = scene.m_AxisX.IsMoving() || scene.m_AxisY.IsMoving();
    // Predicts only while an axis scrolls by itself, the definition does not follow the scroll and
    // the target does.
    if (scrolling && !def.m_AutoScrollSync && t->m_bAutoScrollSync) {
        // Aim where the target will be, as a shot of this launch would fly.
        cShotObject probe;
        // A shot built from this launch supplies its own scroll-sync flag to AimVelocity; it takes
        // id 0, does not advance m_nNextObjectId and drops its target.
        probe.Init(0, user, kShotKind, def, rec);
        probe.m_pTarget = nullptr;
        const double f = g_LoadedStage.m_HitStepsReal;
        double vx = 0;
        double vy = 0;
        int facing = 0;
        // Positions go in as screen dots, stage dots minus the truncated scroll; the speed is per
        // sub-step, the definition's speed plus clone increments in tenths, divided by the
        // sub-steps per frame.
        cGameObject::AimVelocity(vx, vy, facing, t, x - Trunc(sx), y - Trunc(sy),
                                 t->m_rcScreen.left + (t->m_nGraphicWidth >> 1),
                                 t->m_rcScreen.top + (t->m_nGraphicHeight >> 1),
                                 (def.m_Speed + def.m_SpeedClone * rec.clone) * 0.1 / f, probe.m_bAutoScrollSync, 0, 0);
        // The predicted velocity's length in per-frame terms overwrites rec.speed, which later
        // spawns and clone increments of this launch build on.
        rec.speed = std::sqrt(vx * vx + vy * vy) * f;
        // Adding 180 to atan2 gives this file's angles, where 0 moves left: a velocity (1, 0)
        // gives 180, moving right.
        return Trunc(std::atan2(vy, vx) * kRadToDeg + 180);
    }
    // x and y are stage dots, so the target's screen centre is moved into stage dots with the
    // truncated scroll.
    const double dx = Trunc(sx) + (t->m_nGraphicWidth >> 1) + t->m_rcScreen.left - x;
    const double dy = Trunc(sy) + (t->m_nGraphicHeight >> 1) + t->m_rcScreen.top - y;
    // A target straight above (dx 0, dy -10) gives atan2 -90 degrees, and -90 + 180 + 0.5
    // truncates to 90, which moves up.
    return Trunc(std::atan2(dy, dx) * kRadToDeg + 180 + 0.5);
}
