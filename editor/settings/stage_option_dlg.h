#pragma once
// The stage options (dialog 195, "ステージオプション"): the open stage's undo
// depth and the direction the mouse wheel scrolls its view. OK stores both,
// marks the stage changed and sizes the undo rings for the new depth; a
// higher depth that the free memory cannot hold is refused and the old one
// stays. The edit options (dialog 194, "エディットオプション") have no
// options yet: OK answers 1, Cancel 0.
#include <cstdint>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "lib/ui/dialog.h"

class cStageOptionDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 195;
    static constexpr uint16_t kUndoDepthId = 1036, kUndoDepthSpinId = 1037, kWheelId = 1288;
    static constexpr uint16_t kOkId = 1000, kCancelId = 1001;

    cStageOptionDlg(cWindow* owner, cWindowManager* manager);
    void OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    void Ok();

    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
};

class cEditOptionDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 194;
    static constexpr uint16_t kOkId = 1000, kCancelId = 1001;

    cEditOptionDlg(cWindow* owner, cWindowManager* manager);
    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
};

// The main window's commands 40085 and 40086: the dialog run with the other
// registered windows disabled, then deleted. Answer its result.
int RunStageOptionDlg();
int RunEditOptionDlg();
