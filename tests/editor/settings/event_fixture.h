#pragma once
// The world map's event half on the world map tests' double: the window
// opened in event mode with its event palette, templates and events built in
// a line, list rows read and clicked as the user does, the context menu
// opened by a right click that the scripted pointer completes, and the event
// dialog scripted through ModalScript.
#include <QListWidget>

#include "editor/settings/event_palette.h"
#include "editor/settings/world_event_dlg.h"
#include "model/edit_config.h"
#include "tests/editor/settings/world_map_fixture.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"

namespace t4test {

// An event named `name` whose pages have these kinds (0 world, 1 road, 2 wall).
inline cEdWorldEvent MakeEvent(const std::string& name, std::vector<int32_t> kinds = {kWorldEventWorld}) {
    cEdWorldEvent event;
    event.m_strName = name;
    event.m_vEntry.resize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) event.m_vEntry[i].m_nKind = kinds[i];
    return event;
}

inline QListWidget* ListWidget(cDialog& dialog, uint16_t id) {
    return qobject_cast<QListWidget*>(ToWidget(dialog.GetDlgItem(id)));
}

// Every row of a list box (CP932).
inline std::vector<std::string> ListRows(cDialog& dialog, uint16_t id) {
    std::vector<std::string> rows;
    if (QListWidget* list = ListWidget(dialog, id))
        for (int i = 0; i < list->count(); ++i) rows.push_back(FromQString(list->item(i)->text()));
    return rows;
}

// A left click on a row, with Ctrl or Shift as given.
inline void ClickRow(cDialog& dialog, uint16_t id, int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QListWidget* list = ListWidget(dialog, id);
    ASSERT_NE(list, nullptr);
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
    uitest::Flush();
}

class WorldEventTest : public WorldMapTest {
public:
    WorldEventTest() {
        map.m_vEventTemplate = {MakeEvent("A"), MakeEvent("B"), MakeEvent("C"), MakeEvent("D")};
        // Each test turns on the options it needs.
        Options().m_bEditPlacedEvents = Options().m_bEditBeforePlacing = Options().m_bAutoWorldNumbers = 0;
    }

    cEdWorldEvent& Template(int i) { return map.m_vEventTemplate[static_cast<std::size_t>(i)]; }
    cEdWorldEvent* EventAt(int x, int y) { return map.FindEvent(x, y); }
    int WorldAt(int x, int y) {
        cEdWorldEvent* event = EventAt(x, y);
        return event ? event->m_vEntry[0].m_nWorld : -1;
    }
    cEditConfig& Options() { return editor.EditConfig(); }

    // The world map window in event mode, with its palette.
    cEventPaletteWnd& OpenEvents() {
        Open();
        Command(40050);
        palette = wnd->EventPalette();
        EXPECT_NE(palette, nullptr);
        return *palette;
    }
    std::vector<std::string> TemplateRows() { return ListRows(*palette, cEventTemplateList::kListId); }
    std::vector<std::string> TemplateNames() {
        std::vector<std::string> names;
        for (const cEdWorldEvent& event : map.m_vEventTemplate) names.push_back(event.m_strName);
        return names;
    }
    void PaletteCommand(int id, int code = kNotifyClick) {
        palette->SendCommand(id, code);
        uitest::Flush();
    }
    // A command of the list's keys or menu, the list having the focus.
    void ListCommand(int id, int code = kNotifyClick) {
        QListWidget* list = ListWidget(*palette, cEventTemplateList::kListId);
        uitest::Activate(list);
        list->setFocus();
        PaletteCommand(id, code);
    }

    // A right click completed on a cell, then the idle pass that opens the
    // context menu, which the chooser answers with `choice` (0 dismisses it).
    void RightClickMenu(int cellX, int cellY, int choice) {
        uitest::Activate(Widget(*wnd));
        PointAt(cellX, cellY, false);
        wnd->OnFrame();  // the right button seen up first
        PointAt(cellX, cellY, true);
        Mouse(QEvent::MouseButtonPress, Qt::RightButton, cellX, cellY);
        PointAt(cellX, cellY, false);
        Mouse(QEvent::MouseButtonRelease, Qt::RightButton, cellX, cellY);
        editor.chooser.menuChoices.push_back(choice);
        wnd->OnFrame();
        uitest::Flush();
    }
    void PointAt(int cellX, int cellY, bool right) {
        const QPoint global =
            Widget(*wnd)->mapToGlobal(QPoint(wnd->m_nViewX + 32 * cellX + 16, wnd->m_nViewY + 32 * cellY + 16));
        pointer.now = {global.x(), global.y(), false, right, true};
    }
    // The items of the last context menu: id and enabled.
    std::vector<std::pair<int, bool>> LastMenu() {
        std::vector<std::pair<int, bool>> items;
        if (editor.chooser.menus.empty()) return items;
        for (const cMenuItem& item : editor.chooser.menus.back())
            if (item.id != 0) items.emplace_back(item.id, !item.disabled);
        return items;
    }

    uitest::ScriptedPointer pointer;
    cEventPaletteWnd* palette = nullptr;
};

// Actions on the event dialog of a script.
inline ModalAction OnEventDlg(std::function<void(cWorldEventDlg&)> action) {
    return [action](cDialog& dialog) { action(static_cast<cWorldEventDlg&>(dialog)); };
}

}  // namespace t4test
