/*
 * Checks the Editor's modal value and string input dialogs, and its modeless wait box, against a
 * test page and an EditorContextDouble. Each dialog test passes a script to WhileOpen, which
 * queues the script on a zero timer and then makes the blocking dialog call. The script runs
 * inside the dialog's own modal loop, where it checks and types, and it must end the dialog so the
 * call can return. OpenPage creates and places the page first, because the dialogs centre on its
 * button and the wait box disables it. LiveValueInputDlg, LiveStringInputDlg and LiveWaitBox are
 * read during and after the runs to check that each dialog is gone once it ends.
 */
#include "editor/shell/common_dialogs.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "editor/shell/editor_context.h"
#include "lib/ui/file_dialogs.h"
#include "lib/ui/window_manager.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/support/sjis_text.h"

using t4test::EditorContextDouble;
using t4test::SjisEq;

namespace {

constexpr uint16_t kCountButtonId = 1100;

// A modeless page of the Editor with its "データ数" button, registered with
// the window manager as the Editor's windows are.
class cPageWindow : public cDialog {
public:
    explicit cPageWindow(cWindowManager* manager) : cDialog(9100, nullptr, 1, manager) {
        cDialogTemplate t;
        t.title = "ページ";
        t.ctrls = {{kCtrlButton, kCountButtonId, "データ数", 0, 0, 0, 0, 0, 0}};
        SetTemplate(t);
        // The single button entry takes the template's id here, before the window exists, so that
        // AttachCtrls in OnInitDialog binds it to that control.
        m_Buttons.resize(1);
        m_Buttons[0].Param.SetId(kCountButtonId);
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Buttons);
    }
    // The returned control's m_hWnd is what the dialogs centre on, and it is filled only once
    // OnInitDialog has run, that is, after OpenPage.
    cCtrl* CountButton() { return &m_Buttons[0].m_Ctrl; }
    QWidget* Widget() const { return ToWidget(m_hWnd); }

    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
};

// Opens the page well inside the screen, so that a dialog centred on its button fits.
void OpenPage(cPageWindow& page) {
    page.Create(0, true);
    // At 200,150 a dialog centred on the button is not pushed back inside the work area, which
    // would spoil the centring checks. Flush lets the move and the showing settle before any
    // geometry is read.
    page.MoveTo(200, 150);
    uitest::Flush();
}

// The edit is found by its object name, so this is null if the dialog has no such child.
QLineEdit* EditOf(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("1003")); }

// The button is looked up by its id written in decimal, so an id of 1100 looks for the object name
// "1100".
void Press(QDialog& dialog, uint16_t id) { dialog.findChild<QPushButton*>(QString::number(id))->click(); }

// Runs the call; the script acts on its modal dialog once it is up. A
// dialog the script left open is cancelled, so a failed check never hangs.
int WhileOpen(const std::function<void(QDialog&)>& script, const std::function<int()>& call) {
    // The zero-delay timer fires when an event loop next runs, which is the modal loop that call()
    // enters, so activeModalWidget is then the dialog under test.
    QTimer::singleShot(0, [script] {
        // QPointer turns null if ending the dialog in the script deletes it, so the check below
        // never touches a freed widget.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        script(*dialog);
        // If a check failed before the script ended the dialog, call() would stay blocked in the
        // modal loop; rejecting the dialog here makes it return.
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
    // Returns what the dialog call returned, after its modal loop has finished and the script has
    // run.
    return call();
}

// The centre of a control, or of a window with its frame.
QPoint CentreOf(const QWidget* widget) {
    // A window uses frameGeometry, which includes its title bar and border and is in screen
    // coordinates. A child's geometry is relative to its parent, so its origin is mapped to global
    // coordinates. Integer halving can lose a pixel, for example a width of 101 gives 50, which is
    // why the checks allow 1 or 2 pixels.
    const QRect r = widget->isWindow() ? widget->frameGeometry()
                                       : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// Types the text key by key, as the keyboard does (any character).
void Type(QWidget* edit, const QString& text) {
    // Each character is sent as its own key event, with Key_unknown and the character as text.
    // Wide characters therefore reach the edit one at a time, as typing does, and a length limit
    // can refuse them one by one.
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// These are the four ways to end an input dialog; the tests expect only kOk to return win::IDOK.
enum class eEnd { kOk, kCancel, kCloseBox, kEscape };

void End(QDialog& dialog, eEnd end) {
    switch (end) {
        case eEnd::kOk:
            Press(dialog, cValueInputDlg::kOkId);
            break;
        case eEnd::kCancel:
            Press(dialog, cValueInputDlg::kCancelId);
            break;
        case eEnd::kCloseBox:
            // close() sends a close event, as the close box on the title bar does.
            dialog.close();
            break;
        case eEnd::kEscape:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
    }
}

}  // namespace

TEST(ValueInputDialog, OpensCentredOnTheButtonWithTheCaptionAndTheValueSelected) {
    EditorContextDouble editor;
    cPageWindow page(&editor.WindowManager());
    OpenPage(page);
    int count = 12;
    const int result = WhileOpen(
        [&](QDialog& dialog) {
            // The caption is the text passed to the call.
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf16(u"データ数"));
            QLineEdit* edit = EditOf(dialog);
            EXPECT_EQ(edit->text(), QStringLiteral("12"));
            // The whole starting value is selected, so the first key typed replaces it.
            EXPECT_EQ(edit->selectedText(), QStringLiteral("12"));
            EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
            EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("1011")), nullptr);
            EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("1075")), nullptr);
            // The dialog's frame centre must lie within one pixel of the button's centre on each
            // axis.
            const QPoint button = CentreOf(ToWidget(page.CountButton()->m_hWnd));
            const QPoint centre = CentreOf(&dialog);
            EXPECT_LE(std::abs(centre.x() - button.x()), 1);
            EXPECT_LE(std::abs(centre.y() - button.y()), 1);
            // LiveValueInputDlg is non-null while the dialog runs and is checked to be null again
            // once the call has returned.
            EXPECT_NE(LiveValueInputDlg(), nullptr);
            End(dialog, eEnd::kCancel);
        },
        [&] {
            // The allowed range is 1 to 999, and the dialog is anchored on the page's count
            // button.
            return DoValueInputDialog(&page, &editor.WindowManager(), &count, 1, 999, "データ数", page.CountButton(),
                                      1);
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(LiveValueInputDlg(), nullptr);
}

TEST(ValueInputDialog, OkStoresTheTypedValueWithinTheRangeAndEveryOtherEndLeavesItAlone) {
    // The edit starts with all of 12 selected, so the keys replace it. "1000" is held at the
    // maximum 999 and "-" at the minimum 1. With no keys the edit still shows 12, and OK stores
    // that. Only OK returns win::IDOK and writes count; the other three ends return 0 and leave
    // 12.
    struct Case {
        const char* keys;
        eEnd end;
        const char* shown;  // the edit's text before the end
        int result;
        int value;
    } const cases[] = {
        {"500", eEnd::kOk, "500", win::IDOK, 500},
        {"500", eEnd::kCancel, "500", 0, 12},
        {"500", eEnd::kCloseBox, "500", 0, 12},
        {"500", eEnd::kEscape, "500", 0, 12},
        {"-", eEnd::kOk, "1", win::IDOK, 1},  // a range above 0 shows its minimum
        {"1000", eEnd::kOk, "999", win::IDOK, 999},
        {"", eEnd::kOk, "12", win::IDOK, 12},
    };
    EditorContextDouble editor;
    cPageWindow page(&editor.WindowManager());
    OpenPage(page);
    for (const Case& c : cases) {
        // The trace names the keys and the end's position in eEnd, for example "500 end 2" for
        // kCloseBox.
        SCOPED_TRACE(std::string(c.keys) + " end " + std::to_string(static_cast<int>(c.end)));
        // Reset for each case, so a value stored by an earlier case cannot pass for this case's
        // result.
        int count = 12;
        const int result = WhileOpen(
            [&](QDialog& dialog) {
                QTest::keyClicks(EditOf(dialog), QString::fromLatin1(c.keys));
                EXPECT_EQ(EditOf(dialog)->text(), QString::fromLatin1(c.shown));
                End(dialog, c.end);
            },
            [&] {
                return DoValueInputDialog(&page, &editor.WindowManager(), &count, 1, 999, "データ数",
                                          page.CountButton(), 1);
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(count, c.value);
    }
}

TEST(ValueInputDialog, OpenedAtAPointNearTheEdgeMovesInsideTheWorkArea) {
    EditorContextDouble editor;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // This point lies 10 pixels inside the work area's right edge, so a dialog placed there
    // unchanged would run off the screen.
    const QPoint at(area.left() + area.width() - 10, area.top() + 100);
    int count = 3;
    const int result = WhileOpen(
        [&](QDialog& dialog) {
            const QRect frame = dialog.frameGeometry();
            // The right edge must stay inside the work area and the left edge must move left of
            // the requested x, while the top keeps the requested y, so the shift is horizontal
            // only.
            EXPECT_LE(frame.left() + frame.width(), area.left() + area.width());
            EXPECT_LT(frame.left(), at.x());
            EXPECT_EQ(frame.top(), at.y());
            QTest::keyClicks(EditOf(dialog), QStringLiteral("7"));
            End(dialog, eEnd::kOk);
        },
        [&] { return DoValueInputDialogAt(nullptr, &editor.WindowManager(), &count, 1, 999, "データ数", at.x(), at.y()); });
    EXPECT_EQ(result, win::IDOK);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(LiveValueInputDlg(), nullptr);
}

TEST(ValueInputDialog, ACallFromInsideItsOwnRunAnswersZeroAndLeavesTheRunningDialog) {
    EditorContextDouble editor;
    int outer = 5, inner = 6;
    const int result = WhileOpen(
        [&](QDialog& dialog) {
            cValueInputDlg* running = LiveValueInputDlg();
            // A second call while the first dialog runs returns 0 at once. It leaves the running
            // dialog in place and inner untouched at 6.
            EXPECT_EQ(DoValueInputDialogAt(nullptr, &editor.WindowManager(), &inner, 1, 9, "データ数", 10, 10), 0);
            EXPECT_EQ(LiveValueInputDlg(), running);
            EXPECT_EQ(inner, 6);
            QTest::keyClicks(EditOf(dialog), QStringLiteral("8"));
            End(dialog, eEnd::kOk);
        },
        [&] { return DoValueInputDialogAt(nullptr, &editor.WindowManager(), &outer, 1, 9, "データ数", 10, 10); });
    EXPECT_EQ(result, win::IDOK);
    // Only the outer call stores, and it stores the 8 typed into the running dialog.
    EXPECT_EQ(outer, 8);
    EXPECT_EQ(LiveValueInputDlg(), nullptr);
}

TEST(StringInputDialog, KeepsToTheLimitInCharactersOrBytesAndCancelKeepsTheText) {
    // With doubleByte 1 the limit of 12 counts characters, so either 13 wide or 13 narrow
    // characters keep 12. With 0 it counts bytes, and each of these wide characters takes two: six
    // fit in 12 bytes, and a seventh, which would need 14, is refused whole.
    struct Case {
        int doubleByte;
        const char16_t* typed;
        eEnd end;
        const char* stored;
    } const cases[] = {
        // A thirteenth wide character is refused as it is typed.
        {1, u"あいうえおかきくけこさしす", eEnd::kOk, "あいうえおかきくけこさし"},
        {1, u"abcdefghijklm", eEnd::kOk, "abcdefghijkl"},
        // Without the flag the limit is 12 bytes, never half a character.
        {0, u"abcdefghijklm", eEnd::kOk, "abcdefghijkl"},
        {0, u"あいうえおかき", eEnd::kOk, "あいうえおか"},
        {1, u"新しい名前", eEnd::kCancel, "変数"},
        {1, u"新しい名前", eEnd::kEscape, "変数"},
    };
    EditorContextDouble editor;
    cPageWindow page(&editor.WindowManager());
    OpenPage(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        // Reset for each case, so that Cancel and Escape are checked against the starting name.
        std::string name = "変数";
        const int result = WhileOpen(
            [&](QDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QString::fromUtf16(u"変数名の入力"));
                // The starting name is selected, so the typed text replaces it.
                EXPECT_EQ(EditOf(dialog)->selectedText(), QString::fromUtf16(u"変数"));
                Type(EditOf(dialog), QString::fromUtf16(c.typed));
                End(dialog, c.end);
            },
            [&] {
                return DoStringInputDialog(&page, &editor.WindowManager(), &name, 12, c.doubleByte, "変数名の入力",
                                           page.CountButton(), 1);
            });
        // Only OK returns win::IDOK; the other ends return 0 and leave the name as it was.
        EXPECT_EQ(result, c.end == eEnd::kOk ? win::IDOK : 0);
        EXPECT_THAT(name, SjisEq(c.stored));
        EXPECT_EQ(LiveStringInputDlg(), nullptr);
    }
}

TEST(WaitBox, DisablesTheOtherWindowsWhileItExistsAndShowsTheWaitCursor) {
    EditorContextDouble editor;
    cPageWindow page(&editor.WindowManager());
    OpenPage(page);
    // This is null when no wait box exists, so the ASSERT below stops the test before any
    // dereference.
    auto boxWidget = [] { return LiveWaitBox() ? ToWidget(LiveWaitBox()->m_hWnd) : nullptr; };
    // Counts visible top-level windows that carry the wait box's object name, so a second box
    // opened beside the first would show as 2.
    auto openBoxes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("132") && w->isVisible()) ++n;
        return n;
    };

    // The last argument asks for the wait cursor; the final test passes 0 and expects none.
    ShowWaitBox(&page, &editor.WindowManager(), kWaitStageLoad.message, kWaitStageLoad.caption, &page, 1, 1);
    uitest::Flush();
    ASSERT_NE(boxWidget(), nullptr);
    EXPECT_EQ(boxWidget()->windowTitle(), QString::fromUtf16(u"ステージの読み込み"));
    EXPECT_EQ(boxWidget()->findChild<QLabel*>(QStringLiteral("1017"))->text(),
              QString::fromUtf16(u"ステージを読み込んでいます..."));
    // The box stays usable although the page it belongs to is disabled.
    EXPECT_TRUE(boxWidget()->isEnabled());  // though its parent is disabled
    EXPECT_FALSE(page.Widget()->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Neither Escape nor the close box ends it.
    QTest::keyClick(boxWidget(), Qt::Key_Escape);
    boxWidget()->close();
    uitest::Flush();
    EXPECT_EQ(openBoxes(), 1);
    EXPECT_FALSE(page.Widget()->isEnabled());

    // A second ShowWaitBox while one is open reuses it: there is still one box, it takes the new
    // caption, and the page stays disabled.
    ShowWaitBox(&page, &editor.WindowManager(), kWaitStageSave.message, kWaitStageSave.caption, &page, 1, 1);
    uitest::Flush();
    EXPECT_EQ(openBoxes(), 1);
    EXPECT_EQ(boxWidget()->windowTitle(), QString::fromUtf16(u"ステージの保存"));
    EXPECT_FALSE(page.Widget()->isEnabled());

    // Closing the box re-enables the page and removes the override cursor.
    CloseWaitBox();
    uitest::Flush();
    EXPECT_EQ(LiveWaitBox(), nullptr);
    EXPECT_EQ(openBoxes(), 0);
    EXPECT_TRUE(page.Widget()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Without a box only the arrow comes back.
    SetWaitCursor();
    CloseWaitBox();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page.Widget()->isEnabled());
}

namespace {

// Counts the paintings of the wait box's window.
class PaintCount : public QObject {
public:
    // The filter is installed on the application, so it sees the paint events of every widget.
    // Returning false lets each event go on to its widget. The destructor removes the filter so
    // that later tests are not counted.
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->objectName() == QStringLiteral("132"))
            ++count;
        return false;
    }
    int count = 0;
};

}  // namespace

// The work a wait box stands for turns no event loop: the box is drawn
// before ShowWaitBox returns, not left a bare frame.
TEST(WaitBox, IsDrawnBeforeTheWorkItWaitsForStarts) {
    EditorContextDouble editor;
    cPageWindow page(&editor.WindowManager());
    OpenPage(page);
    PaintCount painted;
    // Nothing flushes events between this call and the check, so any paint counted happened inside
    // ShowWaitBox itself.
    ShowWaitBox(&page, &editor.WindowManager(), kWaitStageSave.message, kWaitStageSave.caption, &page, 1, 0);
    EXPECT_GE(painted.count, 1);
    CloseWaitBox();
    uitest::Flush();
}

TEST(WaitBox, OpensCentredOnItsParentWithoutTheWaitCursorWhenNotAsked) {
    EditorContextDouble editor;
    cPageWindow page(&editor.WindowManager());
    OpenPage(page);
    // The last argument is 0, so no wait cursor is expected.
    ShowWaitBox(&page, &editor.WindowManager(), kWaitNewStage.message, kWaitNewStage.caption, &page, 1, 0);
    uitest::Flush();
    QWidget* box = ToWidget(LiveWaitBox()->m_hWnd);
    // A Manhattan distance of 2 allows one pixel of halving loss on each axis.
    EXPECT_LE((CentreOf(box) - CentreOf(page.Widget())).manhattanLength(), 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    CloseWaitBox();
}
