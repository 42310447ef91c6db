// The ten trajectories of shots ("移動タイプ"): straight, aiming once at the
// hero, the nearest character of a faction or the target, homing in on them
// for a while, a wave across the flight, and a fall under gravity.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/shot_object.h"
#include "game/loading/game_records.h"
#include "model/command_tables.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kTwoPi = 6.283185307179586;

double FrameFactor() { return g_LoadedStage.m_HitStepsReal; }
double CentreX(const cGameObject& o) { return o.m_rcScreen.left + o.m_nGraphicWidth / 2; }
double CentreY(const cGameObject& o) { return o.m_rcScreen.top + o.m_nGraphicHeight / 2; }
int Param(const cShotObject& s, int i) { return s.m_Def.m_TrajectoryParam[i]; }

// The speed of the steering trajectories, set on their first step.
void SetUpSpeed(cShotObject& s) {
    s.m_dTrajectorySpeed = (s.m_Def.m_Speed + s.m_Def.m_SpeedClone * s.m_sClone) * 0.1 / FrameFactor();
}

// The step at which a shot of the trajectory speed has flown `hbl` half
// blocks; 0 for no distance or no speed.
int32_t DistanceSteps(const cShotObject& s, int hbl) {
    if (hbl == 0 || s.m_dTrajectorySpeed == 0) return 0;
    return TruncToInt(hbl * 16 / s.m_dTrajectorySpeed);
}

// ---- whom they steer at ----

cChara* PickHero(cShotObject&, int) { return g_pPlayScene->Hero(); }

// The nearest character of the faction in the parameter, from the shot's
// screen centre.
cChara* PickNearest(cShotObject& s, int factionParam) {
    return s.NearestChara(g_pPlayScene->m_vFactionCharas.At(Param(s, factionParam)));
}

cChara* PickTarget(cShotObject& s, int) { return s.m_pTarget && !s.m_pTarget->m_bDead ? s.m_pTarget : nullptr; }

using tPick = cChara* (*)(cShotObject&, int);

// Aims once, when the shot has flown the distance of parameter 1 (at once
// for 0); the faction of the nearest kind is parameter 2.
void Aim(cShotObject& s, tPick pick) {
    if (s.m_bTrajectoryDone) return;
    if (s.m_nStepCounter == 0) {
        SetUpSpeed(s);
        s.m_nTrajectoryStart = DistanceSteps(s, Param(s, 0));
    }
    if (s.m_nStepCounter == s.m_nTrajectoryStart) {
        s.UpdateScreenRect();
        if (cChara* target = pick(s, 1)) {
            int facing = 0;
            cGameObject::AimVelocity(s.m_dFlightVx, s.m_dFlightVy, facing, target, CentreX(s), CentreY(s),
                                     CentreX(*target), CentreY(*target), s.m_dTrajectorySpeed, s.m_bAutoScrollSync,
                                     1, 0);
            if (s.m_bAccelerating) s.SplitAcceleration(s.m_dFlightVx, s.m_dFlightVy);
        }
        s.m_bTrajectoryDone = 1;
    }
    ++s.m_nStepCounter;
}

// Homes in from the distance of parameter 1 until that of parameter 2 (never
// with an end of 0); the faction of the nearest kind is parameter 3, and the
// nearest is chosen again at every step.
void Home(cShotObject& s, tPick pick) {
    if (s.m_bTrajectoryDone) return;
    if (s.m_nStepCounter == 0) {
        SetUpSpeed(s);
        s.m_nTrajectoryStart = DistanceSteps(s, Param(s, 0));
        s.m_nTrajectoryEnd = DistanceSteps(s, Param(s, 1));
    }
    if (s.m_nStepCounter >= s.m_nTrajectoryEnd) {
        s.m_bTrajectoryDone = 1;
        return;
    }
    if (s.m_nStepCounter >= s.m_nTrajectoryStart) {
        s.UpdateScreenRect();
        if (cChara* target = pick(s, 2)) s.SteerToward(*target);
    }
    ++s.m_nStepCounter;
}

void Straight(cShotObject&) {}
void AimHero(cShotObject& s) { Aim(s, PickHero); }
void AimNearest(cShotObject& s) { Aim(s, PickNearest); }
void AimTarget(cShotObject& s) { Aim(s, PickTarget); }
void HomeHero(cShotObject& s) { Home(s, PickHero); }
void HomeNearest(cShotObject& s) { Home(s, PickNearest); }
void HomeTarget(cShotObject& s) { Home(s, PickTarget); }

// 0 when the component crossed 0 in this step.
double StopAtCrossing(double before, double after) {
    return (before < 0 && after > 0) || (before > 0 && after < 0) ? 0 : after;
}

// A sine across the flight: amplitude parameter 1 (half blocks), speed
// parameter 2, start angle parameter 3 (half a turn on for a shot facing
// left). A speed of 0 gives no wave at all.
void Wave(cShotObject& s) {
    const int speed = Param(s, 1);
    if (speed == 0) return;
    const double f = FrameFactor();
    if (s.m_nStepCounter == 0) {
        s.m_Def.m_TrajectoryParam[0] = static_cast<int16_t>(std::clamp(Param(s, 0) * 16, -32768, 32767));
        s.m_nStepCounter = 1;
        const double a = Param(s, 2) + (s.m_nFacing == 0 ? 180 : 0);
        s.m_dWavePhase = f * a / speed;
        const double h = cGameObject::SineVelocity(Param(s, 0), speed, s.m_dWavePhase, 1, 0);
        double flight = std::atan2(s.m_dFlightVy, s.m_dFlightVx);
        if (flight < 0) flight += kTwoPi;
        const double across = (flight * kRadToDeg - 90) * kDegToRad;
        s.m_dWaveCos = std::cos(across);
        s.m_dWaveSin = std::sin(across);
        s.m_dFlightVx += h * s.m_dWaveCos;
        s.m_dFlightVy += h * s.m_dWaveSin;
    } else {
        const double g = cGameObject::SineAcceleration(Param(s, 0), speed, s.m_dWavePhase, 1, 0);
        s.m_dFlightVx = StopAtCrossing(s.m_dFlightVx, s.m_dFlightVx + g * s.m_dWaveCos);
        s.m_dFlightVy = StopAtCrossing(s.m_dFlightVy, s.m_dFlightVy + g * s.m_dWaveSin);
    }
    if (s.m_bAccelerating) s.SplitAcceleration(s.m_dFlightVx, s.m_dFlightVy);
}

// Flies on until the distance of parameter 1, then falls: it keeps its
// vertical speed and gains gravity while its horizontal flight goes on.
void Fall(cShotObject& s) {
    if (s.m_bTrajectoryDone) return;
    if (s.m_nStepCounter == 0) {
        SetUpSpeed(s);
        s.m_nTrajectoryStart = DistanceSteps(s, Param(s, 0));
    }
    if (s.m_nStepCounter >= s.m_nTrajectoryStart) {
        s.m_dVy = s.m_dFlightVy;
        s.m_bFlying = 0;
        s.m_bTrajectoryDone = 1;
        return;
    }
    ++s.m_nStepCounter;
}

using tTrajectory = void (*)(cShotObject&);
// Kinds 5 and 7 differ only in the Editor's label.
const tTrajectory kTrajectoryHandlers[kTrajectoryCount] = {Straight,   AimHero,     AimNearest, AimTarget, HomeHero,
                                                          HomeNearest, HomeTarget, HomeNearest, Wave,      Fall};

}  // namespace

void cShotObject::RunTrajectory() {
    const int kind = m_Def.m_Trajectory;
    if (kind < 0 || kind >= kTrajectoryCount) {
        ReportBadShotValue(1, kind);
        return;
    }
    kTrajectoryHandlers[kind](*this);
}

void cShotObject::SteerToward(const cChara& target) {
    UpdateScreenRect();
    double vx = 0;
    double vy = 0;
    int facing = 0;
    AimVelocity(vx, vy, facing, &target, CentreX(*this), CentreY(*this), CentreX(target), CentreY(target),
                m_dTrajectorySpeed, m_bAutoScrollSync, 1, 0);
    if (!m_bAccelerating || m_nStepCounter == m_nTrajectoryStart) {
        m_dFlightVx = vx;
        m_dFlightVy = vy;
    }
    if (m_bAccelerating) SplitAcceleration(vx, vy);
}
