// The hero's part of the jump command. The command runs for the rise time of
// its height; while it runs, the hero jumps on the first frame of pressing,
// keeps rising while the key is held (type 1) and falls early when the key
// is let go before the top; type 2 sets the height from the running speed.
#include <cmath>

#include "game/actors/actor_math.h"
#include "game/actors/flow_run.h"
#include "game/actors/hero.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "model/command.h"
#include "model/key_condition.h"

namespace {

// Jump types (parameter 0 of the command).
enum : int { kJumpFixed = 0, kJumpByKey = 1, kJumpBySpeed = 2 };

// A rising speed let go early keeps this much of itself.
constexpr double kEarlyReleaseFactor = 0.3;
// Leaving a block character adds a little to the jump (the float 1.02).
constexpr double kFromBlockCharaFactor = 1.0199999809265137;

// Height in half blocks by the running speed h: parameter 2 at speed
// parameter 1 or more, parameter 4 at parameter 3 or less, in between in
// proportion (speeds are in tenths of a dot per frame).
int HeightBySpeed(const cSafeVector<int32_t>& p, double h) {
    const double per = g_LoadedStage.m_HitStepsReal * 10;
    const double fast = p.At(1) / per;
    if (h >= fast) return p.At(2);
    if (h > p.At(3) / per) return TruncToInt((static_cast<double>(p.At(2)) - p.At(4)) * h / fast + p.At(4));
    return p.At(4);
}

}  // namespace

int cHero::Jump(cCommandRun& run) {
    if (m_bFlying || m_bJumpedThisFrame) return 0;
    const cEdCommand& command = run.Command();
    const int type = command.m_Params.At(0);
    const cFlowRun* flow = g_pPlayScene->m_pCurFlow;
    const bool hasKeys = flow && !flow->m_vKeyConds.empty();
    bool held = type == kJumpFixed;
    if (!held && hasKeys && m_pPad) held = KeyConditionHeld(*m_pPad, *flow->m_vKeyConds.back()) != 0;
    if (type == kJumpBySpeed)
        run.m_dSpeed = JumpSpeedForHeight(HeightBySpeed(command.m_Params, std::fabs(m_dInertiaVx)) * 16.0);

    if (held && !m_bNoJumpBlock) {
        ++m_nJumpHold;
        const bool risingByOwnJump = (!m_bRiseCut || m_bRidingBlockChara) && m_bJumpReady && !m_bCeilingHit &&
                                     (m_dVy < 0 || m_bRidingBlockChara);
        if (m_nJumpHold >= run.m_nDuration && risingByOwnJump) {
            // Held to the top: the full height, and no rise from here on.
            m_bRiseCut = 1;
            m_bJumpReady = 0;
        } else if (!m_bFalling && m_nJumpHold <= g_LoadedStage.m_HitSteps && (!m_bRiseCut || m_bRidingBlockChara) &&
                   m_bJumpReady && !m_bCeilingHit && !m_bKnockedBack && !run.m_bJumpStarted) {
            // From a block character the jump waits for the frame's last
            // sub-step, so that the ride of this frame is complete.
            const bool fromBlockChara = m_bRidingBlockChara != 0;
            if (!fromBlockChara || g_pPlayScene->m_nSubStep == g_LoadedStage.m_HitSteps) {
                m_bJumping = 1;
                if (fromBlockChara) {
                    m_dVy = run.m_dSpeed * kFromBlockCharaFactor;
                    m_bRidingBlockChara = 0;
                } else {
                    m_dVy = run.m_dSpeed;
                }
                run.m_bJumpStarted = 1;
                g_pPlayScene->PlayUserSe(command.m_Sound);
            }
        }
    } else {
        if (m_nJumpHold > 0 && m_nJumpHold < run.m_nDuration && !m_bRiseCut && !m_bCeilingHit && !m_bNoJumpBlock &&
            !m_bKnockedBack) {
            // Let go before the top: the rise is cut short.
            m_bRidingBlockChara = 0;
            if (m_dVy < 0) m_dVy *= kEarlyReleaseFactor;
            m_bRiseCut = 1;
        }
        m_nJumpHold = 0;
        m_bJumpReady = 1;
        m_bCeilingHit = 0;
    }

    if (IsStanding() && m_dVy >= 0) {
        if (!hasKeys) {
            m_nJumpHold = 0;
            m_bJumpReady = 1;
            m_bCeilingHit = 0;
            m_bKnockedBack = 0;
            run.m_bJumpStarted = 0;
        } else if (!held) {
            m_nJumpHold = 0;
            m_bJumpReady = 1;
            m_bCeilingHit = 0;
            m_bKnockedBack = 0;
            run.m_nRemaining = 0;  // the command ends with this step
        }
    }
    m_bJumpedThisFrame = 1;
    return 1;
}
