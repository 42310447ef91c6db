/*
 * Checks the bound value edit and its arrows by driving real widgets with keys, pastes,
 * input-method results, focus moves and arrow clicks. Each test binds the edit before Create,
 * since the dialog attaches its controls there, and most tests give the edit focus so its key
 * filter and focus-out handling run. Typed text is clamped to the range and type at once. A lone
 * minus (where the range allows negatives), an empty text and extra decimals are kept while the
 * edit is focused, and leaving the edit shows the value as stored. Values are read back through
 * Store into the working copy.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "tests/editor/ui/bound_dialog.h"

using edtest::cFields;
using edtest::cFieldsDialog;
using uitest::UiTest;

namespace {

// Shows the dialog and gives its value edit the focus, so keys and focus moves are real.
void Focus(cFieldsDialog& dialog) {
    uitest::Activate(dialog.Edit());
    dialog.Edit()->setFocus();
}

// Moves the focus away from the value edit (to OK).
void LeaveEdit(cFieldsDialog& dialog) {
    qobject_cast<QPushButton*>(ToWidget(dialog.GetDlgItem(win::IDOK)))->setFocus();
    // Flushing here means the edit's focus-out has been handled by the time the caller reads its
    // text.
    uitest::Flush();
}

// Sends a finished input-method result directly to the edit, as committed text rather than key
// presses.
void Commit(QWidget* edit, const QString& result) {
    QInputMethodEvent event;
    event.setCommitString(result);
    QCoreApplication::sendEvent(edit, &event);
}

struct TypingCase {
    int32_t min, max;
    const char* start;  // the text before typing
    int caret;          // the caret before typing; -1: at the end
    const char* keys;
    const char* text;  // after typing
    int caretAfter;
    int32_t stored;
};

}  // namespace

TEST_F(UiTest, TypingIntoAnIntegralEditReformatsAtOnceAndKeepsTheCaret) {
    // Typing 9 at caret 0 of "123" makes 9123, which is clamped to 999 with the caret after the 9.
    // With min 1 a lone minus cannot stand, so it becomes the minimum 1. A dot is no digit for an
    // integral edit, so 12.5 becomes 125.
    const TypingCase cases[] = {
        {0, 999, "", -1, "1", "1", 1, 1},
        {0, 999, "", -1, "12", "12", 2, 12},
        {0, 999, "", -1, "123", "123", 3, 123},
        {0, 999, "", -1, "1234", "999", 3, 999},  // the caret stays at the end of the shorter text
        {0, 999, "123", 0, "9", "999", 1, 999},
        {-100, 100, "", -1, "-", "-", 1, 0},
        {-100, 100, "", -1, "-5", "-5", 2, -5},
        {-100, 100, "", -1, "-0", "-0", 2, 0},
        {1, 119, "", -1, "-", "1", 1, 1},
        {0, 999, "", -1, "12.5", "125", 3, 125},
        {0, 999, "12", 0, "a+,", "12", 0, 12},  // swallowed at the keyboard: the caret stays
        {0, 999, "12", 0, " ", "12", 1, 12},    // let in, then removed by the reformat it raises
        {0, 999, "12", 0, "#", "12", 1, 12},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.keys);
        cFields record;
        cFieldsDialog dialog(&manager, &record);
        auto& edit = dialog.BindEdit(dialog.m_Ints, &cFields::number, c.min, c.max, 1);
        dialog.Create(0, false);
        Focus(dialog);
        dialog.Edit()->setText(QString::fromLatin1(c.start));
        // A caret of -1 puts the caret at the end of the start text.
        dialog.Edit()->setCursorPosition(c.caret < 0 ? static_cast<int>(std::strlen(c.start)) : c.caret);
        QTest::keyClicks(dialog.Edit(), QString::fromLatin1(c.keys));
        EXPECT_EQ(dialog.Text(), c.text);
        EXPECT_EQ(dialog.Caret(), c.caretAfter);
        // A marker value, so the check below proves Store wrote the parsed text; a lone minus or
        // -0 stores 0.
        dialog.m_Edit.number = -999;
        edit.Store();
        EXPECT_EQ(dialog.m_Edit.number, c.stored);
        dialog.Destroy();
    }
}

TEST_F(UiTest, AnEmptiedEditStaysEmptyWhileFocusedAndShowsItsValueOnLeaving) {
    struct Case {
        int32_t min, max;
        int32_t stored;
        const char* shown;
    } cases[] = {{1, 119, 1, "1"}, {0, 19, 0, "0"}, {-10, 10, 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        cFields record;
        record.number = 5;
        cFieldsDialog dialog(&manager, &record);
        auto& edit = dialog.BindEdit(dialog.m_Ints, &cFields::number, c.min, c.max, 1);
        dialog.Create(0, false);
        Focus(dialog);
        QTest::keyClick(dialog.Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog.Edit(), Qt::Key_Backspace);
        EXPECT_EQ(dialog.Text(), "");
        // Store clamps the empty text's 0 into the range: min 1 stores 1, and 0 lies inside the
        // other two ranges.
        edit.Store();
        EXPECT_EQ(dialog.m_Edit.number, c.stored);
        // Losing the focus replaces the empty text with the stored value.
        LeaveEdit(dialog);
        EXPECT_EQ(dialog.Text(), c.shown);
        dialog.Destroy();
    }
}

TEST_F(UiTest, PastedTextKeepsOnlyItsNumber) {
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    dialog.BindEdit(dialog.m_Ints, &cFields::number, 0, 999, 1);
    dialog.Create(0, false);
    Focus(dialog);
    dialog.Edit()->clear();
    // The letters in the clipboard text are dropped, leaving the digits 1 and 2.
    QGuiApplication::clipboard()->setText(QStringLiteral("a1b2"));
    QTest::keyClick(dialog.Edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.Text(), "12");
    EXPECT_EQ(dialog.m_Edit.number, 12);  // the paste was a change the dialog stored
    dialog.Destroy();
}

TEST_F(UiTest, ArrowsStepWithinTheRangeAndTheDialogStoresTheStep) {
    struct Case {
        int32_t min, max;
        const char* start;
        int delta;
        const char* text;
    } cases[] = {
        {0, 999, "5", +1, "6"},
        {0, 999, "999", +1, "999"},
        {0, 19, "", -1, "0"},  // an empty text reads 0, and 0 - 1 is clamped
        {-5, 5, "-", -1, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.delta > 0 ? " up" : " down"));
        cFields record;
        cFieldsDialog dialog(&manager, &record);
        dialog.BindEdit(dialog.m_Ints, &cFields::number, c.min, c.max, 1);
        dialog.Create(0, false);
        dialog.Edit()->setText(QString::fromLatin1(c.start));
        // The edit has no focus here. A lone minus reads as 0, so a down step from "-" gives -1,
        // and the stored value must read exactly as the text.
        dialog.Arrow(c.delta)->click();
        EXPECT_EQ(dialog.Text(), c.text);
        EXPECT_EQ(std::to_string(dialog.m_Edit.number), c.text);
        dialog.Destroy();
    }
}

TEST_F(UiTest, AnArrowAtTheTopOfTheTypeDoesNotWrap) {
    cFields record;
    record.small = 32767;
    cFieldsDialog dialog(&manager, &record);
    auto& edit = dialog.BindEdit<int16_t>(dialog.m_Shorts, &cFields::small, 0, 32767, 1);
    dialog.Create(0, false);
    // 32767 + 1 would leave int16_t, so the arrow holds at the top.
    dialog.Arrow(+1)->click();
    EXPECT_EQ(dialog.Text(), "32767");
    edit.Store();
    EXPECT_EQ(dialog.m_Edit.small, 32767);

    // A step wider than the room below the bottom of the type.
    edit.SetRange(-32768, 32767);
    // Stepping -32000 down by 1000 would reach -33000, past the type's bottom, so the edit shows
    // -32768.
    edit.m_Step = 1000;
    edit.SetValue(-32000);
    dialog.Arrow(-1)->click();
    EXPECT_EQ(dialog.Text(), "-32768");
    dialog.Destroy();
}

TEST_F(UiTest, SetRangeLeavesTheTextButStoreAndTheNextValueKeepTheNewRange) {
    cFields record;
    record.number = 50;
    cFieldsDialog dialog(&manager, &record);
    auto& edit = dialog.BindEdit(dialog.m_Ints, &cFields::number, 0, 100, 1);
    dialog.Create(0, false);
    // SetRange changes the arrows' range but not the shown 50.
    edit.SetRange(0, 10);
    EXPECT_EQ(dialog.Text(), "50");
    EXPECT_EQ(edit.m_Spin.m_Max, 10);
    edit.Store();
    // Store clamps the old text's 50 to the new top, 10.
    EXPECT_EQ(dialog.m_Edit.number, 10);
    // Writing the parsed text back through SetValue brings the shown text into the new range.
    edit.SetValue(edit.ParseText());
    EXPECT_EQ(dialog.Text(), "10");

    // A range below 0: an emptied edit stores the range's nearest value, not 0.
    edit.SetRange(-20, -5);
    dialog.Edit()->clear();
    edit.Store();
    // With -20..-5 the empty text's 0 lies above the range, so it clamps to -5.
    EXPECT_EQ(dialog.m_Edit.number, -5);
    dialog.Destroy();
}

TEST_F(UiTest, EnableSwitchesTheEditAndItsArrowsTogether) {
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    auto& edit = dialog.BindEdit(dialog.m_Ints, &cFields::number, 0, 9, 1);
    dialog.Create(0, false);
    edit.Enable(false);
    EXPECT_FALSE(dialog.Edit()->isEnabled());
    EXPECT_FALSE(dialog.Arrow(+1)->isEnabled());
    edit.Enable(true);
    EXPECT_TRUE(dialog.Edit()->isEnabled());
    EXPECT_TRUE(dialog.Arrow(-1)->isEnabled());

    // Without arrows only the edit is touched, and the arrows' presses are not the edit's.
    auto& alone = dialog.m_Others[0].m_Ctrl;
    alone.Enable(false);
    EXPECT_FALSE(dialog.Edit(edtest::kOther)->isEnabled());
    // A position change from the kSpin arrows returns 0, because an edit bound without arrows does
    // not take them.
    EXPECT_EQ(alone.OnNotify(dialog.GetDlgItem(edtest::kSpin), kNotifyDeltaPos, 1), 0);
    dialog.Destroy();
}

TEST_F(UiTest, TheKeyFilterIsInstalledOncePerWidget) {
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    dialog.BindEdit(dialog.m_Ints, &cFields::number, 0, 999, 1);
    dialog.Create(0, false);
    auto& entry = dialog.m_Ints[0];
    // Attaching the same entry a second time must not add a second key filter to the edit.
    entry.m_Ctrl.Attach(&dialog, entry.Param);
    // The filter is found among the edit's child objects by its name.
    const auto filters = dialog.Edit()->findChildren<QObject*>(QStringLiteral("t4ValueKeyFilter"));
    EXPECT_EQ(filters.size(), 1);

    // Shown again, the dialog's new edit is filtered as well.
    dialog.Destroy();
    // Create makes new widgets; the x typed into the new edit is swallowed, so its filter is there
    // too.
    dialog.Create(0, false);
    Focus(dialog);
    dialog.Edit()->setText(QStringLiteral("4"));
    QTest::keyClicks(dialog.Edit(), QStringLiteral("x2"));
    EXPECT_EQ(dialog.Text(), "42");
    dialog.Destroy();
}

TEST_F(UiTest, AFloatingEditShowsTheDecimalsOfItsStep) {
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    auto& edit = dialog.BindEdit(dialog.m_Reals, &cFields::real, 0.0, 100.0, 0.1);
    dialog.Create(0, false);
    Focus(dialog);
    // Step 0.1 has one decimal, so 2 shows as 2.0.
    edit.SetValue(2);
    EXPECT_EQ(dialog.Text(), "2.0");

    dialog.Edit()->clear();
    // While the edit has focus, the typed 1.26 stays as it is.
    QTest::keyClicks(dialog.Edit(), QStringLiteral("1.26"));
    EXPECT_EQ(dialog.Text(), "1.26");
    // ParseText rounds to the step's one decimal, so 1.26 reads 1.3.
    EXPECT_DOUBLE_EQ(edit.ParseText(), 1.3);
    LeaveEdit(dialog);
    EXPECT_EQ(dialog.Text(), "1.3");
    edit.Store();
    EXPECT_DOUBLE_EQ(dialog.m_Edit.real, 1.3);

    // The arrow steps 1.3 by 0.1 to 1.4.
    dialog.Arrow(+1)->click();
    EXPECT_EQ(dialog.Text(), "1.4");
    dialog.Destroy();
}

TEST_F(UiTest, AnInputMethodResultArrivesAsTheCharactersOfTheTable) {
    struct Case {
        int32_t min;
        const char16_t* result;
        const char* text;
    } cases[] = {
        {0, u"１２３", "123"},
        {0, u"１２Ａ", "12"},
        {-10, u"－５", "-5"},
        {0, u"あ1２", "2"},  // kana and single-byte characters are dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cFields record;
        cFieldsDialog dialog(&manager, &record);
        dialog.BindEdit(dialog.m_Ints, &cFields::number, c.min, 999, 1);
        dialog.Create(0, false);
        Focus(dialog);
        dialog.Edit()->clear();
        // Composing reaches the edit as usual and changes no text.
        QInputMethodEvent composing(QString::fromUtf16(u"１"), {});
        QCoreApplication::sendEvent(dialog.Edit(), &composing);
        EXPECT_EQ(dialog.Text(), "");
        // Full-width digits and the full-width minus arrive as their ASCII forms; the full-width Ａ
        // is dropped, leaving 12.
        Commit(dialog.Edit(), QString::fromUtf16(c.result));
        EXPECT_EQ(dialog.Text(), c.text);
        dialog.Destroy();
    }
}

namespace {

struct EditCase {
    double min, max;
    const char* start;  // the text before the input
    const char* input;
    bool paste;  // the input arrives from the clipboard, else from the keys
    int delta;   // then an arrow press (0: none)
    const char* text;
    double stored;     // before leaving
    const char* left;  // after the edit lost the focus
};

// Types (or pastes) into a value edit, presses an arrow, stores and leaves.
template <class T>
void ExpectEditing(cWindowManager& manager, cSafeVector<cCtrlEntry<cCtrlEditVal<T>>> cFieldsDialog::*entries,
                   T cFields::*field, T step, const EditCase& c) {
    // Binds at the type under test, casting the case's double range to T, so the same case layout
    // serves int8_t, uint8_t and double.
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    auto& edit = dialog.BindEdit<T>(dialog.*entries, field, static_cast<T>(c.min), static_cast<T>(c.max), step);
    dialog.Create(0, false);
    Focus(dialog);
    dialog.Edit()->setText(QString::fromLatin1(c.start));
    if (c.paste) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.input));
        // Ctrl+V pastes through the edit's own paste path, as a user would.
        QTest::keyClick(dialog.Edit(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(dialog.Edit(), QString::fromLatin1(c.input));
    }
    // The arrow acts after the input, on the reformatted text.
    if (c.delta != 0) dialog.Arrow(c.delta)->click();
    EXPECT_EQ(dialog.Text(), c.text);
    // A marker that no case expects, so the check proves Store wrote the field.
    dialog.m_Edit.*field = 99;
    edit.Store();
    EXPECT_DOUBLE_EQ(static_cast<double>(dialog.m_Edit.*field), c.stored);
    // left is checked once the focus has moved to OK.
    LeaveEdit(dialog);
    EXPECT_EQ(dialog.Text(), c.left);
    dialog.Destroy();
}

}  // namespace

TEST_F(UiTest, AFractionalEditShowsTheDecimalsOfItsStepAndClampsWhatIsTyped) {
    const struct {
        double step;
        const char* text;
    } shown[] = {{0.01, "-640.00"}, {0.1, "-640.0"}, {1.0, "-640"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.step);
        cFields record;
        record.real = -640;
        cFieldsDialog dialog(&manager, &record);
        dialog.BindEdit(dialog.m_Reals, &cFields::real, -640.0, 640.0, c.step);
        dialog.Create(0, false);
        // The shown decimals follow the step: 0.01 gives two, 0.1 gives one and 1.0 gives none.
        EXPECT_EQ(dialog.Text(), c.text);
        dialog.Destroy();
    }

    // The cases use step 0.1. A typed 12 clamps to 9.9 at once, and 3.14 stays while typed but
    // stores and leaves as 3.1. An empty edit with min 0.1 stores 0.1, and -1.5.2 stays as typed
    // but stores -1.5. A lone minus stores 0 and leaves 0.0, and 9.8 plus one step reaches the
    // top, 9.9.
    const EditCase cases[] = {
        {0, 9.9, "", "12", false, 0, "9.9", 9.9, "9.9"},
        {0, 9.9, "", "3.14", false, 0, "3.14", 3.1, "3.1"},
        {0.1, 1.0, "", "", false, 0, "", 0.1, "0.1"},
        {-10, 10, "", "-1.5.2", false, 0, "-1.5.2", -1.5, "-1.5"},
        {-10, 10, "", "-", false, 0, "-", 0, "0.0"},
        {0, 9.9, "9.8", "", false, +1, "9.9", 9.9, "9.9"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.start) + c.input);
        ExpectEditing<double>(manager, &cFieldsDialog::m_Reals, &cFields::real, 0.1, c);
    }
}

TEST_F(UiTest, AnInputMethodResultGivesAFraction) {
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    auto& edit = dialog.BindEdit(dialog.m_Reals, &cFields::real, 0.0, 100.0, 0.1);
    dialog.Create(0, false);
    Focus(dialog);
    dialog.Edit()->clear();
    // The full-width digits and period become 12.5, with the kana and the letter a dropped.
    Commit(dialog.Edit(), QString::fromUtf16(u"１２あ．a５"));
    EXPECT_EQ(dialog.Text(), "12.5");
    edit.Store();
    EXPECT_DOUBLE_EQ(dialog.m_Edit.real, 12.5);
    dialog.Destroy();
}

TEST_F(UiTest, EightBitEditsClampToTheirTypeAndNeverWrap) {
    // With -5..5, a typed -7 clamps to -5. A pasted 1-2 loses its inner minus and gives 12, and
    // 999 clamps to the type's 127. The arrows stop at 127 and -128 rather than wrapping.
    const EditCase signedCases[] = {
        {-5, 5, "", "-", false, 0, "-", 0, "0"},
        {-5, 5, "", "-7", false, 0, "-5", -5, "-5"},
        {-128, 127, "", "1-2", true, 0, "12", 12, "12"},
        {-128, 127, "127", "", false, +1, "127", 127, "127"},
        {-128, 127, "-128", "", false, -1, "-128", -128, "-128"},
        {-128, 127, "", "999", false, 0, "127", 127, "127"},
    };
    for (const EditCase& c : signedCases) {
        SCOPED_TRACE(std::string("int8_t ") + c.start + c.input);
        ExpectEditing<int8_t>(manager, &cFieldsDialog::m_Chars, &cFields::chr, 1, c);
    }
    // For uint8_t, 300 clamps to 255 and -3 clamps to 0, the arrows stop at 255 and 0, and 200
    // steps up to 201.
    const EditCase unsignedCases[] = {
        {0, 255, "", "300", false, 0, "255", 255, "255"},
        {0, 255, "", "-3", false, 0, "0", 0, "0"},
        {0, 255, "255", "", false, +1, "255", 255, "255"},
        {0, 255, "0", "", false, -1, "0", 0, "0"},
        {0, 255, "", "200", false, +1, "201", 201, "201"},
    };
    for (const EditCase& c : unsignedCases) {
        SCOPED_TRACE(std::string("uint8_t ") + c.start + c.input);
        ExpectEditing<uint8_t>(manager, &cFieldsDialog::m_Bytes, &cFields::byte, 1, c);
    }
}

TEST_F(UiTest, AnEightBitEditWithoutArrowsLeavesTheArrowsAlone) {
    cFields record;
    cFieldsDialog dialog(&manager, &record);
    // Spin 0 binds no arrows, even though the dialog still has the kSpin control.
    auto& edit = dialog.BindEdit<int8_t>(dialog.m_Chars, &cFields::chr, -5, 5, 1, 0);
    dialog.Create(0, false);
    // m_Spin holds no window.
    EXPECT_EQ(edit.m_Spin.m_hWnd, nullptr);
    edit.Enable(false);
    EXPECT_FALSE(dialog.Edit()->isEnabled());
    EXPECT_TRUE(dialog.Spin()->isEnabled());
    dialog.Arrow(+1)->click();  // someone else's arrows
    // The edit still shows the working copy's 0, because the click on the unbound arrows does not
    // change it.
    EXPECT_EQ(dialog.Text(), "0");
    dialog.Destroy();
}
