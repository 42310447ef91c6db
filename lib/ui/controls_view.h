#pragma once
// The view that holds a dialog's controls, and the size a window takes before
// it first shows. Private to the window layer.
//
// A window is as large as its controls ask and never larger than the
// available area of the screen it opens on, less its frame; beyond that its
// controls scroll in the view, which then uses all the room there is. A
// dialog's view grows with its controls (the window follows, up to that
// room); a property sheet's page keeps the size the sheet was given once.
#include <QScrollArea>

class cControlsView : public QScrollArea {
public:
    enum class eGrowth { WithControls, Fixed };
    cControlsView(QWidget* controls, QWidget* parent, eGrowth growth);

    // The most the view asks for: what its window's room leaves it.
    void SetRoom(const QSize& room);
    bool GrowsWithControls() const { return m_Growth == eGrowth::WithControls; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ChooseBars();
    // The controls' whole size with the bars they need within the room.
    QSize Wanted() const;

    QSize m_Room;
    eGrowth m_Growth;
};

// The room a window has on the screen it opens on: the available area less
// its frame (the frame of a window already shown when its own is not known yet).
QSize RoomOnScreen(const QWidget* window);

// The width a window's caption needs to show its text whole beside the
// caption's buttons (0 without a caption).
int CaptionWidth(const QWidget* window);

// Measures are taken afresh below the widget, with what an initialisation
// filled in (the controls lie in layouts of their own, behind their views).
void RemeasureControls(QWidget* widget);

// Sizes a window before it first shows: as large as its controls and its
// caption ask, within its room; its controls' views learn the room left to
// them. The size is kept when it shows (Qt would otherwise refit it to two
// thirds of the screen).
void FitWindowToControls(QWidget* window);

// Moves a window not yet shown wholly inside the available area of its
// screen, frame and all (Qt's own placement of a dialog centred on its owner
// leaves the right frame out); one nobody placed is centred on its owner first.
void KeepOnScreen(QWidget* window);
