// The event palette on the world map tests' double: the template list and
// its count, insert, edit and delete, the selection that a click on the map
// places, the three options and the palette's life with the event mode.
#include "tests/editor/settings/event_fixture.h"

namespace t4test {
namespace {

using ::testing::ElementsAre;

using EventPalette = WorldEventTest;

// Each template row is its 1-based number and its name, and a row of 64 dashes follows as the
// append row. Count dialog 101 shows the current count in edit 1003. Lowering it cuts templates
// from the end, raising it appends default templates, and Cancel changes nothing.
TEST_F(EventPalette, TheCountShowsTheTemplatesAndCutsOrAddsDefaultOnes) {
    OpenEvents();
    EXPECT_THAT(TemplateRows(), ElementsAre("1 A", "2 B", "3 C", "4 D", std::string(64, '-')));
    {
        ModalScript script({{101, {[](cDialog& d) { EXPECT_EQ(TextOf(d, 1003), "4"); }, SetText(1003, "2"),
                                   PressOk()}}});
        PaletteCommand(cEventPaletteWnd::kCountId);
    }
    EXPECT_EQ(TemplateNames(), (std::vector<std::string>{"A", "B"}));
    {
        ModalScript script({{101, {SetText(1003, "6"), PressOk()}}});
        PaletteCommand(cEventPaletteWnd::kCountId);
    }
    ASSERT_EQ(map.m_vEventTemplate.size(), 6u);
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(Template(i) == cEdWorldEvent()) << "a default template: one page, no name";
    {
        ModalScript script({{101, {SetText(1003, "3"), PressCancel()}}});
        PaletteCommand(cEventPaletteWnd::kCountId);
    }
    EXPECT_EQ(map.m_vEventTemplate.size(), 6u);
}

// A click on row 0 and a Shift+click on row 3 select all four templates. Deleting them leaves one
// template, selected at index 0.
TEST_F(EventPalette, DeletingEveryRowKeepsOneTemplate) {
    OpenEvents();
    ClickRow(*palette, cEventTemplateList::kListId, 0);
    ClickRow(*palette, cEventTemplateList::kListId, 3, Qt::ShiftModifier);
    PaletteCommand(cEventPaletteWnd::kDeleteId);
    EXPECT_EQ(map.m_vEventTemplate.size(), 1u);
    EXPECT_EQ(state.m_nSelected, 0);
}

// With four templates the append row is index 4. Insert on it followed by Cancel leaves the
// template list as it was.
TEST_F(EventPalette, InsertOnTheAppendRowEditsANewTemplateThatCancelTakesOutAgain) {
    OpenEvents();
    ClickRow(*palette, cEventTemplateList::kListId, 4);  // the append row
    const cSafeVector<cEdWorldEvent> before = map.m_vEventTemplate;
    {
        ModalScript script({{161, {PressCancel()}}});
        PaletteCommand(cEventPaletteWnd::kInsertId);
    }
    EXPECT_TRUE(map.m_vEventTemplate == before);
    // The button, the popup's "新規挿入" and Ctrl+I all insert and edit.
    struct Way {
        int id;
        int code;
        const char* name;
    };
    const Way ways[] = {{cEventPaletteWnd::kInsertId, kNotifyClick, "E"},
                        {40042, kNotifyClick, "F"},
                        {40033, kNotifyAccelerator, "G"}};
    for (const Way& way : ways) {
        // The append row's index equals the current template count, so it moves down by one after
        // each insert.
        ClickRow(*palette, cEventTemplateList::kListId, int(map.m_vEventTemplate.size()));  // the append row
        ModalScript script({{161, {SetText(cWorldEventDlg::kNameId, way.name), PressOk()}}});
        ListCommand(way.id, way.code);
    }
    // Ctrl+I itself, the list having the focus.
    ClickRow(*palette, cEventTemplateList::kListId, 7);
    {
        ModalScript script({{161, {SetText(cWorldEventDlg::kNameId, "H"), PressOk()}}});
        QListWidget* list = ListWidget(*palette, cEventTemplateList::kListId);
        uitest::Activate(list);
        list->setFocus();
        uitest::PressKey(list, Qt::Key_I, true);
    }
    EXPECT_EQ(TemplateNames(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(state.m_nSelected, 7) << "the new template is the one a click places";
    EXPECT_EQ(state.m_SelectedTemplate.m_strName, "H");
}

// Insert on row 1 puts the new template before it, at index 1. Cancel removes it again.
TEST_F(EventPalette, InsertBeforeARowPutsTheNewTemplateThere) {
    OpenEvents();
    ClickRow(*palette, cEventTemplateList::kListId, 1);
    {
        ModalScript script({{161, {PressCancel()}}});
        PaletteCommand(cEventPaletteWnd::kInsertId);
    }
    EXPECT_EQ(TemplateNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
    {
        ModalScript script({{161, {SetText(cWorldEventDlg::kNameId, "X"), PressOk()}}});
        PaletteCommand(cEventPaletteWnd::kInsertId);
    }
    EXPECT_EQ(TemplateNames(), (std::vector<std::string>{"A", "X", "B", "C", "D"}));
}

// Selecting the append row sets no selected template and a brush of zero width and height, yet it
// still marks the map modified. A script with no steps fails if any dialog opens, so the two
// clicks prove that neither the placed event nor the empty cell opens the edit dialog.
TEST_F(EventPalette, TheAppendRowSelectsNothingAndAClickOnTheMapThenPlacesAndOpensNothing) {
    map.m_vEvent = {MakeEvent("placed")};
    map.m_vEvent[0].m_nX = 2;
    SaveMapFile();
    OpenEvents();
    // The modified flag is cleared so that the row click alone can be seen to set it.
    WorldMapModified() = 0;
    ClickRow(*palette, cEventTemplateList::kListId, 4);
    EXPECT_EQ(state.m_nSelected, -1);
    EXPECT_EQ(state.m_nBrushWidth * 10 + state.m_nBrushHeight, 0);
    EXPECT_EQ(WorldMapModified(), 1) << "any row selection marks the map";
    Options().m_bEditPlacedEvents = 1;
    ModalScript none({});
    Click(Qt::LeftButton, 2, 0);  // the placed event: no snapshot, no dialog
    EXPECT_FALSE(state.CanUndo());
    // The click on an empty cell takes an undo snapshot but places no event, because no template
    // is selected.
    Click(Qt::LeftButton, 5, 5);  // an empty cell: a snapshot, nothing placed
    EXPECT_EQ(state.m_UndoGrids.size(), 1u);
    EXPECT_EQ(map.m_vEvent.size(), 1u);
}

// The three check boxes write the options at once. IDCANCEL does not close the palette. Command
// 40071 closes the palette and saves the options and its placement to the config file, and 40072
// reopens it with the same row selected and the saved boxes restored.
TEST_F(EventPalette, TheRowSurvivesAModeChangeAndTheOptionsAreSavedWhenThePaletteGoes) {
    OpenEvents();
    ClickRow(*palette, cEventTemplateList::kListId, 2);
    for (uint16_t id : {cEventPaletteWnd::kEditPlacedId, cEventPaletteWnd::kEditBeforeId,
                        cEventPaletteWnd::kAutoNumberId})
        SetCheck(id, true)(*palette);
    uitest::Flush();
    EXPECT_EQ(Options().m_bEditPlacedEvents + Options().m_bEditBeforePlacing + Options().m_bAutoWorldNumbers, 3);
    SetCheck(cEventPaletteWnd::kEditBeforeId, false)(*palette);
    uitest::Flush();
    palette->SendCommand(win::IDCANCEL, kNotifyClick);
    EXPECT_TRUE(palette->IsOpen()) << "no close box";

    Command(40071);
    EXPECT_EQ(wnd->EventPalette(), nullptr);
    cEditConfig saved;
    ASSERT_EQ(saved.Load(kEditConfigPath), 1);
    EXPECT_EQ(saved.m_bEditPlacedEvents, 1);
    EXPECT_EQ(saved.m_bEditBeforePlacing, 0);
    EXPECT_EQ(saved.m_bAutoWorldNumbers, 1);
    EXPECT_EQ(saved.m_Placements[kPlaceEvents].m_bValid, 1);

    Command(40072);
    palette = wnd->EventPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->List().GetCurSel(), 2);
    EXPECT_EQ(state.m_nSelected, 2);
    EXPECT_EQ(state.m_SelectedTemplate.m_strName, "C");
    EXPECT_TRUE(IsCheckedBox(*palette, cEventPaletteWnd::kEditPlacedId));
    EXPECT_FALSE(IsCheckedBox(*palette, cEventPaletteWnd::kEditBeforeId));
}

// Edit opens dialog 161 on the selected template, and both windows stay disabled while it runs.
// The world map window points m_pEventDlg at the dialog while it is open and clears the pointer
// afterwards. OK renames the template, its row and the selected copy.
TEST_F(EventPalette, EditOpensTheDialogOnTheCurrentTemplateWithTheOtherWindowsDisabled) {
    OpenEvents();
    ClickRow(*palette, cEventTemplateList::kListId, 1);
    {
        ModalScript script({{161, {[this](cDialog& d) {
                                       EXPECT_EQ(TextOf(d, cWorldEventDlg::kNameId), "B");
                                       EXPECT_FALSE(Widget(*wnd)->isEnabled());
                                       EXPECT_FALSE(Widget(*palette)->isEnabled());
                                       EXPECT_EQ(wnd->m_pEventDlg, &d) << "the world map window's slot";
                                   },
                                   SetText(cWorldEventDlg::kNameId, "B2"), PressOk()}}});
        PaletteCommand(cEventPaletteWnd::kEditId);
    }
    EXPECT_TRUE(Widget(*wnd)->isEnabled());
    EXPECT_TRUE(Widget(*palette)->isEnabled());
    EXPECT_EQ(wnd->m_pEventDlg, nullptr);
    EXPECT_EQ(Template(1).m_strName, "B2");
    EXPECT_EQ(TemplateRows()[1], "2 B2");
    EXPECT_EQ(state.m_SelectedTemplate.m_strName, "B2");
    // With the append row selected, Edit must not open any dialog, which the empty script checks.
    ClickRow(*palette, cEventTemplateList::kListId, 4);
    ModalScript none({});
    PaletteCommand(cEventPaletteWnd::kEditId);
}

}  // namespace
}  // namespace t4test
