#pragma once
// The layout check of the dialogs built from control tables, as the user
// sees them once shown (docs/architecture/ui-framework.md, "The layout
// rule"): the window fits the available area of its screen, and its controls
// scroll only when it takes all of that area (whatever maximum the program
// gives it); it is wide enough for its title in a window manager's caption;
// no caption, text, check box, radio button, button, group title or combo is
// narrower than its text (a combo than its longest row, its field holding
// it; a wrapping note not shorter than its lines; a button as wide as the
// style makes one for its text); no two controls or captions cover each
// other (a text the program fills counts where it stands while empty);
// every up-down control touches its edit; a greyed edit has a text or check
// box on its row or right above it; a caption in the middle of a row stands
// right before its field; rows led by a caption have their fields in one
// column, in a grid and across the grids of a window (its groups' and its
// runs of ungrouped controls'); the default and the cancel button
// stand in one row at the bottom right at their natural widths; a property
// sheet keeps one size on every page. Each fault names the dialog id and the
// control id.
//
// A watch checks every dialog window, property sheet page and tool window
// shown while it lives, right after it showed (one hidden again within the
// same turn of the loop, as a wait box, as it stood when it hid). With T4_DIALOG_GALLERY set
// to a folder it also saves a picture of each (a page with its sheet) the
// first time, for tools/dialog-gallery.sh.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace uitest {

// The faults of a dialog's widget as shown (a page: its sheet's window is
// checked with it), each "dialog <id> control <id>: what".
std::vector<std::string> LayoutFaults(QWidget* dialogWidget, int dialogId);

class DialogLayoutWatch : public QObject {
public:
    // The prefix names the program in the gallery's file names.
    explicit DialogLayoutWatch(const std::string& galleryPrefix = "dialog");
    ~DialogLayoutWatch() override;
    DialogLayoutWatch(const DialogLayoutWatch&) = delete;
    DialogLayoutWatch& operator=(const DialogLayoutWatch&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // Every fault seen, once each.
    const std::vector<std::string>& Faults() const { return m_Faults; }
    // The dialog ids checked.
    const std::set<int>& Checked() const { return m_Checked; }

private:
    void CheckShown();
    void Check(QWidget* dialogWidget, int dialogId);
    void SavePicture(QWidget* window, int dialogId, const QString& title);

    std::string m_Prefix;
    std::vector<std::pair<QPointer<QWidget>, int>> m_Shown;  // shown, not yet checked
    std::vector<std::string> m_Faults;
    std::set<std::string> m_Seen;
    std::set<int> m_Checked;
    std::set<int> m_Pictured;
    // The size each sheet showed its first page at.
    std::map<QWidget*, QSize> m_SheetSizes;
};

// Fails the running test once for each fault the watch saw, one line each.
void ExpectNoLayoutFaults(const DialogLayoutWatch& watch);

}  // namespace uitest
