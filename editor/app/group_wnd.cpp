/*
 * Shows which chara group numbers the placed characters on the stage use, as a tool window of the
 * main window. GroupTable builds the dialog template of pressed-style check boxes, and
 * RegisterGroupWindowTemplates registers it. The constructor binds each box to its entry of
 * m_GroupFlags. OnInitDialog attaches the boxes and sets m_bReady, which every later
 * ShowUsedGroups call needs. Each paint then presses exactly the boxes of the groups in use.
 * Destruction writes the window position and client size back into the editor settings and saves
 * them.
 */
#include "editor/app/group_wnd.h"

#include <algorithm>
#include <iterator>

#include "editor/shell/editor_context.h"
#include "editor/app/editor_catalogue.h"
#include "editor/app/main_wnd.h"
#include "editor/ui/list_resources.h"
#include "model/chara.h"
#include "model/edit_config.h"
#include "model/stage.h"

namespace {

// A box whose group % 30 is 0 (groups 0 and 30) starts a new row. For example, group 31 gives 1,
// so it joins group 30's row.
constexpr int kBoxesPerRow = 30;
constexpr int kMaxClientWidth = 640, kMaxClientHeight = 480;
constexpr uint16_t kMainAccelerators = 105;
// New stage, open, save, test play, redo, undo, whole-game test play.
constexpr int kForwardedCommands[] = {40003, 40004, 40005, 40006, 40010, 40011, 40133};

// Read by the constructor and OnInitDialog, written by OnWidgetDestroyed.
cWindowPlacement& Placement() { return EditorContext().EditConfig().m_Placements[kPlaceCharaGroups]; }

// Two rows of 30 boxes, each texted with its group number.
cDialogTemplate GroupTable() {
    cDialogTemplate t;
    t.title = "キャラのグループ情報";
    for (int group = 0; group < cGroupWnd::kGroupCount; ++group) {
        cCtrlDef box;
        box.kind = kCtrlCheck;
        box.id = cGroupWnd::GroupBoxIds[group];
        box.label = std::to_string(group);
        box.style = kStylePushLike | (group % kBoxesPerRow ? kStyleSameRow : 0u);
        t.ctrls.push_back(box);
    }
    return t;
}

}  // namespace

const uint16_t cGroupWnd::GroupBoxIds[kGroupCount] = {
    1453, 1413, 1414, 1415, 1416, 1417, 1418, 1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426,
    1427, 1428, 1429, 1430, 1431, 1432, 1433, 1434, 1435, 1436, 1437, 1438, 1439, 1440, 1441,
    1442, 1443, 1444, 1445, 1446, 1447, 1448, 1449, 1450, 1451, 1452, 1454, 1455, 1456, 1457,
    1458, 1459, 1460, 1461, 1462, 1463, 1464, 1465, 1466, 1467, 1468, 1469, 1470, 1471, 1472,
};

cGroupWnd::cGroupWnd(cWindow* owner, cWindowManager* manager) : cDialog(kResourceId, owner, 1, manager) {
    // Sized before the loop indexes it; box i is bound to m_GroupFlags[i].
    m_Boxes.resize(kGroupCount);
    for (int group = 0; group < kGroupCount; ++group)
        m_Boxes[group].Param.Set(GroupBoxIds[group], &m_GroupFlags[group]);
    SetLayout(0, 0, 0, 0, kMaxClientWidth, kMaxClientHeight, 0, 0, 0, 0, 0);
    // Without a stored place the window takes its first place once it exists.
    const cWindowPlacement& placement = Placement();
    if (placement.m_bValid) SetStoredPlacement(placement.m_nX, placement.m_nY);
}

void cGroupWnd::OnInitDialog() {
    cDialog::OnInitDialog();
    // The base call has created the window, so m_WindowRect holds its real height for the main
    // window to place it.
    if (cMainWnd* main = EditorMainWnd(); main && !Placement().m_bValid)
        main->GiveFirstPlace(*this, m_WindowRect.Height());
    AttachCtrls(m_Boxes);
    if (const cAccelTable* table = FindListAccelTable(kMainAccelerators)) AddAccelerators(m_hWnd, *table);
    DataToControls();
    // Until this is set, ShowUsedGroups returns at once, so a paint before the boxes are attached
    // touches none.
    m_bReady = 1;
}

void cGroupWnd::OnPaint() { ShowUsedGroups(); }

void cGroupWnd::ShowUsedGroups() {
    if (!m_bReady) return;
    bool used[kGroupCount] = {};
    for (const cEdChara& chara : EditorContext().Stage().m_CharaLayer) {
        // Only placed characters; a number a damaged file put outside 0..59 shows nothing.
        if (chara.m_GraphicNo == 0 || !chara.m_HasGroup) continue;
        if (chara.m_GroupNo >= 0 && chara.m_GroupNo < kGroupCount) used[chara.m_GroupNo] = true;
    }
    for (int group = 0; group < kGroupCount; ++group) m_Boxes[group].m_Ctrl.SetCheck(used[group] ? 1 : 0);
}

void cGroupWnd::OnCommand(int id, int code) {
    // Every command reaches the base dialog first; only the listed ids are also sent on.
    cDialog::OnCommand(id, code);
    if (std::find(std::begin(kForwardedCommands), std::end(kForwardedCommands), id) == std::end(kForwardedCommands))
        return;  // the box clicks and the close box (which leaves the window open) too
    if (cMainWnd* main = EditorMainWnd()) main->SendCommand(id, code);
}

void cGroupWnd::OnKeyMessage(unsigned message, int vk, unsigned flags) {
    cDialog::OnKeyMessage(message, vk, flags);
    // Space is passed on as a plain key-down with no flags, whatever message carried it.
    if ((message != kMsgKeyDown && message != kMsgHookKey) || vk != win::VK_SPACE) return;
    if (cMainWnd* main = EditorMainWnd()) main->OnKeyMessage(kMsgKeyDown, win::VK_SPACE, 0);
}

void cGroupWnd::OnWidgetDestroyed() {
    // Without a window handle there is no geometry to read, and only the base step runs.
    if (m_hWnd) {
        int x = 0, y = 0;
        GetWindowPos(&x, &y);
        const cRect client = GetClientArea();
        // The client area is stored, not the outer frame.
        Placement().Set(x, y, client.Width(), client.Height());
        // A failed save is in the report log; the geometry is kept for the next one.
        EditorContext().EditConfig().Save(kEditConfigPath);
    }
    cDialog::OnWidgetDestroyed();
}

// Registered under the same id the constructor passes to cDialog.
void RegisterGroupWindowTemplates() { RegisterDialogTemplate(cGroupWnd::kResourceId, GroupTable()); }
