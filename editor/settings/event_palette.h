#pragma once
// The event palette (dialog 158, "イベントパレット"): the world map's event
// templates, edited in place (every change is at once a change of the world
// map), the template a click on the map places, and three options of how
// placing works, each written into the Editor's settings when clicked. The
// world map window makes it in event mode and deletes it in chip mode and
// when it goes itself; it cannot be closed on its own.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_list.h"
#include "lib/ui/dialog.h"
#include "model/world_map.h"

class cWorldEventDlg;

// The template list (1241): 1 to 99 numbered templates by name, several
// selected at a time, with the append row, a current row always.
class cEventTemplateList : public cCtrlList<cEdWorldEvent> {
public:
    static constexpr uint16_t kListId = 1241;
    static constexpr int kMaxTemplates = 99;
    static void Configure(Param& param, Table* templates);

    // The event dialog on the event, with every registered window disabled
    // meanwhile; the list is redrawn after OK. 0 at once when no data row is
    // current; else the dialog's result (non-zero for OK). The slot holds the
    // dialog while it runs.
    int OpenEventDlg(cWorldEventDlg*& slot, cEdWorldEvent& event, cWindowManager* manager);
};

class cEventPaletteWnd : public cDialog {
public:
    static constexpr uint16_t kResourceId = 158;
    static constexpr uint16_t kInsertId = 1066, kEditId = 1226, kDeleteId = 1067, kCountId = 11071;
    static constexpr uint16_t kEditPlacedId = 1037, kEditBeforeId = 1035, kAutoNumberId = 1036;

    // At the saved position, else beside the main editor window.
    cEventPaletteWnd(cWindow* worldMapWindow, cWindowManager* manager, cWorldEventDlg** eventDlgSlot);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // Keeps the placement and saves the settings.
    void OnWidgetDestroyed() override;

    // The palette row, the selected template and the brush follow the
    // list's current row; the world map is marked modified.
    void UpdateSelection();
    // The rows again (after the world map changed under the list).
    void Redraw();

    cEventTemplateList& List() { return m_List.m_Ctrl; }

private:
    void EditTemplate();
    void InsertTemplate();
    void AskCount();
    void HandOverClipboard();

    cWorldEventDlg** m_pEventDlgSlot;
    cWorldEventDlg* m_pOwnSlot = nullptr;
    cCtrlEntry<cEventTemplateList> m_List;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
};
