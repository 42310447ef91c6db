// The cast of "bmp\Character1.bmp" and the hero of the world map. Every
// character is drawn from shapes in a 32 x 32 cell facing left, then
// outlined in the dark tone of its own colours.
#include <cmath>
#include <functional>
#include <vector>

#include "tools/make_resources/characters.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"
#include "tools/make_resources/sprite_kit.h"

namespace resources {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class eFace { Normal, Hurt, Happy, Closed, Angry };

// ---- shared pieces

void Limb(cCanvas& c, double x0, double y0, double x1, double y1, double width, uint8_t colour) {
    // Limb draws a thick segment as a quadrilateral offset on both sides by the unit normal scaled
    // to half the width. For example, from (0,0) to (4,0) with width 2: len is 4, nx is 0 and ny
    // is 1, giving corners (0,1), (4,1), (4,-1) and (0,-1).
    const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    // When both ends coincide there is no direction to take a normal from, and dividing by len
    // would fail, so only a dot of the limb's width is drawn.
    if (len <= 0) {
        c.FillCircle(x0, y0, width / 2, colour);
        return;
    }
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    c.FillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
    // Only the far end gets a round cap, so a hand or knee reads as rounded while the start stays
    // square.
    c.FillCircle(x1, y1, width / 2, colour);
}

// A side-view eye looking left at (x, y), 2 dots wide and 3 high.
void SideEye(cCanvas& c, int x, int y, eFace face) {
    // Every expression is drawn in level 1 of the grey ramp, plus one white dot for open eyes.
    const uint8_t dark = Ramp(kGreyRamp, 1);
    switch (face) {
    case eFace::Normal:
    case eFace::Angry:
        // Normal and Angry share a 2 by 3 block with a white dot at its top-left corner. Angry
        // adds a brow from (x-1, y-2) down to (x+2, y-1).
        c.FillRect(x, y, 2, 3, dark);
        c.Set(x, y, kWhite);
        if (face == eFace::Angry) c.Line(x - 1, y - 2, x + 2, y - 1, dark);
        break;
    case eFace::Hurt:
        // Hurt is three dots in a chevron: top, one step right, then back at the bottom.
        c.Set(x, y, dark), c.Set(x + 1, y + 1, dark), c.Set(x, y + 2, dark);
        break;
    case eFace::Happy:
        // Happy is four dots whose two ends sit one row below the middle pair, an arc bowed
        // upward.
        c.Set(x - 1, y + 2, dark), c.Set(x, y + 1, dark), c.Set(x + 1, y + 1, dark), c.Set(x + 2, y + 2, dark);
        break;
    // Closed is a flat line four dots wide on the eye's bottom row.
    case eFace::Closed: c.HLine(x - 1, x + 2, y + 2, dark); break;
    }
}

// A round cartoon eye (white with a pupil towards the left).
void RoundEye(cCanvas& c, double x, double y, double r, eFace face) {
    const uint8_t dark = Ramp(kGreyRamp, 1);
    // Closed and Happy draw a flat line across the eye's width at its centre row. With x = 11.5
    // and r = 2.3, the line truncates to columns 9 through 12. Happy adds one dot above the
    // centre.
    if (face == eFace::Closed || face == eFace::Happy) {
        c.HLine(static_cast<int>(x - r), static_cast<int>(x + r - 1), static_cast<int>(y), dark);
        if (face == eFace::Happy) c.Set(static_cast<int>(x), static_cast<int>(y) - 1, dark);
        return;
    }
    // Hurt draws an X from two diagonals, each inset by one dot from the eye's bounding square.
    if (face == eFace::Hurt) {
        c.Line(static_cast<int>(x - r + 1), static_cast<int>(y - r + 1), static_cast<int>(x + r - 1),
               static_cast<int>(y + r - 1), dark);
        c.Line(static_cast<int>(x - r + 1), static_cast<int>(y + r - 1), static_cast<int>(x + r - 1),
               static_cast<int>(y - r + 1), dark);
        return;
    }
    // Open eyes are an oval 1.2 times taller than wide in grey level 15. A dark pupil is shifted
    // left by 0.35 r, so the eye looks the way the cell faces.
    c.FillEllipse(x, y, r, r * 1.2, Ramp(kGreyRamp, 15));
    c.FillEllipse(x - r * 0.35, y + r * 0.1, r * 0.55, r * 0.75, dark);
    // Angry adds a brow from above the left edge down to the right side.
    if (face == eFace::Angry) c.Line(static_cast<int>(x - r), static_cast<int>(y - r - 1), static_cast<int>(x + r),
                                     static_cast<int>(y - r * 0.4), dark);
}

// The finished cell: outlined in its own tones.
cCanvas Finish(cCanvas cell) {
    // The outline goes on last so it surrounds every shape drawn before. The cell is taken by
    // value and returned outlined.
    OutlineInOwnTone(cell);
    return cell;
}

// ---- people

enum class eHat { None, Cap, Ponytail, Helmet, Wizard, Skull };
// The held item is drawn at the front hand's position, after the front arm.
enum class eHeld { None, Sword, Staff, Spear };

// Each colour is a ramp plus a level, resolved through Ramp. Back limbs use their level minus 2.
// The defaults give the cap boy, since CapBoyLook sets only the hat and the held item.
struct cLook {
    int skinRamp = kOrangeRamp, skinLevel = 12;
    int hairRamp = kOrangeRamp, hairLevel = 4;
    int hatRamp = kRedRamp, hatLevel = 8;
    int shirtRamp = kBlueRamp, shirtLevel = 8;
    int legRamp = kIndigoRamp, legLevel = 4;
    int shoeRamp = kOrangeRamp, shoeLevel = 3;
    // The hat also changes the head. Helmet and Skull keep the hair off the head. Skull swaps the
    // eye for a socket. Helmet swaps it for a yellow slit. Ponytail adds a tail and ribbon behind
    // the head.
    eHat hat = eHat::None;
    eHeld held = eHeld::None;
    bool robe = false;   // a long robe hides the legs
    bool beard = false;
    // When thin is set, legs are one dot wide and arms are narrower and in the skin colour. Ribs
    // replace the shirt's body, so the shirt colours are not read for the body or arms.
    bool thin = false;   // bones instead of a body
};

// Leg values are offsets from the standing places. Hand values are cell coordinates that Person
// still shifts by lean and half the bob.
struct cBodyPose {
    double bob = 0;                       // the upper body moves down by this
    // LegX moves the leg sideways. Lift shortens the leg and raises the foot by the same amount.
    double frontLegX = 0, frontLift = 0;  // the front (left) leg
    double backLegX = 0, backLift = 0;
    double frontHandX = 12, frontHandY = 22;
    double backHandX = 20, backHandY = 22;
    eFace face = eFace::Normal;
    // Lean is subtracted from the x of the head, body, shoulders and hands. A negative lean, as in
    // Hurt (-2), moves them right.
    double lean = 0;  // the head and body move left by this
};

// BodyPose maps each pose to offsets. Stand and Down keep the defaults. Robot and Golem read this
// too, for the bob and the front hand only.
cBodyPose BodyPose(ePose pose) {
    cBodyPose p;
    switch (pose) {
    case ePose::Stand: break;
    case ePose::Walk1:
        p.frontLegX = -3, p.backLegX = 2, p.bob = -1;
        p.frontHandX = 16, p.backHandX = 17, p.frontHandY = 21, p.backHandY = 21;
        break;
    case ePose::Walk2:
        p.frontLegX = 2, p.backLegX = -3, p.bob = -1;
        p.frontHandX = 9, p.backHandX = 22, p.frontHandY = 21, p.backHandY = 21;
        break;
    case ePose::Jump:
        p.frontLegX = -3, p.frontLift = 4, p.backLegX = 2, p.backLift = 1, p.bob = -2;
        p.frontHandX = 9, p.frontHandY = 12, p.backHandX = 22, p.backHandY = 13;
        break;
    case ePose::Attack:
        p.frontLegX = -3, p.backLegX = 2, p.lean = 1;
        p.frontHandX = 5, p.frontHandY = 18, p.backHandX = 19, p.backHandY = 21;
        p.face = eFace::Angry;
        break;
    case ePose::Hurt:
        p.frontLegX = 1, p.backLegX = 3, p.lean = -2;
        p.frontHandX = 10, p.frontHandY = 13, p.backHandX = 24, p.backHandY = 15;
        p.face = eFace::Hurt;
        break;
    case ePose::Cheer:
        p.frontLegX = -1, p.backLegX = 1, p.bob = -1;
        p.frontHandX = 10, p.frontHandY = 8, p.backHandX = 22, p.backHandY = 8;
        p.face = eFace::Happy;
        break;
    case ePose::Crouch:
        p.bob = 4, p.frontLegX = -2, p.backLegX = 2;
        p.frontHandX = 11, p.frontHandY = 25, p.backHandX = 21, p.backHandY = 25;
        break;
    case ePose::Climb:
        p.frontLegX = -1, p.frontLift = 3, p.backLegX = 1;
        p.frontHandX = 12, p.frontHandY = 6, p.backHandX = 20, p.backHandY = 10;
        break;
    case ePose::Push:
        p.frontLegX = -1, p.backLegX = 4, p.lean = 3;
        p.frontHandX = 5, p.frontHandY = 17, p.backHandX = 7, p.backHandY = 19;
        break;
    case ePose::Sleep:
        p.bob = 1;
        p.face = eFace::Closed;
        break;
    // Person never reads these values, because it draws Down as the Sleep cell turned, and Robot
    // turns its own finished cell.
    case ePose::Down: break;  // drawn lying, below
    }
    return p;
}

// The leg starts at row 23 and is 6 - lift tall, with the foot at row int(28.5 - lift). With lift
// 0 the leg fills rows 23 to 28 and the foot rows 28 and 29. With the Jump front lift of 4, the
// leg fills rows 23 and 24 and the foot rows 24 and 25.
void DrawLeg(cCanvas& c, const cLook& look, double x, double lift, bool back) {
    // A back leg or arm is drawn two levels darker, so it sits behind the front one.
    const int shade = back ? -2 : 0;
    if (look.thin) {
        // The thin bone sits one dot right of x, in the middle column of where a 3-wide leg would
        // be.
        c.FillRect(static_cast<int>(x) + 1, 23, 1, static_cast<int>(6 - lift), Ramp(look.legRamp, look.legLevel + shade));
    } else {
        c.FillRect(static_cast<int>(x), 23, 3, static_cast<int>(6 - lift), Ramp(look.legRamp, look.legLevel + shade));
    }
    const int footY = static_cast<int>(28.5 - lift);
    // The foot spans x-2 to x+2, while the leg spans x to x+2, so the toes stick out two dots to
    // the left, the way the cell faces.
    c.FillRect(static_cast<int>(x) - 2, footY, 5, 2, Ramp(look.shoeRamp, look.shoeLevel + shade));
    // One dot on the foot's top row is three levels above the shoe colour.
    c.Set(static_cast<int>(x) - 1, footY, Ramp(look.shoeRamp, look.shoeLevel + 3 + shade));
}

// The arm runs from the shoulder (sx, sy) to the hand (hx, hy) with width 2.6, or 1.5 when thin.
// Thin arms use the skin ramp so they read as bone.
void DrawArm(cCanvas& c, const cLook& look, double sx, double sy, double hx, double hy, bool back) {
    const int shade = back ? -2 : 0;
    Limb(c, sx, sy, hx, hy, look.thin ? 1.5 : 2.6, Ramp(look.thin ? look.skinRamp : look.shirtRamp, (look.thin ? look.skinLevel : look.shirtLevel) + shade));
    // The hand is drawn after the sleeve so it covers the limb's round end.
    c.FillCircle(hx, hy, 1.7, Ramp(look.skinRamp, look.skinLevel + shade));
}

// Only the Attack pose passes attacking, so swords and spears change shape only in that frame.
void DrawHeld(cCanvas& c, const cLook& look, double hx, double hy, bool attacking) {
    switch (look.held) {
    case eHeld::None: break;
    case eHeld::Sword:  // drawn only while it strikes
        if (attacking) {
            // The blade runs from hx-10 to hx-2 with a lighter top row. The yellow guard sits at
            // hx-1 and spans rows hy-3 to hy+2.
            c.FillRect(static_cast<int>(hx) - 10, static_cast<int>(hy) - 1, 9, 2, Ramp(kGreyRamp, 14));
            c.FillRect(static_cast<int>(hx) - 10, static_cast<int>(hy) - 1, 9, 1, Ramp(kGreyRamp, 15));
            c.FillRect(static_cast<int>(hx) - 1, static_cast<int>(hy) - 3, 1, 6, Ramp(kYellowRamp, 9));
        }
        break;
    case eHeld::Staff:
        // The staff runs from 14 rows above the hand to 7 below it. Its orb is centred 15 above
        // the hand and glows yellow while attacking.
        c.FillRect(static_cast<int>(hx), static_cast<int>(hy) - 14, 1, 22, Ramp(kOrangeRamp, 5));
        c.FillCircle(hx + 0.5, hy - 15, 2.2, attacking ? Ramp(kYellowRamp, 14) : Ramp(kSkyRamp, 11));
        break;
    case eHeld::Spear:
        if (attacking) {
            // The attacking spear lies level at the hand's row, from hx-12 to hx+7, with its head
            // pointing left to hx-16.
            c.FillRect(static_cast<int>(hx) - 12, static_cast<int>(hy), 20, 1, Ramp(kOrangeRamp, 6));
            c.FillPolygon({{hx - 12, hy - 2}, {hx - 16, hy + 0.5}, {hx - 12, hy + 3}}, Ramp(kGreyRamp, 14));
        } else {
            // At rest the shaft stands from hy-16 to hy+6, and its head points up to hy-21.
            c.FillRect(static_cast<int>(hx), static_cast<int>(hy) - 16, 1, 23, Ramp(kOrangeRamp, 6));
            c.FillPolygon({{hx - 1.5, hy - 16}, {hx + 0.5, hy - 21}, {hx + 2.5, hy - 16}}, Ramp(kGreyRamp, 14));
        }
        break;
    }
}

// The order matters. The ponytail goes first so the head covers it. Then come the shaded head, the
// hair painted over it, the hat, the beard and last the eye. (hx, hy) is the head's centre.
void DrawHead(cCanvas& c, const cLook& look, double hx, double hy, eFace face) {
    const uint8_t hair = Ramp(look.hairRamp, look.hairLevel);
    if (look.hat == eHat::Ponytail) {
        c.FillEllipse(hx + 8, hy + 1, 3, 5, hair);
        c.FillEllipse(hx + 6, hy - 2, 2.5, 2.5, Ramp(kPinkRamp, 9));
    }
    ShadedEllipse(c, hx, hy, 7.2, 7, look.skinRamp, look.skinLevel, 2, false);
    // Hair at the back and on top.
    if (look.hat != eHat::Helmet && look.hat != eHat::Skull) {
        // The callback returns the hair colour or the dot already there, so only hair dots change.
        // Hair covers the back of the head, right of a line through the centre that leans right
        // going down, and the band above hy-3.5. On the centre row with hx = 15.5, that means
        // columns 16 and up.
        c.PaintEllipse(hx + 0.5, hy - 1.5, 7.4, 6.2, [&](int x, int y) {
            const bool back = x + 0.5 > hx + 0.5 + (y + 0.5 - hy) * 0.3 && y + 0.5 < hy + 3;
            return back || y + 0.5 < hy - 3.5 ? hair : c.At(x, y);
        });
    }
    const uint8_t hat = Ramp(look.hatRamp, look.hatLevel);
    switch (look.hat) {
    case eHat::Cap:
        // The cap paints only the dome above hy-3, in a slightly larger ellipse, with its front
        // half two levels lighter. Then come a 7-dot brim sticking out left from hx-10 and a
        // yellow button on top.
        c.PaintEllipse(hx + 0.5, hy - 2.5, 7.6, 6, [&](int x, int y) {
            return y + 0.5 < hy - 3 ? Ramp(look.hatRamp, look.hatLevel + (x < hx ? 2 : 0)) : c.At(x, y);
        });
        c.FillRect(static_cast<int>(hx) - 10, static_cast<int>(hy) - 4, 7, 2, Ramp(look.hatRamp, look.hatLevel - 2));
        c.FillCircle(hx + 1, hy - 8.5, 1.2, Ramp(kYellowRamp, 12));
        break;
    case eHat::Helmet:
        // The helmet covers the whole head with a grey dome. A dark band crosses it at eye height,
        // and a red plume points back and up.
        ShadedEllipse(c, hx + 0.5, hy - 0.5, 8, 7.8, kGreyRamp, 11, 3, true);
        c.FillRect(static_cast<int>(hx) - 7, static_cast<int>(hy), 8, 2, Ramp(kGreyRamp, 2));
        c.FillPolygon({{hx + 1, hy - 7}, {hx + 9, hy - 10}, {hx + 8, hy - 5}}, Ramp(kRedRamp, 9));
        break;
    case eHat::Wizard:
        // The wizard hat has a wide brim at hy-3 and a bent point ending at (hx+7, hy-16), where a
        // yellow bobble sits. A darker band runs along the brim.
        c.FillPolygon({{hx - 9, hy - 3}, {hx + 9, hy - 3}, {hx + 4, hy - 8}, {hx + 7, hy - 16}, {hx - 3, hy - 8}}, hat);
        c.FillRect(static_cast<int>(hx) - 9, static_cast<int>(hy) - 4, 18, 2, Ramp(look.hatRamp, look.hatLevel - 3));
        c.FillCircle(hx + 7, hy - 16, 1.5, Ramp(kYellowRamp, 13));
        break;
    case eHat::Skull:
        // For the skull, a dark 6-dot line marks the jaw three rows below the centre.
        c.FillRect(static_cast<int>(hx) - 6, static_cast<int>(hy) + 3, 6, 1, Ramp(kGreyRamp, 3));
        break;
    case eHat::Ponytail:
    case eHat::None: break;
    }
    // The beard hangs from cheek height down to a point ten rows below the centre. It is always
    // grey level 14, whatever the hair colour is.
    if (look.beard)
        c.FillPolygon({{hx - 6, hy + 1}, {hx + 2, hy + 1}, {hx + 1, hy + 7}, {hx - 3, hy + 10}, {hx - 6, hy + 5}},
                      Ramp(kGreyRamp, 14));
    // The skull returns before SideEye, so a skeleton's eye socket is the same for every face the
    // pose asks for.
    if (look.hat == eHat::Skull) {
        c.FillEllipse(hx - 2.5, hy, 2, 2.2, Ramp(kGreyRamp, 1));
        return;
    }
    // The eye sits 5 dots left of and 1 above the head's centre, on the face side.
    if (look.hat != eHat::Helmet) SideEye(c, static_cast<int>(hx) - 5, static_cast<int>(hy) - 1, face);
    else c.FillRect(static_cast<int>(hx) - 6, static_cast<int>(hy), 3, 1, Ramp(kYellowRamp, 13));
}

// Person draws from back to front: back arm, back leg, body, front leg, head, front arm, held
// item, then the outline. A robe skips both legs.
cCanvas Person(const cLook& look, ePose pose) {
    cCanvas c(32, 32);
    // Down reuses the finished, already outlined Sleep cell, so the turned copy is not outlined a
    // second time.
    if (pose == ePose::Down) {
        // Lying on the back, head to the left.
        cCanvas up = Person(look, ePose::Sleep);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Each destination dot reads the source with its coordinates swapped and one of
                // them reversed, so every dot of the 32 by 32 cell is read once. Source dots that
                // are zero are skipped.
                const uint8_t p = up.At(y, 31 - x);  // turned a quarter
                if (p) c.Set(x, y, p);
            }
        return c;
    }
    const cBodyPose p = BodyPose(pose);
    const double bob = p.bob, lean = p.lean;
    // Back limbs.
    DrawArm(c, look, 19 - lean, 17 + bob, p.backHandX - lean, p.backHandY + bob * 0.5, true);
    // Legs ignore bob and lean, so the feet stay on the same ground rows in every pose.
    if (!look.robe) DrawLeg(c, look, 17 + p.backLegX, p.backLift, true);
    // Body.
    if (look.robe) {
        // The robe is a trapezoid from the shoulders, which follow lean and bob, to a fixed hem
        // from column 7 to 24 at row 31. Dots left of column 14 are one level lighter and the rest
        // one level darker. A dark band then marks the hem.
        c.PaintPolygon({{11 - lean, 15 + bob}, {20 - lean, 15 + bob}, {24, 31}, {7, 31}},
                       [&](int x, int) { return Ramp(look.shirtRamp, look.shirtLevel + (x < 14 ? 1 : -1)); });
        c.FillRect(9, 29, 13, 2, Ramp(look.shirtRamp, look.shirtLevel - 3));
    } else if (look.thin) {
        // A skeleton's body is a 2-dot spine, 8 tall, crossed by three 8-dot ribs two rows apart.
        c.FillRect(static_cast<int>(15 - lean), static_cast<int>(15 + bob), 2, 8, Ramp(look.skinRamp, look.skinLevel));
        for (int i = 0; i < 3; ++i)
            c.FillRect(static_cast<int>(12 - lean), static_cast<int>(16 + bob) + 2 * i, 8, 1,
                       Ramp(look.skinRamp, look.skinLevel - 1));
    } else {
        // The shirt body is a shaded ellipse with an orange belt line at row 22 + bob.
        ShadedEllipse(c, 15.5 - lean, 19.5 + bob, 5.2, 4.8, look.shirtRamp, look.shirtLevel, 2, false);
        c.FillRect(static_cast<int>(11 - lean), static_cast<int>(22 + bob), 10, 1, Ramp(kOrangeRamp, 4));
    }
    // The front leg is drawn after the body, so it overlaps the body's lower edge, while the back
    // leg lies under it.
    if (!look.robe) DrawLeg(c, look, 12 + p.frontLegX, p.frontLift, false);
    // Head and the front arm.
    DrawHead(c, look, 15.5 - lean, 9.5 + bob, p.face);
    // The front arm is drawn after the head, so raised hands in Cheer and Climb cover the head.
    DrawArm(c, look, 13 - lean, 17 + bob, p.frontHandX - lean, p.frontHandY + bob * 0.5, false);
    DrawHeld(c, look, p.frontHandX - lean, p.frontHandY + bob * 0.5, pose == ePose::Attack);
    return Finish(c);
}

// The cap boy uses the default colours from cLook.
cLook CapBoyLook() {
    cLook l;
    l.hat = eHat::Cap;
    l.held = eHeld::Sword;
    return l;
}

// ピコ: blond hair in a ponytail, a green tunic, a staff with a sky-blue orb.
cLook PicoLook() {
    cLook l;
    l.hat = eHat::Ponytail;
    // MapHero reuses this look, so any colour changed here also changes the map hero.
    l.hairRamp = kYellowRamp, l.hairLevel = 11;
    l.shirtRamp = kGreenRamp, l.shirtLevel = 8;
    l.legRamp = kTealRamp, l.legLevel = 4;
    l.shoeRamp = kRedRamp, l.shoeLevel = 6;
    l.held = eHeld::Staff;
    return l;
}

// The knight sets even the skin ramp to grey, so the hands read as armour, and the helmet hides
// the face.
cLook KnightLook() {
    cLook l;
    l.hat = eHat::Helmet;
    l.shirtRamp = kGreyRamp, l.shirtLevel = 9;
    l.legRamp = kGreyRamp, l.legLevel = 6;
    l.shoeRamp = kGreyRamp, l.shoeLevel = 4;
    l.skinRamp = kGreyRamp, l.skinLevel = 10;
    l.held = eHeld::Spear;
    return l;
}

// Only thin and the skull change the shape. The skin ramp colours the bones, arms and ribs.
cLook SkeletonLook() {
    cLook l;
    l.hat = eHat::Skull;
    l.skinRamp = kGreyRamp, l.skinLevel = 14;
    l.legRamp = kGreyRamp, l.legLevel = 13;
    l.shoeRamp = kGreyRamp, l.shoeLevel = 12;
    l.thin = true;
    l.held = eHeld::Sword;
    return l;
}

// The robe means no legs are drawn. The beard ignores the hair colour.
cLook WizardLook() {
    cLook l;
    l.hat = eHat::Wizard;
    l.hatRamp = kIndigoRamp, l.hatLevel = 7;
    l.hairRamp = kGreyRamp, l.hairLevel = 14;
    l.shirtRamp = kIndigoRamp, l.shirtLevel = 7;
    l.robe = true;
    l.beard = true;
    l.held = eHeld::Staff;
    return l;
}

// ---- creatures

// How a soft body deforms in a pose: width and height factors, lift and the face.
struct cBlobPose {
    // sx and sy scale the width and height. lift raises the body off the ground. shear is read
    // only by Ghost, which moves its centre left by shear times 8.
    double sx = 1, sy = 1, lift = 0, shear = 0;
    eFace face = eFace::Normal;
    bool mouthOpen = false;
};

// Down flattens the blob to 1.35 times wider and 0.45 times as tall, and Jump stretches it up and
// lifts it 4 dots.
cBlobPose BlobPose(ePose pose) {
    cBlobPose b;
    switch (pose) {
    case ePose::Stand: break;
    case ePose::Walk1: b.sx = 1.12, b.sy = 0.86; break;
    case ePose::Walk2: b.sx = 0.9, b.sy = 1.1; break;
    case ePose::Jump: b.sx = 0.82, b.sy = 1.2, b.lift = 4; break;
    case ePose::Attack: b.sx = 1.06, b.sy = 1.0, b.mouthOpen = true, b.face = eFace::Angry; break;
    case ePose::Hurt: b.sx = 1.05, b.sy = 0.92, b.face = eFace::Hurt; break;
    case ePose::Down: b.sx = 1.35, b.sy = 0.45, b.face = eFace::Hurt; break;
    case ePose::Cheer: b.sx = 0.92, b.sy = 1.08, b.lift = 2, b.face = eFace::Happy; break;
    case ePose::Crouch: b.sx = 1.25, b.sy = 0.7; break;
    case ePose::Climb: b.sx = 0.8, b.sy = 1.25; break;
    case ePose::Push: b.sx = 1.0, b.sy = 0.95, b.shear = 0.25; break;
    case ePose::Sleep: b.sx = 1.1, b.sy = 0.85, b.face = eFace::Closed; break;
    }
    return b;
}

cCanvas Slime(int ramp, ePose pose) {
    const cBlobPose b = BlobPose(pose);
    cCanvas c(32, 32);
    // The centre sits 0.8 ry above the ground row, so the ellipse dips below row 31 - lift. When
    // standing, ry is 10.5, cy is 22.6 and the bottom is 33.1; the FillRect below then cuts a flat
    // base.
    const double rx = 12 * b.sx, ry = 10.5 * b.sy, cy = 31 - b.lift - ry * 0.8;
    c.PaintEllipse(16, cy, rx, ry, [&](int x, int y) {
        const double nx = (x + 0.5 - 16) / rx, ny = (y + 0.5 - cy) / ry;
        // The level is 8 plus round(-(nx + ny) times 1.8), so the upper left is lighter. Inside
        // the ellipse nx + ny stays within plus or minus the square root of 2, so levels run from
        // 5 to 11.
        return Ramp(ramp, 8 + static_cast<int>(std::lround(-(nx + ny) * 1.8)));
    });
    // This clears every dot from row 31 - lift down, the part of the ellipse below the ground
    // line.
    c.FillRect(0, static_cast<int>(31 - b.lift), 32, 32, kClear);
    // The highlight sits in the upper left, matching the shading's light side.
    c.FillEllipse(11, cy - ry * 0.45, 2.5, 1.5, Ramp(ramp, 14));
    RoundEye(c, 11.5, cy - 1, 2.3, b.face);
    RoundEye(c, 17.5, cy - 1, 2.3, b.face);
    // An open mouth is a red oval. Otherwise the mouth is a dark line from column 12 to 15.
    if (b.mouthOpen) c.FillEllipse(13, cy + 4, 3, 2, Ramp(kRedRamp, 4));
    else c.HLine(12, 15, static_cast<int>(cy + 4), Ramp(ramp, 2));
    return Finish(c);
}

cCanvas Ghost(ePose pose) {
    const cBlobPose b = BlobPose(pose);
    cCanvas c(32, 32);
    // Squashing (sy below 1) lowers the top by 3 times (1 - sy), and lift raises both the top and
    // the bottom by half its value. For Jump, sy is 1.2 and lift is 4, so the top is at 2.4 and
    // the bottom at 26.
    const double cx = 16 - b.shear * 8, top = 5 + 3 * (1 - b.sy) - b.lift * 0.5, bottom = 28 - b.lift * 0.5;
    const double rx = 10 * b.sx;
    std::vector<cPoint> body;
    // Seventeen points sweep the upper half circle from angle pi to 2 pi, left to right. The dome
    // is rx wide and 10 tall, from top + 10 up to the top.
    for (int i = 0; i <= 16; ++i) {
        const double a = kPi + i * kPi / 16;
        body.push_back({cx + rx * std::cos(a), top + 10 + 10 * std::sin(a)});
    }
    const int waves = 4;
    // Nine hem points run right to left, alternating the bottom row and 3 above it, to close the
    // polygon in scallops. In Walk1 the points at i = 1 and 5 drop one dot more.
    for (int i = 0; i <= waves * 2; ++i) {
        const double x = cx + rx - i * (2 * rx) / (waves * 2);
        body.push_back({x, bottom - (i % 2 == 0 ? 0 : 3) + (pose == ePose::Walk1 ? (i % 4 == 1 ? 1 : 0) : 0)});
    }
    c.PaintPolygon(body, [&](int x, int y) {
        // The level falls by one for each 10 dots of (x - cx) + (y - top). A dot at (cx + 10, top
        // + 10) gets 20 / 10 = 2, so level 12.
        return Ramp(kSkyRamp, 14 - static_cast<int>((x - cx + y - top) / 10.0));
    });
    // The eyes are dark ovals. For the Hurt, Closed and Happy faces they are covered by a
    // body-coloured patch and redrawn as RoundEye expressions. Normal and Angry keep the ovals.
    c.FillEllipse(cx - 3.5, top + 9, 2, 3, Ramp(kIndigoRamp, 2));
    c.FillEllipse(cx + 2, top + 9, 2, 3, Ramp(kIndigoRamp, 2));
    if (b.face == eFace::Hurt || b.face == eFace::Closed || b.face == eFace::Happy) {
        c.FillRect(static_cast<int>(cx) - 6, static_cast<int>(top) + 7, 11, 5, Ramp(kSkyRamp, 14));
        RoundEye(c, cx - 3.5, top + 9, 2, b.face);
        RoundEye(c, cx + 2, top + 9, 2, b.face);
    }
    c.FillEllipse(cx - 1, top + 15, b.mouthOpen ? 3 : 2, b.mouthOpen ? 2.5 : 1.2, Ramp(kIndigoRamp, 3));
    // A small nub at the body's left edge serves as an arm.
    c.FillEllipse(cx - rx - 0.5, top + 14, 2.5, 1.8, Ramp(kSkyRamp, 13));
    return Finish(c);
}

cCanvas Flame(ePose pose) {
    const cBlobPose b = BlobPose(pose);
    cCanvas c(32, 32);
    // On the walk frames the tip swings 3 dots left or right.
    const double tipShift = pose == ePose::Walk1 ? -3 : pose == ePose::Walk2 ? 3 : 0;
    const double cy = 21 - b.lift, rx = 9 * b.sx, ry = 8 * b.sy;
    // The flame is an 8-point outline scaled about (16, cy), with its tip 2.2 ry above the centre
    // and a notch on the left side. The tip shift is scaled too, so the inner layers lean with the
    // outer one.
    auto flame = [&](double scale, uint8_t colour) {
        c.FillPolygon({{16 + tipShift * scale, cy - ry * 2.2 * scale}, {16 + rx * 0.8 * scale, cy - ry * 0.6 * scale},
                       {16 + rx * scale, cy}, {16 + rx * 0.6 * scale, cy + ry * 0.9 * scale},
                       {16 - rx * 0.6 * scale, cy + ry * 0.9 * scale}, {16 - rx * scale, cy},
                       {16 - rx * 0.5 * scale, cy - ry * 1.2 * scale}, {16 - rx * 0.2 * scale, cy - ry * 0.7 * scale}},
                      colour);
    };
    // Three nested layers, red, orange and yellow, shrink to 0.75 and 0.45 of the size while
    // sharing one centre.
    flame(1.0, Ramp(kRedRamp, 8));
    flame(0.75, Ramp(kOrangeRamp, 10));
    flame(0.45, Ramp(kYellowRamp, 13));
    RoundEye(c, 13, cy - 1, 2, b.face);
    RoundEye(c, 19, cy - 1, 2, b.face);
    if (b.mouthOpen) c.FillEllipse(15, cy + 4, 2.5, 1.8, Ramp(kRedRamp, 3));
    return Finish(c);
}

// A round walker with feet and a tuft.
cCanvas Walker(int ramp, ePose pose) {
    // The feet go first so the body covers their tops, and the back foot is one level darker.
    const cBlobPose b = BlobPose(pose);
    cCanvas c(32, 32);
    const double lift = b.lift;
    double lf = 0, rf = 0;
    if (pose == ePose::Walk1) lf = -2, rf = 2;
    if (pose == ePose::Walk2) lf = 2, rf = -2;
    const uint8_t foot = Ramp(kOrangeRamp, 3);
    c.FillEllipse(12 + lf, 29 - lift, 4.5, 2.5, foot);
    c.FillEllipse(21 + rf, 29 - lift, 4.5, 2.5, Ramp(kOrangeRamp, 2));
    // With cy at 27 - lift - ry, the body's bottom edge lies at row 27 - lift, just above the feet
    // at row 29.
    const double rx = 11 * b.sx, ry = 10 * b.sy, cy = 27 - lift - ry;
    ShadedEllipse(c, 16, cy, rx, ry, ramp, 8, 3, true);
    c.FillPolygon({{17, cy - ry + 1}, {19, cy - ry - 4}, {21, cy - ry + 1.5}}, Ramp(ramp, 6));
    // A Normal face becomes Angry, so the walker looks cross unless the pose asks for another
    // face.
    RoundEye(c, 10.5, cy - 1, 2.6, b.face == eFace::Normal ? eFace::Angry : b.face);
    RoundEye(c, 16.5, cy - 1, 2.6, b.face == eFace::Normal ? eFace::Angry : b.face);
    if (b.mouthOpen) c.FillEllipse(12.5, cy + 5, 3, 2, Ramp(kRedRamp, 4));
    else c.HLine(10, 15, static_cast<int>(cy + 5), Ramp(ramp, 3));
    return Finish(c);
}

cCanvas Frog(ePose pose) {
    const cBlobPose b = BlobPose(pose);
    cCanvas c(32, 32);
    // A frog's Jump lift is 6, instead of the blob's 4.
    const double lift = pose == ePose::Jump ? 6 : b.lift;
    const uint8_t leg = Ramp(kGreenRamp, 6);
    // When jumping, the legs stretch from the body down to the ground as limbs. Otherwise they are
    // folded ovals, the back one widened with sx.
    if (pose == ePose::Jump) {
        Limb(c, 20, 22 - lift, 27, 29, 3, leg);
        Limb(c, 12, 22 - lift, 7, 28, 2.5, leg);
    } else {
        c.FillEllipse(22, 27, 6 * b.sx, 4, leg);
        c.FillEllipse(10, 29, 3.5, 2, leg);
    }
    const double rx = 11 * b.sx, ry = 8 * b.sy, cy = 28 - lift - ry;
    // Dots below ny = 0.35 are the lime belly. Above it the level is 8 + round(-2 ny): 10 at the
    // top and 7 just above the belly line.
    c.PaintEllipse(16, cy, rx, ry, [&](int, int y) {
        const double ny = (y + 0.5 - cy) / ry;
        return ny > 0.35 ? Ramp(kLimeRamp, 13) : Ramp(kGreenRamp, 8 + static_cast<int>(std::lround(-ny * 2)));
    });
    // Two eye bumps at columns 9 and 16 straddle the top of the body.
    for (double ex : {9.0, 16.0}) {
        ShadedEllipse(c, ex, cy - ry + 1, 3.5, 3.5, kGreenRamp, 9, 2, false);
        RoundEye(c, ex, cy - ry + 1, 2.2, b.face);
    }
    c.HLine(6, 16, static_cast<int>(cy + 2), Ramp(kGreenRamp, 3));
    if (b.mouthOpen) c.FillEllipse(7, cy + 3, 3, 1.5, Ramp(kPinkRamp, 8));
    return Finish(c);
}

cCanvas Bird(ePose pose) {
    cCanvas c(32, 32);
    // The wing tip's row is cy + wing times 9, so -1 puts it 9 dots above the body's centre.
    double wing = 0;  // -1 up, 0 level, 1 down
    double lift = 0;
    eFace face = eFace::Normal;
    switch (pose) {
    case ePose::Walk1: case ePose::Jump: case ePose::Cheer: case ePose::Climb: wing = -1; break;
    case ePose::Walk2: case ePose::Crouch: wing = 1; break;
    case ePose::Hurt: face = eFace::Hurt, wing = -1; break;
    // The negative lift for Down lowers the bird: cy becomes 16 + 4 = 20.
    case ePose::Down: face = eFace::Hurt, lift = -8; break;
    case ePose::Sleep: face = eFace::Closed, wing = 0.5; break;
    default: break;
    }
    // Cheer shares its case with the wing-up poses, so its happy face is set here, after the
    // switch.
    if (pose == ePose::Cheer) face = eFace::Happy;
    const double cy = 16 - lift * 0.5;
    // Drawing runs from back to front: the tail on the right, body, belly, the head on the left
    // with its beak pointing left, eye, legs, and last the wing over the body.
    c.FillPolygon({{22, cy}, {30, cy - 4}, {30, cy + 2}, {24, cy + 3}}, Ramp(kBlueRamp, 6));
    ShadedEllipse(c, 17, cy + 1, 8, 6, kSkyRamp, 9, 2, false);
    c.FillEllipse(15, cy + 3.5, 5, 3, Ramp(kSkyRamp, 14));
    ShadedEllipse(c, 10, cy - 3, 5, 5, kSkyRamp, 10, 2, false);
    c.FillPolygon({{5.5, cy - 4}, {1, cy - 2}, {5.5, cy - 0.5}}, Ramp(kYellowRamp, 11));
    RoundEye(c, 8.5, cy - 4, 1.8, face);
    c.FillRect(14, static_cast<int>(cy + 7), 1, 3, Ramp(kOrangeRamp, 7));
    c.FillRect(18, static_cast<int>(cy + 7), 1, 3, Ramp(kOrangeRamp, 7));
    const double tip = cy + wing * 9;
    c.FillPolygon({{14, cy}, {22, cy - 1}, {26, tip}, {20, tip + 1.5}}, Ramp(kBlueRamp, 8));
    return Finish(c);
}

cCanvas Bat(ePose pose) {
    cCanvas c(32, 32);
    double wing = 0;
    eFace face = eFace::Angry;
    // The default face is Angry, which gives red eyes. Every other face goes through RoundEye.
    switch (pose) {
    case ePose::Walk1: case ePose::Jump: case ePose::Cheer: wing = -1; break;
    case ePose::Walk2: case ePose::Crouch: wing = 1; break;
    case ePose::Hurt: face = eFace::Hurt; break;
    case ePose::Down: face = eFace::Hurt, wing = 1.2; break;
    case ePose::Sleep: face = eFace::Closed, wing = 1.4; break;
    default: break;
    }
    const double cy = 15;
    const uint8_t membrane = Ramp(kPurpleRamp, 5);
    // Each wing is mirrored about column 16 by side. A positive wing value droops the tips below
    // the body.
    for (int side : {-1, 1}) {
        const double tipY = cy + wing * 8;
        c.FillPolygon({{16.0 + side * 3, cy - 2}, {16.0 + side * 14, tipY - 4}, {16.0 + side * 13, tipY + 3},
                       {16.0 + side * 9, tipY + 1}, {16.0 + side * 7, cy + 5}, {16.0 + side * 3, cy + 3}},
                      membrane);
        // A darker line runs along each wing's top edge, from shoulder to tip.
        c.Line(16 + side * 3, static_cast<int>(cy - 2), 16 + side * 14, static_cast<int>(tipY - 4), Ramp(kPurpleRamp, 3));
    }
    ShadedEllipse(c, 16, cy + 1, 5, 6, kPurpleRamp, 7, 2, false);
    c.FillPolygon({{12, cy - 3}, {12.5, cy - 9}, {15, cy - 4}}, Ramp(kPurpleRamp, 6));
    c.FillPolygon({{17, cy - 4}, {19.5, cy - 9}, {20, cy - 3}}, Ramp(kPurpleRamp, 6));
    if (face == eFace::Angry) {
        c.FillRect(13, static_cast<int>(cy), 2, 2, Ramp(kRedRamp, 11));
        c.FillRect(17, static_cast<int>(cy), 2, 2, Ramp(kRedRamp, 11));
    } else {
        RoundEye(c, 14, cy + 1, 1.5, face);
        RoundEye(c, 18, cy + 1, 1.5, face);
    }
    // Two white fangs sit four rows below the eyes.
    c.Set(14, static_cast<int>(cy) + 4, kWhite);
    c.Set(17, static_cast<int>(cy) + 4, kWhite);
    return Finish(c);
}

cCanvas Fish(ePose pose) {
    cCanvas c(32, 32);
    // tail moves the tail tips up or down. tilt shifts the tail, the back fin and the shading
    // slope.
    double tail = 0, tilt = 0;
    eFace face = eFace::Normal;
    switch (pose) {
    case ePose::Walk1: tail = -3; break;
    case ePose::Walk2: tail = 3; break;
    case ePose::Jump: tilt = -3, tail = 2; break;
    case ePose::Hurt: face = eFace::Hurt; break;
    case ePose::Down: face = eFace::Hurt, tilt = 4; break;
    case ePose::Cheer: face = eFace::Happy, tilt = -2; break;
    case ePose::Sleep: face = eFace::Closed; break;
    default: break;
    }
    const double cy = 17;
    c.FillPolygon({{24, cy + tilt * 0.3}, {31, cy - 7 + tail + tilt}, {29, cy + tilt * 0.6}, {31, cy + 7 + tail + tilt}},
                  Ramp(kTealRamp, 6));
    c.FillPolygon({{12, cy - 5 - tilt * 0.3}, {17, cy - 11 - tilt * 0.3}, {21, cy - 5 + tilt * 0.2}}, Ramp(kTealRamp, 7));
    c.PaintEllipse(15, cy, 11, 7, [&](int x, int y) {
        // Tilt slopes the belly line by (x - 15) times tilt / 80. With tilt 4 at column 26, that
        // moves ny by 0.55. Dots past ny = 0.3 get the pale belly.
        const double ny = (y + 0.5 - cy) / 7 - (x - 15) * tilt / 80;
        return ny > 0.3 ? Ramp(kTealRamp, 13) : Ramp(kTealRamp, 9 + static_cast<int>(std::lround(-ny * 2)));
    });
    // Three darker scale lines stand at columns 14, 17 and 20.
    for (int x = 14; x <= 20; x += 3) c.VLine(x, static_cast<int>(cy - 4), static_cast<int>(cy + 1), Ramp(kTealRamp, 7));
    // The head faces left: the eye sits at column 8, with the mouth line below it and a belly fin
    // further back.
    RoundEye(c, 8, cy - 2, 2.2, face);
    c.HLine(4, 7, static_cast<int>(cy + 3), Ramp(kTealRamp, 3));
    c.FillPolygon({{14, cy + 3}, {18, cy + 3}, {15, cy + 7}}, Ramp(kTealRamp, 8));
    return Finish(c);
}

// Only bob and the front hand come from BodyPose. The treads stay on the ground while the body and
// head bob.
cCanvas Robot(ePose pose) {
    cCanvas c(32, 32);
    const cBodyPose p = BodyPose(pose);
    const double bob = p.bob;
    const uint8_t metal = Ramp(kGreyRamp, 10);
    // Treads.
    BevelBox(c, 7, 25, 18, 6, kGreyRamp, 5, 1);
    // The tread marks are 3 dots apart and shift one dot in Walk1, so the treads seem to roll
    // between frames.
    for (int x = 9 + (pose == ePose::Walk1 ? 1 : 0); x < 24; x += 3) c.Set(x, 28, Ramp(kGreyRamp, 2));
    // Body and head.
    BevelBox(c, 9, static_cast<int>(15 + bob), 14, 10, kSkyRamp, 7, 1);
    c.FillRect(11, static_cast<int>(18 + bob), 4, 3, Ramp(kYellowRamp, 11));
    BevelBox(c, 8, static_cast<int>(4 + bob), 16, 11, kGreyRamp, 11, 1);
    c.FillRect(9, static_cast<int>(7 + bob), 10, 4, Ramp(kGreyRamp, 2));
    // The eye turns red in Hurt and Down and is not drawn in Sleep.
    const uint8_t eye = pose == ePose::Hurt || pose == ePose::Down ? Ramp(kRedRamp, 11) : Ramp(kSkyRamp, 13);
    if (pose != ePose::Sleep) c.FillRect(10, static_cast<int>(8 + bob), 3, 2, eye);
    c.VLine(16, static_cast<int>(0 + bob), static_cast<int>(3 + bob), metal);
    // The antenna bulb is brighter in Attack.
    c.FillCircle(16.5, 1 + bob, 1.5, Ramp(kRedRamp, pose == ePose::Attack ? 13 : 9));
    // Arm.
    Limb(c, 12, 18 + bob, p.frontHandX - 2, p.frontHandY - 1 + bob * 0.5, 2.5, metal);
    c.FillRect(static_cast<int>(p.frontHandX - 4), static_cast<int>(p.frontHandY - 3 + bob * 0.5), 4, 4,
               Ramp(kGreyRamp, 7));
    cCanvas out = Finish(c);
    // Down turns the finished, outlined cell. Unlike Person, it copies every dot, zero ones
    // included.
    if (pose == ePose::Down) {
        cCanvas lying(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) lying.Set(x, y, out.At(y, 31 - x));
        return lying;
    }
    return out;
}

cCanvas Golem(ePose pose) {
    cCanvas c(32, 32);
    const cBodyPose p = BodyPose(pose);
    // Half the pose's bob is used, so the heavy body dips less than a person does.
    const double bob = p.bob * 0.5;
    const int ramp = kOrangeRamp;
    double lf = 0, rf = 0;
    if (pose == ePose::Walk1) lf = -2, rf = 1;
    if (pose == ePose::Walk2) lf = 1, rf = -2;
    c.FillRect(static_cast<int>(9 + lf), 24, 6, 7, Ramp(ramp, 4));
    c.FillRect(static_cast<int>(18 + rf), 24, 6, 7, Ramp(ramp, 3));
    ShadedEllipse(c, 16, 17 + bob, 12, 9.5, ramp, 6, 3, false);
    ShadedEllipse(c, 13, 7 + bob, 6.5, 5.5, ramp, 7, 3, false);
    // Moss and cracks.
    c.FillEllipse(12, 9.5 + bob - 8, 5, 1.6, Ramp(kGreenRamp, 7));
    c.FillEllipse(20, 9.5 + bob, 5, 1.6, Ramp(kGreenRamp, 7));
    c.Line(18, static_cast<int>(14 + bob), 21, static_cast<int>(20 + bob), Ramp(ramp, 2));
    // The eyes glow yellow except when sleeping, when they turn dark.
    const uint8_t glow = pose == ePose::Sleep ? Ramp(ramp, 3) : Ramp(kYellowRamp, 14);
    c.FillRect(9, static_cast<int>(6 + bob), 2, 2, glow);
    c.FillRect(13, static_cast<int>(6 + bob), 2, 2, glow);
    // Arms.
    const double hx = p.frontHandX - 4, hy = p.frontHandY + bob;
    Limb(c, 9, 14 + bob, hx, hy, 5, Ramp(ramp, 5));
    ShadedEllipse(c, hx, hy, 3.5, 3.5, ramp, 6, 2, false);
    return Finish(c);
}

// ---- the sheet

cCanvas Drawn(int character, ePose pose) {
    // Each character index maps to one drawing. Any index not listed, including negative ones, is
    // drawn as the golem.
    switch (character) {
    case 0: return Person(CapBoyLook(), pose);
    case kPicoCharacter: return Person(PicoLook(), pose);
    case 2: return Slime(kGreenRamp, pose);
    case 3: return Walker(kOrangeRamp, pose);
    case 4: return Bird(pose);
    case 5: return Bat(pose);
    case 6: return Ghost(pose);
    case 7: return Person(KnightLook(), pose);
    case 8: return Person(SkeletonLook(), pose);
    case 9: return Frog(pose);
    case 10: return Fish(pose);
    case 11: return Robot(pose);
    case 12: return Flame(pose);
    case 13: return Person(WizardLook(), pose);
    default: return Golem(pose);
    }
}

// Frames 0 to 11 reuse these four poses three times. Frames 12 to 19 use the eight poses in
// kLastEight, in order.
const ePose kFirstFour[4] = {ePose::Stand, ePose::Walk1, ePose::Walk2, ePose::Jump};
const ePose kLastEight[8] = {ePose::Attack, ePose::Hurt,  ePose::Down, ePose::Cheer,
                             ePose::Crouch, ePose::Climb, ePose::Push, ePose::Sleep};

}  // namespace

// Valid frames are 0 to 19. Frames 4 to 7 are the first four poses brightened by 5, and frames 8
// to 11 are the same poses petrified. For example, frame 9 is Walk1 petrified, and frame 14 is
// Down. Both effects act on the finished, outlined cell.
cCanvas CharacterFrame(int character, int frame) {
    if (frame < 4) return Drawn(character, kFirstFour[frame]);
    if (frame < 8) {
        cCanvas flash = Drawn(character, kFirstFour[frame - 4]);
        Brighten(flash, 5);
        return flash;
    }
    if (frame < 12) {
        cCanvas stone = Drawn(character, kFirstFour[frame - 8]);
        Petrify(stone);
        return stone;
    }
    return Drawn(character, kLastEight[frame - 12]);
}

cCanvas PicoPose(ePose pose) { return Person(PicoLook(), pose); }

// Facings 2 and 3 use the side cell, which faces left, mirrored for 3. Facing 1 is the back view,
// and any other value gives the front view. A nonzero step picks the walking frame.
cCanvas MapHero(int facing, int step) {
    if (facing == 2 || facing == 3) {
        cCanvas side = PicoPose(step ? ePose::Walk1 : ePose::Stand);
        return facing == 3 ? side.MirroredX() : side;
    }
    // Seen from the front (down) or the back (up), in the same look.
    const cLook look = PicoLook();
    const bool back = facing == 1;
    cCanvas c(32, 32);
    const uint8_t hair = Ramp(look.hairRamp, look.hairLevel);
    const uint8_t ribbon = Ramp(kPinkRamp, 9);
    // From the front the ponytail shows behind the head, at one side.
    if (!back) c.FillEllipse(24.5, 12, 2.6, 5, hair);
    const double legShift = step ? 1.5 : 0;
    for (int side : {-1, 1}) {
        // The legs start at columns 11.5 and 17.5, three dots wide each.
        const double x = 16 + side * 3 - 1.5;
        // One leg is lifted 2 dots in each frame. With step 0, (side < 0) == false holds for the
        // right leg. With step nonzero, it holds for the left leg, so the legs alternate.
        const double lift = (side < 0) == (step != 0) ? 2 : 0;
        c.FillRect(static_cast<int>(x), 23, 3, static_cast<int>(6 - lift), Ramp(look.legRamp, look.legLevel));
        c.FillRect(static_cast<int>(x) - 1, static_cast<int>(28.5 - lift), 5, 2, Ramp(look.shoeRamp, look.shoeLevel));
        // The arms run from shoulders 5 dots off centre to hands 7.5 off centre. On a step the
        // right hand rises by 1.5.
        Limb(c, 16 + side * 5, 17, 16 + side * 7.5, 22 - (side > 0 ? legShift : 0), 2.6, Ramp(look.shirtRamp, look.shirtLevel));
        c.FillCircle(16 + side * 7.5, 22.5 - (side > 0 ? legShift : 0), 1.7, Ramp(look.skinRamp, look.skinLevel));
    }
    ShadedEllipse(c, 16, 19.5, 5.5, 4.8, look.shirtRamp, look.shirtLevel, 2, false);
    c.FillRect(11, 22, 11, 1, Ramp(kOrangeRamp, 4));
    ShadedEllipse(c, 16, 9.5, 7.5, 7, look.skinRamp, look.skinLevel, 2, false);
    // From the back, hair covers the whole head and the ponytail hangs over the body, with the
    // ribbon at its top.
    if (back) {
        c.FillEllipse(16, 9.5, 7.5, 7, hair);
        // The ponytail hangs down the back from its ribbon.
        c.FillEllipse(16, 16, 2.6, 4.5, hair);
        c.FillCircle(16, 11.5, 2.2, ribbon);
    } else {
        // From the front, hair replaces only the dots whose centres lie above row 7. The ribbon
        // and two eyes are drawn after it.
        c.PaintEllipse(16, 8, 7.7, 6, [&](int x, int y) { return y + 0.5 < 7 ? hair : c.At(x, y); });
        c.FillCircle(19.5, 5.5, 1.2, ribbon);  // the ribbon, on the hair
        SideEye(c, 12, 9, eFace::Normal);
        SideEye(c, 18, 9, eFace::Normal);
    }
    // The staff in the hand on the picture's left from the front, its right from the back.
    const double staffX = back ? 23.5 : 8.5;
    const double handY = 22.5 - (back ? legShift : 0);
    c.FillRect(static_cast<int>(staffX), static_cast<int>(handY) - 14, 1, 20, Ramp(kOrangeRamp, 5));
    c.FillCircle(staffX + 0.5, handY - 15, 2.2, Ramp(kSkyRamp, 11));
    return Finish(c);
}

cCanvas CharacterPicture() {
    // Each frame lands at column frame times 32 and each character at row character times 32, so
    // 640 by 480 has room for 20 frames and 15 characters.
    cCanvas picture(640, 480, kClear);
    for (int character = 0; character < kCharacterCount; ++character)
        for (int frame = 0; frame < kFramesPerCharacter; ++frame)
            picture.Blit(CharacterFrame(character, frame), frame * 32, character * 32);
    return picture;
}

cCanvas CharacterSheetPicture(int sheet) {
    // Every colour whose ramp is in the list moves to the hue sheet places further along it,
    // keeping its level. Others, such as orange and grey, stay as they are. With sheet 2, red
    // becomes lime and pink becomes yellow, since (9 + 2) % 10 is 1. Sheet 0 and sheet 10 change
    // nothing.
    cCanvas picture = CharacterPicture();
    // The hue ramps but orange (skin and browns), rotated by the sheet number.
    const int hues[] = {kRedRamp,  kYellowRamp, kLimeRamp,   kGreenRamp, kTealRamp,
                        kSkyRamp,  kBlueRamp,   kIndigoRamp, kPurpleRamp, kPinkRamp};
    const int count = static_cast<int>(sizeof hues / sizeof hues[0]);
    picture.Recolour([&](uint8_t c) {
        const int ramp = RampOf(c);
        for (int i = 0; i < count; ++i)
            if (hues[i] == ramp) return Ramp(hues[(i + sheet) % count], LevelOf(c));
        return c;
    });
    return picture;
}

}  // namespace resources
