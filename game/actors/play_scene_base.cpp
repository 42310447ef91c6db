/*
 * Implements the scene's non-virtual upkeep: the constructor sizes the stage-variable, faction and
 * group vectors and the two scroll axes, and the destructor detaches shots from their targets and
 * releases the surfaces the scene holds. AddShotToScene and RemoveShot keep the shot list and the
 * per-faction pointer lists in step. FindCharaById looks up a character by object ID.
 */
#include "game/actors/play_scene_base.h"

#include <algorithm>
#include <utility>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/graphic_cells.h"
#include "game/video/dd_surface.h"

cPlaySceneBase* g_pPlayScene = nullptr;

cPlaySceneBase::cPlaySceneBase()
    : m_vStageVars(kStageVarSlots, 0),
      m_vFactionCharas(kFactionCount),
      m_vActiveGroups(kCharaGroupSlots, 0),
      m_vFactionShots(kFactionCount) {
    m_AxisX.m_nAxis = 0;
    m_AxisX.m_nViewSize = 640;
    m_AxisY.m_nAxis = 1;
    m_AxisY.m_nViewSize = 480;
}

cPlaySceneBase::~cPlaySceneBase() {
    // The derived scene and its characters are gone: the shots must not ask
    // after their targets any more.
    for (cShotObject& shot : m_lstShots) shot.m_pTarget = nullptr;
    for (DDSURFACEDATA& sd : m_lstPictureSurfaces) DDReleaseSurface(&sd);
    for (DDSURFACEDATA& sd : m_vEffectSurfaces) DDReleaseSurface(&sd);
    for (DDSURFACEDATA& sd : m_vExcSurfaces) DDReleaseSurface(&sd);
    for (DDSURFACEDATA& sd : m_vSwordSurfaces) DDReleaseSurface(&sd);
    for (DDSURFACEDATA& sd : m_lstMessageSurfaces) DDReleaseSurface(&sd);
}

int cPlaySceneBase::CellIndex(int column, int row) const {
    const int shift = std::clamp(m_AxisX.m_nPitchShift, 0, 30);
    return SatInt(static_cast<int64_t>(column) + static_cast<int64_t>(row) * (int64_t{1} << shift));
}

void cPlaySceneBase::SelectMarkSurfaces() {
    const bool first = UseFirstSurfaceSet();
    m_pMarkSurface = SystemSurface(first ? 43 : 44);
    m_pOverlaySurface = SystemSurface(first ? 67 : 68);
}

cShotObject& cPlaySceneBase::AddShotToScene(cShotObject shot) {
    // A list element keeps its address after later push_backs, so the faction list can hold a
    // pointer to it.
    m_lstShots.push_back(std::move(shot));
    cShotObject& placed = m_lstShots.back();
    m_vFactionShots.At(placed.m_nFaction).push_back(&placed);
    return placed;
}

cSafeList<cShotObject>::iterator cPlaySceneBase::RemoveShot(cSafeList<cShotObject>::iterator shot) {
    // The faction entry goes first: erase ends the element, and the faction list would then keep a
    // dangling pointer.
    m_vFactionShots.At(shot->m_nFaction).remove(&*shot);
    return m_lstShots.erase(shot);
}

cChara* cPlaySceneBase::FindCharaById(int id) {
    cChara* hero = Hero();
    // The hero is checked first, so when the hero and a non-player character share an ID, the hero
    // is returned.
    if (hero && hero->m_nId == id) return hero;
    return NpcById(id);
}
