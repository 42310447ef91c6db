#include "game/actors/npc.h"

#include "game/actors/graphic_cells.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"

namespace {

constexpr int kCell = 32;
constexpr int kIconShownFrom = 64;  // the icon shows from this frame of its cycle
constexpr int kIconCycle = 96;

sBoxSize EnemyBlockBox(bool flying) {
    const cEdStage& s = g_LoadedStage;
    if (flying) return {s.m_EnemyFlyVsBlockW, s.m_EnemyFlyVsBlockH, s.m_EnemyFlyVsBlockPos == 1};
    return {s.m_EnemyWalkVsBlockW, s.m_EnemyWalkVsBlockH, s.m_EnemyWalkVsBlockPos == 1};
}

sBoxSize EnemyCharaBox(bool flying) {
    const cEdStage& s = g_LoadedStage;
    if (flying) return {s.m_EnemyFlyVsCharaW, s.m_EnemyFlyVsCharaH, s.m_EnemyFlyVsCharaPos == 1};
    return {s.m_EnemyWalkVsCharaW, s.m_EnemyWalkVsCharaH, s.m_EnemyWalkVsCharaPos == 1};
}

// A block character's box: the whole cell.
void CellBox(sHitBox& b) {
    b.offsetX = b.baseOffsetX = 0;
    b.offsetY = b.baseOffsetY = 0;
    b.width = b.baseWidth = kCell;
    b.height = b.baseHeight = kCell;
}

}  // namespace

// ---- set-up and placement ----

void cNpc::InitNpcForStage(int id, cEdChara& definition, const cItemObject* carriedSource, double startX,
                           double startY, int cloneValue) {
    if (definition.m_Size == 0) definition.m_Size = 1;
    InitForStage(&definition, startX, startY, cloneValue);
    const bool blockChara = m_Def.m_BlockFlag != 0;
    m_bBlockBody = blockChara;
    const bool flying = m_Def.m_Flight != 0;
    // A block character's body is its whole cell.
    const sBoxSize body = blockChara ? sBoxSize{kCell, kCell, 0} : EnemyBlockBox(flying);
    Init(id, m_Def.m_Control, m_Def.m_PlayerNo, m_Def.m_Faction, m_Def.m_GraphicNo, nullptr, 0, body.OffsetX(),
         body.OffsetY(), body.width, body.height, kCell, kCell, m_Def.m_FacesRight, m_Def.m_Flight, cloneValue);

    const cEdStage& stage = g_LoadedStage;
    if (blockChara) {
        CellBox(m_rcBody);
        CellBox(m_rcVsShot);
    } else {
        const sBoxSize vsShot{stage.m_EnemyVsShotW, stage.m_EnemyVsShotH, 0};
        SetCharaBoxOfKind(EnemyCharaBox(flying), vsShot, {stage.m_EnemyShotVsCharaW, stage.m_EnemyShotVsCharaH, 0});
        m_rcVsShot.Centre(vsShot.width, vsShot.height, m_nGraphicOffsetX, m_nGraphicOffsetY);
    }
    SetSize(m_Def.m_Size, 1);

    m_bActing = 0;
    m_nIconTimer = 0;
    // A summoned character carries nothing: a fresh item object has graphic 0.
    m_Item = carriedSource ? *carriedSource : cItemObject();

    m_bSkipX = m_Def.m_ActionRange == 2 || m_Def.m_ActionRange == 3;
    m_bSkipY = m_Def.m_ActionRange == 1 || m_Def.m_ActionRange == 3;
    m_bActivatedBefore = 0;
    KeepActivityRules();
    m_Anime.Set(m_bFlying ? 0 : 1, true);
    SetFlows(m_Def.m_Flows, m_nFacing, 0);
}

// Its clamps keep it in the grid whatever the other axis holds, so the
// character's placement, axis by axis, puts it where the stage says.
void cNpc::PlaceNpcAtCell(int column, int row) { PlaceAtCell(column, row); }

// ---- boxes ----

void cNpc::ScaleHitBoxes(int size) {
    if (m_Def.m_BlockFlag) {
        for (sHitBox* b : {&m_rcBody, &m_rcVsShot}) {
            b->offsetX = b->offsetY = 0;
            b->width = m_nWidth;
            b->height = m_nHeight;
        }
        return;
    }
    m_rcBody.Scale(size);
    m_rcVsShot.Scale(size);
}

void cNpc::UpdateHitBoxesX() {
    m_rcBody.PlaceX(m_dX);
    m_rcVsShot.PlaceX(m_dX);
}

void cNpc::UpdateHitBoxesY() {
    m_rcBody.PlaceY(m_dY);
    m_rcVsShot.PlaceY(m_dY);
}

// ---- moves ----

int cNpc::MoveX() {
    if (m_dForcedVx != 0) {
        m_dVx = m_dForcedVx;
    } else if (m_dInertiaVx != 0) {
        Decelerate(m_dInertiaVx, m_bDecelX);
        m_dVx += m_dInertiaVx;
    }
    const int code = MoveXCapped(2);
    // The move clamped by the grid already; clamping again by the same mode
    // changes something only when that first clamp could not fit the body,
    // which it then pinned at an edge of the grid (code 3; any other code
    // leaves the body inside it).
    if (code == 3 && !InsideGridX()) ClampX();
    return code == 3 ? 4 : code;
}

int cNpc::MoveY() {
    ApplyKnockbackY();
    if (m_dForcedVy == 0 && m_bFlying && m_dInertiaVy != 0) {
        Decelerate(m_dInertiaVy, m_bDecelY);
        m_dVy += m_dInertiaVy;
    }
    const int code = MoveYCapped(2);
    if ((code == 3 || code == 6) && !InsideGridY()) ClampY();
    if (m_bFlying) return code == 3 || code == 6 ? 8 : code;
    return code == 5 || code == 6 ? 7 : code;
}

// ---- flows ----

int cNpc::StepFlows(int dying) {
    cPlaySceneBase& scene = *g_pPlayScene;
    scene.m_bDeathPending = 0;
    const bool withScroll = !g_System.m_bOldAutoScrollMoves && m_bAutoScrollSync;
    m_dVx = withScroll ? scene.m_AxisX.StepSpeed() : 0;
    if (m_bFlying) m_dVy = withScroll ? scene.m_AxisY.StepSpeed() : 0;
    ResetForFlowStep();
    // The pass takes the flow slots for this character and gives them back.
    if (RunFlowPass(dying)) return 1;
    ShowIdleWhenStill();
    return m_nHp <= 0 ? 1 : 0;
}

int cNpc::Jump(cCommandRun& run) {
    for (int32_t reason : {m_bFalling, m_bCeilingHit, m_bKnockedBack, m_nAirSteps})
        if (reason) return reason;
    g_pPlayScene->PlayUserSe(run.Command().m_Sound);
    m_dVy = run.m_dSpeed;
    m_bJumping = m_bRiseCut = 1;
    m_bRidingBlockChara = 0;
    return 1;
}

// ---- activity ----

int cNpc::UpdateActive(cSafeVector<uint8_t>& activeGroups) {
    m_bActive = InActiveArea(m_bSkipX, m_bSkipY) ? 1 : 0;
    if (m_bActive && m_Def.m_HasGroup) activeGroups.At(m_Def.m_GroupNo) = 1;
    return m_bActive;
}

int cNpc::IsActing(const cSafeVector<uint8_t>& activeGroups) {
    if (!Acts(m_Def.m_HasGroup && activeGroups.At(m_Def.m_GroupNo), m_Def.m_ActionRule == 1)) return 0;
    UpdateScreenRect();
    return 1;
}

bool cNpc::BoxOverlaps(double left, double top, double right, double bottom) const {
    return m_dX <= right && left <= m_dRight && m_dY <= bottom && top <= m_dBottom;
}

// ---- drawing ----

void cNpc::DrawCarriedIcon(DDSURFACEDATA* dest) {
    if (!m_Item.m_bCarried || !m_bOnScreen || m_Def.m_Transparent || m_Item.m_Def.m_Transparent) return;
    if (++m_nIconTimer >= kIconCycle) m_nIconTimer = 0;
    if (m_nIconTimer < kIconShownFrom) return;
    const int x = m_rcScreen.left + m_nGraphicWidth / 2 - m_Item.m_nGraphicWidth / 4;
    const int y = m_rcScreen.top - m_Item.m_nGraphicHeight / 2;
    DrawCellIcon(dest, x, y, m_Item.m_Def.m_GraphicSource, m_Item.m_Def.m_GraphicNo, m_Item.m_Def.m_Frames);
}
