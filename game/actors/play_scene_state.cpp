// The play-scene contract's state that holds actors: made and released with
// the scene, and the changes of its lists the actors ask for. Kept apart from
// the contract's header, which names those actors without including them, so
// that the actors the scene holds do not include each other through it.
#include "game/actors/play_scene_base.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/actors/chara.h"
#include "game/actors/effect_objects.h"
#include "game/actors/graphic_cells.h"
#include "game/actors/message.h"
#include "game/actors/shot_object.h"
#include "game/video/dd_surface.h"
#include "lib/report_log.h"

cPlaySceneBase* g_pPlayScene = nullptr;

namespace {

// The 16-dot squares a shot or sword covers: its size multiplier (at least
// 1 once the shot is set up, and never changed in play) squared.
int64_t Squares(const cShotObject& shot) {
    const int64_t k = shot.m_Def.m_Enlarge;
    return k * k;
}

}  // namespace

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

void cPlaySceneBase::SelectMarkSurfaces() {
    const bool first = UseFirstSurfaceSet();
    m_pMarkSurface = SystemSurface(first ? 43 : 44);
    m_pOverlaySurface = SystemSurface(first ? 67 : 68);
}

cShotObject& cPlaySceneBase::AddShotToScene(cShotObject shot) {
    m_lstShots.push_back(std::move(shot));
    cShotObject& placed = m_lstShots.back();
    placed.KeepStepFlags();
    m_vFactionShots.At(placed.m_nFaction).push_back(&placed);
    ++m_nShotsAdded;
    m_nShotSquares += Squares(placed);
    return placed;
}

void cPlaySceneBase::ClearShots() {
    m_vFactionShots.assign(kFactionCount, cSafeList<cShotObject*>());
    m_lstShots.clear();
    ++m_nShotsRemoved;
    m_nShotSquares = 0;
}

bool cPlaySceneBase::RoomForShot() {
    if (m_nShotSquares < kMaxShotSquares) return true;
    if (!m_bShotCapReported)
        ReportLog("ショットとソードの大きさの合計が 16 ドット四方 %lld 個分に達したので、これ以上は発射しません",
                  static_cast<long long>(kMaxShotSquares));
    m_bShotCapReported = 1;
    return false;
}

cSafeList<cShotObject>::iterator cPlaySceneBase::RemoveShot(cSafeList<cShotObject>::iterator shot) {
    m_vFactionShots.At(shot->m_nFaction).remove(&*shot);
    ++m_nShotsRemoved;
    m_nShotSquares -= Squares(*shot);
    return m_lstShots.erase(shot);
}

cChara* cPlaySceneBase::FindCharaById(int id) {
    cChara* hero = Hero();
    if (hero && hero->m_nId == id) return hero;
    return NpcById(id);
}

void sWaitState::SetGameWait(int waitMode, int keyWait, int waitFrames, int noDelay) {
    mode = waitMode;
    waitForKey = keyWait;
    frames = waitFrames;
    elapsed = 0;
    delay = keyWait != 0 && waitMode == kWaitMessage && noDelay == 0 ? 10 : 0;
}

cSafeList<cMessage>::iterator cPlaySceneBase::EraseMessage(cSafeList<cMessage>::iterator message) {
    message->ReleaseSurface();
    return m_lstMessages.erase(message);
}

cSafeList<cPictureObject>::iterator cPlaySceneBase::ErasePicture(cSafeList<cPictureObject>::iterator picture) {
    const auto index = std::distance(m_lstPictures.begin(), picture);
    auto surface = std::next(m_lstPictureSurfaces.begin(), std::min<std::ptrdiff_t>(index, m_lstPictureSurfaces.Size()));
    if (surface != m_lstPictureSurfaces.end()) {
        DDReleaseSurface(&*surface);
        m_lstPictureSurfaces.erase(surface);
    }
    auto name = std::next(m_lstPictureNames.begin(), std::min<std::ptrdiff_t>(index, m_lstPictureNames.Size()));
    if (name != m_lstPictureNames.end()) m_lstPictureNames.erase(name);
    return m_lstPictures.erase(picture);
}

void cPlaySceneBase::ClearPictures() {
    DDReleaseSurfaceList(m_lstPictureSurfaces);
    m_lstPictureSurfaces.clear();
    m_lstPictureNames.clear();
    m_lstPictures.clear();
}
