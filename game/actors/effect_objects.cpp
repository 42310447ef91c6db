/*
 * Effect objects and picture objects get their positions, sizes and draw steps here; both Draw
 * methods read the play scene's scroll axes through g_pPlayScene, so the scene must exist before
 * they are called. An effect object looks up its Effect entry and decides whether to stretch. It
 * takes its position either from the caller or from the overlap of two boxes plus random jitter,
 * and binds a one-sequence animation. Its Draw then advances or holds that animation and blits the
 * current cell from the scene's effect surfaces. A picture object counts its frames down when it
 * is timed, and either follows the scroll or latches its first screen position.
 */
#include "game/actors/effect_objects.h"

#include <algorithm>
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/graphic_cells.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_database.h"
#include "game/loading/sequences.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_state.h"
#include "lib/safe_container.h"
#include "model/random.h"

const cEdEffect& EffectEntry(int effect) {
    const cSafeVector<cEdEffect>& table = g_Database.m_vEffect;
    // Out-of-range numbers fall back to entry 0 after the report, so callers always get an entry
    // to read.
    if (table.InRange(effect)) return table[static_cast<std::size_t>(effect)];
    ReportBadIndex("err V[%d] ( %d , %d )", effect, table.Size(), 100);
    return table.At(0);
}

namespace {

// The screen position of a stage position at the current scroll.
int ScreenX(double x) { return TruncToInt(x - g_pPlayScene->m_AxisX.m_dPos); }
int ScreenY(double y) { return TruncToInt(y - g_pPlayScene->m_AxisY.m_dPos); }

// trunc(a) - trunc(b), kept inside the int32 range.
int TruncDiff(double a, double b) { return SatInt(static_cast<int64_t>(TruncToInt(a)) - TruncToInt(b)); }

// The jitter of a hit effect: r mod (8m + 1) - 4m, up to 4m dots either way.
double Jitter(int m) {
    // Example with m = 2: span 17, r mod 17 is 0..16, minus 8 gives -8..8. The constructor calls
    // this for x and then y, so the order of the two g_Random draws decides which number goes to
    // which axis.
    const int64_t span = 8 * static_cast<int64_t>(m) + 1;
    return static_cast<double>(g_Random.Next() % span - 4 * static_cast<int64_t>(m));
}

}  // namespace

// ---- effect objects ----

cEffectObject::cEffectObject(int effect, double x, double y, int w, int h, int hold)
    : m_sEffect(static_cast<int16_t>(effect)), m_dX(x), m_dY(y), m_nW(w), m_nH(h), m_bHold(hold) {
    // Only the width is compared: a request of the cell width with a different height is drawn
    // unscaled.
    m_bScaled = EffectEntry(m_sEffect).m_nCellWidth != w ? 1 : 0;
    SetAnimation(m_sEffect);
}

cEffectObject::cEffectObject(int effect, const sBox& victim, const sBox& attacker, int size)
    : m_sEffect(static_cast<int16_t>(effect)) {
    const cEdEffect& entry = EffectEntry(m_sEffect);
    m_bHold = 0;
    int m = 1;
    m_bScaled = 0;
    m_nW = entry.m_nCellWidth;
    m_nH = entry.m_nCellHeight;
    // Without giant drawing the jitter factor stays 1 whatever the size; with it, a size of 0
    // gives span 1 and no jitter at all.
    if (entry.m_bAllowGiant) {
        m = size;
        if (size > 1) {
            m_bScaled = 1;
            m_nW = SatInt(static_cast<int64_t>(size) * entry.m_nCellWidth);
            m_nH = SatInt(static_cast<int64_t>(size) * entry.m_nCellHeight);
        }
    }
    // Centred on the overlap of the two boxes (the stage origin when they do not overlap).
    sBox o;
    // The edges are inclusive, so boxes that only touch still count as overlapping.
    if (victim.left <= attacker.right && victim.right >= attacker.left && victim.top <= attacker.bottom &&
        victim.bottom >= attacker.top) {
        o.left = std::max(victim.left, attacker.left);
        o.top = std::max(victim.top, attacker.top);
        o.right = std::min(victim.right, attacker.right);
        o.bottom = std::min(victim.bottom, attacker.bottom);
    }
    // Example: overlap left 10, right 29 is 20 dots wide, half 10; a cell 16 wide gives 10 + 10 -
    // 8 = 12, so the cell covers 12..27 around the centre 20.
    m_dX = o.left + (TruncToInt(o.right - o.left + 1) >> 1) - (m_nW >> 1);
    m_dY = o.top + (TruncToInt(o.bottom - o.top + 1) >> 1) - (m_nH >> 1);
    m_dX += Jitter(m);
    m_dY += Jitter(m);
    SetAnimation(m_sEffect);
}

// The table holds one sequence. When the effect has none, sequence 0 stands in, and with an empty
// sequence list the slot keeps its default.
void cEffectObject::SetAnimation(int effect) {
    cAnimTable table(1);
    if (g_EffectSequences.InRange(effect)) {
        table[0] = g_EffectSequences[static_cast<std::size_t>(effect)];
    } else {
        ReportBadIndex("err V[%d] ( %d , %d )", effect, g_EffectSequences.Size(), 16);
        if (!g_EffectSequences.empty()) table[0] = g_EffectSequences[0];
    }
    m_Anime.SetTable(table);
    m_Anime.Set(0, true);
}

int cEffectObject::Draw(DDSURFACEDATA* dest, int hold) {
    const cEdEffect& entry = EffectEntry(m_sEffect);
    if (entry.m_vFrame.empty()) return 1;
    int frame;
    // Advancing happens when play is not held, or when the object runs while held; otherwise the
    // current frame is redrawn unchanged.
    if (m_bHold || !hold) {
        frame = m_Anime.Advance();
        if (frame == kAnimEnd) return 1;
    } else {
        frame = m_Anime.GetFrame();
    }
    const int x = ScreenX(m_dX);
    const int y = ScreenY(m_dY);
    // Two surfaces per entry from entry 1: video memory, then system memory.
    cSafeVector<DDSURFACEDATA>& surfaces = g_pPlayScene->m_vEffectSurfaces;
    // Example: effect 1 uses surfaces 0 and 1, effect 3 uses 4 and 5.
    const int first = SatInt(2 * (static_cast<int64_t>(m_sEffect) - 1));
    if (m_bScaled) {
        // Only the stretched path chooses between the two surface sets; the unscaled path always
        // takes the first surface of the pair.
        DDSURFACEDATA* src = &surfaces.At(UseFirstSurfaceSet() ? first : first + 1);
        DDBltTexture(dest, x, y, m_nW, m_nH, src, SatInt(static_cast<int64_t>(frame) * entry.m_nCellWidth), 0,
                     entry.m_nCellWidth, entry.m_nCellHeight, 1);
    } else {
        // Unscaled means the drawn width equals the cell width, so m_nW serves as the cell stride
        // for the source x.
        DDBlt(dest, x, y, m_nW, m_nH, &surfaces.At(first), SatInt(static_cast<int64_t>(frame) * m_nW), 0, 1);
    }
    return 0;
}

// ---- pictures ----

void cPictureObject::Init(int picture, double x, double y, int w, int h, int fixedOnScreen, int inFront, int scale,
                          int untilMode, int frames, int hold, int hasId, int id) {
    m_sPicture = static_cast<int16_t>(picture);
    m_dX = x;
    m_dY = y;
    m_nW = w;
    m_nH = h;
    m_bFixedOnScreen = fixedOnScreen;
    m_bInFront = inFront;
    // The scale only decides stretching here; the drawn size is whatever w and h the caller
    // passed.
    m_bScaled = scale != 100 ? 1 : 0;
    m_nUntilMode = untilMode;
    m_nFramesLeft = frames;
    m_bHold = hold;
    m_bHasId = hasId;
    m_nId = id;
    // Clearing the latch lets a re-initialised fixed picture take a new screen position on its
    // next draw.
    m_bLatched = 0;
}

int cPictureObject::Draw(DDSURFACEDATA* dest, DDSURFACEDATA* surface, int hold) {
    // Example: with 3 frames the count goes 2, 1, 0 and the picture draws three times; the fourth
    // call reaches -1 and answers 1.
    if (m_nUntilMode == kPictureForFrames && (m_bHold || !hold)) {
        --m_nFramesLeft;
        if (m_nFramesLeft < 0) return 1;
    }
    const cScrollAxis& ax = g_pPlayScene->m_AxisX;
    const cScrollAxis& ay = g_pPlayScene->m_AxisY;
    int x, y;
    if (!m_bFixedOnScreen) {
        x = TruncDiff(m_dX, ax.m_dPos);
        y = TruncDiff(m_dY, ay.m_dPos);
    } else {
        if (!m_bLatched) {
            m_nLatchedX = TruncDiff(m_dX, ax.m_dPos);
            m_nLatchedY = TruncDiff(m_dY, ay.m_dPos);
            m_bLatched = 1;
        }
        x = m_nLatchedX;
        y = m_nLatchedY;
    }
    // Without a bitmap, the countdown and the latch still happen, but nothing is drawn and the
    // picture stays.
    if (!surface) return 0;
    if (m_bScaled)
        DDBltTexture(dest, x, y, m_nW, m_nH, surface, 0, 0, surface->nWidth, surface->nHeight, 1);
    else
        DDBlt(dest, x, y, m_nW, m_nH, surface, 0, 0, 1);
    return 0;
}
