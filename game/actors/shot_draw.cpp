// Drawing shots from the shot sheet and swords from their sword type's
// surfaces.
#include "game/actors/actor_math.h"
#include "game/actors/graphic_cells.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_database.h"
#include "game/video/dd_blit.h"

namespace {

// The shot sheet: system slot 20 as drawn, 21 with every 16-dot cell mirrored.
constexpr int kShotSheet = 20;

}  // namespace

int cShotObject::Draw(DDSURFACEDATA* dest, int hold) {
    UpdateScreenRect();
    if (m_Def.m_Transparent) return 0;
    const int x = m_rcScreen.left;
    const int y = m_rcScreen.top;
    const int w = m_nGraphicWidth;
    const int h = m_nGraphicHeight;
    const bool enlarged = m_Def.m_Enlarge > 1;
    // Enlarged drawing stretches the first surface set only under DirectDraw
    // with the stretch setting; otherwise the second pair.
    const bool second = enlarged && !UseFirstSurfaceSet();
    if (!m_bIsShot) {
        const int type = m_Def.m_Trajectory;
        const cEdSwordPos& frame = g_Database.m_vSwordType.At(type).m_vPos.At(m_nSwordFrame);
        // Four surfaces per sword type: left- and right-facing, then the same two again.
        const int index = SatInt(4 * static_cast<int64_t>(type) + m_nFacing + (second ? 2 : 0));
        DDSURFACEDATA* surface = &g_pPlayScene->m_vSwordSurfaces.At(index);
        if (!enlarged) return DDBlt(dest, x, y, w, h, surface, frame.m_nSrcX, frame.m_nSrcY, 1);
        return DDBltTexture(dest, x, y, w, h, surface, frame.m_nSrcX, frame.m_nSrcY, m_nBaseGraphicWidth,
                            m_nBaseGraphicHeight, 1);
    }
    const int cell = hold ? m_Anime.GetFrame() : m_Anime.Advance();
    const int sx = SatInt((static_cast<int64_t>(cell) + 2 * (m_nGraphic / 30)) * 16);
    const int sy = (m_nGraphic % 30) * 16;
    DDSURFACEDATA* sheet = SystemSurface(SurfaceVariant(kShotSheet + m_nFacing, second ? 1 : 0));
    if (!enlarged) return DDBlt(dest, x, y, w, h, sheet, sx, sy, 1);
    return DDBltTexture(dest, x, y, w, h, sheet, sx, sy, m_nBaseGraphicWidth, m_nBaseGraphicHeight, 1);
}
