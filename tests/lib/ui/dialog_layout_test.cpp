// The layout rule of the tables (docs/architecture/ui-framework.md): each
// case is a small table that showed one fault, laid out and shown offscreen,
// then held to the layout check (tests/support/dialog_layout_check.h) and to
// the geometry the rule asks for.
#include <gmock/gmock.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/qt_text.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/dialog_layout_check.h"

using uitest::UiTest;

namespace {

constexpr uint16_t kTableId = 310;

cCtrlDef Def(int kind, uint16_t id, const char* label, int group = 0, int width = 0, unsigned style = 0) {
    return {kind, id, label, group, 0, 0, width, 0, style};
}

// The OK and Cancel of the Editor's tables: ids 1000 and 1001, with or without the row mark.
std::vector<cCtrlDef> OkCancel(unsigned mark) {
    return {Def(kCtrlButton, 1000, "OK", 0, 0, kStyleDefault | mark), Def(kCtrlButton, 1001, "ｷｬﾝｾﾙ", 0, 0, mark)};
}

cDialogTemplate Table(std::vector<cCtrlDef> ctrls, std::vector<cCtrlDef> buttons = OkCancel(kStyleButtonRow)) {
    cDialogTemplate t;
    t.title = "配置";
    t.ctrls = std::move(ctrls);
    t.ctrls.insert(t.ctrls.end(), buttons.begin(), buttons.end());
    return t;
}

// A dialog built from a table; its initialisation may fill it further.
class TableDialog : public cDialog {
public:
    TableDialog(const cDialogTemplate& table, cWindowManager* manager, std::function<void(TableDialog&)> init = {})
        : cDialog(kTableId, nullptr, 0, manager), m_Init(std::move(init)) {
        SetTemplate(table);
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        if (m_Init) m_Init(*this);
    }
    QWidget* Item(uint16_t id) { return ToWidget(GetDlgItem(id)); }
    QRect Place(uint16_t id) {
        QWidget* w = Item(id);
        return {w->mapTo(w->window(), QPoint(0, 0)), w->size()};
    }

private:
    std::function<void(TableDialog&)> m_Init;
};

// Shows the dialog modeless; the watch checks it as it shows.
struct Shown {
    Shown(const cDialogTemplate& table, cWindowManager* manager, std::function<void(TableDialog&)> init = {})
        : dialog(table, manager, std::move(init)) {
        dialog.Create(0, true);
        uitest::Flush();  // the watch checks it once it showed
    }
    ~Shown() { dialog.Destroy(); }
    uitest::DialogLayoutWatch watch;
    TableDialog dialog;
    QWidget* Window() { return ToWidget(dialog.m_hWnd); }
};

QSize Available() { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

}  // namespace

// An up-down control beside its edit is one joined control, however wide a
// control of another row makes the column.
TEST_F(UiTest, AnUpDownTouchesItsEditWhateverTheColumnsWidth) {
    Shown shown(Table({Def(kCtrlCombo, 10, "種類"), Def(kCtrlEditVal, 11, "速度", 0, 6), Def(kCtrlSpin, 12, ""),
                       Def(kCtrlStatic, 13, "＋分身値×", 0, 0, kStyleSameRow), Def(kCtrlEditVal, 14, "", 0, 6, kStyleSameRow),
                       Def(kCtrlSpin, 15, "")}),
                &manager, [](TableDialog& d) {
                    qobject_cast<QComboBox*>(d.Item(10))->addItem(QStringLiteral("右方向へ拡張（または右を向いている時は左方向）"));
                });
    uitest::ExpectNoLayoutFaults(shown.watch);
    EXPECT_EQ(shown.dialog.Place(12).left(), shown.dialog.Place(11).right() + 1);
    EXPECT_EQ(shown.dialog.Place(12).height(), shown.dialog.Place(11).height());
    EXPECT_EQ(shown.dialog.Place(15).left(), shown.dialog.Place(14).right() + 1);
    // The second edit's caption follows the first edit's arrows, not the combo's width.
    EXPECT_LT(shown.dialog.Place(13).left(), shown.dialog.Place(10).right());
}

// OK and Cancel stand in one row at the bottom right at their natural widths,
// whether marked for the row or known by their ids.
TEST_F(UiTest, OkAndCancelStandInOneRowAtTheBottomRight) {
    for (unsigned mark : {0u, unsigned(kStyleButtonRow)}) {
        Shown shown(Table({Def(kCtrlEditStr, 10, "名前", 0, 30), Def(kCtrlCheck, 11, "有効")}, OkCancel(mark)), &manager);
        uitest::ExpectNoLayoutFaults(shown.watch);
        TableDialog& d = shown.dialog;
        EXPECT_EQ(d.Place(1000).top(), d.Place(1001).top()) << mark;
        EXPECT_GE(d.Place(1001).left() - d.Place(1000).right(), 4) << mark;  // apart, as the controls are
        EXPECT_GT(d.Place(1000).top(), d.Place(11).bottom()) << mark;
        EXPECT_EQ(d.Place(1000).width(), d.Item(1000)->sizeHint().width()) << mark;
        EXPECT_GT(d.Place(1001).right(), shown.Window()->width() - 20) << mark;
    }
}

// Buttons two to a row, as the command choosers stack them, share their
// column's width, and so do buttons stacked one to a row: the buttons of a
// column line up on both sides. Buttons on a row of their own above
// captions and edits stand together at their natural widths.
TEST_F(UiTest, ButtonsStackedInAColumnShareItsWidth) {
    Shown shown(Table({Def(kCtrlButton, 20, "ウエイト"), Def(kCtrlButton, 21, "フローの操作", 0, 0, kStyleSameRow),
                       Def(kCtrlButton, 22, "地上折り返し移動"), Def(kCtrlButton, 23, "BGM", 0, 0, kStyleSameRow)}),
                &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    TableDialog& d = shown.dialog;
    EXPECT_EQ(d.Place(20).left(), d.Place(22).left());
    EXPECT_EQ(d.Place(20).width(), d.Place(22).width());
    EXPECT_EQ(d.Place(21).left(), d.Place(23).left());
    EXPECT_EQ(d.Place(21).width(), d.Place(23).width());

    Shown list(Table({Def(kCtrlButton, 30, "新規"), Def(kCtrlButton, 31, "クリア", 0, 0, kStyleSameRow),
                      Def(kCtrlEditStr, 32, "ブロック時のコマのズレ")}),
               &manager);
    EXPECT_EQ(list.dialog.Place(30).width(), list.dialog.Item(30)->sizeHint().width());
    EXPECT_LT(list.dialog.Place(31).left() - list.dialog.Place(30).right(), 12);  // beside it, not in the edits' column

    Shown one(Table({Def(kCtrlButton, 40, "コモン変数条件"), Def(kCtrlButton, 41, "距離条件"), Def(kCtrlEditStr, 42, "名前", 0, 40)}),
              &manager);
    EXPECT_EQ(one.dialog.Place(40).width(), one.dialog.Item(40)->sizeHint().width());  // one to a row: as wide as the widest
    EXPECT_EQ(one.dialog.Place(41).width(), one.dialog.Place(40).width());
}

// A combo is as wide as its longest row, also when its table gives it a width.
TEST_F(UiTest, ACombosWidthHoldsItsLongestRow) {
    Shown shown(Table({Def(kCtrlCombo, 10, "拡張", 0, 8), Def(kCtrlCombo, 11, "条件")}), &manager, [](TableDialog& d) {
        for (uint16_t id : {10, 11})
            qobject_cast<QComboBox*>(d.Item(id))->addItems({QStringLiteral("全てのキーが真なら成立"), QStringLiteral("右")});
    });
    uitest::ExpectNoLayoutFaults(shown.watch);
    const int text = shown.dialog.Item(10)->fontMetrics().horizontalAdvance(QStringLiteral("全てのキーが真なら成立"));
    EXPECT_GT(shown.dialog.Place(10).width(), text);
    EXPECT_GT(shown.dialog.Place(11).width(), text);
}

// A long note on a row of its own, and a check box with a long text, wrap at
// the width the other controls give the dialog instead of widening it, and
// every line of them shows.
TEST_F(UiTest, ALongNoteAndALongCheckBoxWrapAtTheDialogsWidth) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "※実際に読み込まれるファイル";
    Shown shown(Table({Def(kCtrlStatic, 10, text.c_str()), Def(kCtrlEditStr, 11, "名前", 0, 20),
                       Def(kCtrlCheck, 12, text.c_str())}),
                &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    const int oneLine = shown.dialog.Item(10)->fontMetrics().horizontalAdvance(ToQString(text));
    EXPECT_LT(shown.Window()->width(), oneLine / 8);
    for (uint16_t id : {10, 12}) {
        QWidget* w = shown.dialog.Item(id);
        EXPECT_GT(w->height(), 3 * w->fontMetrics().height()) << id;
    }
}

// A caption hides and shows again with its control; its row then takes no room.
TEST_F(UiTest, ACaptionHidesWithItsControl) {
    Shown shown(Table({Def(kCtrlCombo, 10, "プレイヤー番号"), Def(kCtrlStatic, 12, "X", 0, 0, 0),
                       Def(kCtrlEditVal, 13, "", 0, 6, kStyleSameRow), Def(kCtrlCheck, 11, "有効")}),
                &manager);
    auto* caption = shown.Window()->findChild<QLabel*>(QStringLiteral("caption"));
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->isVisible());
    shown.dialog.Item(10)->hide();
    shown.dialog.Item(13)->hide();
    EXPECT_FALSE(caption->isVisible());
    EXPECT_FALSE(shown.dialog.Item(12)->isVisible());  // the text before the edit is its caption
    shown.dialog.Item(10)->show();
    EXPECT_TRUE(caption->isVisible());
}

// A static without a text (an image place) holds no room: the first control
// with a text starts at the top margin.
TEST_F(UiTest, AStaticWithoutTextHoldsNoRoom) {
    const cDialogTemplate with = Table({Def(kCtrlStatic, 1075, ""), Def(kCtrlEditStr, 11, "名前", 0, 4)});
    const cDialogTemplate without = Table({Def(kCtrlEditStr, 11, "名前", 0, 4)});
    Shown a(with, &manager);
    Shown b(without, &manager);
    EXPECT_EQ(a.dialog.Place(11).top(), b.dialog.Place(11).top());
    SetWidgetText(a.dialog.GetDlgItem(1075), "表示");  // a text given later takes its room
    a.Window()->layout()->activate();
    a.dialog.Item(1075)->parentWidget()->layout()->activate();
    EXPECT_GT(a.dialog.Place(11).top(), b.dialog.Place(11).top());
}

// A table taller and wider than the screen: the window takes the whole
// available area and no more, the controls scroll in it, and the button row
// stays in sight.
namespace {

// A table taller and wider than any screen of the tests.
cDialogTemplate LargerThanTheScreen() {
    std::vector<cCtrlDef> rows;
    rows.push_back(Def(kCtrlEditStr, 100, "パス", 0, 160));  // a width of its own, wider than the screen
    for (uint16_t i = 1; i < 120; ++i) rows.push_back(Def(kCtrlCheck, uint16_t(100 + i), "項目"));
    return Table(rows);
}

}  // namespace

TEST_F(UiTest, ADialogLargerThanTheScreenScrollsInAllTheRoomThereIs) {
    Shown shown(LargerThanTheScreen(), &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    QWidget* window = shown.Window();
    EXPECT_EQ(window->frameGeometry().size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    auto* view = window->findChild<QScrollArea*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_LE(shown.dialog.Place(1001).bottom(), window->height());
    EXPECT_NE(shown.dialog.GetDlgItem(219), nullptr);  // every control keeps its id
}

// A window opened while the program's other windows are hidden (as a
// dialog that hides its manager's windows leaves them) still counts the
// frame they were shown with: frame and all, it fits the available area.
TEST_F(UiTest, ALargeDialogOpenedWhileTheOtherWindowsAreHiddenFitsWithItsFrame) {
    QWidget main;
    main.setWindowTitle(QStringLiteral("メイン"));
    main.show();
    uitest::Flush();
    ASSERT_NE(main.frameGeometry().size(), main.size()) << "the platform gives framed windows a frame";
    main.hide();
    Shown shown(LargerThanTheScreen(), &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    EXPECT_EQ(shown.Window()->frameGeometry().size(), Available());
}

// Texts the initialisation gives the controls are in the size the window
// first shows with; a window placed near the screen's edge is moved inside.
TEST_F(UiTest, AWindowIsSizedForWhatItsInitialisationFilledBeforeItShows) {
    std::vector<cCtrlDef> buttons;
    for (uint16_t i = 0; i < 4; ++i) buttons.push_back(Def(kCtrlButton, uint16_t(20 + i), ""));
    QSize shownAt;
    TableDialog dialog(Table(buttons), &manager, [](TableDialog& d) {
        for (uint16_t i = 0; i < 4; ++i) SetWidgetText(d.GetDlgItem(uint16_t(20 + i)), "ブロックキャラに乗っている時に実行");
    });
    const QSize screen = Available();
    dialog.SetStoredPlacement(screen.width() - 40, screen.height() - 40);
    uitest::DialogLayoutWatch watch;
    QTimer::singleShot(0, [&] {
        shownAt = ToWidget(dialog.m_hWnd)->size();
        dialog.SendCommand(1001, kNotifyClick);
        dialog.Close(0);
    });
    dialog.DoModal(0);
    uitest::ExpectNoLayoutFaults(watch);
    EXPECT_TRUE(watch.Checked().count(kTableId));
    EXPECT_GT(shownAt.width(), QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("ブロックキャラに乗っている時に実行")));
}

namespace {

// A page whose table has as many rows as it is given.
class RowsPage : public cDialog {
public:
    RowsPage(uint16_t id, int rows, cWindowManager* manager) : cDialog(id, nullptr, 2, manager) {
        cDialogTemplate t;
        t.title = "ページ";
        for (int i = 0; i < rows; ++i) t.ctrls.push_back(Def(kCtrlEditStr, uint16_t(700 + i), "項目", 0, 10 + 4 * i));
        SetTemplate(t);
    }
};

class ThreeSizeSheet : public cPropertySheet {
public:
    ThreeSizeSheet(cWindowManager* manager, ThreeSizeSheet** slot)
        : cPropertySheet(1, nullptr, manager), small(600, 1, manager), large(601, 12, manager), middle(602, 5, manager) {
        m_pKey = this;
        m_Pages.PushBack(&small);
        m_Pages.PushBack(&large);
        m_Pages.PushBack(&middle);
        manager->AddSheet(this, slot);
        Create();
    }
    RowsPage small, large, middle;
};

}  // namespace

// A sheet is sized once for its largest page: every tab shows at the size
// of the first, and the largest page, shown later, needs no scrolling.
TEST_F(UiTest, ASheetIsSizedOnceForItsLargestPage) {
    uitest::DialogLayoutWatch watch;
    ThreeSizeSheet* sheet = nullptr;
    sheet = new ThreeSizeSheet(&manager, &sheet);
    ASSERT_NE(sheet, nullptr);
    QWidget* window = ToWidget(sheet->m_hWnd);
    const QSize first = window->size();
    for (int page : {1, 2, 0}) {
        sheet->SelectPage(page);
        uitest::Flush();
        EXPECT_EQ(window->size(), first) << page;
    }
    uitest::ExpectNoLayoutFaults(watch);
    auto* view = ToWidget(sheet->large.m_hWnd)->findChild<QScrollArea*>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    sheet->CloseByUser(false);
    uitest::Flush();
    EXPECT_EQ(sheet, nullptr);
}

// The check itself: a cut text, an up-down apart from its edit and a
// stretched OK are each named with the dialog's and the control's id.
TEST(DialogLayoutCheck, NamesTheDialogAndTheControlOfEachFault) {
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("とても長い説明の文章がここに入ります"), &window);
    label->setProperty(kCtrlIdProperty, 21);
    label->setGeometry(10, 10, 40, 20);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 40, 60, 24);
    auto* arrows = new cSpinWidget(&window);
    arrows->setProperty(kCtrlIdProperty, 23);
    arrows->setGeometry(120, 40, 16, 24);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("1000"));
    ok->setDefault(true);
    ok->setGeometry(10, 160, 280, 30);
    window.show();
    const std::vector<std::string> faults = uitest::LayoutFaults(&window, 55);
    auto has = [&](const std::string& start) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("dialog 55 control 21: text cut")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 55 control 23: up-down stands 50 px right of its edit")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 55 control 1000: button 280 px wide")) << ::testing::PrintToString(faults);
}

// A note that wraps in a frame, as the Game's start-up dialog has it: the
// window holds all its lines, and no scroll bar that once narrowed the note
// stays behind.
TEST_F(UiTest, AWrappedNoteInAFrameLeavesNoScrollBarBehind) {
    cDialogTemplate table;
    table.ctrls = {
        Def(kCtrlStatic, 1075, ""),
        Def(kCtrlGroupBox, 0xFFFF, "描画モード", 1),
        Def(kCtrlRadio, 1002, "Direct3D", 1),
        Def(kCtrlRadio, 1003, "DirectDraw", 1, 0, kStyleSameRow),
        Def(kCtrlStatic, 0xFFFF, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。", 1),
        Def(kCtrlCheck, 1004, "次回からこのダイアログを表示しない"),
        Def(kCtrlButton, 1000, "ゲーム開始", 0, 0, kStyleDefault),
        Def(kCtrlButton, 1001, "ゲーム中止"),
    };
    Shown shown(table, &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    auto* view = shown.Window()->findChild<QScrollArea*>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}
