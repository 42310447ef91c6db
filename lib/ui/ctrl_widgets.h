#pragma once
// What the bound controls do to their widgets, on window handles: texts in
// CP932 (CR LF between the lines of a multi-line edit), edit selections in
// bytes of that text, and the two widgets of our own (picture, up-down).
// Programmatic changes of checks, combos, lists and bars raise no
// notification; programmatic text changes of edits do, as typing does.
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
class cSpinWidget : public QWidget {
public:
    explicit cSpinWidget(QWidget* parent);
};
