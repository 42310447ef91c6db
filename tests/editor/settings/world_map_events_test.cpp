// Events on the world map: placing copies of the selected template with the
// palette's options, and the context menu with its six commands and the
// clipboard it shares with the palette's template list.
#include "tests/editor/settings/event_fixture.h"

namespace t4test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

using Placing = WorldEventTest;

// Row 1 of the template list becomes a three-page event whose pages 0 and 2 are world pages and
// page 1 is of kind 1. With automatic numbers the first placement takes 1 and the second 2, the
// lowest numbers the map's events do not use yet.
TEST_F(Placing, AutomaticNumbersTakeTheLowestFreeOneAndTheReplacedEventDoesNotCount) {
    Template(1) = MakeEvent("two worlds", {kWorldEventWorld, 1, kWorldEventWorld});
    Options().m_bAutoWorldNumbers = 1;
    OpenEvents();
    Click(Qt::LeftButton, 3, 3);
    Click(Qt::LeftButton, 6, 3);
    EXPECT_EQ(WorldAt(3, 3), 1);
    EXPECT_EQ(WorldAt(6, 3), 2);
    // Placing on (3,3) again replaces the event there, so its 1 is free while (6,3) keeps 2; the
    // lowest free number is 1 again and the map still holds two events.
    Click(Qt::LeftButton, 3, 3);
    EXPECT_EQ(WorldAt(3, 3), 1) << "the event it replaces does not count";
    EXPECT_EQ(map.m_vEvent.size(), 2u);
    EXPECT_EQ(Template(0).m_vEntry[0].m_nWorld, 0) << "the template keeps its number";

    // Row 1 selects the three-page template; with 1 and 2 taken, both of its world pages get 3 and
    // the kind-1 page stays 0.
    ClickRow(*palette, cEventTemplateList::kListId, 1);
    Click(Qt::LeftButton, 8, 3);
    const cEdWorldEvent* both = EventAt(8, 3);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->m_vEntry[0].m_nWorld, 3);
    EXPECT_EQ(both->m_vEntry[1].m_nWorld, 0) << "a road page";
    EXPECT_EQ(both->m_vEntry[2].m_nWorld, 3) << "every world page the same number";
}

TEST_F(Placing, ALeftDragPlacesACopyOnEveryCellItPassesWithOneUndoStep) {
    OpenEvents();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 0, 5);
    // Each move holds the left button among the pressed buttons but has no button of its own, as
    // during a drag, and lands in the middle of cell x of row 5: x = 1 gives (48,176).
    for (int x = 1; x <= 4; ++x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(32 * x + 16, 32 * 5 + 16), QPointF(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(CanvasWidget(), &move);
    }
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, 4, 5);
    for (int x = 0; x <= 4; ++x) {
        ASSERT_NE(EventAt(x, 5), nullptr) << x;
        EXPECT_EQ(EventAt(x, 5)->m_strName, "A");
        EXPECT_EQ(EventAt(x, 5)->m_nX, x);
    }
    // The whole drag is one entry in the undo history, so the single undo after it takes all five
    // events away.
    EXPECT_EQ(state.m_UndoGrids.size(), 1u);
    Command(40052);
    EXPECT_TRUE(map.m_vEvent.empty());
}

TEST_F(Placing, EditIfPlacedOpensThePlacedEventAndPlacesNothing) {
    OpenEvents();
    Click(Qt::LeftButton, 6, 3);
    // Switched on only after the first click, so that click places an event normally.
    Options().m_bEditPlacedEvents = 1;
    // Row 1 is template B, so a placement would leave B on the cell; instead the dialog shows A,
    // the event already there, and the count stays one.
    ClickRow(*palette, cEventTemplateList::kListId, 1);
    {
        // The script waits for the modal dialog 161 that the click opens and runs its steps in
        // order: the name check, the new name, then OK.
        ModalScript script({{161, {[](cDialog& d) { EXPECT_EQ(TextOf(d, cWorldEventDlg::kNameId), "A"); },
                                   SetText(cWorldEventDlg::kNameId, "edited"), PressOk()}}});
        Click(Qt::LeftButton, 6, 3);
    }
    ASSERT_EQ(map.m_vEvent.size(), 1u);
    EXPECT_EQ(EventAt(6, 3)->m_strName, "edited");
    EXPECT_EQ(state.m_UndoGrids.size(), 2u) << "the placing and the dialog's OK";
    Command(40052);
    EXPECT_EQ(EventAt(6, 3)->m_strName, "A");
}

TEST_F(Placing, EditBeforePlacingPlacesOnlyAfterOkWithOneUndoStep) {
    Options().m_bEditBeforePlacing = 1;
    Options().m_bAutoWorldNumbers = 1;
    OpenEvents();
    {
        ModalScript script({{161, {PressCancel()}}});
        Click(Qt::LeftButton, 2, 2);
    }
    EXPECT_TRUE(map.m_vEvent.empty());
    EXPECT_FALSE(state.CanUndo());
    {
        // The automatic number is in the dialog before OK: 1, as the map is empty.
        ModalScript script({{161, {[](cDialog& d) { EXPECT_EQ(TextOf(d, cWorldEventDlg::kWorldId), "1"); },
                                   SetText(cWorldEventDlg::kNameId, "new world"), PressOk()}}});
        Click(Qt::LeftButton, 2, 2);
    }
    ASSERT_NE(EventAt(2, 2), nullptr);
    EXPECT_EQ(EventAt(2, 2)->m_strName, "new world");
    EXPECT_EQ(WorldAt(2, 2), 1);
    EXPECT_EQ(state.m_UndoGrids.size(), 1u);
    // The dialog edited the copy, not the template it came from.
    EXPECT_EQ(Template(0).m_strName, "A");
}

using ContextMenu = WorldEventTest;

TEST_F(ContextMenu, TheItemsFollowTheCellAndTheClipboard) {
    map.m_vEvent = {MakeEvent("placed")};
    map.m_vEvent[0].m_nX = 1;
    map.m_vEvent[0].m_nY = 1;
    SaveMapFile();
    OpenEvents();
    RightClickMenu(1, 1, 0);
    // The six items in order are edit, cut, copy, paste, new and delete, as the commands in the
    // tests below show. On the occupied cell only paste is off, because nothing has been copied
    // yet.
    EXPECT_THAT(LastMenu(), ElementsAre(Pair(50059, true), Pair(40038, true), Pair(40039, true),
                                        Pair(40040, false), Pair(40028, true), Pair(40043, true)));
    RightClickMenu(4, 4, 0);
    // On an empty cell only new stays on.
    EXPECT_THAT(LastMenu(), ElementsAre(Pair(50059, false), Pair(40038, false), Pair(40039, false),
                                        Pair(40040, false), Pair(40028, true), Pair(40043, false)));
    RightClickMenu(1, 1, 40039);  // "コピー"
    EXPECT_EQ(state.m_bClipboard, 1);
    RightClickMenu(4, 4, 0);
    // Now that the clipboard holds an event, paste turns on for the empty cell as well.
    EXPECT_THAT(LastMenu(), ElementsAre(Pair(50059, false), Pair(40038, false), Pair(40039, false),
                                        Pair(40040, true), Pair(40028, true), Pair(40043, false)));
    // The number of menus the chooser has been shown tells whether the right click below opened
    // one at all.
    const std::size_t menus = editor.chooser.menus.size();
    // 40071 switches the window back to chip mode.
    Command(40071);
    RightClickMenu(4, 4, 0);
    EXPECT_EQ(editor.chooser.menus.size(), menus) << "no context menu in chip mode";
}

// Answers the menu after the pointer moved on while the menu was open.
struct MovingChooser : uitest::ScriptedChooser {
    // Run while the menu is up, between showing it and answering it.
    std::function<void()> whileOpen;
    // The hook runs first, so the window handles the pointer move before the scripted answer comes
    // back.
    int ChooseFromMenu(win::HWND owner, const std::vector<cMenuItem>& menu, int x, int y) override {
        if (whileOpen) whileOpen();
        return ScriptedChooser::ChooseFromMenu(owner, menu, x, y);
    }
};

TEST_F(ContextMenu, TheCommandsActOnTheCellWhereTheMenuOpened) {
    map.m_vEvent = {MakeEvent("placed"), MakeEvent("other")};
    map.m_vEvent[0].m_nX = 1;
    map.m_vEvent[0].m_nY = 1;
    map.m_vEvent[1].m_nX = 7;
    map.m_vEvent[1].m_nY = 7;
    SaveMapFile();
    OpenEvents();
    MovingChooser chooser;
    // The move goes straight to the window's handler at the middle of cell (7,7), 7*32+16 = 240
    // dots on each axis, while the menu for (1,1) is open.
    chooser.whileOpen = [this] { wnd->OnMouse(eWorldMouse::Move, 7 * 32 + 16, 7 * 32 + 16, 0); };
    chooser.menuChoices = {40043};  // "削除"
    RightClickMenu(1, 1, 0);
    // The cursor followed the move, yet delete acted on (1,1), where the menu opened, and the
    // event at (7,7) remains.
    EXPECT_EQ(wnd->m_nCursorX, 7);
    ASSERT_EQ(map.m_vEvent.size(), 1u);
    EXPECT_EQ(map.m_vEvent[0].m_strName, "other");
}

TEST_F(ContextMenu, CutRemovesTheEventUndoBringsItBackAndThePalettePastesItAsATemplate) {
    map.m_vEvent = {MakeEvent("placed")};
    map.m_vEvent[0].m_nX = 2;
    SaveMapFile();
    OpenEvents();
    // Cut takes the event off the map and keeps a copy of it in the state's clipboard.
    RightClickMenu(2, 0, 40038);  // "切り取り"
    EXPECT_TRUE(map.m_vEvent.empty());
    EXPECT_EQ(state.m_ClipboardEvent.m_strName, "placed");
    // Undo brings the event back; the clipboard keeps its copy, as the paste into the palette
    // below shows.
    Command(40052);
    ASSERT_EQ(map.m_vEvent.size(), 1u);
    EXPECT_EQ(EventAt(2, 0)->m_strName, "placed");

    // With row 0 selected, the palette's paste puts the clipboard event at the top of the template
    // list, ahead of A to D.
    ClickRow(*palette, cEventTemplateList::kListId, 0);
    ListCommand(40007, kNotifyAccelerator);  // Ctrl+V
    EXPECT_EQ(TemplateNames(), (std::vector<std::string>{"placed", "A", "B", "C", "D"}));
}

TEST_F(ContextMenu, APaletteCopyPutsTheFirstTemplateIntoTheClipboardAndTheMapPastesItNumbered) {
    Options().m_bAutoWorldNumbers = 1;
    OpenEvents();
    ClickRow(*palette, cEventTemplateList::kListId, 1);
    // Shift extends the selection from row 1 to row 3, templates B to D.
    ClickRow(*palette, cEventTemplateList::kListId, 3, Qt::ShiftModifier);
    // Ctrl+C with the focus elsewhere in the palette: no copy.
    QWidget* count = ToWidget(palette->GetDlgItem(cEventPaletteWnd::kCountId));
    uitest::Activate(count);
    count->setFocus();
    uitest::PressKey(count, Qt::Key_C, true);
    EXPECT_EQ(state.m_bClipboard, 0);
    ListCommand(40001, kNotifyAccelerator);  // Ctrl+C on the list
    EXPECT_EQ(state.m_bClipboard, 1);
    EXPECT_EQ(state.m_ClipboardEvent.m_strName, "B");

    Click(Qt::LeftButton, 0, 0);  // a placed world takes 1
    // With 1 held by the world placed at (0,0), the pasted copy gets the next free number, 2.
    RightClickMenu(5, 5, 40040);  // "貼り付け"
    ASSERT_NE(EventAt(5, 5), nullptr);
    EXPECT_EQ(EventAt(5, 5)->m_strName, "B");
    EXPECT_EQ(WorldAt(5, 5), 2);
    // One undo step for the placement and one for the paste.
    EXPECT_EQ(state.m_UndoGrids.size(), 2u);
}

TEST_F(ContextMenu, NewThenCancelPlacesNothingButMarksTheMapAndNewThenOkPlaces) {
    OpenEvents();
    // Cleared first, so the mark left by the cancelled dialog can be seen.
    WorldMapModified() = 0;
    {
        ModalScript script({{161, {[](cDialog& d) {
                                       EXPECT_EQ(ListRows(d, cEventPageList::kListId)[0], "1 ワールド番号 0");
                                   },
                                   PressCancel()}}});
        RightClickMenu(3, 4, 40028);
    }
    EXPECT_TRUE(map.m_vEvent.empty());
    // Cancel leaves the map without an event but still sets its modified mark.
    EXPECT_EQ(WorldMapModified(), 1);
    EXPECT_FALSE(state.CanUndo()) << "a right click alone takes no snapshot";
    {
        ModalScript script({{161, {SetText(cWorldEventDlg::kNameId, "new"), PressOk()}}});
        RightClickMenu(3, 4, 40028);
    }
    ASSERT_NE(EventAt(3, 4), nullptr);
    EXPECT_EQ(EventAt(3, 4)->m_strName, "new");
    EXPECT_EQ(state.m_UndoGrids.size(), 1u);
    {
        ModalScript script({{161, {SetText(cWorldEventDlg::kNameId, "renamed"), PressOk()}}});
        // Edit changes the event in place; no second event appears.
        RightClickMenu(3, 4, 50059);  // "編集"
    }
    EXPECT_EQ(EventAt(3, 4)->m_strName, "renamed");
    EXPECT_EQ(map.m_vEvent.size(), 1u);
}

}  // namespace
}  // namespace t4test
