// The stage's background list on a test page that drives it as the stage
// settings page does, with a scripted background dialog; the file list's
// duplicate test.
#include <QListWidget>

#include "editor/ui/bmp_file_list.h"
#include "editor/ui/stage_back_list.h"
#include "lib/ui/dialog.h"
#include "lib/ui/qt_text.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/sjis_text.h"

using t4test::SjisEq;
using uitest::PressKey;
using uitest::UiTest;

namespace {

// Control ids of the page's insert and edit buttons, and the resource id the list is given for the
// background dialog.
constexpr uint16_t kInsertButton = 1219;
constexpr uint16_t kEditButton = 1220;
constexpr uint16_t kBackDialog = 136;

// The background dialog: answers at once, as scripted; on OK it names the
// layer it edits.
class cScriptedBackDlg : public cDialog {
public:
    // The owner is cast to the list, so this dialog must only be created with a cStageBackList as
    // owner.
    cScriptedBackDlg(uint16_t resourceId, cWindow* parent, int kind, cWindowManager* manager, cCtrl* owner, int value)
        : cDialog(resourceId, parent, kind, manager, owner, value), m_pList(static_cast<cStageBackList*>(owner)) {
        cDialogTemplate t;
        t.title = "背景";
        t.ctrls = {{kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0}};
        SetTemplate(t);
        // Counts constructions so a test can prove a refused command opened no dialog.
        ++made;
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        // On a confirmed run it writes into the working layer at the list's current row, which is
        // the row the insert or edit chose.
        if (answer) m_pList->m_pWorking->At(m_pList->GetCurIndex()).m_Picture = "bmp\\edited.bmp";
        Close(answer);  // closed in its initialisation: the run ends with the answer
    }
    cStageBackList* m_pList;
    // Static, so they outlive each test; the fixture resets both before every test.
    static inline int answer = 0;
    static inline int made = 0;
};

// The background list of a page: its buttons and commands as the stage
// settings page routes them.
class cBackPage : public cDialog {
public:
    cBackPage(cWindowManager* manager, cSafeVector<cEdStageBack>* backs) : cDialog(144, nullptr, 0, manager) {
        cDialogTemplate t;
        t.title = "基本設定";
        t.ctrls = {
            {kCtrlList, cStageBackList::kListId, "", 0, 0, 0, 0, 10, kStyleExtendedSel},
            {kCtrlButton, kInsertButton, "挿入", 0, 0, 0, 0, 0, 0},
            {kCtrlButton, kEditButton, "編集", 0, 0, 0, 0, 0, 0},
        };
        SetTemplate(t);
        // Ties the list to the caller's layers and to m_Working, which is the vector the tests
        // inspect after each command.
        cStageBackList::Configure(m_List.Param, backs, &m_Working);
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        // Controls are attached before keys, selection and data are set, since all three act
        // through the attached list.
        AttachCtrls(m_List);
        List().SetKeys();
        List().SetCurSel(0, 1);
        DataToControls();
        m_bReady = 1;
    }
    void OnCommand(int id, int code) override {
        cDialog::OnCommand(id, code);
        // A selection change in the widget is read back into the list's own selection state.
        if (id == cStageBackList::kListId && code == kNotifySelChange) List().ReadSelection();
        // result keeps the list's answer. The tests see 1 for an insert refused on a full list, 0
        // for a cancelled dialog and 1 for a confirmed one.
        if (id == kInsertButton) result = List().InsertAndEdit(m_pBackDlg, kBackDialog, m_pWindowManager, 0, 1);
        if (id == kEditButton) result = List().EditRow(m_pBackDlg, kBackDialog, m_pWindowManager, 0, 1);
        // Any id that is not an accelerator is tried as a context-menu command, e.g. 40042.
        if (!List().OnAccelCommand(id)) List().OnMenuCommand(id);
        RedrawList();
    }
    cStageBackList& List() { return m_List.m_Ctrl; }
    // Reads the row texts from the list widget itself, so the tests see what is shown rather than
    // the data.
    std::vector<std::string> Rows() const {
        auto* widget = qobject_cast<QListWidget*>(ToWidget(GetDlgItem(cStageBackList::kListId)));
        std::vector<std::string> rows;
        for (int i = 0; i < widget->count(); ++i) rows.push_back(FromQString(widget->item(i)->text()));
        return rows;
    }
    QWidget* ListWidget() const { return ToWidget(GetDlgItem(cStageBackList::kListId)); }

    cSafeVector<cEdStageBack> m_Working;
    cCtrlEntry<cStageBackList> m_List;
    cScriptedBackDlg* m_pBackDlg = nullptr;
    int result = -1;
};

// Builds count layers named bmp\back1.bmp upward; Backs(3) gives back1 to back3.
cSafeVector<cEdStageBack> Backs(int count) {
    cSafeVector<cEdStageBack> backs(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) backs[i].m_Picture = "bmp\\back" + std::to_string(i + 1) + ".bmp";
    return backs;
}

std::vector<std::string> Pictures(const cSafeVector<cEdStageBack>& backs) {
    std::vector<std::string> names;
    for (const cEdStageBack& back : backs) names.push_back(back.m_Picture);
    return names;
}

class StageBackList : public UiTest {
protected:
    StageBackList() {
        cScriptedBackDlg::made = 0;
        cScriptedBackDlg::answer = 0;
    }
};

}  // namespace

// Eight layers give nine rows: the ninth is the append row of 64 dashes. A colour layer shows its
// colour number instead of a picture. A layer hidden at start shows ‐ in place of ○.
TEST_F(StageBackList, RowsAreNumberedOneToEightAndTheAppendRowIsNot) {
    cSafeVector<cEdStageBack> backs = Backs(8);
    backs[0].m_ByColour = 1;
    backs[0].m_ColourNo = 23;
    backs[1].m_ShowAtStart = 0;
    cBackPage page(&manager, &backs);
    page.Create(0, true);
    const std::vector<std::string> rows = page.Rows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_THAT(rows[0], SjisEq("1 ○ 色番号23"));
    EXPECT_THAT(rows[1], SjisEq("2 ‐ bmp/back2.bmp")) << "a path as typed here";
    EXPECT_THAT(rows[7], SjisEq("8 ○ bmp/back8.bmp"));
    EXPECT_EQ(rows[8], std::string(64, '-'));
    page.Destroy();
}

TEST_F(StageBackList, AFullListRefusesEveryInsertAndPasteWithTheBeep) {
    cSafeVector<cEdStageBack> backs = Backs(8);
    cBackPage page(&manager, &backs);
    page.Create(0, true);
    QWidget* list = page.ListWidget();
    uitest::Activate(list);
    list->setFocus();
    // A successful copy first, so the paste below has something to refuse.
    ASSERT_EQ(page.List().Copy(), 1);
    const std::vector<std::string> before = Pictures(page.m_Working);

    page.SendCommand(kInsertButton, kNotifyClick);
    EXPECT_EQ(page.result, 1) << "a refused insert answers 1 and opens nothing";
    page.SendCommand(40042, kNotifyClick);  // "新規挿入"
    PressKey(list, Qt::Key_I, true);
    PressKey(list, Qt::Key_V, true);
    // Four refusals beep once each: the insert button, menu command 40042 and the two key presses.
    EXPECT_EQ(boxes.beeps, 4);
    EXPECT_EQ(cScriptedBackDlg::made, 0);
    EXPECT_EQ(Pictures(page.m_Working), before);
    page.Destroy();
}

TEST_F(StageBackList, ThreeLayersPastedIntoSevenAreRefusedWhole) {
    cSafeVector<cEdStageBack> backs = Backs(7);
    cBackPage page(&manager, &backs);
    page.Create(0, true);
    cStageBackList& list = page.List();
    // Row 0 is already selected by OnInitDialog, so these two calls leave rows 0 to 2 selected and
    // the copy holds three layers.
    list.SetCurSel(1, 1);
    list.SetCurSel(2, 1);
    ASSERT_EQ(list.Copy(), 1);
    ASSERT_EQ(list.m_Clipboard.Size(), 3);
    // 7 + 3 would pass the eight layers the list holds, so nothing is pasted rather than the first
    // one.
    EXPECT_EQ(list.Paste(), 0);
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_EQ(list.DataRows(), 7);
    page.Destroy();
}

TEST_F(StageBackList, AnInsertedLayerStaysOnlyWhenTheDialogIsConfirmed) {
    cSafeVector<cEdStageBack> backs = Backs(3);
    cBackPage page(&manager, &backs);
    page.Create(0, true);
    // Selecting row 1 makes the insert go before back2.
    page.List().SelectOnly(1, 1);
    const std::vector<std::string> rowsBefore = page.Rows();

    cScriptedBackDlg::answer = 0;
    page.SendCommand(kInsertButton, kNotifyClick);
    // A cancelled dialog answers 0 and leaves both the rows and the layers as they were.
    EXPECT_EQ(page.result, 0);
    EXPECT_EQ(cScriptedBackDlg::made, 1);
    EXPECT_EQ(page.Rows(), rowsBefore);
    EXPECT_EQ(Pictures(page.m_Working), Pictures(Backs(3)));

    cScriptedBackDlg::answer = 1;
    page.SendCommand(kInsertButton, kNotifyClick);
    EXPECT_EQ(page.result, 1);
    EXPECT_EQ(Pictures(page.m_Working),
              (std::vector<std::string>{"bmp\\back1.bmp", "bmp\\edited.bmp", "bmp\\back2.bmp", "bmp\\back3.bmp"}));
    // After the confirmed insert at row 1, the old row 1 has become row 2, and it is current
    // again.
    EXPECT_EQ(page.List().GetCurIndex(), 2) << "the row after the new layer is current again";
    EXPECT_EQ(page.m_pBackDlg, nullptr) << "the dialog was deleted";
    page.Destroy();
}

TEST_F(StageBackList, EditOpensNothingOnTheAppendRow) {
    cSafeVector<cEdStageBack> none;
    cBackPage page(&manager, &none);
    page.Create(0, true);
    // With no layers only the append row is shown.
    EXPECT_EQ(page.Rows(), std::vector<std::string>{std::string(64, '-')});
    page.SendCommand(kEditButton, kNotifyClick);
    EXPECT_EQ(page.result, 0);
    EXPECT_EQ(cScriptedBackDlg::made, 0);

    // The first page is destroyed before a second page is built on the same manager.
    page.Destroy();
    cSafeVector<cEdStageBack> two = Backs(2);
    cBackPage withLayers(&manager, &two);
    withLayers.Create(0, true);
    withLayers.List().SelectOnly(2, 1);  // the append row
    withLayers.SendCommand(kEditButton, kNotifyClick);
    EXPECT_EQ(cScriptedBackDlg::made, 0);
    withLayers.List().SelectOnly(1, 1);
    cScriptedBackDlg::answer = 1;
    withLayers.SendCommand(kEditButton, kNotifyClick);
    EXPECT_EQ(withLayers.result, 1);
    // Editing row 1 changes only that layer, in place.
    EXPECT_EQ(withLayers.m_Working[1].m_Picture, "bmp\\edited.bmp");
    withLayers.Destroy();
}

// Paths match only byte for byte: a case difference or a trailing space fails, and an empty list
// contains nothing, not even the empty string.
TEST(BmpFileList, ContainsStringComparesByteForByte) {
    cSafeVector<std::string> paths;
    paths.PushBack(".\\bmp\\a.bmp");
    paths.PushBack(".\\bmp\\b.bmp");
    EXPECT_TRUE(ContainsString(paths, ".\\bmp\\b.bmp"));
    EXPECT_FALSE(ContainsString(paths, ".\\bmp\\A.bmp"));
    EXPECT_FALSE(ContainsString(paths, ".\\bmp\\a.bmp "));
    EXPECT_FALSE(ContainsString(cSafeVector<std::string>(), ""));
    EXPECT_TRUE(StringEqual("表", "表"));
    EXPECT_FALSE(StringEqual("abc", "ABC"));
}
