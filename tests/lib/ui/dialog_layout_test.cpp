// The layout rule of the tables (docs/architecture/ui-framework.md): each
// case is a small table that showed one fault, laid out and shown offscreen,
// then held to the layout check (tests/support/dialog_layout_check.h) and to
// the geometry the rule asks for.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/qt_japanese.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/ui_codes.h"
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

// Push-like boxes numbered 0 to count - 1, `perRow` to a row, with ids from
// `firstId`; `numbers` holds their texts as long as the table lives.
std::vector<cCtrlDef> NumberBoxRows(int count, int perRow, uint16_t firstId, std::vector<std::string>& numbers) {
    numbers.clear();
    for (int i = 0; i < count; ++i) numbers.push_back(std::to_string(i));
    std::vector<cCtrlDef> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back(Def(kCtrlCheck, uint16_t(firstId + i), numbers[std::size_t(i)].c_str(), 0, 0,
                            kStylePushLike | (i % perRow ? kStyleSameRow : 0u)));
    return boxes;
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

// A caption in the middle of a row stands right before its field, however
// wide another row makes the column it stands in ("座標Y(bl)" stood some
// 300 dots left of its box under a long note).
TEST_F(UiTest, ACaptionInTheMiddleOfARowStandsRightBeforeItsField) {
    Shown shown(Table({Def(kCtrlCheck, 10, "メッセージID"), Def(kCtrlEditVal, 11, "", 0, 4, kStyleSameRow),
                       Def(kCtrlStatic, 12, "☆同一IDのメッセージと今回のメッセージを入れ替える", 0, 0, kStyleSameRow),
                       Def(kCtrlEditVal, 13, "座標X(bl)", 0, 4), Def(kCtrlSpin, 14, ""),
                       Def(kCtrlStatic, 15, "座標Y(bl)", 0, 0, kStyleSameRow), Def(kCtrlEditVal, 16, "", 0, 4, kStyleSameRow),
                       Def(kCtrlSpin, 17, "")}),
                &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    TableDialog& d = shown.dialog;
    EXPECT_LE(d.Place(16).left() - d.Place(15).right() - 1, 12);
    EXPECT_EQ(d.Place(16).center().y() / 4, d.Place(15).center().y() / 4);  // on one row
}

// A row led by a check box that switches its field has the field in the
// fields' column, so "☑加速度 [ ] ＋分身値× [ ]" lines up under
// "速度 [ ] ＋分身値× [ ]"; a joining edit's own caption stands right
// before it.
TEST_F(UiTest, ARowLedByACheckBoxHasItsFieldInTheFieldsColumn) {
    Shown shown(Table({Def(kCtrlEditVal, 20, "速度", 0, 6), Def(kCtrlSpin, 21, ""),
                       Def(kCtrlStatic, 22, "＋分身値×", 0, 0, kStyleSameRow), Def(kCtrlEditVal, 23, "", 0, 6, kStyleSameRow),
                       Def(kCtrlSpin, 24, ""), Def(kCtrlCheck, 25, "加速度"), Def(kCtrlEditVal, 26, "", 0, 6, kStyleSameRow),
                       Def(kCtrlSpin, 27, ""), Def(kCtrlStatic, 28, "＋分身値×", 0, 0, kStyleSameRow),
                       Def(kCtrlEditVal, 29, "", 0, 6, kStyleSameRow), Def(kCtrlSpin, 30, ""),
                       Def(kCtrlCombo, 31, "横スクロール"), Def(kCtrlEditVal, 32, "オートスクロール速度", 0, 6, kStyleSameRow)}),
                &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    TableDialog& d = shown.dialog;
    EXPECT_EQ(d.Place(26).left(), d.Place(20).left());
    EXPECT_EQ(d.Place(29).left(), d.Place(23).left());
    const QLabel* caption = nullptr;
    for (const QLabel* label : shown.Window()->findChildren<QLabel*>())
        if (label->property(kCaptionOfProperty).toInt() == 32) caption = label;
    ASSERT_NE(caption, nullptr) << "the joining edit's caption";
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("オートスクロール速度"));
    const QRect text(caption->mapTo(shown.Window(), QPoint(0, 0)), caption->size());
    EXPECT_LE(d.Place(32).left() - text.right() - 1, 12);
}

// The groups of a window share their columns: their captions and fields
// line up from one frame to the next, also when a caption changes later.
TEST_F(UiTest, TheGroupsOfAWindowShareTheirColumns) {
    Shown shown(Table({Def(kCtrlGroupBox, 0, "主人公", 1), Def(kCtrlEditVal, 40, "対アイテム", 1, 4),
                       Def(kCtrlEditVal, 41, "横", 1, 4, kStyleSameRow), Def(kCtrlGroupBox, 0, "アイテム", 2),
                       Def(kCtrlEditVal, 42, "歩行時：対ブロック", 2, 4), Def(kCtrlEditVal, 43, "横", 2, 4, kStyleSameRow),
                       Def(kCtrlGroupBox, 0, "表示", 3), Def(kCtrlStatic, 44, "パラメータ", 3),
                       Def(kCtrlEditVal, 45, "", 3, 4, kStyleSameRow)}),
                &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    TableDialog& d = shown.dialog;
    auto inGroup = [&](uint16_t id) { return d.Place(id).left() - d.Item(id)->parentWidget()->mapTo(shown.Window(), QPoint(0, 0)).x(); };
    EXPECT_EQ(inGroup(40), inGroup(42));
    EXPECT_EQ(inGroup(41), inGroup(43));
    EXPECT_EQ(inGroup(45), inGroup(40));
    SetWidgetText(d.GetDlgItem(44), "画面外で消滅するまでの距離（ブロック単位）");
    uitest::Flush();
    EXPECT_EQ(inGroup(40), inGroup(45));
    EXPECT_EQ(inGroup(42), inGroup(45));
}

// So do the runs of ungrouped controls before and after a group: the rows
// of a page ("名称" over a list's frame, "サンプル" under it) have their
// fields in one column. A frame whose rows are led by switches without a
// text ("☐ 画面左端+ [0]") keeps its boxes by the captions after them.
TEST_F(UiTest, TheRunsOfUngroupedControlsShareTheColumnsToo) {
    Shown shown(Table({Def(kCtrlEditStr, 50, "名称", 0, 12), Def(kCtrlEditVal, 51, "ブロック時のコマのズレ", 0, 4),
                       Def(kCtrlGroupBox, 0, "アニメパターン", 1), Def(kCtrlList, 52, "", 1),
                       Def(kCtrlButton, 53, "編集", 1), Def(kCtrlCombo, 54, "サンプル"),
                       Def(kCtrlEditVal, 55, "コマ(開始位置)", 0, 4), Def(kCtrlGroupBox, 0, "変数", 2),
                       Def(kCtrlCombo, 56, "コモン変数", 2), Def(kCtrlGroupBox, 0, "アイテム", 3),
                       Def(kCtrlCheck, 57, "", 3), Def(kCtrlEditVal, 58, "画面左端+", 3, 4, kStyleSameRow)}),
                &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    TableDialog& d = shown.dialog;
    EXPECT_EQ(d.Place(50).left(), d.Place(51).left());
    EXPECT_EQ(d.Place(54).left(), d.Place(50).left());
    EXPECT_EQ(d.Place(55).left(), d.Place(50).left());
    auto* switchCaption = shown.Window()->findChildren<QLabel*>(QStringLiteral("caption")).back();
    ASSERT_EQ(switchCaption->text(), QStringLiteral("画面左端+"));
    EXPECT_LE(switchCaption->mapTo(shown.Window(), QPoint(0, 0)).x() - d.Place(57).right(), 12);
}

// Rows of push-like boxes one above another stand as a grid, each box
// holding its text with room inside its frame.
TEST_F(UiTest, PushLikeBoxesInRowsStandAsAGridEachHoldingItsText) {
    std::vector<std::string> numbers;
    const std::vector<cCtrlDef> boxes = NumberBoxRows(20, 10, 60, numbers);
    Shown shown(Table(boxes, {}), &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    TableDialog& d = shown.dialog;
    for (uint16_t i = 0; i < 10; ++i) {
        EXPECT_EQ(d.Place(uint16_t(60 + i)).left(), d.Place(uint16_t(70 + i)).left()) << i;
        EXPECT_EQ(d.Place(uint16_t(60 + i)).width(), d.Place(uint16_t(70 + i)).width()) << i;
    }
}

// The chara group window's rows: 30 numbers each, in a window whose program
// gives it a maximum of 640 x 480. Each box holds its number as the style
// sizes a button; the maximum bounds how far the user drags the window, not
// what its controls ask: nothing scrolls.
TEST_F(UiTest, AProgramsMaximumNeverCutsWhatTheControlsAsk) {
    std::vector<std::string> numbers;
    const std::vector<cCtrlDef> boxes = NumberBoxRows(60, 30, 100, numbers);
    cDialogTemplate table = Table(boxes, {});
    table.title = "キャラのグループ情報";
    uitest::DialogLayoutWatch watch;
    TableDialog dialog(table, &manager);
    dialog.SetLayout(0, 0, 0, 0, 640, 480, 0, 0, 0, 0, 0);
    dialog.Create(0, true);
    uitest::Flush();
    uitest::ExpectNoLayoutFaults(watch);
    QWidget* window = ToWidget(dialog.m_hWnd);
    const QStyle* style = window->style();
    const int twoDigits = window->fontMetrics().horizontalAdvance(QStringLiteral("59")) +
                          style->pixelMetric(QStyle::PM_ButtonMargin) +
                          2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    EXPECT_GE(dialog.Item(159)->width(), twoDigits);
    EXPECT_GE(window->width(), dialog.Place(129).right());
    dialog.Destroy();
}

// A text of the table standing as a field's caption decides whether the
// field shows: emptied (a parameter the chosen kind does not use), the
// field and its up-down hide; given a text again, they show. A field the
// program hid stays hidden.
TEST_F(UiTest, AnEmptiedCaptionHidesItsFieldUntilItHasATextAgain) {
    Shown shown(Table({Def(kCtrlStatic, 50, "パラメータ"), Def(kCtrlEditVal, 51, "", 0, 6, kStyleSameRow), Def(kCtrlSpin, 52, ""),
                       Def(kCtrlStatic, 53, "パラメータ"), Def(kCtrlEditVal, 54, "", 0, 6, kStyleSameRow)}),
                &manager);
    TableDialog& d = shown.dialog;
    SetWidgetText(d.GetDlgItem(50), "");
    SetWidgetText(d.GetDlgItem(53), "");
    EXPECT_FALSE(d.Item(51)->isVisible());
    EXPECT_FALSE(d.Item(52)->isVisible());
    SetWidgetText(d.GetDlgItem(50), "間隔(hbl)");
    EXPECT_TRUE(d.Item(50)->isVisible());
    EXPECT_TRUE(d.Item(51)->isVisible());
    EXPECT_TRUE(d.Item(52)->isVisible());
    d.Item(51)->hide();
    SetWidgetText(d.GetDlgItem(50), "半径(hbl)");
    EXPECT_FALSE(d.Item(51)->isVisible());
    uitest::Flush();
    uitest::ExpectNoLayoutFaults(shown.watch);
}

namespace {

// Groups of check boxes, taller together than the tests' screen.
cDialogTemplate Groups(int count) {
    std::vector<cCtrlDef> rows;
    for (int g = 1; g <= count; ++g) {
        rows.push_back(Def(kCtrlGroupBox, 0, "グループ", g));
        for (int i = 0; i < 4; ++i) rows.push_back(Def(kCtrlCheck, uint16_t(100 + 4 * g + i), "項目", g));
    }
    return Table(rows);
}

}  // namespace

// Blocks taller than the screen flow into columns when columns make them
// fit, in the table's order, and nothing scrolls; blocks that fit stay in
// one column.
TEST_F(UiTest, BlocksTallerThanTheScreenFlowIntoColumnsThatFitIt) {
    Shown tall(Groups(8), &manager);
    uitest::ExpectNoLayoutFaults(tall.watch);
    auto* view = tall.Window()->findChild<QScrollArea*>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    TableDialog& d = tall.dialog;
    auto frame = [&](int group) { return d.Item(uint16_t(100 + 4 * group))->parentWidget(); };
    auto left = [&](int group) { return frame(group)->mapTo(tall.Window(), QPoint(0, 0)).x(); };
    EXPECT_GT(left(8), left(1) + frame(1)->width() - 1);  // the last group in a column to the right
    for (int g = 2; g <= 8; ++g) EXPECT_GE(left(g), left(g - 1)) << g;  // in the table's order

    Shown low(Groups(2), &manager);
    EXPECT_EQ(low.dialog.Item(104)->parentWidget()->x(), low.dialog.Item(108)->parentWidget()->x());
}

namespace {

// What a window manager's caption holds at the least: the title, each
// Japanese character a full em of the programs' bold face (the window
// managers' faces draw Japanese full width), and the window's icon, three
// buttons and the padding around them and the title (108 dots in openbox's
// default theme).
int CaptionNeeds(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = 108;
    for (const QChar c : title) width += c.unicode() >= 0x3000 ? QFontInfo(bold).pixelSize() : metrics.horizontalAdvance(c);
    return width;
}

// A window of its own view, as the palettes are: 160 dots wide at most.
class ViewWindow : public cDialog {
public:
    explicit ViewWindow(cWindowManager* manager) : cDialog(kTableId, nullptr, 1, manager) {
        cDialogTemplate t;
        t.title = "マップチップパレット・イベントパレット";
        SetTemplate(t);
        SetLayout(160, 64, 160, 32, 160, 128, 0, 0, 0, 1, 2);
    }
};

}  // namespace

// A window is at least as wide as its caption needs, also a window whose
// view keeps its width.
TEST_F(UiTest, AWindowIsAsWideAsItsCaptionNeeds) {
    cDialogTemplate table = Table({Def(kCtrlCheck, 10, "有効")});
    table.title = "エディットオプション（ステージごとの表示の設定）";
    Shown shown(table, &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    EXPECT_GE(shown.Window()->width(), CaptionNeeds(shown.Window()->windowTitle()));

    // A short title over a narrow column of buttons, in the programs' face:
    // the room beside the title decides ("条件" read "…" in a window 126
    // dots wide).
    cQtJapanese face;
    cDialogTemplate narrow = Table({Def(kCtrlButton, 20, "距離条件"), Def(kCtrlButton, 21, "条件")}, {});
    narrow.title = "条件";
    Shown selection(narrow, &manager);
    uitest::ExpectNoLayoutFaults(selection.watch);
    EXPECT_GE(selection.Window()->width(), CaptionNeeds(selection.Window()->windowTitle()));

    ViewWindow palette(&manager);
    palette.Create(0, true);
    uitest::Flush();
    QWidget* window = ToWidget(palette.m_hWnd);
    EXPECT_GE(window->width(), CaptionNeeds(window->windowTitle()));
    EXPECT_EQ(palette.m_nViewWidth, 160);
    palette.Destroy();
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
    // The field the style draws the row in holds it, a dot either side.
    for (uint16_t id : {10, 11}) {
        auto* combo = qobject_cast<QComboBox*>(shown.dialog.Item(id));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.subControls = QStyle::SC_All;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        EXPECT_GE(field.width(), text + 2) << id;
    }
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

// A text the program fills later ("※元に戻せる回数 3 → 1" under a frame,
// empty while the memory suffices) stands in its place with no size while
// it is empty, not on the window's first caption; given its text, it reads
// below the others and covers none.
TEST_F(UiTest, AnEmptyTextStandsInItsPlaceAndReadsOnceFilled) {
    Shown shown(Table({Def(kCtrlEditStr, 10, "ステージ名", 0, 12), Def(kCtrlGroupBox, 0, "背景", 1),
                       Def(kCtrlList, 11, "", 1), Def(kCtrlStatic, 0, "消費メモリ\r\n上限"),
                       Def(kCtrlStatic, 1427, "", 0, 0, kStyleSameRow | kStyleRight), Def(kCtrlStatic, 1428, "")}),
                &manager);
    uitest::ExpectNoLayoutFaults(shown.watch);
    TableDialog& d = shown.dialog;
    const QRect caption = shown.Window()->findChild<QLabel*>(QStringLiteral("caption"))->geometry();
    EXPECT_FALSE(d.Item(1428)->geometry().intersects(caption));
    SetWidgetText(d.GetDlgItem(1428), "※元に戻せる回数 3 → 1");
    uitest::Flush();
    EXPECT_THAT(uitest::LayoutFaults(shown.Window(), kTableId), ::testing::IsEmpty());
    EXPECT_GT(d.Place(1428).top(), d.Place(11).bottom());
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

// The check itself: a cut text, an up-down apart from its edit, a
// stretched OK, a button narrower than the style makes one for its text and
// a window too narrow for its title in a window manager's caption are each
// named with the dialog's and the control's id.
TEST(DialogLayoutCheck, NamesTheDialogAndTheControlOfEachFault) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("条件"));
    window.resize(126, 200);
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
    ok->setGeometry(10, 160, 100, 30);
    auto* number = new QPushButton(QStringLiteral("59"), &window);
    number->setProperty(kCtrlIdProperty, 24);
    number->setGeometry(10, 100, number->fontMetrics().horizontalAdvance(QStringLiteral("59")) + 6, 20);
    window.show();
    const std::vector<std::string> faults = uitest::LayoutFaults(&window, 55);
    auto has = [&](const std::string& start) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("dialog 55 control 21: text cut")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 55 control 23: up-down stands 50 px right of its edit")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 55 control 1000: button 100 px wide")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 55 control 24: text cut")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 55 window title cut: needs ")) << ::testing::PrintToString(faults);
}

// The check of rows: controls that cover each other (a text the program
// fills counts where it stands while it is empty), a greyed edit that says
// nothing of what it is, a caption in the middle of a row far from its
// field, and rows of one grid, or of two grids, whose fields stand in
// different columns.
TEST(DialogLayoutCheck, NamesTheFaultsOfRows) {
    QWidget window;
    window.resize(600, 300);
    auto tag = [](QWidget* w, int id) {
        w->setProperty(kCtrlIdProperty, id);
        w->setObjectName(QString::number(id));
        return w;
    };
    auto* grids = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    grids->addLayout(grid);
    grid->addWidget(tag(new QLabel(QStringLiteral("速度")), 30), 0, 0);
    grid->addWidget(tag(new QLineEdit, 31), 0, 1);
    grid->addWidget(tag(new QCheckBox(QStringLiteral("加速度")), 32), 1, 0, 1, 2);
    grid->addWidget(tag(new QLineEdit, 33), 1, 2);
    grid->addWidget(tag(new QLabel(QStringLiteral("座標X")), 34), 2, 0);
    grid->addWidget(tag(new QLineEdit, 35), 2, 1);
    grid->addWidget(tag(new QLabel(QStringLiteral("座標Y")), 36), 2, 2);
    grid->addWidget(tag(new QLineEdit, 37), 2, 4);
    grid->setColumnMinimumWidth(3, 200);
    auto* greyed = tag(new QLineEdit, 38);
    greyed->setEnabled(false);
    grid->addWidget(greyed, 3, 1);
    // A second grid, below the first, whose field stands in a column of its own.
    auto* second = new QGridLayout;
    grids->addLayout(second);
    second->addWidget(tag(new QLabel(QStringLiteral("名")), 41), 0, 0);
    second->addWidget(tag(new QLineEdit, 42), 0, 1);
    second->setColumnMinimumWidth(0, 150);
    window.show();
    grid->activate();
    auto* over = tag(new QLabel(QStringLiteral("重なる見出し"), &window), 39);
    over->setGeometry(tag(window.findChild<QWidget*>(QStringLiteral("31")), 31)->geometry().translated(4, 0));
    over->show();
    auto* empty = tag(new QLabel(&window), 40);
    empty->setGeometry(tag(window.findChild<QWidget*>(QStringLiteral("35")), 35)->geometry());
    empty->show();
    const std::vector<std::string> faults = uitest::LayoutFaults(&window, 56);
    auto has = [&](const std::string& start) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("dialog 56 control 31: overlaps control 39")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 56 control 38: greyed without a caption")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 56 control 37: stands ")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 56 control 33: its field stands at x ")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 56 control 35: overlaps control 40")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("dialog 56 the grids' fields stand in columns of their own: control 31 at x "))
        << ::testing::PrintToString(faults);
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
