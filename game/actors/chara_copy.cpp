// Copies of characters, placing a character by its centre, keeping its feet
// on a resize, and taking it out of the play scene's links.
#include <algorithm>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_system.h"

cChara::cChara(const cChara& other) : cGameObject(other), cCharaState(other) { RelinkFlowRuns(); }

cChara& cChara::operator=(const cChara& other) {
    Assign(other);
    return *this;
}

void cChara::Assign(const cChara& other) {
    if (this == &other) return;
    cGameObject::operator=(other);
    cCharaState::operator=(other);
    RelinkFlowRuns();
    BodyWritten();
}

void cChara::KeepFeetOnResize(int newSize, int oldSize) {
    if (newSize == oldSize) return;
    const double d = static_cast<double>(newSize) - oldSize;
    if (g_System.m_bOldGiantFlyer)
        m_dY -= d * m_nBaseHeight;
    else
        m_dY = m_dY - d * m_nBaseGraphicHeight + d * m_nBaseGraphicOffsetY;
    ClampY();
}

// ---- centring on a screen point ----

void cChara::SetCentreX(int x) {
    const int64_t centre = static_cast<int64_t>(m_rcScreen.left) + m_nGraphicWidth / 2;
    m_dX += static_cast<double>(x - centre);
    ClampX();
}

void cChara::SetCentreY(int y) {
    const int64_t centre = static_cast<int64_t>(m_rcScreen.top) + m_nGraphicHeight / 2;
    m_dY += static_cast<double>(y - centre);
    ClampY();
}

void cChara::SetCentre(int x, int y) {
    SetCentreX(x);
    SetCentreY(y);
}

namespace {
// The move that brought the character there stops.
void StopRun(cCommandRun& run) { run.m_dVx = run.m_dVy = 0; }
}  // namespace

void cChara::SetCentreAndReset(int x, int y, cCommandRun& run) {
    SetCentre(x, y);
    StopRun(run);
}

void cChara::SetCentreXAndReset(int x, cCommandRun& run) {
    SetCentreX(x);
    StopRun(run);
}

void cChara::SetCentreYAndReset(int y, cCommandRun& run) {
    SetCentreY(y);
    StopRun(run);
}

// ---- leaving the play scene ----

void EraseChara(cChara& chara) {
    cPlaySceneBase& scene = *g_pPlayScene;
    for (cChara* rider : chara.m_vRiders)
        if (rider->m_nCarrierId == chara.m_nId) rider->m_nCarrierId = kNoCarrier;
    // Targeting links are released both ways, so no pointer to the character
    // outlives it.
    for (cChara* targeter : chara.m_vTargeters)
        if (targeter->m_pTarget == &chara) targeter->m_pTarget = nullptr;
    if (chara.m_pTarget) chara.m_pTarget->m_vTargeters.RemoveValue(&chara);
    chara.ReleaseAimingShots();
    for (cCharaList& faction : scene.m_vFactionCharas)
        for (cChara* other : faction) other->m_vRiders.RemoveValue(&chara);
    cCharaList& own = scene.m_vFactionCharas.At(chara.m_nFaction);
    const auto it = std::find(own.begin(), own.end(), &chara);
    if (it != own.end()) own.erase(it);
}
