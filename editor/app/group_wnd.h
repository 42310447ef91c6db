#pragma once
// The chara group window ("キャラのグループ情報", dialog 271): a tool window
// of the main window that shows which of the 60 group numbers the
// characters placed on the stage use, one pressed box per number in use.
// It only shows: a click on a box changes nothing. Like the palette
// windows it stays open when its close box is pressed, passes the file,
// undo and test-play commands to the main window, and keeps its geometry in
// the editor settings.
#include <cstdint>

#include "lib/ui/dialog.h"

class cGroupWnd : public cDialog {
public:
    static constexpr uint16_t kResourceId = 271;
    static constexpr int kGroupCount = 60;
    // The boxes' ids in group order: group 0 has 1453, groups 1..40 have
    // 1413..1452, groups 41..59 have 1454..1472.
    static const uint16_t GroupBoxIds[kGroupCount];

    // Opens at its stored place, else beside or below the main window, clear
    // of it and of the chara layer's palette windows (tool_window_place.h).
    cGroupWnd(cWindow* owner, cWindowManager* manager);

    void OnInitDialog() override;
    // Every repaint shows the groups in use.
    void OnPaint() override;
    void ShowUsedGroups();
    void OnCommand(int id, int code) override;
    // Space with Shift or Ctrl (plain Space is the accelerator's) goes to the
    // main window: the next layer.
    void OnKeyMessage(unsigned message, int vk, unsigned flags) override;
    // The geometry is stored and the editor settings saved.
    void OnWidgetDestroyed() override;

    int m_GroupFlags[kGroupCount] = {};

private:
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Boxes;
};
