/*
 * Tests how cCtrlEditStr limits text that a user or the program puts into an edit. The limits
 * cover line count, characters or bytes per line, one-line mode, characters CP932 cannot hold, and
 * path edits that show slashes but store the record's backslashes. EditDialog binds one multi-line
 * edit to its own value with a given Param and addresses positions as byte offsets of the CP932
 * text. A refused change leaves the previous text in place, and an over-long line wraps its tail
 * onto the next line. Counting helpers and the Qt/CP932 conversions are tested directly.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/ctrl_widgets.h"
#include "lib/ui/dialog.h"
#include "lib/ui/qt_text.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/sjis_text.h"

using uitest::UiTest;

namespace {

constexpr uint16_t kEdit = 600;

// A dialog with one multi-line edit bound to a string with the given limits.
class EditDialog : public cDialog {
public:
    // The Param is copied and its value pointer redirected to this dialog's value, so callers may
    // pass a Param built with nullptr.
    EditDialog(cWindowManager* manager, const cCtrlEditStr::Param& param) : cDialog(300, nullptr, 0, manager) {
        cDialogTemplate t;
        t.ctrls = {{kCtrlEditStr, kEdit, "", 0, 0, 0, 0, 4, kStyleMultiline}};
        SetTemplate(t);
        m_Edits.resize(1);
        m_Edits[0].Param = param;
        m_Edits[0].Param.value = &value;
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Edits);
    }
    QPlainTextEdit* Edit() { return qobject_cast<QPlainTextEdit*>(ToWidget(GetDlgItem(kEdit))); }
    // Reads the widget's text as CP932 bytes, with lines joined by \r\n as the expectations show.
    std::string Text() { return GetWidgetText(GetDlgItem(kEdit)); }
    // Puts the caret at a byte position of the CP932 text and types or pastes there.
    void InsertAt(int bytePos, const QString& text) {
        // An empty selection at bytePos places the caret; positions count CP932 bytes, so each
        // wide character takes two.
        SetEditSelection(GetDlgItem(kEdit), bytePos, bytePos);
        Edit()->insertPlainText(text);
    }
    std::string value;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Edits;
};

// perLine and lines bound each line and the line count. dbcs 1 counts perLine in characters and
// dbcs 0 in bytes: at 10, a line holds ten wide characters in the first mode and five in the
// second. Limits(0, 0, 1) accepts 名前です with no bound reached.
cCtrlEditStr::Param Limits(int perLine, int lines, int dbcs) {
    cCtrlEditStr::Param p;
    p.id = kEdit;
    p.maximum = 256;
    p.perLine = perLine;
    p.lines = lines;
    p.dbcs = dbcs;
    return p;
}

// Ten full-width characters, 20 CP932 bytes: a full line at perLine 10 in character mode.
const std::string kTenWide = "ＡＡＡＡＡＡＡＡＡＡ";

}  // namespace

// The paste holds a line break, so it is refused whole and the text stays abc; a plain d then goes
// in at byte 3.
TEST_F(UiTest, SingleLineEditRefusesAPastedSecondLine) {
    cCtrlEditStr::Param p;
    p.Set(kEdit, nullptr, 20, 1);  // the usual form: one line
    EditDialog dialog(&manager, p);
    dialog.value = "abc";
    dialog.Create(0, false);
    dialog.InsertAt(3, QStringLiteral("x\ny"));
    EXPECT_EQ(dialog.Text(), "abc");
    dialog.InsertAt(3, QStringLiteral("d"));
    EXPECT_EQ(dialog.Text(), "abcd");
    dialog.Destroy();
}

TEST_F(UiTest, AnOverLongLineWrapsItsTailOntoTheNextLine) {
    EditDialog wide(&manager, Limits(10, 3, 1));
    wide.value = kTenWide + "\r\nＢ";
    wide.Create(0, false);
    wide.InsertAt(20, QStringLiteral("Ｃ"));  // the eleventh wide character of line 1
    EXPECT_THAT(wide.Text(), t4test::SjisEq(kTenWide + "\r\nＣＢ"));
    int start = 0, end = 0;
    GetEditSelection(wide.GetDlgItem(kEdit), &start, &end);
    EXPECT_EQ(start, 24);  // after the moved character
    wide.Destroy();

    // Six wide characters need 12 bytes. The first five fill the 10 bytes, and the sixth wraps.
    EditDialog bytes(&manager, Limits(10, 3, 0));
    bytes.Create(0, false);
    bytes.InsertAt(0, QStringLiteral("ＡＡＡＡＡＡ"));
    EXPECT_THAT(bytes.Text(), t4test::SjisEq("ＡＡＡＡＡ\r\nＡ"));  // five wide characters fill ten bytes
    bytes.Destroy();

    // In byte mode a cut never falls inside a double-byte character.
    EditDialog odd(&manager, Limits(10, 3, 0));
    odd.Create(0, false);
    // a plus four wide characters is 9 bytes, and the next would end at 11, so the line is cut at
    // 9 and the last Ａ wraps.
    odd.InsertAt(0, QStringLiteral("aＡＡＡＡＡ"));
    EXPECT_THAT(odd.Text(), t4test::SjisEq("aＡＡＡＡ\r\nＡ"));
    odd.Destroy();
}

// A text set by the program is checked as a typed one is.
TEST_F(UiTest, SetTextIsCheckedLikeATypedChange) {
    cCtrlEditStr::Param p;
    p.Set(kEdit, nullptr, 20, 1);  // one line
    EditDialog single(&manager, p);
    single.value = "abc";
    single.Create(0, false);
    cCtrlEditStr& edit = single.m_Edits[0].m_Ctrl;
    // A two-line text in a one-line edit is refused and abc stays. The accepted xyz is then what a
    // later refusal keeps and what ControlsToData stores.
    edit.SetText("a\r\nb");
    EXPECT_EQ(single.Text(), "abc");
    edit.SetText("xyz");
    EXPECT_EQ(single.Text(), "xyz");
    edit.SetText("a\r\nb");
    EXPECT_EQ(single.Text(), "xyz");  // the last accepted text
    single.ControlsToData();
    EXPECT_EQ(single.value, "xyz");
    single.Destroy();

    EditDialog wrapping(&manager, Limits(4, 2, 0));
    wrapping.Create(0, false);
    wrapping.m_Edits[0].m_Ctrl.SetText("abcdef");
    EXPECT_EQ(wrapping.Text(), "abcd\r\nef");
    wrapping.Destroy();
}

TEST_F(UiTest, TooManyLinesAreRefusedAndAttachShortensAnOverLongValue) {
    // A third line is refused at the two-line limit, so the text keeps its two lines.
    EditDialog dialog(&manager, Limits(10, 2, 0));
    dialog.value = "ab\r\ncd";
    dialog.Create(0, false);
    dialog.InsertAt(6, QStringLiteral("\nef"));
    EXPECT_EQ(dialog.Text(), "ab\r\ncd");
    dialog.Destroy();

    // On attach, a value beyond the limits is shortened: with 4 per line and 1 line, abcdef\r\ngh
    // shows abcd.
    EditDialog attach(&manager, Limits(4, 1, 0));
    attach.value = "abcdef\r\ngh";
    attach.Create(0, false);
    EXPECT_EQ(attach.Text(), "abcd");
    attach.Destroy();
}

TEST_F(UiTest, BackspaceMayNotJoinOntoAFullLine) {
    EditDialog dialog(&manager, Limits(10, 2, 1));
    dialog.value = kTenWide + "\r\nＢ";
    dialog.Create(0, false);
    QPlainTextEdit* edit = dialog.Edit();
    uitest::Activate(edit);
    edit->setFocus();
    SetEditSelection(dialog.GetDlgItem(kEdit), 22, 22);  // start of line 2
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_THAT(dialog.Text(), t4test::SjisEq(kTenWide + "\r\nＢ"));

    dialog.value = "ＡＡＡ\r\nＢ";
    dialog.DataToControls();
    SetEditSelection(dialog.GetDlgItem(kEdit), 8, 8);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_THAT(dialog.Text(), t4test::SjisEq("ＡＡＡＢ"));
    dialog.Destroy();
}

TEST_F(UiTest, ACharacterCp932CannotHoldIsRefused) {
    // The emoji's insertion is refused whole. The later insertion at byte 4, just after 名前's four
    // bytes, is accepted and stored.
    EditDialog dialog(&manager, Limits(0, 0, 1));
    dialog.value = "名前";
    dialog.Create(0, false);
    dialog.InsertAt(4, QString::fromUtf8("\xF0\x9F\x98\x80"));  // an emoji
    EXPECT_THAT(dialog.Text(), t4test::SjisEq("名前"));
    dialog.InsertAt(4, QStringLiteral("です"));
    EXPECT_THAT(dialog.Text(), t4test::SjisEq("名前です"));
    dialog.ControlsToData();
    EXPECT_THAT(dialog.value, t4test::SjisEq("名前です"));
    dialog.Destroy();
}

// CountTextChars counts \r\n as one character and a wide character as one, so ＡＢ\r\n gives 3.
// CountLines gives 0 for empty text and 3 for a\r\nb\r\n, where the trailing break opens a third
// line.
TEST(EditText, CountsAndPairs) {
    EXPECT_EQ(CountTextChars("ＡＢ\r\n"), 3);
    EXPECT_EQ(CountTextChars("a\nb"), 2);
    EXPECT_TRUE(IsDbcsPair("ソ"));
    EXPECT_FALSE(IsDbcsPair("ab"));
    EXPECT_EQ(CountLines(""), 0);
    EXPECT_EQ(CountLines("a\r\nb\r\n"), 3);
}

// The edit holds aＡＢ, 5 bytes. A size of 4 reads aＡ, 3 bytes. A size of 3 reads only a, since Ａ
// would end at byte 3 and leave no room below the size. The reads stay at most size minus one
// bytes and never split a character.
TEST_F(UiTest, StoringReadsAtMostTheLimitWithoutSplittingACharacter) {
    cCtrlEditStr::Param p;
    p.Set(kEdit, nullptr, 3, 0);  // byte mode: 3 bytes
    EditDialog dialog(&manager, p);
    dialog.Create(0, false);
    dialog.Edit()->setPlainText(QStringLiteral("aＡＢ"));
    std::string read;
    GetDlgItemString(dialog.m_hWnd, kEdit, read, 4);
    EXPECT_THAT(read, t4test::SjisEq("aＡ"));
    GetDlgItemString(dialog.m_hWnd, kEdit, read, 3);
    EXPECT_EQ(read, "a");
    dialog.Destroy();
}

TEST(QtText, ConvertsAtTheEdgeAndRefusesWhatCp932CannotHold) {
    EXPECT_EQ(ToQString("エラー"), QStringLiteral("エラー"));
    EXPECT_EQ(FromQString(QStringLiteral("ソ表")), "ソ表");
    std::string out;
    // With an output string, a character that has no CP932 form makes the call answer false; it is
    // dropped and the rest is kept, so a, emoji, b gives ab.
    EXPECT_FALSE(FromQString(QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b"), out));
    EXPECT_EQ(out, "ab");
    EXPECT_TRUE(FitsCp932(QStringLiteral("～")));  // the full-width tilde of the CP932 table
}

namespace {

// A dialog with one edit of a path, bound to a string.
class PathDialog : public cDialog {
public:
    // kStylePath makes the edit show slashes while the bound value keeps the record's backslashes.
    explicit PathDialog(cWindowManager* manager) : cDialog(301, nullptr, 0, manager) {
        cDialogTemplate t;
        t.ctrls = {{kCtrlEditStr, kEdit, "開始ステージ", 0, 0, 0, 40, 0, kStylePath}};
        SetTemplate(t);
        m_Edits.resize(1);
        m_Edits[0].Param.Set(kEdit, &value, 255, 1);
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(m_Edits);
    }
    // The path edit is a single-line QLineEdit.
    QLineEdit* Edit() { return qobject_cast<QLineEdit*>(ToWidget(GetDlgItem(kEdit))); }
    std::string value;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Edits;
};

}  // namespace

// A path edit shows the record's path as typed on this system and stores
// the record's form: an untouched path keeps its bytes, a typed one gets
// backslashes, and a path the program puts in shows with slashes too.
TEST_F(UiTest, APathEditShowsSlashesAndKeepsTheRecordsForm) {
    // Each stored path is shown with slashes. Left untouched, ControlsToData writes the stored
    // bytes back exactly, mixed separators included.
    const struct {
        const char* stored;
        const char* shown;
    } untouched[] = {{".\\data\\stg4\\w1-1.stg4_586", "./data/stg4/w1-1.stg4_586"},
                     {"data/stg4\\表.stg4_586", "data/stg4/表.stg4_586"}};  // a slash the record held stays
    for (const auto& c : untouched) {
        PathDialog dialog(&manager);
        dialog.value = c.stored;
        dialog.Create(0, true);
        EXPECT_EQ(dialog.Edit()->text(), ToQString(c.shown)) << c.shown;
        dialog.ControlsToData();
        EXPECT_THAT(dialog.value, t4test::SjisEq(c.stored)) << c.shown;
        dialog.Destroy();
    }
    PathDialog dialog(&manager);
    dialog.Create(0, true);
    // Typed text is stored with backslashes. SetText takes the record's form and shows slashes,
    // and GetText returns the backslash form.
    dialog.Edit()->setText(QStringLiteral("data/stg4/w2-1.stg4_586"));
    dialog.ControlsToData();
    EXPECT_EQ(dialog.value, "data\\stg4\\w2-1.stg4_586");
    dialog.m_Edits[0].m_Ctrl.SetText(".\\data\\stg4\\c01-1.stg4_586");
    EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("./data/stg4/c01-1.stg4_586"));
    std::string read;
    dialog.m_Edits[0].m_Ctrl.GetText(read);
    EXPECT_EQ(read, ".\\data\\stg4\\c01-1.stg4_586");
    dialog.Destroy();
}
