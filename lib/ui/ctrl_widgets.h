#pragma once
// What the bound controls do to their widgets, on window handles: texts in
// CP932 (CR LF between the lines of a multi-line edit), edit selections in
// bytes of that text, and the two widgets of our own (picture, up-down).
// Programmatic changes of checks, combos, lists and bars raise no
// notification; programmatic text changes of edits do, as typing does.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <string>

#include "lib/ui/image.h"
#include "lib/ui/ui_codes.h"

class QAbstractSlider;

void SetWidgetText(win::HWND widget, const std::string& text);
std::string GetWidgetText(win::HWND widget);
// false when the widget is not an edit.
bool GetEditSelection(win::HWND widget, int* start, int* end);
void SetEditSelection(win::HWND widget, int start, int end);
// Gives the edit the focus with its whole text selected, so the first key
// typed replaces it.
void FocusWithAllSelected(win::HWND edit);

// Moves a scroll bar or slider without a notification; answers the position
// it took (clamped to its range).
int SetSliderQuietly(QAbstractSlider* slider, int position);

// Byte positions of the CP932 form (CR LF line ends) and Qt positions of a text.
int BytePosOf(const QString& text, int qtPos);
int QtPosOf(const QString& text, int bytePos);

// A picture control: shows its control's canvas. It paints every dot of
// itself, so presenting it repaints nothing beneath: a window that presents
// its picture from its own paint would otherwise repaint itself for ever.
class cPictureWidget : public QWidget {
public:
    explicit cPictureWidget(QWidget* parent);
    const cImage* canvas = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An up-down control: two arrows that raise kNotifyDeltaPos (+1 up, -1 down).
// Beside its edit it takes the edit's height, so the two look like one box.
class cSpinWidget : public QWidget {
public:
    explicit cSpinWidget(QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// A drop-down list that never gets narrower than its longest row (Qt's own
// least width forgets rows added later), and whose field holds that row whole.
class cRowsCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    mutable int m_nMeasuredRows = -1;
    mutable QSize m_MeasuredHint;
    mutable int m_nMissing = 0;
};

// A check box whose text wraps, as a note's, at the width its dialog gives
// it, instead of widening the dialog with one long line. A text that fits
// looks as a plain check box's; the whole box, text and all, takes the click.
class cWrapCheckBox : public QCheckBox {
public:
    cWrapCheckBox(const QString& text, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    int BoxWidth() const;  // the indicator and the space before the text
    int TextHeight(int textWidth) const;
};

// A static text on a row of its own: it wraps at the width its dialog gives
// it and asks for no more than a note's width (32 full-width characters a
// line), so one long line never widens its dialog. A caption asks for no
// more than 20 a line, so one long caption does not push every field of its
// grid away from the others' captions.
class cNoteLabel : public QLabel {
public:
    static constexpr int kNoteChars = 32;
    static constexpr int kCaptionChars = 20;
    cNoteLabel(const QString& text, QWidget* parent, int lineChars = kNoteChars);
    void SetLineChars(int chars);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize SizeWithin(int widest) const;
    int m_nLineChars;
};
