#pragma once
// The basic page of the stage settings (dialog 144, "基本設定"): the stage's
// name and size, scroll limits and scrolling, time limit, gravity, damage
// times, music with its preview, text images, ranking items and background
// layers. The size is edited apart from the stage and handed to it only by
// Apply, which grows or cuts the grid on the sides chosen in the Editor
// settings when the free memory allows. The page tells the author how much
// memory the new size needs and how many undo levels will still fit; working
// that out empties the undo rings, so the sheet's opening discards the
// stage's history. Its window's end stops the music preview and runs the
// main window's after-close step for the sheet.
#include <cstdint>

#include "editor/shell/dialog_helpers.h"
#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "editor/ui/stage_back_list.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cStageBackDlg;
class cStageSheet;

// What a new stage size needs: one snapshot of its grid (S), the two that a
// size change holds (need = 2 S), what may be used (the current grid's
// snapshot and the free memory) and the undo levels that fit beside it
// (0 when need is not below the limit). Counted in 64 bits.
struct cMemoryEstimate {
    uint64_t snapshot = 0;
    uint64_t need = 0;
    uint64_t limit = 0;
    uint64_t levels = 0;
};

class cStageBasicPage : public cDialog {
public:
    static constexpr uint16_t kResourceId = 144;
    static constexpr uint16_t kNameId = 1002;
    static constexpr uint16_t kWidthId = 11210, kWidthSpinId = 11212, kWidthSideId = 1286;
    static constexpr uint16_t kHeightId = 11211, kHeightSpinId = 11166, kHeightSideId = 1287;
    static constexpr uint16_t kLimitFlagId = 1265;   // 1265..1268: left, right, top, bottom
    static constexpr uint16_t kLimitId = 11214;      // 11214 + 2i, spins 11215 + 2i
    static constexpr uint16_t kHiddenId = 1429;      // 1429..1432
    static constexpr uint16_t kScrollKindXId = 1263, kAutoSpeedXId = 1256, kAutoSpeedXSpinId = 1257;
    static constexpr uint16_t kScrollKindYId = 1264, kAutoSpeedYId = 1259, kAutoSpeedYSpinId = 1260;
    static constexpr uint16_t kTimeLimitFlagId = 1269, kTimeLimitId = 1258, kTimeLimitSpinId = 1261;
    static constexpr uint16_t kWarnTimeId = 1262, kWarnTimeSpinId = 1270;
    static constexpr uint16_t kGravityId = 11223, kGravitySpinId = 11168;
    static constexpr uint16_t kShowStatusId = 1284;
    static constexpr uint16_t kBgmId = 11222, kPlayId = 1217, kBgmLoopId = 1448, kBgmKeepId = 1449;
    static constexpr uint16_t kSkipClearWaitId = 1285;
    static constexpr uint16_t kStockInId = 1271, kStockOutId = 1272;
    static constexpr uint16_t kShowStageXId = 1281, kShowReadyId = 1288, kShowClearId = 1282, kShowGameOverId = 1283;
    static constexpr uint16_t kRankingId = 1316;     // 1316..1320
    static constexpr uint16_t kInsertBackId = 1219, kEditBackId = 1220, kDeleteBackId = 1221;
    static constexpr uint16_t kMemoryId = 1427, kUndoNoteId = 1428;

    static constexpr int kMinWidth = 20, kMinHeight = 15;

    // The size being edited starts as the stage's; the music names are filled.
    cStageBasicPage(cWindow* owner, cWindowManager* manager);
    ~cStageBasicPage() override;

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnSetActive() override;
    // The sheet's apply (PSN_APPLY): the sheet stores its pages, the stage is changed.
    void OnSheetApply() override;
    void OnWidgetDestroyed() override;

    void UpdateControlStates();
    void UpdateHiddenWidths();
    void UpdateMemoryInfo();
    // Empties the undo rings (their memory counts as free), then estimates a
    // grid of width x height blocks against the current one.
    static cMemoryEstimate EstimateMemory(int width, int height);
    // The page's store step: the Editor settings saved, the controls stored,
    // the size raised to 20 x 15 and, when it changed, the grid resized.
    void Apply();

    cStageBackList& BackList() { return m_BackList.m_Ctrl; }
    cStageBackDlg* m_pBackDlg = nullptr;  // the background dialog while it runs
    int32_t m_nWidth = 0;                 // the size being edited, in blocks
    int32_t m_nHeight = 0;
    cSafeVector<cEdStageBack> m_Backs;    // the working copy of the backgrounds
    cTextList m_BgmNames;

private:
    void PlayBgm();
    // The value an edit shows now; false while it holds nothing.
    bool EditValue(uint16_t id, int* value);

    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlEditVal<double>>> m_Doubles;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlStatic>> m_Statics;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
    cCtrlEntry<cStageBackList> m_BackList;
};
