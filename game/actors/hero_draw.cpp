// What the hero draws besides its graphic: its boxes over it, as the stage's
// hit settings ask, and the darkness outside its sight.
#include <algorithm>
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/graphic_cells.h"
#include "game/actors/hero.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_font.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"

namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
// The hit-box colours: four palette entries each from 208 ("赤" .. "虹").
constexpr int kBoxPaletteBase = 208;
constexpr int kPhaseCycle = 32;
constexpr int kDrawsPerEntry = 8;

// Box kinds of the overlay, in the order the stage lists them.
enum : int { kOverlayBody = 0, kOverlayChara = 1, kOverlayItem = 2, kOverlayShot = 3 };

// Display modes ("表示しない", "表示する", "枠のみ表示").
enum : int { kBoxHidden = 0, kBoxFilled = 1, kBoxOutlined = 2 };

sHitBoxOverlay OverlayRecord(int kind, int mode, int colour, int width, int height) {
    sHitBoxOverlay r;
    r.kind = kind;
    r.mode = mode;
    r.palette = SatInt(kBoxPaletteBase + 4 * static_cast<int64_t>(colour));
    r.width = width;
    r.height = height;
    return r;
}

}  // namespace

void cHero::BuildHitBoxOverlay() {
    const cEdStage& s = g_LoadedStage;
    m_vOverlay.clear();
    m_vOverlay.push_back(
        OverlayRecord(kOverlayBody, s.m_HeroBlockBoxShow, s.m_HeroBlockBoxColour, m_nWidth, m_nHeight));
    m_vOverlay.push_back(OverlayRecord(kOverlayItem, s.m_HeroItemBoxShow, s.m_HeroItemBoxColour, m_rcItemBox.width,
                                       m_rcItemBox.height));
    m_vOverlay.push_back(OverlayRecord(kOverlayChara, s.m_HeroCharaBoxShow, s.m_HeroCharaBoxColour, m_rcBody.width,
                                       m_rcBody.height));
    m_vOverlay.push_back(OverlayRecord(kOverlayShot, s.m_HeroShotBoxShow, s.m_HeroShotBoxColour, m_rcVsShot.width,
                                       m_rcVsShot.height));
    // Larger boxes first, so that the smaller ones are drawn over them.
    std::stable_sort(m_vOverlay.begin(), m_vOverlay.end(), [](const sHitBoxOverlay& a, const sHitBoxOverlay& b) {
        return static_cast<int64_t>(a.width) * a.height > static_cast<int64_t>(b.width) * b.height;
    });
}

void cHero::DrawHero(DDSURFACEDATA* dest, int hold) {
    DrawWithEffect(dest, hold);
    DrawHitBoxOverlay(dest);
}

void cHero::DrawHitBoxOverlay(DDSURFACEDATA* dest) {
    // On an 8-bit screen with colour animation the palette itself cycles the
    // four entries; otherwise each box steps through them, 8 draws an entry.
    const bool paletteCycles = dwBpp == 8 && g_System.m_bColourAnimation8;
    for (sHitBoxOverlay& r : m_vOverlay) {
        if (r.mode == kBoxHidden) continue;
        r.x = m_rcScreen.left + m_nGraphicOffsetX;
        r.y = m_rcScreen.top + m_nGraphicOffsetY;
        const sHitBox* box = r.kind == kOverlayChara  ? &m_rcBody
                             : r.kind == kOverlayItem ? &m_rcItemBox
                             : r.kind == kOverlayShot ? &m_rcVsShot
                                                      : nullptr;
        if (box) {
            r.x += box->offsetX;
            r.y += box->offsetY;
        }
        int palette = r.palette;
        if (!paletteCycles) {
            palette += r.phase / kDrawsPerEntry;
            r.phase = (r.phase + 1) % kPhaseCycle;
        }
        if (r.mode == kBoxFilled)
            DDFillRectPal(dest, r.x, r.y, r.width, r.height, static_cast<uint32_t>(palette));
        else if (r.mode == kBoxOutlined)
            DDFrameRect(dest, r.x, r.y, r.width, r.height, 1, palette);
    }
}

void cHero::DrawHeroOverlay(DDSURFACEDATA* dest) {
    const int mode = m_Def.m_SightShape;
    if (mode == 0) return;
    DDSURFACEDATA* mask = g_pPlayScene->m_pViewMask;
    // A mask that could not be made shows nothing (the view stays clear).
    if (!SurfaceExists(mask)) return;
    const int64_t w = mask->nWidth;
    const int64_t h = mask->nHeight;
    int64_t x = w / 2 - m_nGraphicWidth / 2 - m_rcScreen.left;
    if (mode == 2 || mode == 4) x += DirSign() * (m_nGraphicWidth / 2) - static_cast<int64_t>(DirSign()) * m_nSight;
    x = std::max<int64_t>(0, std::min<int64_t>(x, w - kViewWidth));
    int64_t y = h / 2 - m_nGraphicHeight / 2 - m_rcScreen.top;
    y = std::max<int64_t>(0, std::min<int64_t>(y, h - kViewHeight));
    DDBlt(dest, 0, 0, kViewWidth, kViewHeight, mask, static_cast<int>(x), static_cast<int>(y), 1);
}

void cHero::UpdateScreenRect() {
    const cScrollAxis& ax = g_pPlayScene->m_AxisX;
    const cScrollAxis& ay = g_pPlayScene->m_AxisY;
    // While an axis scrolls by itself, position and view are truncated apart.
    auto screen = [](double pos, const cScrollAxis& axis, int offset) -> int64_t {
        if (axis.m_bAutoOn) return static_cast<int64_t>(TruncToInt(pos)) - TruncToInt(axis.m_dPos) - offset;
        return TruncToInt(pos - axis.m_dPos - offset);
    };
    m_rcScreen.left = SatInt(screen(m_dX, ax, m_nGraphicOffsetX));
    m_rcScreen.right = SatInt(static_cast<int64_t>(m_rcScreen.left) + m_nGraphicWidth - 1);
    m_rcScreen.top = SatInt(screen(m_dY, ay, m_nGraphicOffsetY));
    m_rcScreen.bottom = SatInt(static_cast<int64_t>(m_rcScreen.top) + m_nGraphicHeight - 1);
}
