#pragma once
// A non-player character: every character the player does not steer (placed,
// summoned, block characters). Its body and boxes come from the stage's hit
// sizes for enemies; it clamps against the whole grid; it acts only near the
// view unless its definition says otherwise; and it carries an item, which
// goes to the hero when it dies and whose icon blinks over it.
#include <cstdint>

#include "game/actors/chara.h"
#include "game/actors/item_object.h"

struct DDSURFACEDATA;

class cNpc : public cChara {
public:
    cNpc() = default;

    // ---- operations of the character ----
    void ScaleHitBoxes(int size) override;
    void UpdateHitBoxesX() override;
    void UpdateHitBoxesY() override;
    cItemObject* CarriedItem() override { return &m_Item; }
    int ClampX() override { return ClampToAreaX(2); }
    int ClampY() override { return ClampToAreaY(2); }
    // 0 inside, 1 outside the current scroll range, 2 outside the stage, 4
    // pinned at the grid's left or right edge.
    int MoveX() override;
    // The clamp's code, except: flying, 8 when pinned at the grid's top or
    // bottom; walking, 7 when below the stage or the grid.
    int MoveY() override;
    int StepFlows(int dying) override;
    // Non-zero (the reason) when it cannot jump now: airborne, under a
    // ceiling, knocked back or still in the air; 1 when it jumped.
    int Jump(cCommandRun& run) override;

    // ---- set-up and placement ----
    // From a definition (size 0 made 1 first). carriedSource: the item the
    // stage placement gives it (null: it carries none).
    void InitNpcForStage(int id, cEdChara& definition, const cItemObject* carriedSource, double startX,
                         double startY, int cloneValue);
    void PlaceNpcAtCell(int column, int row);

    // ---- activity, each step ----
    // Inside its activity area; a member of a group marks its group active.
    int UpdateActive(cSafeVector<uint8_t>& activeGroups);
    // Whether it takes part in this step: active, its group active, or
    // finishing a jump or fall it began. Activation setting 1 keeps it
    // active for good once it acted.
    int IsActing(const cSafeVector<uint8_t>& activeGroups);
    // IsActing's decision and marks, its group's activity and whether its
    // activation setting is 1 given, without the screen rectangle (true:
    // place it).
    bool Acts(bool groupActive, bool forGood) {
        if (!m_bActive && !groupActive) {
            // Out of its area it only finishes a jump or a fall it began.
            if (m_bFlying) return false;
            if (!m_bJumping && !(m_bActivatedBefore && m_bFalling)) return false;
        }
        m_bActivatedBefore = 1;
        if (forGood) m_bSkipX = m_bSkipY = 1;
        return true;
    }
    // Keeps the definition's activity rules beside the marks.
    void KeepActivityRules() {
        m_bAppearsAlways = m_Def.m_Conditions.empty() ? 1 : 0;
        m_bGrouped = m_Def.m_HasGroup ? 1 : 0;
        m_nGroupNo = m_Def.m_GroupNo;
        m_bActsForGood = m_Def.m_ActionRule == 1 ? 1 : 0;
    }
    // The body overlaps the rectangle (edges included).
    bool BoxOverlaps(double left, double top, double right, double bottom) const;

    // Once a frame after the character is drawn: the carried item's icon
    // over its head, for 32 of every 96 frames.
    void DrawCarriedIcon(DDSURFACEDATA* dest);

    // What the activity pass of every sub-step reads and writes, together.
    int32_t m_bActive = 0;   // inside its activity area this step
    int32_t m_bActing = 0;   // takes part in this step (the play scene keeps it)
    int32_t m_bSkipX = 0;    // the activity test ignores that axis
    int32_t m_bSkipY = 0;
    int32_t m_bActivatedBefore = 0;  // it has acted at least once
    // Kept from the definition at set-up (KeepActivityRules; a definition's
    // appearance conditions, group and activation setting are not edited in
    // play): it has no appearance conditions, it is in a group (which), its
    // activation setting is 1.
    int8_t m_bAppearsAlways = 0;
    int8_t m_bGrouped = 0;
    int8_t m_bActsForGood = 0;
    int16_t m_nGroupNo = 0;
    cItemObject m_Item;      // the item it carries (m_bCarried set when it really does)
    int32_t m_nIconTimer = 0;
};
