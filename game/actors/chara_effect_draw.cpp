// The draw handlers of the 17 character-effect kinds. Each draws the
// character's cell deformed by the effect's value v (t = v toward zero) and
// advances the effect; a scaled cell is first copied at its drawn size into
// an overlay surface, which the effect then reads. Parameters p1..p5 are the
// effect entry's (p1 the time, p2 and p3 the start and end values).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/chara_draw.h"
#include "game/actors/effect_states.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_database.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "lib/report_log.h"
#include "model/database_effect_kinds.h"

namespace {

constexpr int kOverlay = 67;        // first set (the renderer path links 68 to it)
constexpr int kSecondOverlay = 68;  // second set

using tHandler = int (*)(cChara&, const cEdCharaEffect&, DDSURFACEDATA*, const sCharaCell*, int, int);

// What every handler reads of the character and its cell.
struct sGeometry {
    sGeometry(const cChara& c, const sCharaCell& cell)
        : left(c.m_rcScreen.left), top(c.m_rcScreen.top), w(c.m_nGraphicWidth), h(c.m_nGraphicHeight),
          cellW(cell.nScale * c.m_nBaseGraphicWidth), cellH(cell.nScale * c.m_nBaseGraphicHeight),
          k(c.SizeFactor()), sx(cell.nX), sy(cell.nY), scaled(c.DrawsScaled(cell)),
          v(c.m_CharaEffect.m_dValue), t(TruncToInt(v)) {}
    int centreX() const { return left + (w >> 1); }
    int centreY() const { return top + (h >> 1); }

    int left, top, w, h;
    int cellW, cellH;  // the cell in its bitmap
    int k;             // size multiplier
    int sx, sy;
    bool scaled;
    double v;
    int t;
};

int P(const cEdCharaEffect& e, int n) { return e.m_anParam[n - 1]; }

DDSURFACEDATA* Overlay() { return g_pPlayScene->m_pOverlaySurface; }

// The device's colour settings carry the cell's tint for one blit.
class cTintScope {
public:
    explicit cTintScope(const sCharaCell& cell) : m_bOn(cell.bTint != 0) {
        if (!m_bOn) return;
        DDSetDiffuse(cell.tint.dwDiffuse);
        DDSetColorOp(cell.tint.nColorOp);
    }
    ~cTintScope() {
        if (!m_bOn) return;
        DDResetDiffuse();
        DDResetColorOp();
    }
    cTintScope(const cTintScope&) = delete;
    cTintScope& operator=(const cTintScope&) = delete;

private:
    bool m_bOn;
};

// The common ending: nothing advances while the play is held.
int Advance(cChara& c, int hold) { return hold ? 0 : c.m_CharaEffect.Advance(); }

// The blink counter of kinds 6 and 14: every p2 frames the visibility flips.
int BlinkStep(cChara& c, const cEdCharaEffect& e, int hold) {
    cCharaEffect& fx = c.m_CharaEffect;
    if (fx.m_nCounter >= P(e, 2)) {
        fx.m_nCounter = 0;
        fx.m_bToggle = fx.m_bToggle ? 0 : 1;
    }
    if (hold) return 0;
    if (fx.m_nCounter < INT32_MAX) ++fx.m_nCounter;
    return fx.Advance();
}

// A band of a split: the extent in p4 parts, rounded up. A count of 0 or
// less counts as one part instead of dividing by it.
int SplitBand(int extent, int parts) { return TruncToInt(std::ceil(static_cast<double>(extent) / std::max(parts, 1))); }

// The source of the colour effects: the scaled or tinted copy in the second
// overlay, or the cell itself from the second set.
void WorkSource(const cChara& c, const sCharaCell& cell, DDSURFACEDATA*& src, int& sx, int& sy) {
    if (c.DrawsScaled(cell) || cell.bTint) {
        src = SystemSurface(kSecondOverlay);
        if (c.DrawsScaled(cell))
            c.DrawScaledToWork(src, cell);
        else
            c.DrawTintedToWork(src, cell);
        sx = sy = 0;
    } else {
        src = cell.pSecond;
        sx = cell.nX;
        sy = cell.nY;
    }
}

void PlainCell(const cChara& c, DDSURFACEDATA* dest, const sCharaCell& cell) {
    const sGeometry g(c, cell);
    if (g.scaled) {
        if (cell.bTint)
            DDBltColorD3D(dest, g.left, g.top, g.w, g.h, cell.pSurface, g.sx, g.sy, g.cellW, g.cellH, 1, cell.tint);
        else
            DDBltTexture(dest, g.left, g.top, g.w, g.h, cell.pSurface, g.sx, g.sy, g.cellW, g.cellH, 1);
    } else if (cell.bTint) {
        DDBltColor(dest, g.left, g.top, g.w, g.h, cell.pFirst, g.sx, g.sy, 1, cell.tint);
    } else {
        DDBlt(dest, g.left, g.top, g.w, g.h, cell.pFirst, g.sx, g.sy, 1);
    }
}

// ---- the handlers, by kind ----

int DrawPlain(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int, int draw) {
    if (draw) PlainCell(c, dest, *cell);
    return 0;
}

int DrawBurst(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        if (g.scaled) {
            c.DrawScaledToWork(Overlay(), *cell);
            DDBurstBlt(dest, g.left, g.top, g.w, g.h, Overlay(), 0, 0, TruncToInt(g.k * g.v), 1);
        } else {
            cTintScope tint(*cell);
            DDBurstBlt(dest, g.left, g.top, g.w, g.h, cell->pFirst, g.sx, g.sy, g.t, 1);
        }
    }
    return Advance(c, hold);
}

int Split(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw,
          int vertical) {
    if (draw) {
        const sGeometry g(c, *cell);
        const int band = SplitBand(vertical ? g.w : g.h, P(e, 4));
        if (g.scaled) {
            c.DrawScaledToWork(Overlay(), *cell);
            DDStripeBlt(dest, g.left, g.top, g.w, g.h, band, TruncToInt(g.k * g.v), Overlay(), 0, 0, 1, vertical);
        } else {
            cTintScope tint(*cell);
            DDStripeBlt(dest, g.left, g.top, g.w, g.h, band, g.t, cell->pFirst, g.sx, g.sy, 1, vertical);
        }
    }
    return Advance(c, hold);
}
int DrawSplitH(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    return Split(c, e, dest, cell, hold, draw, 0);
}
int DrawSplitV(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    return Split(c, e, dest, cell, hold, draw, 1);
}

int Wave(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw,
         int vertical) {
    cCharaEffect& fx = c.m_CharaEffect;
    if (draw) {
        const sGeometry g(c, *cell);
        if (g.scaled) {
            c.DrawScaledToWork(Overlay(), *cell);
            DDWaveBlt(dest, g.left, g.top, g.w, g.h, P(e, 4), g.k * g.v, fx.m_nCounter, SatInt(int64_t{g.k} * P(e, 5)),
                      Overlay(), 0, 0, 1, vertical);
        } else {
            cTintScope tint(*cell);
            DDWaveBlt(dest, g.left, g.top, g.w, g.h, P(e, 4), g.v, fx.m_nCounter, P(e, 5), cell->pFirst, g.sx, g.sy,
                      1, vertical);
        }
    }
    if (!hold && ++fx.m_nCounter >= 360) fx.m_nCounter = 0;
    return Advance(c, hold);
}
int DrawWaveH(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    return Wave(c, e, dest, cell, hold, draw, 0);
}
int DrawWaveV(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    return Wave(c, e, dest, cell, hold, draw, 1);
}

// Starts invisible: the counter and the flag start at 0.
int DrawBlink(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw && c.m_CharaEffect.m_bToggle == 1) PlainCell(c, dest, *cell);
    return BlinkStep(c, e, hold);
}

// Rotation about the centre at the drawn size.
void RotateAtDrawnSize(const cChara& c, DDSURFACEDATA* dest, const sCharaCell& cell) {
    const sGeometry g(c, cell);
    if (g.scaled) {
        DDSURFACEDATA* work = SystemSurface(bD3D ? kOverlay : kSecondOverlay);
        c.DrawScaledToWork(work, cell);
        DDRotateBlt(dest, g.centreX(), g.centreY(), g.w, g.h, g.w >> 1, g.h >> 1, g.t, work, 0, 0, 1);
    } else {
        cTintScope tint(cell);
        DDRotateBlt(dest, g.centreX(), g.centreY(), g.w, g.h, g.w >> 1, g.h >> 1, g.t, cell.pSecond, g.sx, g.sy, 1);
    }
}

// The surface path rotates a scaled cell at its own size and stretches the
// result (a square that holds every angle).
void RotateThenStretch(const cChara& c, DDSURFACEDATA* dest, const sCharaCell& cell) {
    const sGeometry g(c, cell);
    DDSURFACEDATA* work = Overlay();
    const int side = TruncToInt(g.cellW * ScreenEffectLensFactor);
    DDFillRectPal(work, 0, 0, side, side, 0);
    DDRotateBlt(work, side >> 1, side >> 1, g.cellW, g.cellH, g.cellW >> 1, g.cellH >> 1, g.t, cell.pSecond, g.sx,
                g.sy, 0);
    const int d = TruncToInt(ScreenEffectLensFactor * g.w);
    DDBltTexture(dest, g.centreX() - (d >> 1), g.centreY() - (d >> 1), d, d, work, 0, 0, side, side, 1);
}

int DrawRotateA(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) {
        if (!bD3D && c.DrawsScaled(*cell))
            RotateThenStretch(c, dest, *cell);
        else
            RotateAtDrawnSize(c, dest, *cell);
    }
    return Advance(c, hold);
}

int DrawRotateB(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) RotateAtDrawnSize(c, dest, *cell);
    return Advance(c, hold);
}

// Turning about the vertical axis: the cell and its mirror in turn.
int DrawRotateDepth(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int hold,
                    int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        cTintScope tint(*cell);
        DDFlipBlt(dest, g.left, g.top, g.w, g.h, cell->pSurface, g.sx, g.sy, cell->pMirror, g.sx, g.sy, g.cellW,
                  g.cellH, 1, g.t, 0);
    }
    return Advance(c, hold);
}

int DrawCircle(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        const int hw = g.w >> 1, hh = g.h >> 1;
        if (g.scaled) {
            c.DrawScaledToWork(Overlay(), *cell);
            DDCircleBlt(dest, g.centreX(), g.centreY(), hw, hh, TruncToInt(g.k * g.v), SatInt(int64_t{g.k} * P(e, 4)),
                        Overlay(), hw, hh, 1);
        } else {
            cTintScope tint(*cell);
            DDCircleBlt(dest, g.centreX(), g.centreY(), hw, hh, g.t, P(e, 4), cell->pFirst, g.sx + hw, g.sy + hh, 1);
        }
    }
    return Advance(c, hold);
}

// v is the drawn width: 32 draws the cell at its own size.
int DrawEnlarge(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        if (g.scaled) {
            const int e = TruncToInt((g.v - 32) * g.k) >> 1;
            c.DrawScaledToWork(Overlay(), *cell);
            DDBltTexture(dest, g.left - (e >> 1), g.top - (e >> 1), g.w + e, g.h + e, Overlay(), 0, 0, g.w, g.h, 1);
        } else {
            const int e = TruncToInt(g.v - 32);
            cTintScope tint(*cell);
            DDBltTexture(dest, g.left - (e >> 1), g.top - (e >> 1), g.w + e, g.h + e, cell->pSecond, g.sx, g.sy, g.w,
                         g.h, 1);
        }
    }
    return Advance(c, hold);
}

// A lens over the cell, shifted by p4 and p5: the cell is copied into a
// cleared square of the second overlay, which the lens reads around.
int DrawLens(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        const int dx = SatInt(int64_t{P(e, 4)} * g.k), dy = SatInt(int64_t{P(e, 5)} * g.k);
        const int radius = TruncToInt(ScreenEffectLensFactor * (std::max(std::abs(double(dx)), std::abs(double(dy))) + (g.w >> 1)));
        const int side = SatInt(int64_t{radius} * (!bD3D && dwBpp != 16 ? 2 : 4));
        DDSURFACEDATA* work = SystemSurface(kSecondOverlay);
        if (bD3D && lpDeviceData)
            DDFillRect(work, 0, 0, side, side, lpDeviceData->dwKeyBack32);
        else
            DDFillRectPal(work, 0, 0, side, side, 0);
        int distance;
        if (g.scaled) {
            c.DrawScaledToWork(work, *cell);
            distance = SatInt(int64_t{g.t} * g.k);
        } else {
            cTintScope tint(*cell);
            DDBlt(work, 0, 0, g.w, g.h, cell->pFirst, g.sx, g.sy, 0);
            distance = g.t;
        }
        DDLensBlt(dest, g.left + (dx >> 1) + (g.w >> 1), g.top + (dy >> 1) + (g.h >> 1), radius, distance, work,
                  dx + (g.w >> 1), dy + (g.h >> 1), 1);
    }
    return Advance(c, hold);
}

int DrawColorChange(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold,
                    int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        DDSURFACEDATA* src;
        int sx, sy;
        WorkSource(c, *cell, src, sx, sy);
        DDTintBlt(dest, g.left, g.top, g.w, g.h, src, sx, sy, 1, PalCurrent, BlendTable, P(e, 4) & 0xFF, g.t);
    }
    return Advance(c, hold);
}

// Drawn translucent while the blink flag is 0: from the start, and
// throughout with the default interval.
int DrawTranslucent(cChara& c, const cEdCharaEffect& e, DDSURFACEDATA* dest, const sCharaCell* cell, int hold,
                    int draw) {
    if (draw && c.m_CharaEffect.m_bToggle == 0) {
        const sGeometry g(c, *cell);
        DDSURFACEDATA* src;
        int sx, sy;
        WorkSource(c, *cell, src, sx, sy);
        DDTranslucentBlt(dest, g.left, g.top, g.w, g.h, src, sx, sy, 1, BlendTable);
    }
    return BlinkStep(c, e, hold);
}

int DrawMosaic(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        DDSURFACEDATA* src;
        int sx, sy;
        WorkSource(c, *cell, src, sx, sy);
        DDMosaic(dest, g.left, g.top, g.w, g.h, g.t, src, sx, sy, 1);
    }
    return Advance(c, hold);
}

// The 8-bit screen has no blur: the cell is mixed toward colour 31 instead.
int DrawBlur(cChara& c, const cEdCharaEffect&, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    if (draw) {
        const sGeometry g(c, *cell);
        DDSURFACEDATA* src;
        int sx, sy;
        WorkSource(c, *cell, src, sx, sy);
        if (dwBpp == 8)
            DDTintBlt(dest, g.left, g.top, g.w, g.h, src, sx, sy, 1, PalCurrent, BlendTable, 31, g.t);
        else
            DDBlur(dest, g.left, g.top, g.w, g.h, g.t, g.t, src, sx, sy, 1);
    }
    return Advance(c, hold);
}

// Indexed by the kind: 0 plain to 16 blur.
constexpr int kHandlerCount = kCharaEffectKindCount + 1;
const tHandler kHandlers[kHandlerCount] = {
    DrawPlain,     DrawBurst,   DrawSplitH,      DrawSplitV,  DrawWaveH,       DrawWaveV,
    DrawBlink,     DrawRotateA, DrawRotateB,     DrawRotateDepth, DrawCircle,  DrawEnlarge,
    DrawLens,      DrawColorChange, DrawTranslucent, DrawMosaic, DrawBlur,
};

// The kind when the table holds it; otherwise reported once and drawn plain.
int KnownKind(int kind) {
    if (kind >= 0 && kind < kHandlerCount) return kind;
    static std::set<int> reported;
    if (reported.insert(kind).second) {
        ReportLog("キャラエフェクトの種類 %d は不明なので通常の描画にします", kind);
    }
    return 0;
}

}  // namespace

int RunCharaDrawHandler(cChara& chara, DDSURFACEDATA* dest, const sCharaCell* cell, int hold, int draw) {
    static const cEdCharaEffect kNoEffect;
    cCharaEffect& fx = chara.m_CharaEffect;
    const cEdCharaEffect& entry = fx.m_sEffect == 0 ? kNoEffect : g_Database.m_vCharaEffect.At(fx.m_sEffect);
    const int kind = fx.m_sEffect == 0 ? 0 : KnownKind(entry.m_nKind);
    const int ended = kHandlers[kind](chara, entry, dest, cell, hold, draw);
    if (ended) fx.m_sEffect = 0;
    return ended;
}
