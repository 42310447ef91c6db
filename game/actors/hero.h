#pragma once
// The hero: the character a player steers with a pad. Its body and boxes
// come from the stage's hit sizes for the hero, with a third box that takes
// items; its clamps move the view so that it stays centred; its horizontal
// move applies the speed-change blocks; its jump can be cut short by letting
// the key go or scaled by its running speed; it takes a repeatable item once
// per touch; item flow changes that arrive while its own flows run wait for
// the end of the pass; and it can show its boxes over its graphic.
#include <cstdint>

#include "game/actors/chara.h"
#include "lib/safe_container.h"
#include "model/command.h"

struct DDSURFACEDATA;
struct sKeyHistory;

// One box of the hit-box overlay as drawn over the hero.
struct sHitBoxOverlay {
    int32_t kind = 0;     // 0 body, 1 character box, 2 item box, 3 shot box
    int32_t mode = 0;     // 0 hidden, 1 filled, 2 outlined
    int32_t palette = 0;  // first of the colour's four palette entries
    int32_t x = 0;        // screen position at the last draw
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t phase = 0;    // draws counted 0..31: which of the four entries shows
};

// Block effects under way under the hero's feet.
constexpr int kBlockEffectSpeedChange = 3;
constexpr int kBlockEffectConveyorLeft = 4;
constexpr int kBlockEffectConveyorRight = 5;

class cHero : public cChara {
public:
    cHero() = default;

    // ---- operations of the character ----
    void ScaleHitBoxes(int size) override;
    void UpdateHitBoxesX() override;
    void UpdateHitBoxesY() override;
    // Centres the view on the hero (unless the axis scrolls by itself), then
    // keeps a walking hero in the stage and a flying one in the view.
    int ClampX() override;
    int ClampY() override;
    int MoveX() override;
    // A walking hero below the stage answers 7; otherwise the clamp's code.
    int MoveY() override;
    // The flow pass, then the item flow changes queued during it.
    int StepFlows(int dying) override;
    int Jump(cCommandRun& run) override;

    // ---- set-up ----
    // From a definition (size 0 made 1 first), with the pad of its player.
    void InitHeroForStage(int id, cEdChara& definition, double startX, double startY);
    // The body from the stage's hit sizes for the hero, walking or flying.
    void HeroBodySize(int& offsetX, int& offsetY, int& width, int& height) const;
    // Walking (0) or flying (1..3): the body and all three boxes again, at
    // the current size when scaled.
    void SetFlyingType(int type, int scaled) override;
    // The four boxes as the stage shows them, larger first.
    void BuildHitBoxOverlay() override;
    void RememberFacing() { m_nRememberedFacing = m_nFacing; }
    // The block cell last landed on, as it was at the start of the sub-step.
    void SavePreviousFooting() { m_nLandCellPrev = m_nLandCell; }

    // ---- items ----
    // 0 go on, 1 the stage is cleared, 2 the hero has no HP left.
    int RunItemCommands(const cSafeVector<cEdCommand>& commands);
    // Whether a repeatable item is not already being touched.
    bool IsNewItemTouch(int id) const;
    void EndItemTouch(int id);
    // The taken item's icon rises over the hero.
    void ShowItemIcon(int kind, int graphic, int frame);

    // ---- drawing ----
    // The hero with its character effect, then its hit-box overlay.
    void DrawHero(DDSURFACEDATA* dest, int hold);
    void DrawHitBoxOverlay(DDSURFACEDATA* dest);
    // The view overlay of the hero's sight, over the whole screen.
    void DrawHeroOverlay(DDSURFACEDATA* dest);
    // The hero's own screen rectangle. It hides the base operation on
    // purpose, without being virtual: code that holds the hero as a character
    // gets the base rule.
    void UpdateScreenRect();

    const sKeyHistory* m_pPad = nullptr;  // the pad of its player
    int32_t m_nJumpHold = 0;              // steps the jump key is held in this jump
    int32_t m_bJumpReady = 1;             // a new jump may start
    int32_t m_bNoJumpBlock = 0;           // the block underfoot forbids jumping
    double m_dSpeedUpStep = 0;            // 4 / frame factor: the speed-change block's acceleration
    int32_t m_bJumpedThisFrame = 0;       // the jump ran in this step
    int32_t m_nRememberedFacing = 0;
    int32_t m_nLandCellPrev = kNoCell;    // m_nLandCell at the start of the sub-step
    cSafeList<int32_t> m_lstTouchedItems;  // repeatable items the item box touches
    int32_t m_nBlockEffect = 0;            // kBlockEffect...
    double m_dBlockEffectValue = 0;        // speed factor, or conveyor speed per step
    int32_t m_nBlockEffectTimer = 0;       // steps left of the block effect
    int32_t m_nBlockItemTimer = 0;         // steps until an item block under the feet gives again
    int32_t m_nFrameCounter = 0;           // flow steps since set-up
    sHitBox m_rcItemBox;                   // the box that takes items
    cSafeVector<sHitBoxOverlay> m_vOverlay;
    cSafeVector<cEdCommand> m_vPendingItemCommands;
};
