// Drawing a character: the frame it shows (its own animation or one its
// flows started), the frame offset and tint of its state, the cell handed to
// the draw handler of its running effect, the mark over it, the dying
// character, and the HP and SP bars shown after a change.
#include "game/actors/chara_draw.h"

#include <algorithm>
#include <climits>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_database.h"
#include "game/loading/game_system.h"
#include "game/loading/sequences.h"
#include "game/video/dd_state.h"

namespace {

constexpr int kMarkSheet = 43;      // "bmp\Mark.bmp", first set
constexpr int kAccessorySheet = 49; // "bmp\Accessory.bmp": the bars' colour rows
constexpr int kCellsPerColumn = 15;
constexpr int kCell = 32;
constexpr int kGaugeWidth = 50;
constexpr int kGaugeMeltFrames = 60;  // the change segment melts while more frames than this are left

}  // namespace

bool cChara::DrawsScaled(const sCharaCell& cell) const {
    return cell.bLarge ? SizeFactor() != cell.nScale : SizeFactor() > 1;
}

// ---- the frame ----

int cChara::CurrentFrame(int hold) {
    if (!hold) {
        m_Anime.Advance();
        for (auto it = m_lstRunAnimes.begin(); it != m_lstRunAnimes.end();) {
            if (it->paused) {
                ++it;
            } else if (it->anime.Advance() == kAnimEnd) {
                it = m_lstRunAnimes.erase(it);
            } else {
                if (it->countdown > INT_MIN) --it->countdown;
                ++it;
            }
        }
    }
    if (m_lstRunAnimes.empty()) return m_Anime.GetFrame();

    // The run-animation command's entries stand at the front, scheduled
    // lead-ins at the back: while no lead-in has reached its action, the one
    // with the smallest countdown shows.
    const sRunAnime* best = nullptr;
    int c = INT_MAX;
    bool found = false;
    for (const sRunAnime& e : m_lstRunAnimes) {
        if (e.paused) continue;
        const int d = e.countdown;
        if (found) {
            if (d <= 0 && c <= 0 && d > c) {
                best = &e;
                c = d;
            }
        } else if (e.leadIn) {
            if (d <= 0 && c <= 0) {
                found = true;
                c = d;
                best = &e;
            } else if (d < c) {
                c = d;
                best = &e;
            }
        } else if (!best) {
            c = INT_MAX;
            best = &e;
        }
    }
    return best ? best->anime.GetFrame() : m_Anime.GetFrame();
}

int cChara::GraphicFrameOffset(sCharaCell& cell) const {
    const cEdAnimeSet& set = g_Database.m_vAnimeSet.At(m_Def.m_AnimeSet);
    int64_t offset = m_Def.m_GraphicShift;
    if (m_Def.m_Flight) offset += set.m_nFlyShift;
    if (m_Def.m_BlockFlag) offset += set.m_nBlockShift;
    cell.bTint = 0;
    if (m_Def.m_Invincible) {
        offset += set.m_nInvincibleShift;
        // The tint needs the renderer's colour operations. A number outside
        // the table (a damaged record) draws untinted.
        const int n = m_Def.m_InvincibleColour;
        if (bD3D && g_System.m_bInvincibleEffect && n > 0 && n < kInvincibleTintCount) {
            cell.bTint = 1;
            cell.tint = g_pPlayScene->m_aInvincibleTints[n];
        }
    }
    return SatInt(offset);
}

// ---- the draws ----

void cChara::DrawWithEffect(DDSURFACEDATA* dest, int hold) {
    const int frame = CurrentFrame(hold);
    if (m_Def.m_Transparent) {
        AdvanceEffectOnly(hold);
        return;
    }
    UpdateScreenRect();
    // A warp to a screen position pins the character there.
    if (m_bPinScreenX) {
        m_rcScreen.left = m_nPinX;
        m_rcScreen.right = SatInt(static_cast<int64_t>(m_nPinX) + m_nGraphicWidth - 1);
    }
    if (m_bPinScreenY) {
        m_rcScreen.top = m_nPinY;
        m_rcScreen.bottom = SatInt(static_cast<int64_t>(m_nPinY) + m_nGraphicHeight - 1);
    }
    sCharaCell cell;
    const int offset = GraphicFrameOffset(cell);
    GraphicCell(cell, kCellByFacing, m_Def.m_GraphicSource, m_nGraphic, offset, this, frame);
    RunCharaDrawHandler(*this, dest, &cell, hold, 1);
    DrawMark(dest);
}

int cChara::AdvanceEffectOnly(int hold) { return RunCharaDrawHandler(*this, nullptr, nullptr, hold, 0); }

int cChara::DrawDying(DDSURFACEDATA* dest, int hold) {
    sCharaCell cell;
    const int offset = GraphicFrameOffset(cell);
    GraphicCell(cell, kCellByFacing, m_Def.m_GraphicSource, m_nGraphic, offset, this, 0);
    const bool hasEffect = m_CharaEffect.m_sEffect != 0;
    if (m_nControl != 0) {
        if (!hasEffect) return 1;
        return RunCharaDrawHandler(*this, dest, &cell, hold, 1);
    }
    // The hero: its death effect plays out, then about a second passes
    // before its life ends.
    if (hasEffect) {
        RunCharaDrawHandler(*this, dest, &cell, hold, 1);
        return 0;
    }
    if (hold) return 0;
    if (m_nDeathWait < INT_MAX) ++m_nDeathWait;
    return m_nDeathWait > g_pPlayScene->m_nFrameRate ? 1 : 0;
}

void cChara::DrawMark(DDSURFACEDATA* dest) const {
    if (m_Def.m_MarkDisplay != 1) return;
    const int d = m_Def.m_MarkNo;
    const int sx = d / kCellsPerColumn * kCell, sy = d % kCellsPerColumn * kCell;
    const int left = m_rcScreen.left, top = m_rcScreen.top;
    if (SizeFactor() > 1)
        DDBltTexture(dest, left, top, m_nGraphicWidth, m_nGraphicHeight, g_pPlayScene->m_pMarkSurface, sx, sy,
                     m_nBaseGraphicWidth, m_nBaseGraphicHeight, 1);
    else
        DDBlt(dest, left, top, kCell, kCell, SystemSurface(kMarkSheet), sx, sy, 1);
}

// ---- copies into a work surface ----

void cChara::DrawScaledToWork(DDSURFACEDATA* work, const sCharaCell& cell) const {
    const int w = m_nGraphicWidth, h = m_nGraphicHeight;
    if (DrawsScaled(cell)) {
        const int sw = cell.nScale * m_nBaseGraphicWidth, sh = cell.nScale * m_nBaseGraphicHeight;
        if (cell.bTint)
            DDBltColorD3D(work, 0, 0, w, h, cell.pSurface, cell.nX, cell.nY, sw, sh, 0, cell.tint);
        else
            DDBltTexture(work, 0, 0, w, h, cell.pSurface, cell.nX, cell.nY, sw, sh, 0);
    } else if (cell.bTint) {
        DDBltColor(work, 0, 0, w, h, cell.pSecond, cell.nX, cell.nY, 0, cell.tint);
    } else {
        DDBlt(work, 0, 0, w, h, cell.pSecond, cell.nX, cell.nY, 0);
    }
}

void cChara::DrawTintedToWork(DDSURFACEDATA* work, const sCharaCell& cell) const {
    DDBltColor(work, 0, 0, m_nGraphicWidth, m_nGraphicHeight, cell.pFirst, cell.nX, cell.nY, 0, cell.tint);
}

// ---- gauges ----

void cChara::DrawHpGauge(DDSURFACEDATA* dest) { DrawGauge(dest, m_HpGauge, 0); }
void cChara::DrawSpGauge(DDSURFACEDATA* dest) { DrawGauge(dest, m_SpGauge, 1); }

void cChara::DrawGauge(DDSURFACEDATA* dest, sGauge& gauge, int isSp) {
    if (gauge.timer <= 0 || m_bDead) return;
    DDSURFACEDATA* rows = SystemSurface(kAccessorySheet);
    // A tall accessory sheet keeps the rows 2 dots apart from 208 down.
    const bool tall = rows && rows->nHeight > 208;
    const int e = tall ? 208 : 128, g = tall ? 2 : 16;
    const int sx = isSp ? 64 : 0;
    const int x = m_rcScreen.left + (m_nGraphicWidth >> 1) - 25;
    const int y = m_rcScreen.top - (isSp ? 7 : 3);
    DDBlt(dest, x, y, kGaugeWidth, 2, rows, sx, e, 1);
    const int f = gauge.shown;
    DDBlt(dest, x, y, f, 2, rows, sx, f > 16 ? e + g : e + 2 * g, 1);  // low values in another colour
    const double d = gauge.perFrame;
    if (d >= 0) {
        const int gain = TruncToInt(d);
        DDBlt(dest, x + f - gain, y, gain, 2, rows, sx, e + 4 * g, 1);
    } else {
        DDBlt(dest, x + f, y, TruncToInt(-d), 2, rows, sx, e + 3 * g, 1);
    }
    --gauge.timer;
    if (gauge.timer >= kGaugeMeltFrames)
        gauge.perFrame -= gauge.perStep;
    else
        gauge.perFrame = 0;
}
