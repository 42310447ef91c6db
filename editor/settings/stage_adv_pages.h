#pragma once
// The two advanced pages of the stage settings. "高度な設定" (dialog 241):
// frame rate, hit-test level and precision, the Z coordinate and off-screen
// damage switches, and the margins beyond which the five object classes
// vanish. "高度な設定2" (dialog 242): the sizes and positions of the hit
// boxes and the display of the hero's boxes. Both only bind the stage's
// fields; the sheet stores them when it applies.
#include <cstdint>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "lib/ui/dialog.h"

// What the two pages share: the change handling and the sheet's notices.
class cStageAdvPageBase : public cDialog {
public:
    cStageAdvPageBase(uint16_t resourceId, cWindow* owner, cWindowManager* manager);

    void OnCommand(int id, int code) override;
    void OnSetActive() override;
    // The sheet stores the page itself (cStageSheet::Apply).
    void OnSheetApply() override {}
    virtual void UpdateControlStates() = 0;

protected:
    // The base set-up, the canvas hidden, the bindings attached, the states
    // before and after the values are shown.
    void InitPage();

    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlStatic>> m_Statics;
};

class cStageAdvPage : public cStageAdvPageBase {
public:
    static constexpr uint16_t kResourceId = 241;
    static constexpr uint16_t kFrameRateId = 11222, kFrameRateSpinId = 11167;
    static constexpr uint16_t kHitLevelId = 1271, kShotPrecisionId = 1279;
    static constexpr uint16_t kUseDepthId = 1272, kNoDamageOffScreenId = 1273;
    // Class k (0..4), edge e (0 left, 1 right, 2 top, 3 bottom): flag
    // kVanishFlagId + 4k + e, margin kMarginId + 4k + e, spin kMarginSpinId + 4k + e.
    static constexpr uint16_t kVanishFlagId = 1434, kMarginId = 11223, kMarginSpinId = 11168;

    cStageAdvPage(cWindow* owner, cWindowManager* manager);
    void OnInitDialog() override;
    // Each margin is enabled exactly while its flag is checked.
    void UpdateControlStates() override;
};

class cStageAdv2Page : public cStageAdvPageBase {
public:
    static constexpr uint16_t kResourceId = 242;
    static constexpr int kRowCount = 16;
    // The text of row r (its name and defaults) is the static kRowLabelId + r.
    static constexpr uint16_t kRowLabelId = 2200;
    // The display and colour combos of the hero's block, chara, item and shot boxes.
    static constexpr uint16_t kDisplayIds[4] = {1318, 1268, 1274, 1278};
    static constexpr uint16_t kColourIds[4] = {1319, 1269, 1275, 1279};

    cStageAdv2Page(cWindow* owner, cWindowManager* manager);
    void OnInitDialog() override;
    // Each colour is enabled exactly while its display is not "表示しない".
    void UpdateControlStates() override;
};
