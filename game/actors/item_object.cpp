/*
 * Puts a stage item on screen and keeps it there. Init copies the definition and sets up the game
 * object with a looping two-frame animation. PlaceItemAtCell turns a stage cell into dot
 * coordinates using the scene's axis margins, then clamps the item to the area. DrawItem picks a
 * frame and blits the item's cell, plain or stretched, then can lay a mark from a mark sheet over
 * it. A size change moves the Y position so that the graphic grows upward from its bottom edge.
 */
#include "game/actors/item_object.h"

#include "game/actors/graphic_cells.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/video/dd_blit.h"

namespace {

constexpr int kCell = 32;
constexpr int kMarkSheet = 43;  // "bmp\Mark.bmp", first set
// Marks run down a column first. Example: mark 17 is column 1, row 2, so it is read at source dots
// (32, 64).
constexpr int kCellsPerColumn = 15;

// Frames 0 and 1 of the item's cell, 15 frames each, for ever.
constexpr sAnimRunEntry kItemRun[] = {{0, 15, 1}, {1, 15, 1}, {kAnimLoop, 0, 1}};
// A null-ended list of animation runs handed to cGameObject::Init; it holds only the one run.
constexpr const sAnimRunEntry* kItemRuns[] = {kItemRun, nullptr};

}  // namespace

void cItemObject::KeepFeetOnResize(int newSize, int oldSize) {
    // Equal sizes move nothing and skip the clamp.
    if (newSize == oldSize) return;
    // The graphic grows by (newSize - oldSize) times its base height plus offset, so Y moves up by
    // that much. Example: from 1 to 3 with height 32 and offset 0, Y drops by 64.
    m_dY -= static_cast<double>(newSize - oldSize) * (m_nBaseHeight + m_nBaseGraphicOffsetY);
    ClampToAreaY(2);
}

void cItemObject::Init(int id, cEdItem& definition, int carried) {
    // The definition is a reference, so a size of 0 is corrected in the caller's copy as well,
    // before it is copied here.
    if (definition.m_Size == 0) definition.m_Size = 1;
    m_Def = definition;
    const int w = g_LoadedStage.m_ItemVsCharaW;
    const int h = g_LoadedStage.m_ItemVsCharaH;
    // The body offset 16 - w/2 centres the hit box in the 32-dot cell. Example: w 20 gives an
    // offset of 6.
    cGameObject::Init(id, 0, 0, 0, m_Def.m_GraphicNo, kItemRuns, 0, 16 - w / 2, 16 - h / 2, w, h, kCell, kCell, 0, 1,
                      0);
    m_bAutoScrollSync = 0;
    m_bCarried = carried;
    // A carried item is never resized, so SetSize is skipped.
    if (carried)
        m_bPresent = 1;
    else
        SetSize(m_Def.m_Size, 1);
}

int cItemObject::PlaceItemAtCell(int column, int row) {
    const cPlaySceneBase& scene = *g_pPlayScene;
    // X is (column + margin) * 32 + graphic offset + 0.5. Example: column 3 with margin 2 gives
    // 160 + offset + 0.5. Y gets no half dot.
    m_dX = (static_cast<double>(column) + scene.m_AxisX.m_nMargin) * kCell + m_nBaseGraphicOffsetX + 0.5;
    m_dY = (static_cast<double>(row) + scene.m_AxisY.m_nMargin) * kCell + m_nBaseGraphicOffsetY;
    // Adjusts the position for growth from size 1 to the definition's size.
    KeepPlaceOnResize(m_Def.m_Size, 1);
    ClampToAreaX(2);
    // The horizontal clamp's result is dropped; only the vertical one is returned.
    return ClampToAreaY(2);
}

int cItemObject::DrawItem(DDSURFACEDATA* dest, int hold) {
    // A transparent item neither draws nor advances its animation.
    if (m_Def.m_Transparent) return m_Def.m_Transparent;
    const int frame = hold ? m_Anime.GetFrame() : m_Anime.Advance();
    sGraphicCell cell;
    GraphicCell(cell, kCellItemFrame, m_Def.m_GraphicSource, m_Def.m_GraphicNo, m_Def.m_Frames, this, frame);
    const int size = m_Def.m_Size;
    // A large cell is already drawn at its own scale, so it is stretched only when the size
    // differs from that scale. A normal cell is stretched only above size 1. Example: a large cell
    // of scale 2 at size 2 takes the plain blit.
    const bool scaled = cell.bLarge ? size != cell.nScale : size > 1;
    const int left = m_rcScreen.left;
    const int top = m_rcScreen.top;
    int result;
    if (scaled)
        result = DDBltTexture(dest, left, top, m_nGraphicWidth, m_nGraphicHeight, cell.pSurface, cell.nX, cell.nY,
                              m_nBaseGraphicWidth * cell.nScale, m_nBaseGraphicHeight * cell.nScale, 1);
    else
        result = DDBlt(dest, left, top, m_nGraphicWidth, m_nGraphicHeight, cell.pFirst, cell.nX, cell.nY, 1);
    // The mark is drawn only when m_MarkDisplay is exactly 1.
    if (m_Def.m_MarkDisplay != 1) return result;
    const int mark = m_Def.m_MarkNo;
    const int sx = mark / kCellsPerColumn * kCell;
    const int sy = mark % kCellsPerColumn * kCell;
    // At size 1 or below the mark is copied 32 x 32 from the system sheet. Larger items stretch it
    // from the scene's mark surface to the graphic's size.
    if (size <= 1) return DDBlt(dest, left, top, kCell, kCell, SystemSurface(kMarkSheet), sx, sy, 1);
    return DDBltTexture(dest, left, top, m_nGraphicWidth, m_nGraphicHeight, g_pPlayScene->m_pMarkSurface, sx, sy,
                        m_nBaseGraphicWidth, m_nBaseGraphicHeight, 1);
}
