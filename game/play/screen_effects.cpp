// The screen effect and the screen colour of play: each frame the finished
// frame is copied into a work surface and drawn back transformed by the
// running screen effect; then the screen colour tints the whole screen.
#include <algorithm>
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/effect_states.h"
#include "game/actors/hero.h"
#include "game/loading/game_database.h"
#include "game/play/play_scene.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/system_surfaces.h"
#include "model/command.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
// Each transforming handler copies the finished back buffer into one of these system surfaces,
// clears the back buffer, then draws the copy back transformed.
constexpr int kWorkA = 67;  // the work surfaces of the effects
constexpr int kWorkB = 68;
constexpr int kClearColour = 16;

// The running effect, its entry and the scene, as every handler sees them.
struct sEffectFrame {
    cPlayScene& scene;
    cScreenEffect& fx;
    // Parameters come from m_pEntry when it is set, otherwise from the database entry of
    // m_sEffect.
    const int32_t* p;  // p1..p5 at 0..4, of the entry in use
    // Nonzero freezes the effect: the frame is still drawn, but no counter or value moves and the
    // handler returns 0.
    int hold;
    DDSURFACEDATA* back;
};

void CopyTo(int slot) { DDBlt(&g_SystemSurfaces[slot], 0, 0, kScreenW, kScreenH, &BackBuffer, 0, 0, 0); }
void ClearBack() { DDFillRectPal(&BackBuffer, 0, 0, kScreenW, kScreenH, kClearColour); }

// The hero's centre on the screen; the screen's centre while there is none.
void HeroCentre(cPlayScene& scene, int& cx, int& cy) {
    const cChara* hero = scene.Hero();
    if (!hero) {
        cx = kScreenW / 2;
        cy = kScreenH / 2;
        return;
    }
    // The sum is taken in 64 bits and saturated, so off-screen positions near the int limits
    // cannot overflow.
    cx = SatInt(int64_t{hero->m_rcScreen.left} + (hero->m_nGraphicWidth >> 1));
    cy = SatInt(int64_t{hero->m_rcScreen.top} + (hero->m_nGraphicHeight >> 1));
}

// The value's usual advance from p2 to p3, unless held.
int AdvanceRange(sEffectFrame& f) {
    if (f.hold) return 0;
    // The result is Advance's; RunScreenEffect ends the effect only when a handler returns 1.
    return f.fx.Advance(f.p[1], f.p[2], f.fx.m_dStep);
}

int ScreenEffectNone(sEffectFrame&) { return 0; }

int ScreenEffectMove(sEffectFrame& f) {
    CopyTo(kWorkA);
    ClearBack();
    // The copy is drawn at the offset from the previous frame; the offset for the next frame is
    // computed after it.
    DDBlt(f.back, f.fx.m_nA, f.fx.m_nB, kScreenW, kScreenH, &g_SystemSurfaces[kWorkA], 0, 0, 0);
    if (f.hold) return 0;
    const double value = f.fx.m_dValue;
    const double p1 = f.p[0];
    // The offset runs linearly from (p2, p3) to (p4, p5) while the value runs from 0 to p1. With
    // p1 = 60, p2 = 0, p4 = 120 and a value of 30, m_nA = 120 / 60 * 30 + 0 = 60.
    f.fx.m_nA = TruncToInt(static_cast<double>(int64_t{f.p[3]} - f.p[1]) / p1 * value + f.p[1]);
    f.fx.m_nB = TruncToInt(static_cast<double>(int64_t{f.p[4]} - f.p[2]) / p1 * value + f.p[2]);
    return f.fx.Advance(0, f.p[0], f.fx.m_dStep);
}

int Shake(sEffectFrame& f, bool vertical) {
    CopyTo(kWorkA);
    ClearBack();
    const int offset = TruncToInt(f.fx.m_dValue2);
    DDBlt(f.back, vertical ? 0 : offset, vertical ? offset : 0, kScreenW, kScreenH, &g_SystemSurfaces[kWorkA], 0, 0,
          0);
    if (f.hold) return 0;
    const double amplitude = f.p[1];
    // The step is the amplitude times p3 times 4, over p1 times 6. With p1 = 60, p2 = 10 and p3 =
    // 3, it is 120 / 360, about 0.33 dots per frame. m_nA is the direction: 0 rises to +p2, 1
    // falls to -p2.
    const double speed = static_cast<double>(int64_t{f.p[1]} * f.p[2] * 4) / (static_cast<double>(f.p[0]) * 6);
    double& o = f.fx.m_dValue2;
    if (f.fx.m_nA == 0) {
        o += speed;
        if (o >= amplitude) {
            o = amplitude;
            f.fx.m_nA = 1;
        }
    } else {
        o -= speed;
        if (o <= -amplitude) {
            o = -amplitude;
            f.fx.m_nA = 0;
        }
    }
    return f.fx.Advance(0, f.p[0], f.fx.m_dStep);
}
int ScreenEffectShakeH(sEffectFrame& f) { return Shake(f, false); }
int ScreenEffectShakeV(sEffectFrame& f) { return Shake(f, true); }

int Split(sEffectFrame& f, bool vertical) {
    CopyTo(kWorkA);
    ClearBack();
    const int extent = vertical ? kScreenW : kScreenH;
    const int parts = f.p[3];
    // The band is the ceiling of extent / parts, so 480 lines in 7 parts gives 68 + 1 = 69.
    const int band = extent / parts + (extent % parts ? 1 : 0);
    DDStripeBlt(f.back, 0, 0, kScreenW, kScreenH, band, TruncToInt(f.fx.m_dValue), &g_SystemSurfaces[kWorkA], 0, 0, 0,
                vertical ? 1 : 0);
    return AdvanceRange(f);
}
int ScreenEffectSplitH(sEffectFrame& f) { return Split(f, false); }
int ScreenEffectSplitV(sEffectFrame& f) { return Split(f, true); }

int Wave(sEffectFrame& f, bool vertical) {
    CopyTo(kWorkA);
    ClearBack();
    DDWaveBlt(f.back, 0, 0, kScreenW, kScreenH, f.p[3], f.fx.m_dValue, f.fx.m_nA, f.p[4], &g_SystemSurfaces[kWorkA], 0,
              0, 0, vertical ? 1 : 0);
    if (f.hold) return 0;
    // m_nA is the wave's phase counter, wrapped to 0 after 359.
    if (++f.fx.m_nA >= 360) f.fx.m_nA = 0;
    return AdvanceRange(f);
}
int ScreenEffectWaveH(sEffectFrame& f) { return Wave(f, false); }
int ScreenEffectWaveV(sEffectFrame& f) { return Wave(f, true); }

int ScreenEffectBlink(sEffectFrame& f) {
    // Hidden: the backgrounds cover what was drawn so far.
    if (f.fx.m_nB == 0) {
        f.scene.DrawBackgrounds(f.back, 0);
        f.scene.DrawBackgrounds(f.back, 1);
    }
    // The interval comes from the database entry of m_sEffect, not from f.p. The toggle is tested
    // before the hold, but m_nA only grows on unheld frames, so a hold stops the blinking.
    const int interval = g_Database.m_vScrEffect.At(f.fx.m_sEffect).m_anParam[1];
    if (f.fx.m_nA >= interval) {
        f.fx.m_nA = 0;
        f.fx.m_nB = 1 - f.fx.m_nB;
    }
    if (f.hold) return 0;
    ++f.fx.m_nA;
    return f.fx.Advance(0, f.p[0], f.fx.m_dStep);
}

int ScreenEffectRotate(sEffectFrame& f) {
    CopyTo(kWorkB);
    ClearBack();
    // Rotates by the current value about the screen's centre, using the second work surface.
    DDRotateBlt(f.back, kScreenW / 2, kScreenH / 2, kScreenW, kScreenH, kScreenW / 2, kScreenH / 2,
                TruncToInt(f.fx.m_dValue), &g_SystemSurfaces[kWorkB], 0, 0, 0);
    return AdvanceRange(f);
}

int ScreenEffectCircle(sEffectFrame& f) {
    CopyTo(kWorkA);
    ClearBack();
    int cx, cy;
    HeroCentre(f.scene, cx, cy);
    // hx and hy reach the farther screen edge, so the circle can grow over the whole screen; a
    // hero at x 100 gives hx 540.
    const int hx = cx < kScreenW / 2 ? kScreenW - cx : cx;
    const int hy = cy < kScreenH / 2 ? kScreenH - cy : cy;
    DDCircleBlt(f.back, cx, cy, hx, hy, TruncToInt(f.fx.m_dValue), f.p[3], &g_SystemSurfaces[kWorkA], cx, cy, 0);
    return AdvanceRange(f);
}

int ScreenEffectEnlarge(sEffectFrame& f) {
    // The zoom surface chosen at the stage's entry (67 or 68).
    DDSURFACEDATA* zoomSurface = f.scene.m_pOverlaySurface ? f.scene.m_pOverlaySurface : &g_SystemSurfaces[kWorkB];
    DDBlt(zoomSurface, 0, 0, kScreenW, kScreenH, &BackBuffer, 0, 0, 0);
    // The zoom is the value / 640, so 640 is 1x and 1280 is 2x. From 1x up, a window of 640 / zoom
    // by 480 / zoom around the hero is stretched over the screen; below 1x, the whole frame
    // shrinks, centred on the cleared buffer.
    const double zoom = f.fx.m_dValue * 0.0015625;
    if (zoom >= 1) {
        const double sw = kScreenW / zoom;
        const double sh = kScreenH / zoom;
        int cx, cy;
        HeroCentre(f.scene, cx, cy);
        auto start = [](int centre, double span, int extent) {
            int s = TruncToInt(centre - span * 0.5);
            // Clamps the window inside the frame: a hero at x 600 at 2x gives sw 320 and s 440,
            // and since 440 + 320 >= 640, s becomes 320.
            if (int64_t{s} + TruncToInt(span) >= extent)
                s = TruncToInt(extent - span);
            else if (s < 0)
                s = 0;
            return s;
        };
        DDBltTexture(f.back, 0, 0, kScreenW, kScreenH, zoomSurface, start(cx, sw, kScreenW), start(cy, sh, kScreenH),
                     TruncToInt(sw), TruncToInt(sh), 1);
    } else {
        ClearBack();
        const double dw = zoom * kScreenW;
        const double dh = zoom * kScreenH;
        DDBltTexture(f.back, TruncToInt((kScreenW - dw) * 0.5), TruncToInt((kScreenH - dh) * 0.5), TruncToInt(dw),
                     TruncToInt(dh), zoomSurface, 0, 0, kScreenW, kScreenH, 1);
    }
    return AdvanceRange(f);
}

int ScreenEffectLens(sEffectFrame& f) {
    int cx, cy;
    HeroCentre(f.scene, cx, cy);
    cx = SatInt(int64_t{cx} + f.p[3]);
    cy = SatInt(int64_t{cy} + f.p[4]);
    // The lens centre is the hero's plus (p4, p5); the radius scales the distance to the farther
    // edge on either axis.
    const int fx = cx >= kScreenW / 2 ? cx : kScreenW - cx;
    const int fy = cy >= kScreenH / 2 ? cy : kScreenH - cy;
    const int r = TruncToInt(std::max(fx, fy) * ScreenEffectLensFactor);
    // A square of r * 4 dots at 16 bits per pixel, r * 2 otherwise, is cleared on the work surface
    // before the frame is copied over it.
    const int side = SatInt(int64_t{r} * (dwBpp == 16 ? 4 : 2));
    DDFillRectPal(&g_SystemSurfaces[kWorkB], 0, 0, side, side, 0);
    CopyTo(kWorkB);
    ClearBack();
    DDLensBlt(f.back, cx, cy, r, TruncToInt(f.fx.m_dValue), &g_SystemSurfaces[kWorkB], cx, cy, 0);
    return AdvanceRange(f);
}

int ScreenEffectMosaic(sEffectFrame& f) {
    CopyTo(kWorkB);
    ClearBack();
    DDMosaic(f.back, 0, 0, kScreenW, kScreenH, TruncToInt(f.fx.m_dValue), &g_SystemSurfaces[kWorkB], 0, 0, 0);
    return AdvanceRange(f);
}

using tScreenEffectHandler = int (*)(sEffectFrame&);
constexpr int kScreenEffectKinds = 14;
// The table is indexed by the entry's m_nKind, so its order fixes the kind numbers EndsAtOnce
// tests: 0 none, 4 and 5 split, 8 blink.
const tScreenEffectHandler kScreenEffectHandlers[kScreenEffectKinds] = {
    ScreenEffectNone,   ScreenEffectMove,  ScreenEffectShakeH,   ScreenEffectShakeV,  ScreenEffectSplitH,
    ScreenEffectSplitV, ScreenEffectWaveH, ScreenEffectWaveV,    ScreenEffectBlink,   ScreenEffectRotate,
    ScreenEffectCircle, ScreenEffectEnlarge, ScreenEffectLens, ScreenEffectMosaic};

// An entry whose time (or, splitting, whose band count) is 0 or less has
// no step, speed or band to divide by; it ends at once, as does a kind
// outside the table (a damaged file).
bool EndsAtOnce(int kind, const int32_t* p) {
    if (kind < 0 || kind >= kScreenEffectKinds) return true;
    if (kind == 0 || kind == 8) return false;
    if (p[0] <= 0) return true;
    return (kind == 4 || kind == 5) && p[3] <= 0;
}

}  // namespace

void cPlayScene::RunScreenEffect(int hold) {
    cScreenEffect& fx = m_ScreenEffect;
    // An m_sEffect of 0 means no effect is running.
    if (fx.m_sEffect == 0) return;
    const cEdScrEffect& entry = g_Database.m_vScrEffect.At(fx.m_sEffect);
    const cEdScrEffect& inUse = fx.m_pEntry ? *fx.m_pEntry : entry;
    // The kind always comes from the database entry, even when m_pEntry supplies the parameters.
    const int kind = entry.m_nKind;
    int finished = 1;
    if (!EndsAtOnce(kind, inUse.m_anParam)) {
        sEffectFrame frame{*this, fx, inUse.m_anParam, hold, &BackBuffer};
        finished = kScreenEffectHandlers[kind](frame);
    }
    // Resetting m_sEffect makes later frames return at once until a new effect is set.
    if (finished == 1) {
        fx.m_sEffect = 0;
        DDUseVirBackBuffer(0);
    }
}

// ---- the screen colour ----

void cScreenColor::Clear() {
    *this = cScreenColor();
    m_nSavedLevel = 255;
}

void cScreenColor::Set(const int32_t p[8]) {
    const bool restore = p[4] != 0;
    if (lpDeviceData) {
        // A restore with nothing to restore is ignored. The renderer path checks m_bActive, the
        // 8-bit path checks m_bTinted, and other depths apply it regardless.
        if (restore && !m_bActive) return;
    } else if (dwBpp == 8) {
        if (restore && !m_bTinted) return;
    }
    // The colour in force is saved before it is overwritten; a restore reads it back below.
    m_bySavedRed = m_byRed;
    m_bySavedGreen = m_byGreen;
    m_bySavedBlue = m_byBlue;
    m_nSavedLevel = m_nLevel;
    m_nSavedPercent = m_nPercent;
    m_byRed = static_cast<uint8_t>(p[0]);
    m_byGreen = static_cast<uint8_t>(p[1]);
    m_byBlue = static_cast<uint8_t>(p[2]);
    m_nPercent = p[3];
    m_bRestore = p[4];
    // Tenths of a second become frames at 6 each, so 15 gives 90 frames; the product is saturated.
    m_nFrames = SatInt(int64_t{p[5]} * 6);
    m_bFlash = p[6];
    m_nFlashCount = p[7];
    m_bActive = 1;
    m_nCounter = 0;
    m_nFlashCounter = 0;
    if (!restore) {
        m_nLevel = 0;
        m_bTinted = 1;
        return;
    }
    // A restore keeps its own time and flash values but takes back the previous colour, percent
    // and level, so RestoreLevel fades from that level to 255.
    m_byRed = m_bySavedRed;
    m_byGreen = m_bySavedGreen;
    m_byBlue = m_bySavedBlue;
    m_nPercent = m_nSavedPercent;
    m_nLevel = m_nSavedLevel;
}

void cPlayScene::ClearScreenColor() { m_ScreenColor.Clear(); }

void cPlayScene::SetScreenColor(const cEdCommand& command) {
    // Parameters the command lacks stay 0.
    int32_t p[8] = {};
    for (int i = 0; i < 8; ++i)
        if (command.m_Params.InRange(i)) p[i] = command.m_Params.At(i);
    m_ScreenColor.Set(p);
}

namespace {

// The level the fade has reached: 255 at its start, 255 - percent x 2.55 at its end.
int TargetLevel(const cScreenColor& c) {
    // With a percent of 50 at frame 30 of 60, share = 0.5 * 50 * 2.55 = 63.75, giving level 191. A
    // time of 0 applies the full tint at once.
    const double share = c.m_nFrames != 0
                             ? static_cast<double>(c.m_nCounter) / c.m_nFrames * c.m_nPercent * 2.55
                             : c.m_nPercent * 2.55;
    return TruncToInt(255 - share);
}

// The level of a restore: from the saved level back to 255.
int RestoreLevel(const cScreenColor& c) {
    if (c.m_nFrames == 0) return 255;
    // With a saved level of 128 at frame 30 of 60, the level is 0.5 * 127 + 128, which truncates
    // to 191.
    return TruncToInt(static_cast<double>(c.m_nCounter) / c.m_nFrames * (255 - c.m_nSavedLevel) + c.m_nSavedLevel);
}

void TintQuad(const cScreenColor& c, int level) {
    DDChangeColor(&BackBuffer, 0, 0, kScreenW, kScreenH, level, c.m_byRed, c.m_byGreen, c.m_byBlue);
}

void TintPalette(const cScreenColor& c, int level) {
    // Static, so the blended palette buffer is reused each frame.
    static PALETTEENTRY tinted[256];
    DDBlendPalette(tinted, 0, 255, level, c.m_byRed, c.m_byGreen, c.m_byBlue, PalCurrent);
    DDSetPaletteEntries(tinted, 0, 256);
}

void DrawColourOnRenderer(cScreenColor& c, int hold) {
    // A flash fades in over m_nFrames, shows one untinted frame, restarts the counter and repeats
    // until m_nFlashCount flashes are done.
    if (c.m_bFlash) {
        c.m_nLevel = TargetLevel(c);
        if (c.m_nCounter < c.m_nFrames) {
            TintQuad(c, c.m_nLevel);
            if (!hold) ++c.m_nCounter;
            return;
        }
        TintQuad(c, 255);
        if (hold) return;
        c.m_nCounter = 0;
        if (++c.m_nFlashCounter >= c.m_nFlashCount) c.m_bActive = 0;
        return;
    }
    if (c.m_bRestore) {
        c.m_nLevel = RestoreLevel(c);
        TintQuad(c, c.m_nLevel);
        if (hold) return;
        if (c.m_nCounter >= c.m_nFrames)
            c.m_bActive = 0;
        else
            ++c.m_nCounter;
        return;
    }
    c.m_nLevel = TargetLevel(c);
    TintQuad(c, c.m_nLevel);
    if (hold) return;
    // Once fully tinted, a plain tint stays active and keeps being drawn; only a percent of 0 ends
    // it.
    if (c.m_nCounter < c.m_nFrames)
        ++c.m_nCounter;
    else if (c.m_nPercent == 0)
        c.m_bActive = 0;
}

void DrawColourOnPalette(cScreenColor& c) {
    if (c.m_bFlash) {
        c.m_nLevel = TargetLevel(c);
        TintPalette(c, c.m_nLevel);
        if (c.m_nCounter < c.m_nFrames) {
            ++c.m_nCounter;
            return;
        }
        DDSetPaletteEntries(PalCurrent, 0, 256);
        c.m_nCounter = 0;
        if (++c.m_nFlashCounter >= c.m_nFlashCount) c.m_bActive = 0;
        return;
    }
    c.m_nLevel = c.m_bRestore ? RestoreLevel(c) : TargetLevel(c);
    TintPalette(c, c.m_nLevel);
    // When the counter reaches m_nFrames, the effect ends and the palette stays as last set,
    // without PalCurrent being set back.
    if (c.m_nCounter < c.m_nFrames)
        ++c.m_nCounter;
    else
        c.m_bActive = 0;
}

}  // namespace

void cPlayScene::DrawScreenColor(int hold) {
    cScreenColor& c = m_ScreenColor;
    if (!c.m_bActive) return;
    // With lpDeviceData, the renderer path draws on held frames too. The palette path is skipped
    // on held frames, and any depth other than 8 bits ends the colour.
    if (lpDeviceData) {
        DrawColourOnRenderer(c, hold);
        return;
    }
    if (hold) return;
    if (dwBpp != 8) {
        c.m_bActive = 0;
        return;
    }
    DrawColourOnPalette(c);
}
