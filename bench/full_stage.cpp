/*
 * Sizes a stage, fills every cell of its block, chara and item layers with one fixed record per
 * layer, and turns on all four scroll limits one cell inside each edge.
 */
#include "bench/full_stage.h"

#include "model/stage.h"

namespace t4bench {
namespace {

template <class T>
void Fill(cSafeVector<T>& layer, const T& record) {
    for (T& cell : layer) cell = record;
}

}  // namespace

void FillStage(cEdStage& stage, int width, int height) {
    // Fill only overwrites cells that already exist, so the size must be set before filling.
    stage.SetSize(width, height, 0, 0);
    cEdBlock block;
    block.m_GraphicNo = 17;
    cEdChara chara;
    chara.m_GraphicSource = 1;
    chara.m_GraphicNo = 31;
    chara.m_GraphicShift = 1;
    chara.m_FacesRight = 1;
    chara.m_AnimeSet = 1;
    chara.m_Flight = chara.m_Invincible = chara.m_BlockFlag = 1;
    chara.m_MarkDisplay = 1;
    chara.m_MarkNo = 20;
    cEdItem item;
    item.m_GraphicSource = 2;
    item.m_GraphicNo = 40;
    item.m_MarkDisplay = 1;
    item.m_MarkNo = 21;
    Fill(stage.m_BlockLayer, block);
    Fill(stage.m_CharaLayer, chara);
    Fill(stage.m_ItemLayer, item);
    stage.m_UseScrollMinX = stage.m_UseScrollMaxX = stage.m_UseScrollMinY = stage.m_UseScrollMaxY = 1;
    stage.m_ScrollMinX = 1;
    // For a 512-wide stage the horizontal limits come out as 1 and 510.
    stage.m_ScrollMaxX = stage.m_Width - 2;
    stage.m_ScrollMinY = 1;
    stage.m_ScrollMaxY = stage.m_Height - 2;
}

}  // namespace t4bench
