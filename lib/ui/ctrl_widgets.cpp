/*
 * Bridges handle-based control calls onto Qt widgets. Texts are set and read in the callers' byte
 * form, with CR LF between the lines of multi-line texts, and edit selections are translated
 * between byte offsets and Qt character positions by BytePosOf and QtPosOf. SetWidgetText and
 * GetWidgetText pick their behaviour by the widget's Qt class. A path edit keeps the bytes it was
 * given in a property, so a path the user leaves alone reads back unchanged. The custom widgets
 * are a picture that paints every pixel, an up-down pair routing deltas to its dialog, a combo
 * widened to its longest row, and a label and check box that wrap at widths counted in characters.
 */
#include "lib/ui/ctrl_widgets.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lib/paths.h"
#include "lib/ui/dialog.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/image_qt.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/table_layout.h"

namespace {

// Converts to Qt's form: each CR LF pair becomes a single LF, so "a\r\nb" shows as two lines,
// while a lone CR is left as it is.
QString ToQtLines(const std::string& text) {
    QString q = ToQString(text);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

// Inverse of ToQtLines: every LF becomes CR LF before the conversion back, so a Qt text "a\nb"
// reads back as "a\r\nb".
std::string FromQtLines(const QString& text) {
    QString q = text;
    q.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(q);
}

// Bytes one Qt character takes in the converted form. A newline counts 2 because it is written out
// as CR LF. Any other character is converted alone and measured, with 1 as the fallback when the
// conversion yields nothing.
int CharBytes(QChar c) {
    if (c == QLatin1Char('\n')) return 2;
    const std::string b = FromQString(QString(c));
    return b.empty() ? 1 : static_cast<int>(b.size());
}

}  // namespace

// Sums the byte widths of the first qtPos characters and stops at the text's end if qtPos runs
// past it. For "ab\nc", with one byte per letter, position 3 gives 1 + 1 + 2 = 4.
int BytePosOf(const QString& text, int qtPos) {
    int bytes = 0;
    for (int i = 0; i < qtPos && i < text.size(); ++i) bytes += CharBytes(text[i]);
    return bytes;
}

// Advances while the next character still ends at or before bytePos, so an offset inside a
// multi-byte character, or between CR and LF, maps to that character's start. For "ab\nc" with
// one-byte letters, byte 3 gives position 2, byte 4 gives 3, and anything past the end gives
// text.size().
int QtPosOf(const QString& text, int bytePos) {
    int bytes = 0;
    int i = 0;
    for (; i < text.size(); ++i) {
        const int next = bytes + CharBytes(text[i]);
        if (next > bytePos) break;
        bytes = next;
    }
    return i;
}

namespace {

// A path edit shows its path with slashes and gives back the record's own
// bytes while the author left the path as it was shown.
constexpr const char* kStoredPathProperty = "t4StoredPath";

// A line edit counts as a path edit only while its path-form property is set true; otherwise it
// behaves as a plain text edit.
bool ShowsPathForm(const QLineEdit* line) { return line->property(kPathFormProperty).toBool(); }

// Returns the stored bytes when their display form still equals what the edit shows, so an
// untouched path comes back byte for byte; once the shown text differs, the typed text is
// converted to the stored form instead.
std::string PathOfEdit(const QLineEdit* line) {
    const std::string typed = FromQString(line->text());
    const QByteArray stored = line->property(kStoredPathProperty).toByteArray();
    const std::string kept(stored.constData(), static_cast<std::size_t>(stored.size()));
    return PathAsTyped(kept) == typed ? kept : PathAsStored(typed);
}

}  // namespace

// Chooses by the widget's Qt class, tested in this order. A null handle is ignored, and a widget
// matching none of the classes takes the text as its window title.
void SetWidgetText(win::HWND widget, const std::string& text) {
    QWidget* w = ToWidget(widget);
    if (!w) return;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (ShowsPathForm(line)) {
            // The raw bytes are stored before the display form is set, so GetWidgetText can return
            // them unchanged while the shown path is not edited.
            line->setProperty(kStoredPathProperty, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
            line->setText(ToQString(PathAsTyped(text)));
            return;
        }
        line->setText(ToQString(text));
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        multi->setPlainText(ToQtLines(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(ToQtLines(text));
        FollowCaptionText(label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(ToQString(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(ToQString(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Only an editable combo takes text; for a pure drop-down list the call changes nothing.
        if (combo->isEditable()) combo->setEditText(ToQString(text));
    } else {
        w->setWindowTitle(ToQString(text));
    }
}

std::string GetWidgetText(win::HWND widget) {
    QWidget* w = ToWidget(widget);
    if (!w) return std::string();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return ShowsPathForm(line) ? PathOfEdit(line) : FromQString(line->text());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return FromQtLines(multi->toPlainText());
    // Labels and multi-line edits give CR LF line ends back, matching what SetWidgetText accepts.
    if (auto* label = qobject_cast<QLabel*>(w)) return FromQtLines(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQString(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) return FromQString(group->title());
    // A combo answers its current text whether or not it is editable.
    if (auto* combo = qobject_cast<QComboBox*>(w)) return FromQString(combo->currentText());
    return FromQString(w->windowTitle());
}

// The blocker silences the slider's signals for this scope, so neither call reaches the scroll
// handlers. The answer is the value after Qt clamps it: 150 on a 0..100 bar gives 100.
int SetSliderQuietly(QAbstractSlider* slider, int position) {
    QSignalBlocker quiet(slider);
    slider->setSliderPosition(position);
    slider->setValue(position);
    return slider->value();
}

// Reports the selection as byte offsets of the converted text. In a line edit with no selection
// both ends are the cursor; otherwise the end is the start plus the selection's length. A null or
// non-edit widget gives 0, 0 and false.
bool GetEditSelection(win::HWND widget, int* start, int* end) {
    QWidget* w = ToWidget(widget);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const QString text = line->text();
        int s = line->cursorPosition(), e = s;
        if (line->hasSelectedText()) {
            s = line->selectionStart();
            e = s + static_cast<int>(line->selectedText().size());
        }
        *start = BytePosOf(text, s);
        *end = BytePosOf(text, e);
        return true;
    }
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        const QString text = multi->toPlainText();
        const QTextCursor cursor = multi->textCursor();
        *start = BytePosOf(text, cursor.selectionStart());
        *end = BytePosOf(text, cursor.selectionEnd());
        return true;
    }
    *start = *end = 0;
    return false;
}

void FocusWithAllSelected(win::HWND edit) {
    // The largest int is a byte offset past any text, which QtPosOf turns into the text's end, so
    // everything from 0 is selected before the focus moves.
    SetEditSelection(edit, 0, 0x7FFFFFFF);
    if (QWidget* widget = ToWidget(edit)) widget->setFocus();
}

// Converts byte offsets back to Qt positions. A line edit with equal ends only places its cursor.
// A multi-line edit anchors at start and moves the cursor to end, so the argument order decides
// the selection's direction. Other widgets are left untouched.
void SetEditSelection(win::HWND widget, int start, int end) {
    QWidget* w = ToWidget(widget);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const QString text = line->text();
        const int s = QtPosOf(text, start), e = QtPosOf(text, end);
        if (s == e)
            line->setCursorPosition(s);
        else
            line->setSelection(s, e - s);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
        const QString text = multi->toPlainText();
        QTextCursor cursor = multi->textCursor();
        cursor.setPosition(QtPosOf(text, start));
        cursor.setPosition(QtPosOf(text, end), QTextCursor::KeepAnchor);
        multi->setTextCursor(cursor);
    }
}

// Opaque painting tells Qt nothing beneath needs repainting, and paintEvent fills every pixel to
// match.
cPictureWidget::cPictureWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

// Draws the canvas at the top left, then fills the remaining region with the window brush. With no
// canvas the whole rect is filled; a canvas larger than the widget is clipped and leaves nothing
// to fill.
void cPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect shown;
    if (canvas && !canvas->IsNull()) {
        const QImage& image = QtImageOf(*canvas);
        painter.drawImage(QPoint(0, 0), image);
        shown = image.rect();
    }
    // What the canvas does not cover shows the window's background.
    const QRegion rest = QRegion(rect()).subtracted(shown);
    for (const QRect& part : rest) painter.fillRect(part, palette().window());
}

namespace {

// Each arrow may shrink to half of kArrowHeight, so the pair needs at least 10 pixels of height
// and prefers 20, in a 16-pixel column.
constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 10;
// A note keeps at least 12 full-width characters a line when its dialog is
// narrow; a check box asks for at most a note's line.
constexpr int kNoteChars = cNoteLabel::kNoteChars;
constexpr int kNarrowNoteChars = 12;

}  // namespace

// Stacks two auto-repeating arrows with no margins or spacing. Each click asks the dialog holding
// this widget to route kNotifyDeltaPos with +1 or -1; outside a dialog nothing is sent. The arrows
// take no focus, so a click leaves the focus where it was.
cSpinWidget::cSpinWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto arrow = [this, layout](Qt::ArrowType type, int delta) {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(kArrowWidth, kArrowHeight / 2);
        // The ignored vertical policy lets the layout split whatever height the widget gets
        // between the two arrows.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        layout->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, this, [this, delta] {
            if (cDialog* dialog = DialogOfWidget(this))
                dialog->RouteNotify(ToHwnd(this), kNotifyDeltaPos, delta);
        });
    };
    arrow(Qt::UpArrow, 1);
    arrow(Qt::DownArrow, -1);
}

QSize cSpinWidget::sizeHint() const { return {kArrowWidth, 2 * kArrowHeight}; }

QSize cSpinWidget::minimumSizeHint() const { return {kArrowWidth, kArrowHeight}; }

QSize cRowsCombo::sizeHint() const {
    QSize hint = QComboBox::sizeHint();
    // Qt's measure leaves the field some styles draw the row in a few dots
    // short of the longest row: the combo widens by what is missing, with a
    // dot either side of the text. Measured again only when the rows changed.
    if (count() != m_nMeasuredRows || hint != m_MeasuredHint) {
        m_nMeasuredRows = count();
        m_MeasuredHint = hint;
        int longest = 0;
        for (int i = 0; i < count(); ++i) longest = std::max(longest, fontMetrics().horizontalAdvance(itemText(i)));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The option's rect is the unwidened hint, so the field measured is the one that hint
        // alone would give.
        option.rect = QRect(QPoint(0, 0), hint);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Example: a longest row of 120 and a field of 115 give 120 + 2 - 115 = 7 extra; a field
        // already wide enough adds nothing. The cache is mutable because this runs in a const
        // hint.
        m_nMissing = std::max(0, longest + 2 - field.width());
    }
    hint.rwidth() += m_nMissing;
    return hint;
}

// Word wrap lets the label take the width its layout gives; m_nLineChars only caps the width it
// asks for.
cNoteLabel::cNoteLabel(const QString& text, QWidget* parent, int lineChars)
    : QLabel(text, parent), m_nLineChars(lineChars) {
    setWordWrap(true);
}

// updateGeometry makes the layout ask for the new hints.
void cNoteLabel::SetLineChars(int chars) {
    m_nLineChars = chars;
    updateGeometry();
}

// Asks for the text's one-line width plus margins, capped at widest plus margins, and the height
// the wrapped text needs at that width. A short text stays on one line; a long one wraps at the
// cap.
QSize cNoteLabel::SizeWithin(int widest) const {
    const QMargins margins = contentsMargins();
    const int extra = margins.left() + margins.right() + 2 * margin();
    const int oneLine = fontMetrics().size(0, text()).width() + extra;
    const int width = std::min(oneLine, widest + extra);
    return {width, heightForWidth(width)};
}

// The preferred width is m_nLineChars times the advance of the measuring character, for example 32
// of them for a note.
QSize cNoteLabel::sizeHint() const { return SizeWithin(fontMetrics().horizontalAdvance(QChar(0x3042)) * m_nLineChars); }

// As Qt's own labels: a narrow width, and one line's height (the layout asks
// the height for the width it gives).
QSize cNoteLabel::minimumSizeHint() const {
    // The same measure with the count capped at kNarrowNoteChars: a 20-character caption still
    // shrinks to 12, while a smaller count is kept as it is.
    const int narrow =
        SizeWithin(fontMetrics().horizontalAdvance(QChar(0x3042)) * std::min(m_nLineChars, kNarrowNoteChars)).width();
    return {narrow, QLabel::minimumSizeHint().height()};
}

namespace {

// The same character-count measure cNoteLabel uses, in this widget's font.
int NoteWidth(const QWidget* widget, int chars) { return widget->fontMetrics().horizontalAdvance(QChar(0x3042)) * chars; }

// Shared by TextHeight and the wrapped paint, so the text is drawn in the same lines it was
// measured for.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

}  // namespace

// Height-for-width in the size policy makes layouts call heightForWidth with the width they give.
cWrapCheckBox::cWrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int cWrapCheckBox::BoxWidth() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

int cWrapCheckBox::TextHeight(int textWidth) const {
    // The large rectangle height keeps the measure from limiting the text, and the width is kept
    // at least 1 so a zero or negative width can still be measured.
    return fontMetrics().boundingRect(QRect(0, 0, std::max(textWidth, 1), 100000), kTextFlags, text()).height();
}

// A box whose one-line form fits within the indicator, a note's width and 4 pixels keeps Qt's
// hint; a longer one asks for that width and the height its text wraps to there.
QSize cWrapCheckBox::sizeHint() const {
    const QSize plain = QCheckBox::sizeHint();
    const int widest = BoxWidth() + NoteWidth(this, kNoteChars) + 4;
    if (plain.width() <= widest) return plain;
    return {widest, heightForWidth(widest)};
}

// The narrowest allowed width is the smaller of the plain width and the indicator plus 12
// characters, at one line's height; heightForWidth gives the taller height once the layout really
// narrows it.
QSize cWrapCheckBox::minimumSizeHint() const {
    const QSize plain = QCheckBox::sizeHint();
    const int narrow = BoxWidth() + NoteWidth(this, kNarrowNoteChars) + 4;
    return {std::min(plain.width(), narrow), plain.height()};
}

// At or above the plain width the text is one line. Narrower, the text gets what remains after the
// indicator and 4 pixels, and the height never drops below the plain one.
int cWrapCheckBox::heightForWidth(int width) const {
    const QSize plain = QCheckBox::sizeHint();
    if (width >= plain.width()) return plain.height();
    return std::max(plain.height(), TextHeight(width - BoxWidth() - 4) + 4);
}

void cWrapCheckBox::paintEvent(QPaintEvent* event) {
    // Wide enough for one line, Qt's own painting is used, so a fitting text looks exactly like a
    // plain check box.
    if (width() >= QCheckBox::sizeHint().width()) {
        QCheckBox::paintEvent(event);
        return;
    }
    // The box drawn without its text, the text wrapped beside it.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString label = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
    QRect textRect = rect();
    // The text starts after the indicator and its spacing, with the same flags TextHeight measured
    // with, so it fills the height the layout gave.
    textRect.setLeft(BoxWidth());
    painter.drawItemText(textRect, kTextFlags, palette(), isEnabled(), label, QPalette::WindowText);
}
