// The main window: its menu and button states without and with a stage, the
// view opened on the player, the wheel, the keys, the clear and view
// commands, and the after-close steps of the windows it opens.
#include <gmock/gmock.h>

#include <QAction>
#include <cstdio>

#include "editor/app/main_wnd.h"
#include "lib/ui/window_manager.h"
#include "model/edit_config.h"
#include "model/prj_option.h"
#include "tests/editor/app/main_fixture.h"
#include "tests/support/sjis_text.h"

using t4test::SjisEq;

namespace {

using MainWindow = t4test::MainWndTest;

// With no stage open, every id in the first list must be greyed and every id in the second
// enabled; a failure prints the id.
TEST_F(MainWindow, WithoutAStageTheStageCommandsAreGreyedAndDoNothing) {
    cMainWnd& main = Open();
    for (uint16_t id : {40130, 40076, 40077, 40054, 40058, 40013, 40083, 40084, 40085, 40060})
        EXPECT_FALSE(main.MenuItemEnabled(id)) << id;
    for (uint16_t id : {40079, 40074, 40129, 40161, 40063, 40064, 40122, 40062, 40131, 40061, 40086})
        EXPECT_TRUE(main.MenuItemEnabled(id)) << id;
    EXPECT_FALSE(main.ToolbarButtonEnabled(40077));
    EXPECT_FALSE(main.ToolbarButtonEnabled(40048));
    EXPECT_TRUE(main.ToolbarButtonEnabled(40079));
    EXPECT_TRUE(main.ToolbarButtonEnabled(40134));
    EXPECT_EQ(main.ToolbarButtonCount(40081), 1) << "the test-play strip was found";

    // Ctrl+S and a layer button need a stage: nothing is written or asked.
    Command(40005);
    Command(40049);
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_TRUE(editor.chooser.requests.empty());
    EXPECT_FALSE(folder.Exists("data/CommonPalette.cplt4"));
    EXPECT_EQ(doc.m_nLayer, 0);

    // Clearing everything works on the default stage all the same.
    stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = 4;
    editor.boxes.answers = {win::IDYES};
    // A Yes to the confirmation clears cell (1,1), even with no stage open.
    Command(40161);
    EXPECT_EQ(stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo, 0);
}

// The title shows the stage's path as typed on this system; the stage
// keeps the record's form.
TEST_F(MainWindow, AStageOpensScrolledToItsPlayerUnderItsPath) {
    // The stage is 64×40 with the player at (30,20). A 20×15-cell view centred on it gives scroll
    // 30 − 10 = 20 and 20 − 7 = 13.
    OpenStage(64, 40, ".\\data\\stg4\\x.stg4_586");
    stage.m_CharaLayer[Cell(30, 20)] = Player();
    cMainWnd& main = Open();
    EXPECT_EQ(main.m_nScrollX, 20);
    EXPECT_EQ(main.m_nScrollY, 13);
    // The title shows the path with slashes, while m_strPath keeps the backslashes it was opened
    // with.
    EXPECT_EQ(ToWidget(main.m_hWnd)->windowTitle(), QStringLiteral("Torvex4  ./data/stg4/x.stg4_586"));
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\x.stg4_586");
    EXPECT_TRUE(main.MenuItemEnabled(40077));
    EXPECT_TRUE(main.ToolbarButtonChecked(40048)) << "the block layer's button is pressed";
    EXPECT_TRUE(main.MenuItemChecked(40054));
    EXPECT_FALSE(main.MenuItemEnabled(40052)) << "nothing to undo yet";
}

TEST_F(MainWindow, TheWheelScrollsBackByNotchesAndForwardByOneOnTheStagesAxis) {
    // Each case starts at scroll (20,13), and direction selects the stage's wheel axis. A delta of
    // 240 steps back 2 and −240 steps forward only 1. Direction 2, or a 60 delta that is less than
    // a notch, moves nothing.
    struct Case {
        int direction;
        int delta;
        int x, y;  // the scroll position afterwards, from (20, 13)
    };
    const Case cases[] = {
        {0, 240, 18, 13}, {0, -240, 21, 13}, {1, 240, 20, 11}, {1, -240, 20, 14}, {2, 240, 20, 13}, {0, 60, 20, 13},
    };
    OpenStage(64, 40);
    stage.m_CharaLayer[Cell(30, 20)] = Player();
    cMainWnd& main = Open();
    for (const Case& c : cases) {
        // The bars are set back to (20,13) and OnViewScrolled is called, so every case starts from
        // the same scroll position.
        main.m_HScroll.m_Ctrl.SetPos(20);
        main.m_VScroll.m_Ctrl.SetPos(13);
        main.OnViewScrolled();
        stage.m_WheelDirection = c.direction;
        main.OnMouseWheel(c.delta, 0, 10, 10);
        EXPECT_EQ(main.m_nScrollX, c.x) << c.direction << " " << c.delta;
        EXPECT_EQ(main.m_nScrollY, c.y) << c.direction << " " << c.delta;
    }
    // A real wheel event over the view takes the same way.
    main.m_HScroll.m_Ctrl.SetPos(20);
    main.OnViewScrolled();
    stage.m_WheelDirection = 0;
    QWidget* view = ToWidget(main.m_hWnd);
    // One notch up (an angle delta of 120) over the view takes the same path and steps back one
    // column, from 20 to 19.
    QWheelEvent wheel(QPointF(50, 100), view->mapToGlobal(QPointF(50, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_EQ(main.m_nScrollX, 19);
}

TEST_F(MainWindow, PlainSpaceDoesNothingAndShiftSpaceStepsTheLayers) {
    OpenStage(20, 15);
    cMainWnd& main = Open();
    QWidget* window = ToWidget(main.m_hWnd);
    uitest::Activate(window);
    auto press = [window](Qt::KeyboardModifiers modifiers) {
        // Keys go to the focus widget when there is one, as a real key press would; otherwise they
        // go to the window.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, Qt::Key_Space, modifiers);
        uitest::Flush();
    };
    press(Qt::NoModifier);
    EXPECT_EQ(doc.m_nLayer, 0);
    std::vector<int> layers;
    for (int i = 0; i < 3; ++i) {
        press(Qt::ShiftModifier);
        layers.push_back(doc.m_nLayer);
    }
    // Three Shift+Space presses cycle the layer 0 → 1 → 2 → 0.
    EXPECT_EQ(layers, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(main.MenuItemChecked(40054));
    EXPECT_FALSE(main.MenuItemChecked(40056));
}

// A layer button shows the layer's tool windows; the main window stays the
// active window with the focus, so its keys and tooltips keep working.
TEST_F(MainWindow, TheMainWindowKeepsTheFocusAfterALayerButton) {
    OpenStage(20, 15);
    cMainWnd& main = Open();
    QWidget* window = ToWidget(main.m_hWnd);
    uitest::Activate(window);
    // Each button is found by the command id stored in its action's data. After the trigger, the
    // palette window for the selected layer must be visible, and the main window must stay active
    // and keep the focus.
    for (int id : {40049, 40050, 40048, 40049}) {
        QAction* button = nullptr;
        for (QAction* action : ToWidget(main.m_hToolbar)->actions())
            if (action->data().toInt() == id) button = action;
        ASSERT_NE(button, nullptr) << id;
        button->trigger();
        uitest::Flush();
        EXPECT_TRUE(ToWidget(main.ToolWindow(cMainWnd::PaletteSlot(doc.m_nLayer, 0))->m_hWnd)->isVisible()) << id;
        EXPECT_EQ(QApplication::activeWindow(), window) << id;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, window) << id;
    }
}

TEST_F(MainWindow, ClearingTheCharasAsksAndIsOneUndoStep) {
    OpenStage(20, 15);
    stage.m_CharaLayer[Cell(4, 4)] = Player();
    stage.m_BlockLayer[Cell(4, 4)].m_GraphicNo = 2;
    Open();
    // A No answer keeps every cell and leaves no undo step and no modified flag.
    editor.boxes.answers = {win::IDNO};
    Command(40058);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("全てのキャラをクリアしますか？"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("データクリアの確認"));
    EXPECT_EQ(stage.m_CharaLayer[Cell(4, 4)].m_GraphicNo, 5);
    EXPECT_EQ(doc.m_nUndo, 0);
    EXPECT_EQ(doc.m_bModified, 0);

    editor.boxes.answers = {win::IDYES};
    Command(40058);
    // Yes clears only the chara layer, so the block at (4,4) stays. One undo step is pushed with
    // mask 2, and undoing it brings back the player's graphic 5.
    EXPECT_EQ(stage.m_CharaLayer[Cell(4, 4)].m_GraphicNo, 0);
    EXPECT_EQ(stage.m_BlockLayer[Cell(4, 4)].m_GraphicNo, 2);
    EXPECT_EQ(doc.m_nUndo, 1);
    EXPECT_EQ(doc.m_UndoMask[0], 2);
    EXPECT_EQ(doc.m_bModified, 1);
    EXPECT_TRUE(EditorMainWnd()->MenuItemEnabled(40052));
    Command(40011);  // Ctrl+Z
    EXPECT_EQ(stage.m_CharaLayer[Cell(4, 4)].m_GraphicNo, 5);
}

TEST_F(MainWindow, TheCommonPaletteViewFlipsTheSavedFlagsOfItsThreeWindows) {
    OpenStage(20, 15);
    cEditConfig& config = editor.EditConfig();
    // Three common palette windows and one stage palette window start shown, so the menu item
    // starts checked.
    config.m_Placements[kPlaceCommonBlocks].m_bShow = 1;
    config.m_Placements[kPlaceCommonCharas].m_bShow = 1;
    config.m_Placements[kPlaceCommonItems].m_bShow = 1;
    config.m_Placements[kPlaceStageBlocks].m_bShow = 1;
    cMainWnd& main = Open();
    EXPECT_TRUE(main.MenuItemChecked(40148));
    Command(40148);
    EXPECT_EQ(config.m_Placements[kPlaceCommonBlocks].m_bShow, 0);
    EXPECT_EQ(config.m_Placements[kPlaceCommonCharas].m_bShow, 0);
    EXPECT_EQ(config.m_Placements[kPlaceCommonItems].m_bShow, 0);
    EXPECT_EQ(config.m_Placements[kPlaceStageBlocks].m_bShow, 1) << "the stage palettes keep theirs";
    EXPECT_FALSE(main.MenuItemChecked(40148));
    // Loading a fresh config from kEditConfigPath shows that the flip was written to the file at
    // once.
    cEditConfig saved;
    ASSERT_EQ(saved.Load(kEditConfigPath), 1);
    EXPECT_EQ(saved.m_Placements[kPlaceCommonCharas].m_bShow, 0);
    Command(40148);
    EXPECT_EQ(config.m_Placements[kPlaceCommonItems].m_bShow, 1);
    EXPECT_TRUE(main.MenuItemChecked(40148));
}

TEST_F(MainWindow, ACharaSheetOpenedFromTheBlockLayerReturnsToIt) {
    OpenStage(20, 15);
    stage.m_CharaLayer[Cell(3, 3)] = Player();
    cMainWnd& main = Open();
    *editor.MapCursor().Current() = {3, 3, 96, 96};
    main.EditObjectAt();  // what a double click on the chara does
    EXPECT_EQ(doc.m_nLayer, 1);
    // The sheet (a stand-in) has disabled the windows; it closes.
    editor.WindowManager().EnableAll(false);
    main.OnCharaSheetClosed();
    EXPECT_EQ(doc.m_nLayer, 0);
    EXPECT_TRUE(ToWidget(main.m_hWnd)->isEnabled());

    // Opened on the chara layer, it stays there.
    doc.SelectLayer(1);
    main.EditObjectAt();
    main.OnCharaSheetClosed();
    EXPECT_EQ(doc.m_nLayer, 1);
}

TEST_F(MainWindow, AnEditedPaletteEntryBecomesTheBrushWithThePlacedFromReference) {
    OpenStage(20, 15);
    // The inherit setting used for placed objects names the stage palette, so the brush built from
    // the edited entry keeps kPaletteStage and the entry's index, 2.
    editor.PrjOption().m_DefInheritPalette[static_cast<int>(eInheritUse::PlacedFromStage)][1] = kPaletteStage;
    stage.m_PaletteCharas.resize(3);
    stage.m_PaletteCharas[2].m_Name = "stage two";
    stage.m_PaletteCharas[2].m_GraphicNo = 7;
    cMainWnd& main = Open();
    doc.SelectLayer(1);
    cEntryEditState& edit = editor.EntryEdit();
    // The entry-edit state names stage entry 2 as the edited one; OnCharaSheetClosed reads it to
    // make the brush.
    edit.editTarget = kEditStageEntry;
    edit.entryNo = 2;
    main.OnCharaSheetClosed();
    ASSERT_FALSE(doc.m_Brush.charas.empty());
    const cEdChara& brush = doc.m_Brush.charas[0];
    EXPECT_EQ(brush.m_Name, "stage two");
    EXPECT_EQ(brush.m_PaletteKind, kPaletteStage);
    EXPECT_EQ(brush.m_PaletteIndex, 2);
    EXPECT_EQ(doc.m_nLayer, 1);
}

TEST_F(MainWindow, AWindowOfALaterLibraryOpensThroughItsOpenerAndItsCloseShowsTheOthersAgain) {
    OpenStage(20, 15);
    cMainWnd& main = Open();
    // Without an opener the command changes nothing.
    Command(40063);
    EXPECT_TRUE(ToWidget(main.m_hWnd)->isEnabled());
    int opened = 0;
    // The opener only counts its calls. The main window disables itself around it, and
    // OnDatabaseClosed enables and shows it again.
    editor.SetOpener(eEditorWindow::Database, [&opened] { ++opened; });
    Command(40063);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(ToWidget(main.m_hWnd)->isEnabled()) << "hidden and disabled while the database is open";
    main.OnDatabaseClosed();
    EXPECT_TRUE(ToWidget(main.m_hWnd)->isEnabled());
    EXPECT_TRUE(ToWidget(main.m_hWnd)->isVisible());
}

}  // namespace
