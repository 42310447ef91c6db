/*
 * Tests the dialog layer: dialogs built from control tables, run modal or modeless, whose typed
 * values reach a record only on OK. cRecordDialog binds its controls to a working copy of a
 * cTestRecord in its constructor, attaches them and fills them in OnInitDialog, and copies the
 * copy back when IDOK arrives. The tests reach widgets by control id through Item. A
 * QTimer::singleShot(0) queued before DoModal runs its clicks inside the modal loop. Other tests
 * cover layout order, scrolling, notification routing among controls sharing an id, accelerators,
 * hiding other dialogs during a modal run, the template catalogue and the open observer.
 */
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "lib/record.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/sjis_text.h"

using uitest::UiTest;

namespace {

// A record a dialog edits: a name and a flag, as project records hold them.
class cTestRecord : public cRecord {
public:
    // ClearFields comes first so each call starts from an empty field list. m_Level is registered
    // though no control edits it, so the Cancel test's byte comparison covers it too.
    void Register(int32_t) override {
        ClearFields();
        RegisterField(&m_Flag);
        RegisterField(&m_Level);
        RegisterString(&m_Name);
    }
    int32_t m_Flag = 0;
    int32_t m_Level = 7;
    std::string m_Name = "初期";
};

// Serializes the record so two states can be compared as byte vectors; the Cancel test uses it to
// show that nothing at all changed.
std::vector<uint8_t> BytesOf(cRecord& record) {
    cRecordWriter out;
    record.Save(out);
    return out.Bytes();
}

// The dialog's resource id, which the open-observer test expects as the first id logged.
constexpr uint16_t kDlgEdit = 200;
constexpr uint16_t kNameEdit = 1001;
constexpr uint16_t kFlagCheck = 1002;

// Each row is kind, id, label, then layout numbers; the 20 in the name row is the edit's width in
// characters, as the layout test shows for edits. The OK and Cancel rows carry the win ids that
// OnCommand checks.
cDialogTemplate EditTemplate() {
    cDialogTemplate t;
    t.title = "編集";
    t.ctrls = {
        {kCtrlEditStr, kNameEdit, "名前", 0, 0, 0, 20, 0, 0},
        {kCtrlCheck, kFlagCheck, "有効", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, win::IDCANCEL, "キャンセル", 0, 0, 0, 0, 0, 0},
    };
    return t;
}

// Edits a working copy; OK stores the controls and copies it back.
class cRecordDialog : public cDialog {
public:
    // m_Edit is a copy of *record, and the string and check params point into that copy rather
    // than the caller's record, so edits reach the caller only when OK copies m_Edit back.
    cRecordDialog(cTestRecord* record, cWindowManager* manager)
        : cDialog(kDlgEdit, nullptr, 0, manager), m_pRecord(record), m_Edit(*record) {
        SetTemplate(EditTemplate());
        m_Strings.resize(1);
        m_Strings[0].Param.Set(kNameEdit, &m_Edit.m_Name, 32, 1);
        m_Checks.resize(1);
        m_Checks[0].Param.Set(kFlagCheck, &m_Edit.m_Flag);
        m_Buttons.resize(2);
        m_Buttons[0].Param.SetId(win::IDOK);
        m_Buttons[1].Param.SetId(win::IDCANCEL);
    }
    // The base call comes first, then each control vector is attached to its widget.
    // DataToControls runs after the attaches because it fills the attached controls from m_Edit.
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Strings);
        AttachCtrls(m_Checks);
        AttachCtrls(m_Buttons);
        DataToControls();
        m_bReady = 1;
    }
    // The base handler sees every command first. On IDOK the widgets are read into m_Edit, which
    // is copied whole over the caller's record, so name and flag arrive together. On IDCANCEL the
    // copy is simply dropped. The value given to Close is what DoModal returns.
    void OnCommand(int id, int code) override {
        cDialog::OnCommand(id, code);
        if (id == win::IDOK) {
            ControlsToData();
            *m_pRecord = m_Edit;
            Close(win::IDOK);
        } else if (id == win::IDCANCEL) {
            Close(win::IDCANCEL);
        }
    }
    // The caller's record; written only on OK.
    cTestRecord* m_pRecord;
    // Working copy the controls are bound to, so Cancel needs no undo.
    cTestRecord m_Edit;
    // One vector per control kind; between them they hold the name edit, the check and the two
    // buttons of EditTemplate.
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Strings;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
};

// Finds a control by id and casts its widget to the Qt type the test uses; qobject_cast gives null
// when the widget is not a W.
template <class W>
W* Item(cDialog& dialog, uint16_t id) {
    return qobject_cast<W*>(ToWidget(dialog.GetDlgItem(id)));
}

}  // namespace

// The first run expects OK to store the typed name and the set flag, and expects DoModal to leave
// m_hWnd null after closing. The second run types and clicks again but closes with Escape, so the
// record's bytes must match those taken before.
TEST_F(UiTest, OkStoresWhatWasTypedAndCancelLeavesTheRecordAlone) {
    cTestRecord record;
    {
        cRecordDialog dialog(&record, &manager);
        // Queued before DoModal, so the lambda runs inside the modal loop, once the window and its
        // widgets exist.
        QTimer::singleShot(0, [&] {
            Item<QLineEdit>(dialog, kNameEdit)->setText(QStringLiteral("勇者"));
            // Toggles the flag from the record's 0 to 1, which the assertion below checks.
            Item<QCheckBox>(dialog, kFlagCheck)->click();
            Item<QPushButton>(dialog, win::IDOK)->click();
        });
        EXPECT_EQ(dialog.DoModal(0), win::IDOK);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
    // m_Name holds CP932 bytes, so it is compared through SjisEq rather than against the UTF-8
    // literal.
    EXPECT_THAT(record.m_Name, t4test::SjisEq("勇者"));
    EXPECT_EQ(record.m_Flag, 1);

    // Taken after the first run left name 勇者 and flag 1, so any change that Cancel let through
    // would show as a byte difference.
    const std::vector<uint8_t> before = BytesOf(record);
    cRecordDialog dialog(&record, &manager);
    QTimer::singleShot(0, [&] {
        Item<QLineEdit>(dialog, kNameEdit)->setText(QStringLiteral("村人"));
        Item<QCheckBox>(dialog, kFlagCheck)->click();
        QTest::keyClick(ToWidget(dialog.m_hWnd), Qt::Key_Escape);  // Escape is Cancel
    });
    EXPECT_EQ(dialog.DoModal(0), win::IDCANCEL);
    EXPECT_EQ(BytesOf(record), before);
}

// Widget object names are the decimal control ids, so "1001" finds the name edit, and the title
// comes from the template. The check has a click binding, and the name edit has no kill-focus
// binding (FindBinding answers 0).
TEST_F(UiTest, ControlsKeepTheirIdsAsObjectNames) {
    cTestRecord record;
    cRecordDialog dialog(&record, &manager);
    dialog.Create(0, false);
    QWidget* host = ToWidget(dialog.m_hWnd);
    EXPECT_EQ(host->findChild<QLineEdit*>(QStringLiteral("1001")), Item<QLineEdit>(dialog, kNameEdit));
    EXPECT_EQ(host->windowTitle(), QStringLiteral("編集"));
    EXPECT_NE(dialog.FindBinding(kFlagCheck, kNotifyClick), 0);
    EXPECT_EQ(dialog.FindBinding(kNameEdit, kNotifyKillFocus), 0);
    dialog.Destroy();
}

// A table is laid out in its own order, top to bottom: a list, a group of
// edits and a combo, an ungrouped check and edit after the group, then OK,
// Cancel and a third same-row button on one row. Edits keep their width in
// characters.
TEST_F(UiTest, LayoutKeepsTheTableOrder) {
    // Rows with 1 in the fourth column follow the group box and end up inside it, so the value
    // edit and combo are its children, while the check after it has 0 and stays outside. The value
    // edit asks for 6 characters and the name edit for 20, hence the width comparison below.
    // kStyleSameRow puts 適用 on the row of OK and Cancel.
    cDialogTemplate t;
    t.ctrls = {
        {kCtrlList, 10, "一覧", 0, 0, 0, 0, 4, 0},
        {kCtrlGroupBox, 20, "設定", 1, 0, 0, 0, 0, 0},
        {kCtrlEditVal, 11, "値", 1, 0, 0, 6, 0, 0},
        {kCtrlCombo, 12, "種類", 1, 0, 0, 0, 0, 0},
        {kCtrlCheck, 13, "有効", 0, 0, 0, 0, 0, 0},
        {kCtrlEditStr, 14, "名前", 0, 0, 0, 20, 0, 0},
        {kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, win::IDCANCEL, "キャンセル", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, 15, "適用", 0, 0, 0, 0, 0, kStyleSameRow},
    };
    cDialog dialog(301, nullptr, 0, &manager);
    dialog.SetTemplate(t);
    dialog.Create(0, true);
    QWidget* host = ToWidget(dialog.m_hWnd);
    // Computes the geometry now, so the positions and heights read below come from the final
    // layout.
    host->layout()->activate();
    auto widget = [&](uint16_t id) { return ToWidget(dialog.GetDlgItem(id)); };
    // Positions are mapped to the host because grouped controls are children of the group box, and
    // their own coordinates are relative to it.
    auto top = [&](uint16_t id) { return widget(id)->mapTo(host, QPoint(0, 0)).y(); };
    auto bottom = [&](uint16_t id) { return top(id) + widget(id)->height(); };
    auto left = [&](uint16_t id) { return widget(id)->mapTo(host, QPoint(0, 0)).x(); };
    EXPECT_LE(bottom(10), top(20));
    EXPECT_EQ(widget(11)->parentWidget(), widget(20));
    EXPECT_EQ(widget(12)->parentWidget(), widget(20));
    EXPECT_LT(top(11), top(12));
    EXPECT_LE(bottom(20), top(13));
    EXPECT_LE(bottom(13), top(14));
    EXPECT_LE(bottom(14), top(win::IDOK));
    // Overlapping vertical spans show the three buttons share a row without requiring equal tops.
    for (uint16_t id : {uint16_t(win::IDCANCEL), uint16_t(15)}) {  // one row: their heights overlap
        EXPECT_LT(top(id), bottom(win::IDOK)) << id;
        EXPECT_LT(top(win::IDOK), bottom(id)) << id;
    }
    EXPECT_LT(left(win::IDOK), left(win::IDCANCEL));
    EXPECT_LT(left(win::IDCANCEL), left(15));
    EXPECT_LT(widget(11)->width(), widget(14)->width());
    // The table sits in a QScrollArea. Flush lets pending events settle before the scroll bars'
    // visibility is read.
    auto* view = host->findChild<QScrollArea*>();
    ASSERT_NE(view, nullptr);
    uitest::Flush();
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());  // it fits: nothing scrolls
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    dialog.Destroy();
}

// A table taller than the screen's work area scrolls.
TEST_F(UiTest, ADialogTallerThanTheScreenScrolls) {
    cDialogTemplate t;
    // 120 checks with ids 100 to 219 make the table taller than the screen's work area.
    for (uint16_t i = 0; i < 120; ++i) t.ctrls.push_back({kCtrlCheck, uint16_t(100 + i), "項目", 0, 0, 0, 0, 0, 0});
    t.ctrls.push_back({kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0});
    cDialog dialog(302, nullptr, 0, &manager);
    dialog.SetTemplate(t);
    dialog.Create(0, true);
    QWidget* host = ToWidget(dialog.m_hWnd);
    ASSERT_NE(host->findChild<QScrollArea*>(), nullptr);
    // The host's size hint stays within the work area; the rest is reached by scrolling.
    EXPECT_LE(host->sizeHint().height(), host->screen()->availableGeometry().height());
    // 219 is the last check's id, 100 + 119.
    EXPECT_NE(dialog.GetDlgItem(219), nullptr);  // every control keeps its id
    dialog.Destroy();
}

// A nested DoModal on a dialog already running modal answers 0 without ending the outer run. The
// lambda then cancels, and the outer run returns IDCANCEL.
TEST_F(UiTest, DoModalOnAnOpenDialogAnswersZero) {
    cTestRecord record;
    cRecordDialog dialog(&record, &manager);
    int nested = -1;
    QTimer::singleShot(0, [&] {
        nested = dialog.DoModal(0);
        dialog.SendCommand(win::IDCANCEL, kNotifyClick);
    });
    EXPECT_EQ(dialog.DoModal(0), win::IDCANCEL);
    EXPECT_EQ(nested, 0);
}

// A second Create replaces the window. Afterwards the dialog holds four controls, one per template
// row, and the manager lists it once. Destroy empties both and shows no message box. A Destroy
// with no window shows none either.
TEST_F(UiTest, ReopeningADialogRegistersEachControlOnce) {
    cTestRecord record;
    cRecordDialog dialog(&record, &manager);
    dialog.Create(0, true);
    dialog.Create(0, true);  // destroys the open window and makes it again
    EXPECT_EQ(dialog.m_Ctrls.Size(), 4);
    EXPECT_EQ(manager.m_Dialogs.size(), 1u);
    dialog.Destroy();
    EXPECT_EQ(dialog.m_Ctrls.Size(), 0);
    EXPECT_TRUE(manager.m_Dialogs.empty());
    EXPECT_TRUE(boxes.shown.empty());
    dialog.Destroy();  // no window: left alone
    EXPECT_TRUE(boxes.shown.empty());
}

// A check bound to an int32_t shows checked for any non-zero value, here 5, and ControlsToData
// writes back 1 rather than 5.
TEST_F(UiTest, CheckBoundToFiveShowsCheckedAndStoresOne) {
    cTestRecord record;
    record.m_Flag = 5;
    cRecordDialog dialog(&record, &manager);
    dialog.Create(0, false);
    EXPECT_TRUE(Item<QCheckBox>(dialog, kFlagCheck)->isChecked());
    dialog.ControlsToData();
    EXPECT_EQ(dialog.m_Edit.m_Flag, 1);
    dialog.Destroy();
}

namespace {

// Counts the calls it receives. Its kind defaults to an edit value, so it takes edit changes;
// SharedIdDialog overrides the kind per entry.
class CountingCtrl : public cCtrl {
public:
    struct Param {
        uint32_t id = 0;
    };
    CountingCtrl() { m_nKind = kCtrlEditVal; }
    // Narrows the 32-bit param id to the 16-bit id cCtrl::Attach takes.
    void Attach(cDialog* dialog, const Param& param) { cCtrl::Attach(dialog, static_cast<uint16_t>(param.id)); }
    void OnChange() override { ++changes; }
    void OnKillFocus() override { ++killFocus; }
    void OnCommandRouted() override {
        ++routed;
        // Captures whether the widget draws at the moment of routing, for the paused-drawing test.
        drewWhileRouted = ToWidget(m_hWnd)->updatesEnabled();
    }
    int changes = 0, killFocus = 0, routed = 0;
    bool drewWhileRouted = false;
};

// Three counting entries all carry id 300, which the template gives to one edit, and m_List
// carries 301, a list. The first entry is made a combo so that it refuses edit changes, letting
// the routing test show which of the other two is reached.
class SharedIdDialog : public cDialog {
public:
    explicit SharedIdDialog(cWindowManager* manager) : cDialog(201, nullptr, 0, manager) {
        cDialogTemplate t;
        t.ctrls = {{kCtrlEditVal, 300, "", 0, 0, 0, 0, 0, 0}, {kCtrlList, 301, "", 0, 0, 0, 0, 0, 0}};
        SetTemplate(t);
        m_Entries.resize(3);
        m_Entries[0].m_Ctrl.m_nKind = kCtrlCombo;  // same id, does not take edit changes
        m_Entries[0].Param.id = 300;
        m_Entries[1].Param.id = 300;
        m_Entries[2].Param.id = 300;
        m_List.m_Ctrl.m_nKind = kCtrlList;
        m_List.Param.id = 301;
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Entries);
        // AttachCtrls takes a single entry as well as a vector.
        AttachCtrls(m_List);
    }
    cSafeVector<cCtrlEntry<CountingCtrl>> m_Entries;
    cCtrlEntry<CountingCtrl> m_List;
};

}  // namespace

// An edit change on id 300 skips the combo-kind first entry and stops at the second, so the third
// sees nothing. A command for id 999, which no control has, still reaches the list. Its routed
// count is 2 because the earlier edit change was routed to it as well.
TEST_F(UiTest, ANotificationReachesOnlyTheFirstControlThatTakesIt) {
    SharedIdDialog dialog(&manager);
    dialog.Create(0, false);
    Item<QLineEdit>(dialog, 300)->setText(QStringLiteral("12"));  // an edit change, fed from Qt
    EXPECT_EQ(dialog.m_Entries[0].m_Ctrl.changes, 0);
    EXPECT_EQ(dialog.m_Entries[1].m_Ctrl.changes, 1);
    EXPECT_EQ(dialog.m_Entries[2].m_Ctrl.changes, 0);
    dialog.SendCommand(999, kNotifyClick);  // nobody's command: the lists still get their turn
    EXPECT_EQ(dialog.m_List.m_Ctrl.routed, 2);
    dialog.Destroy();
}

// The dialog's handler never brings its list up to date (as a page's handler
// that returns while the page is being built): the list's drawing is off
// while the handler runs and on again when it returns.
TEST_F(UiTest, AListDrawsAgainWhenTheHandlerThatPausedItReturns) {
    SharedIdDialog dialog(&manager);
    dialog.Create(0, false);
    QWidget* list = ToWidget(dialog.m_List.m_Ctrl.m_hWnd);
    Item<QLineEdit>(dialog, 300)->setText(QStringLiteral("3"));  // a change raised by the program
    // False shows the list's drawing was paused while the edit change was routed to it.
    EXPECT_FALSE(dialog.m_List.m_Ctrl.drewWhileRouted);
    EXPECT_TRUE(list->updatesEnabled());
    dialog.SendCommand(999, kNotifyClick);
    EXPECT_FALSE(dialog.m_List.m_Ctrl.drewWhileRouted);
    EXPECT_TRUE(list->updatesEnabled());
    // Outside a command nothing pauses it: nothing would switch it on again.
    dialog.PauseDrawing(dialog.m_List.m_Ctrl.m_hWnd);
    EXPECT_TRUE(list->updatesEnabled());
    dialog.Destroy();
}

// FindCtrl returns the entry with the id, or null when none matches. A miss through EnableCtrl
// shows one message box naming id 11 and calls the close hook once. A miss in an empty vector
// calls the hook again, bringing the count to 2.
TEST_F(UiTest, FindCtrlMissIsReportedAndAsksForTheNormalClose) {
    t4test::TempFolder folder;
    t4test::CloseHookCounter closes;
    cSafeVector<cCtrlEntry<cCtrlButton>> buttons(1);
    buttons[0].Param.SetId(10);
    EXPECT_EQ(FindCtrl(buttons, 10), &buttons[0]);
    EnableCtrl(buttons, 11, false);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("コントロールID 【11】 が見つかりません！"));
    EXPECT_EQ(closes.count, 1);
    cSafeVector<cCtrlEntry<cCtrlButton>> none;
    EXPECT_EQ(FindCtrl(none, 10), nullptr);
    EXPECT_EQ(closes.count, 2);
}

namespace {

// Adds a Ctrl+K accelerator that sends command 500 to this dialog, and logs the ids of commands
// that arrive with kNotifyAccelerator.
class AccelDialog : public cDialog {
public:
    AccelDialog(uint16_t id, cWindowManager* manager) : cDialog(id, nullptr, 0, manager) {
        cDialogTemplate t;
        t.ctrls = {{kCtrlEditStr, 400, "", 0, 0, 0, 0, 0, 0}};
        SetTemplate(t);
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AddAccelerators(m_hWnd, {{win::FCONTROL | win::FVIRTKEY, 'K', 500}});
    }
    void OnCommand(int id, int code) override {
        cDialog::OnCommand(id, code);
        if (code == kNotifyAccelerator) commands.push_back(id);
    }
    std::vector<int> commands;
};

}  // namespace

// Both dialogs register the same Ctrl+K. With the first active, the key reaches only the first.
// Once the second is activated, only the second logs it, and the first's log stays at one entry.
TEST_F(UiTest, AnAcceleratorFiresOnlyWhileItsDialogIsActive) {
    AccelDialog first(202, &manager), second(203, &manager);
    first.Create(0, true);
    second.Create(0, true);
    QWidget* edit = ToWidget(first.GetDlgItem(400));
    uitest::Activate(edit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(first.commands, std::vector<int>{500});

    uitest::Activate(ToWidget(second.m_hWnd));
    QTest::keyClick(ToWidget(second.GetDlgItem(400)), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(first.commands, std::vector<int>{500});
    EXPECT_EQ(second.commands, std::vector<int>{500});
    first.Destroy();
    second.Destroy();
}

// The tool dialog is open modeless. A modal run with flags 2 | 4 must hide and disable it while
// running, then show and enable it again afterwards. The lambda samples the tool's state inside
// the loop and then cancels.
TEST_F(UiTest, AModalRunHidesAndDisablesTheOtherDialogsPerItsFlags) {
    cTestRecord record;
    cRecordDialog tool(&record, &manager);
    tool.Create(0, true);
    QWidget* toolWidget = ToWidget(tool.m_hWnd);
    bool hiddenDuringRun = false, disabledDuringRun = false;
    cRecordDialog modal(&record, &manager);
    QTimer::singleShot(0, [&] {
        hiddenDuringRun = !toolWidget->isVisible();
        disabledDuringRun = !toolWidget->isEnabled();
        modal.SendCommand(win::IDCANCEL, kNotifyClick);
    });
    EXPECT_EQ(modal.DoModal(2 | 4), win::IDCANCEL);
    EXPECT_TRUE(hiddenDuringRun);
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_TRUE(toolWidget->isVisible());
    EXPECT_TRUE(toolWidget->isEnabled());
    tool.Destroy();
}

namespace {

// Records the resource id of every dialog window built while it is installed.
class OpenLog : public cDialogOpenObserver {
public:
    // Keeps the observer that was installed before so the destructor can put it back; nested logs
    // therefore restore in reverse order.
    OpenLog() : m_pPrevious(SetDialogOpenObserver(this)) {}
    ~OpenLog() override { SetDialogOpenObserver(m_pPrevious); }
    void OnDialogOpen(cDialog& dialog) override { opened.push_back(dialog.m_nResourceId); }
    std::vector<uint16_t> opened;

private:
    cDialogOpenObserver* m_pPrevious;
};

}  // namespace

// A dialog without a table of its own is built from the table registered
// for its id, and the catalogue lists that id among the others in order.
TEST_F(UiTest, TheCatalogueListsRegisteredTablesInOrderAndDialogsBuildFromThem) {
    // 3302 is registered twice; the catalogue must stay sorted, free of repeats, and list each id
    // exactly once.
    RegisterDialogTemplate(3302, EditTemplate());
    RegisterDialogTemplate(3301, EditTemplate());
    RegisterDialogTemplate(3302, EditTemplate());  // again: one entry
    const std::vector<uint16_t> ids = RegisteredDialogTemplateIds();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3301), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3302), 1);

    // There is no SetTemplate call here: the dialog takes 3301's registered table, so it has the
    // name edit and the title.
    cDialog dialog(3301, nullptr, 0, &manager);
    dialog.Create(0, false);
    EXPECT_NE(Item<QLineEdit>(dialog, kNameEdit), nullptr);
    EXPECT_EQ(ToWidget(dialog.m_hWnd)->windowTitle(), QStringLiteral("編集"));
    dialog.Destroy();
}

// The open observer hears every build of a window, modal or modeless, and
// again when a modeless window is made anew; uninstalled, it hears nothing.
TEST_F(UiTest, TheOpenObserverHearsEveryDialogWindowBuilt) {
    // The modal run logs kDlgEdit, and each of the two modeless Creates logs 301, including the
    // one that rebuilds the open window. After the log's scope ends, setting null returns null,
    // which shows the log restored no observer.
    cTestRecord record;
    cRecordDialog modal(&record, &manager);
    cDialog modeless(301, nullptr, 0, &manager);
    modeless.SetTemplate(EditTemplate());
    {
        OpenLog log;
        QTimer::singleShot(0, [&] { Item<QPushButton>(modal, win::IDCANCEL)->click(); });
        EXPECT_EQ(modal.DoModal(0), win::IDCANCEL);
        modeless.Create(0, false);
        modeless.Create(0, false);
        EXPECT_EQ(log.opened, (std::vector<uint16_t>{kDlgEdit, 301, 301}));
    }
    OpenLog* none = nullptr;
    EXPECT_EQ(SetDialogOpenObserver(none), nullptr);
    modeless.Destroy();
}
