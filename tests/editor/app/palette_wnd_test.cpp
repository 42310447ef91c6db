// The palette windows: the entry operations of the popup menu with their
// bookkeeping of the selection and the clipboard, the data count, picking
// the brush, the right click by mode, the tool buttons, the keys they hand
// to the main window and the geometry they keep.
#include <gmock/gmock.h>

#include "editor/shell/common_dialogs.h"
#include "editor/app/data_move_dlg.h"
#include "editor/app/palette_wnd.h"
#include "lib/ui/window_manager.h"
#include "model/common_palette.h"
#include "model/edit_config.h"
#include "model/prj_option.h"
#include "tests/editor/app/main_fixture.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"

namespace {

using t4test::SjisEq;

// Collects each entry's m_Name in list order, so one EXPECT_EQ against Expected checks a palette's
// whole order at once.
template <class T>
std::vector<std::string> Names(const cSafeVector<T>& list) {
    std::vector<std::string> names;
    for (const T& entry : list) names.push_back(entry.m_Name);
    return names;
}

// Replaces the list with count default entries. Each entry from 1 up gets the name prefix+i and
// graphic number i, while entry 0 gets only its name. For example, FillNamed(x, 3, "c") yields c0,
// c1 and c2, with graphic numbers default, 1 and 2. Entry 0 is written unconditionally, so count
// must be at least 1.
template <class T>
void FillNamed(cSafeVector<T>& list, int count, const std::string& prefix) {
    list.assign(static_cast<std::size_t>(count), T());
    for (int i = 1; i < count; ++i) {
        list[static_cast<std::size_t>(i)].m_Name = prefix + std::to_string(i);
        list[static_cast<std::size_t>(i)].m_GraphicNo = static_cast<int16_t>(i);
    }
    list[0].m_Name = prefix + "0";
}

// Opens a 20 by 15 stage and fills four lists: common blocks e0 to e9, stage blocks s0 to s5,
// common characters c0 to c2 and stage characters t0 to t5. Most tests change these before calling
// Open(), which builds the windows from them.
class PaletteWindow : public t4test::MainWndTest {
public:
    // The references bind to the editor's own palette and project option, so a test's edits
    // through them are what the windows show.
    PaletteWindow() : common(editor.CommonPalette()), option(editor.PrjOption()) {
        OpenStage(20, 15);
        FillNamed(common.m_Blocks, 10, "e");
        FillNamed(stage.m_PaletteBlocks, 6, "s");
        FillNamed(common.m_Charas, 3, "c");
        FillNamed(stage.m_PaletteCharas, 6, "t");
    }
    // The second argument picks the stage palette when 1 and the common palette when 0. In these
    // tests kind 0 shows blocks and kind 1 shows characters.
    cPaletteWnd& Window(int kind, int isStage) {
        auto* window = dynamic_cast<cPaletteWnd*>(EditorMainWnd()->ToolWindow(cMainWnd::PaletteSlot(kind, isStage)));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The pointer over entry i in view dots, as a click sends it.
    static int X(const cPaletteWnd& w, int i) { return i % 8 * 32 + 5 + w.m_nViewX; }
    // Entries sit 8 to a row in 32-dot squares, and the point is 5 dots into the square, shifted
    // by the scrolled top row and the view origin. With top row 0 and origin 0, entry 14 gives X =
    // 6*32+5 = 197 and Y = 1*32+5 = 37.
    static int Y(const cPaletteWnd& w, int i) { return (i / 8 - w.m_TopRow) * 32 + 5 + w.m_nViewY; }
    // A button-down alone is enough to pick the entry.
    void Click(cPaletteWnd& w, int i) { w.OnLButtonDown(0, X(w, i), Y(w, i)); }
    // A right click on entry i in menu mode, choosing the item (0 dismisses the menu).
    void Popup(cPaletteWnd& w, int i, int item) {
        if (doc.m_RightClickMode != 1) doc.SetRightClickMode(1);  // a change of mode empties the clipboard
        // The count is cumulative, so the check below fails when a right click opens no menu or
        // more than one.
        ++popupsWanted;
        // The chooser answers the menus in the order their choices were queued.
        editor.chooser.menuChoices.push_back(item);
        w.OnRButtonDown(0, X(w, i), Y(w, i));
        w.OnRButtonUp(0, X(w, i), Y(w, i));
        EXPECT_EQ(static_cast<int>(editor.chooser.menus.size()), popupsWanted) << "the menu opened";
    }
    // The menu argument is the popup's zero-based number in the order opened during the test. An
    // id absent from that menu reads as disabled.
    bool Enabled(int menu, uint16_t id) const {
        for (const cMenuItem& item : editor.chooser.menus[static_cast<std::size_t>(menu)])
            if (item.id == id) return !item.disabled;
        return false;
    }
    // The entry number the entry edit holds, which a left click sets.
    int Selected() { return editor.EntryEdit().entryNo; }

    cEdCommonPalette& common;
    cEdPrjOption& option;
    int popupsWanted = 0;
};

// Turns string literals into the vector type Names returns, so the two compare directly.
std::vector<std::string> Expected(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

TEST_F(PaletteWindow, CutAndInsertMovesAnEntryWithinAPalette) {
    Open();
    cPaletteWnd& w = Window(0, 0);
    // Sets the cut flag on entry e7 in the first popup.
    Popup(w, 7, 40142);
    EXPECT_EQ(doc.m_bPalClipCut, 1);
    // Inserting at entry 3 consumes the cut, and this same popup is menu 1 checked next.
    Popup(w, 3, 40147);
    EXPECT_FALSE(Enabled(1, 40144)) << "a cut entry is not pasted over another";
    // e7 leaves index 7 and reappears at index 3, ahead of e3.
    EXPECT_EQ(Names(common.m_Blocks), Expected({"e0", "e1", "e2", "e7", "e3", "e4", "e5", "e6", "e8", "e9"}));
    EXPECT_EQ(doc.m_bPalClip, 0);
    EXPECT_EQ(doc.m_pPalClipBlock, nullptr);
}

// The cut entry leaves the common list and lands at stage index 3, so each list changes size by
// one.
TEST_F(PaletteWindow, CutOnTheCommonPaletteAndInsertOnTheStagePaletteMovesAcross) {
    Open();
    Popup(Window(0, 0), 5, 40142);
    Popup(Window(0, 1), 3, 40147);
    EXPECT_EQ(Names(stage.m_PaletteBlocks), Expected({"s0", "s1", "s2", "e5", "s3", "s4", "s5"}));
    EXPECT_EQ(Names(common.m_Blocks), Expected({"e0", "e1", "e2", "e3", "e4", "e6", "e7", "e8", "e9"}));
    EXPECT_EQ(doc.m_bPalClip, 0);
}

TEST_F(PaletteWindow, DeletingMovesTheSelectionAndTheBrushWithTheirEntry) {
    Open();
    cPaletteWnd& w = Window(0, 0);
    Click(w, 5);
    // Removing e2 shifts e5 from index 5 to index 4, and the selection follows it.
    w.DeleteEntry(2);  // a lower entry: the same entry stays selected
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(doc.m_Brush.blocks[0].m_Name, "e5");
    // Deleting the selected entry falls back to entry 0, and the brush is reset with it.
    Popup(w, 4, 40145);  // the selected entry itself
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(doc.m_Brush.blocks[0].m_Name, "e0");
    EXPECT_EQ(Names(common.m_Blocks), Expected({"e0", "e1", "e3", "e4", "e6", "e7", "e8", "e9"}));
}

TEST_F(PaletteWindow, DeletingTheClipboardsSourceEmptiesTheClipboard) {
    Open();
    cPaletteWnd& w = Window(0, 0);
    // Copies entry 6, so the clipboard index starts at 6.
    Popup(w, 6, 40143);
    Popup(w, 2, 40145);
    EXPECT_EQ(doc.m_nPalClipIndex, 5) << "the clipboard follows its entry";
    // Deleting the entry the clipboard came from empties it.
    Popup(w, 5, 40145);
    EXPECT_EQ(doc.m_bPalClip, 0);
    // The menu is dismissed and opened only to read its items' states; it is menu 3.
    Popup(w, 1, 0);
    EXPECT_FALSE(Enabled(3, 40151)) << "nothing left to append";
}

TEST_F(PaletteWindow, APasteClearsTheReferencesAPaletteMayNotHold) {
    // Stage entry 2 refers to stage entry 1, and stage entry 4 refers to common entry 3.
    stage.m_PaletteBlocks[2].m_PaletteKind = kPaletteStage;
    stage.m_PaletteBlocks[2].m_PaletteIndex = 1;
    stage.m_PaletteBlocks[4].m_PaletteKind = kPaletteCommon;
    stage.m_PaletteBlocks[4].m_PaletteIndex = 3;
    Open();
    cPaletteWnd& stageWindow = Window(0, 1);
    Popup(stageWindow, 2, 40143);
    Popup(stageWindow, 3, 40144);
    EXPECT_EQ(stage.m_PaletteBlocks[3].m_Name, "s2");
    // The pasted copy of s2 loses its stage reference.
    EXPECT_EQ(stage.m_PaletteBlocks[3].m_PaletteKind, kPaletteNone) << "a stage entry refers to no stage entry";
    Popup(stageWindow, 4, 40143);
    Popup(stageWindow, 3, 40144);
    // A reference to the common palette survives a paste within the stage palette.
    EXPECT_EQ(stage.m_PaletteBlocks[3].m_PaletteKind, kPaletteCommon);
    EXPECT_EQ(stage.m_PaletteBlocks[3].m_PaletteIndex, 3);
    // The clipboard still holds s4 with its common reference, and pasting it into the common
    // palette drops that reference.
    Popup(Window(0, 0), 1, 40144);
    EXPECT_EQ(common.m_Blocks[1].m_Name, "s4");
    EXPECT_EQ(common.m_Blocks[1].m_PaletteKind, kPaletteNone) << "a common entry never inherits";
}

TEST_F(PaletteWindow, OnEntryZeroThePopupOffersOnlyTheAppendingItems) {
    Open();
    cPaletteWnd& w = Window(0, 0);
    Popup(w, 0, 0);
    // Every item that acts on an existing entry is off for entry 0, leaving only the appending
    // commands.
    for (uint16_t id : {40141, 40142, 40143, 40144, 40147, 40146, 40145, 40151}) EXPECT_FALSE(Enabled(0, id)) << id;
    EXPECT_TRUE(Enabled(0, 40152));
    Popup(w, 3, 40143);
    Popup(w, 0, 40151);
    // Menu 2 is the third popup: after the copy, appending from the clipboard is on, while
    // insertion stays off on entry 0.
    EXPECT_TRUE(Enabled(2, 40151));
    EXPECT_FALSE(Enabled(2, 40147));
    EXPECT_EQ(common.m_Blocks.back().m_Name, "e3") << "appended from the clipboard";
    Popup(w, 0, 40152);
    // 10 entries plus one appended from the clipboard plus one default record make 12.
    EXPECT_EQ(common.m_Blocks.size(), 12u);
    EXPECT_TRUE(common.m_Blocks.back() == option.m_DefBlock) << "the project's default record";
}

// With 1000 entries an append is refused with one beep and the list keeps its size.
TEST_F(PaletteWindow, TheInsertingCommandsStopAtAThousandEntries) {
    common.m_Blocks.resize(1000);
    Open();
    Popup(Window(0, 0), 0, 40152);
    EXPECT_EQ(common.m_Blocks.size(), 1000u);
    EXPECT_EQ(editor.boxes.beeps, 1);
}

TEST_F(PaletteWindow, TheDataCountResizesTheListAndNewStageEntriesReferToTheirNumbers) {
    // Stage palette blocks inherit from the common palette, with only flag 0 (the name) inherited.
    option.PaletteKind(eInheritUse::StagePalette, ePaletteClass::Block) = kPaletteCommon;
    option.InheritCheck(eInheritUse::StagePalette, ePaletteClass::Block).assign(11, 0);
    option.InheritCheck(eInheritUse::StagePalette, ePaletteClass::Block)[0] = 1;  // the name
    // A placed block that refers to stage entry 7, which the count brings.
    cEdBlock placed;
    placed.m_GraphicNo = 1;
    placed.m_PaletteKind = kPaletteStage;
    placed.m_PaletteIndex = 7;
    placed.m_bbInherit.assign(11, 0);
    placed.m_bbInherit[0] = 1;
    stage.m_BlockLayer[Cell(3, 3)] = placed;
    Open();
    cPaletteWnd& w = Window(0, 1);
    std::string offered;
    {
        // This step runs first, reading the value the dialog offers before it is overwritten.
        t4test::ModalScript script({{cValueInputDlg::kResourceId, {[&offered](cDialog& d) {
                                                                         offered = t4test::TextOf(d, 1003);
                                                                     },
                                                                     t4test::SetText(1003, "8"), t4test::PressOk()}}});
        w.SendCommand(40088, kNotifyClick);
    }
    // The dialog offers the last entry number, not the count: 6 entries offer 5, and entering 8
    // gives 9 entries.
    EXPECT_EQ(offered, "5");
    ASSERT_EQ(stage.m_PaletteBlocks.size(), 9u);
    // The three new entries 6 to 8 each refer to the common entry of the same number and take its
    // name.
    for (int j = 6; j <= 8; ++j) {
        EXPECT_EQ(stage.m_PaletteBlocks[j].m_PaletteKind, kPaletteCommon) << j;
        EXPECT_EQ(stage.m_PaletteBlocks[j].m_PaletteIndex, j) << j;
        EXPECT_EQ(stage.m_PaletteBlocks[j].m_Name, "e" + std::to_string(j)) << "inherited from its common entry";
    }
    // Once stage entry 7 exists, the placed block's reference resolves again and picks up e7.
    EXPECT_EQ(stage.m_BlockLayer[Cell(3, 3)].m_Name, "e7") << "the placed block inherits again";
    EXPECT_EQ(doc.m_bModified, 1);

    {
        t4test::ModalScript script({{cValueInputDlg::kResourceId, {t4test::SetText(1003, "1"), t4test::PressOk()}}});
        w.SendCommand(40088, kNotifyClick);
    }
    // Entering 1 keeps entries 0 and 1.
    EXPECT_EQ(Names(stage.m_PaletteBlocks), Expected({"s0", "s1"}));
    {
        t4test::ModalScript script({{cValueInputDlg::kResourceId, {t4test::SetText(1003, "30"), t4test::PressCancel()}}});
        w.SendCommand(40088, kNotifyClick);
    }
    // Cancel discards the typed 30 and leaves the size as it was.
    EXPECT_EQ(stage.m_PaletteBlocks.size(), 2u);
}

TEST_F(PaletteWindow, TheDataMoveRunsOverTheWindowsListWithTheOthersDisabled) {
    Open();
    cPaletteWnd& w = Window(0, 0);
    doc.m_bPalClip = 1;
    editor.EntryEdit().entryNo = 9;
    bool mainEnabled = true;
    {
        // The first step records whether the main window is enabled while the dialog is up.
        t4test::ModalScript script({{cDataMoveDlg::kResourceId,
                                     {[&](cDialog&) { mainEnabled = ToWidget(EditorMainWnd()->m_hWnd)->isEnabled(); },
                                      t4test::Choose(datamovectl::kOperation, kRangeDelete),
                                      t4test::SetText(datamovectl::kFrom, "3"), t4test::SetText(datamovectl::kTo, "5"),
                                      t4test::PressOk()}}});
        w.SendCommand(40089, kNotifyClick);
    }
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(ToWidget(EditorMainWnd()->m_hWnd)->isEnabled());
    // Deleting the range 3 to 5 removes e3, e4 and e5, leaving 7 entries.
    EXPECT_EQ(Names(common.m_Blocks), Expected({"e0", "e1", "e2", "e6", "e7", "e8", "e9"}));
    EXPECT_EQ(Selected(), 6);  // past the end: the last entry, which becomes the brush
    EXPECT_EQ(doc.m_Brush.blocks[0].m_Name, "e9");
    // The move empties the clipboard that the test set beforehand.
    EXPECT_EQ(doc.m_bPalClip, 0);
    EXPECT_EQ(doc.m_bPaletteModified, 1);
}

TEST_F(PaletteWindow, AClickPicksTheBrushAndAClickBelowTheIconsChangesNothing) {
    doc.SetLayer(1);
    Open();
    cPaletteWnd& w = Window(1, 1);
    Click(w, 4);
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(doc.m_bSelStage, 1);
    // A stage character's brush takes the reference kind and flags the project sets for placing
    // from the stage, with its own entry number as the index.
    const cInheritDefault reference = option.DefaultInherit(ePaletteClass::Chara, eInheritUse::PlacedFromStage);
    const cEdChara& brush = doc.m_Brush.charas[0];
    EXPECT_EQ(brush.m_Name, "t4");
    EXPECT_EQ(brush.m_PaletteKind, reference.kind);
    EXPECT_EQ(brush.m_PaletteIndex, 4);
    EXPECT_EQ(brush.m_bbInherit, reference.flags);
    EXPECT_EQ(doc.m_nBrushW, 1);
    EXPECT_EQ(doc.m_nBrushH, 1);

    // Entry 14 is at row 1, column 6, past the last entry, so nothing changes.
    Click(w, 14);  // the list ends at entry 5
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(doc.m_Brush.charas[0].m_Name, "t4");
}

TEST_F(PaletteWindow, InEditModeARightClickOnEntryZeroOpensNothing) {
    Open();
    cPaletteWnd& w = Window(0, 1);
    // Mode 0 is the edit mode: a right click edits the entry instead of opening a menu.
    doc.SetRightClickMode(0);
    editor.EntryEdit().editTarget = kEditPlacedObject;
    w.OnRButtonDown(0, X(w, 0), Y(w, 0));
    w.OnRButtonUp(0, X(w, 0), Y(w, 0));
    EXPECT_EQ(editor.EntryEdit().editTarget, kEditPlacedObject);
    EXPECT_TRUE(editor.chooser.menus.empty());
    // The button-down alone switches the entry edit to stage block 2 and marks the document
    // modified.
    w.OnRButtonDown(0, X(w, 2), Y(w, 2));
    EXPECT_EQ(editor.EntryEdit().editTarget, kEditStageEntry);
    EXPECT_EQ(editor.EntryEdit().block, &stage.m_PaletteBlocks[2]);
    EXPECT_EQ(doc.m_bModified, 1);
}

TEST_F(PaletteWindow, AToolButtonSetsTheToolAndPressesItOnTheCounterpart) {
    Open();
    Window(0, 0).SendCommand(40046, kNotifyClick);
    EXPECT_EQ(doc.m_nTool, 2);
    // The matching stage window shows the same tool checked, and the other tool button is
    // unchecked.
    EXPECT_TRUE(Window(0, 1).ToolbarButtonChecked(40046));
    EXPECT_FALSE(Window(0, 1).ToolbarButtonChecked(40044));
    // The right-click mode button is mirrored on the common window as well.
    Window(0, 1).SendCommand(40140, kNotifyClick);
    EXPECT_EQ(doc.m_RightClickMode, 1);
    EXPECT_TRUE(Window(0, 0).ToolbarButtonChecked(40140));
    // A layer's windows show the tool when the layer comes.
    doc.SetLayer(2);
    EXPECT_TRUE(Window(2, 0).ToolbarButtonChecked(40046));
    EXPECT_TRUE(Window(2, 1).ToolbarButtonChecked(40046));
}

// A palette window that records what it hands to the main window.
class RecordingPalette : public cPaletteWnd {
public:
    using cPaletteWnd::cPaletteWnd;
    std::vector<int> forwarded;

protected:
    // Records forwarded ids instead of passing them on, so the test sees each key's command.
    void ForwardCommand(int id) override { forwarded.push_back(id); }
};

TEST_F(PaletteWindow, KeysReachTheMainWindowAsTheirCommands) {
    Open();
    // Built directly rather than taken from the main window, so its override is the one called.
    RecordingPalette w(EditorMainWnd(), &editor.WindowManager(), 0, 0);
    w.Create(0, true);
    QWidget* widget = ToWidget(w.m_hWnd);
    uitest::Activate(widget);
    auto press = [widget](int key, Qt::KeyboardModifiers modifiers) {
        // Keys go to the focused widget when there is one, as real typing would.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : widget, static_cast<Qt::Key>(key), modifiers);
        uitest::Flush();
    };
    press(Qt::Key_T, Qt::ControlModifier);
    press(Qt::Key_F5, Qt::ShiftModifier);
    press(Qt::Key_F7, Qt::NoModifier);
    press(Qt::Key_F5, Qt::NoModifier);
    press(Qt::Key_Space, Qt::NoModifier);
    // Ctrl+T and Shift+F5 both forward 40006, and F7 forwards 40133. Plain F5 and Space forward
    // nothing.
    EXPECT_EQ(w.forwarded, (std::vector<int>{40006, 40006, 40133}));
    EXPECT_EQ(doc.m_nLayer, 0);
    // Shift+Space changes the layer from 0 to 1.
    press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(doc.m_nLayer, 1);
}

TEST_F(PaletteWindow, UndoFromAPaletteWindowUndoesTheMap) {
    Open();
    // The snapshot is taken before the edit, so the undo restores graphic 0.
    EditorMainWnd()->PushUndo(kLayerMaskBlocks);
    stage.m_BlockLayer[Cell(2, 2)].m_GraphicNo = 3;
    Window(0, 0).SendCommand(40011, kNotifyClick);  // Ctrl+Z
    EXPECT_EQ(stage.m_BlockLayer[Cell(2, 2)].m_GraphicNo, 0);
}

TEST_F(PaletteWindow, AWindowComesBackAtTheSizeItHad) {
    cEditConfig& config = editor.EditConfig();
    // The stored placement is 256 by 128 dots.
    config.m_Placements[kPlaceCommonBlocks].Set(100, 100, 256, 128);
    common.m_Blocks.resize(40);  // five rows
    Open();
    const int width = Window(0, 0).m_nViewWidth, height = Window(0, 0).m_nViewHeight;
    // 40 entries need 5 rows, which is 160 dots, yet the view keeps the stored height of 128.
    EXPECT_EQ(height, 128);
    for (int round = 0; round < 2; ++round) {
        EditorMainWnd()->CreateToolWindows();
        EXPECT_EQ(Window(0, 0).m_nViewWidth, width) << round;
        EXPECT_EQ(Window(0, 0).m_nViewHeight, height) << round;
        // Each rebuild writes the height back to the placement unchanged.
        EXPECT_EQ(config.m_Placements[kPlaceCommonBlocks].m_nHeight, height);
    }
}

TEST_F(PaletteWindow, TheHeightFitsTheEntries) {
    common.m_Blocks.resize(20);  // three rows
    Open();
    cPaletteWnd& w = Window(0, 0);
    // 20 entries fill 3 rows of 32 dots.
    EXPECT_EQ(w.m_nViewHeight, 96);
    common.m_Blocks.resize(9);
    w.UpdateLayout();
    // 9 entries take 2 rows once the layout is redone.
    EXPECT_EQ(w.m_nViewHeight, 64);
}

}  // namespace
