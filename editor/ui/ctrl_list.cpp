/*
 * Implements the untyped half of the record list by mirroring the working table into a Qt list
 * widget and keeping its own copy of the selection: current row, anchor, flags and top row. It
 * writes that selection back into the widget with the list's signals blocked. The usual order is
 * to read the user's selection (ReadSelection or SelectRowAt), change the table, refill the rows
 * with Redraw, then let AfterCommand repair and reapply the kept selection and resume drawing. A
 * per-list event filter turns right clicks into a posted popup request, and a scroll-bar
 * connection keeps m_nTopRow in step with the user's scrolling. Row dialogs run between hiding and
 * showing, or disabling and enabling, the window manager's windows.
 */
#include "editor/ui/ctrl_list.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include "lib/message_box.h"
#include "lib/ui/dialog.h"
#include "lib/ui/host_widgets.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/window_manager.h"

// Default of m_strAppendRowText, set by the constructor; each list can replace its own copy.
const char* const cCtrlListBase::kAppendRowText = "----------------------------------------------------------------";

namespace {

// Null when the handle's widget is not a QListWidget, so every widget helper below then quietly
// does nothing.
QListWidget* ListOf(win::HWND handle) { return qobject_cast<QListWidget*>(ToWidget(handle)); }

// The list control of a dialog that is bound to the widget, or null.
cCtrlListBase* ListOfWidget(cDialog& dialog, const QWidget* widget) {
    // Matches on widget identity, not control id, because the filter and scroll-bar lambdas hold
    // only the widget pointer.
    for (cCtrl* control : dialog.m_Ctrls)
        if (control->m_nKind == kCtrlList && ToWidget(control->m_hWnd) == widget)
            return dynamic_cast<cCtrlListBase*>(control);
    return nullptr;
}

// The object name lets InstallWatcher find an existing watcher among the list's direct children
// instead of adding a second one.
const QString kListWatcherName = QStringLiteral("t4ListWatcher");

// Stands in for the list's subclassed window procedure. Right clicks are the
// dialog's cursor tracking's (they never move Qt's selection: SelectRowAt
// does that when the click completes, and the popup menu follows).
class cListWatcher : public QObject {
public:
    // Parented to the list, so Qt deletes the watcher together with the list.
    explicit cListWatcher(QListWidget* list) : QObject(list), m_pList(list) { setObjectName(kListWatcherName); }

    // Swallows press, release and double click of the right button by returning true, so the list
    // never sees them; every other event, left clicks included, passes through.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) return false;
        if (cDialog* dialog = DialogOfWidget(m_pList)) dialog->UpdateCursorPos(1, 7);
        if (type == QEvent::MouseButtonRelease) {
            // Posted, as the platform looked at the click after the list box had handled it.
            const QWidget* list = m_pList;
            // The lambda captures the widget, not this control, and looks the control up again
            // when the posted call runs; a list no longer bound in the dialog by then is skipped.
            PostToDialog(m_pList, [list](cDialog& dialog) {
                if (cCtrlListBase* control = ListOfWidget(dialog, list)) control->PopupOnRightClick();
            });
        }
        return true;
    }

private:
    QListWidget* m_pList;
};

}  // namespace

// m_nKind lets ListOfWidget pick lists out of the dialog's controls.
cCtrlListBase::cCtrlListBase()
    : m_AccelIds(kListDefaultAccelIds), m_MenuIds(kListDefaultMenuIds), m_strAppendRowText(kAppendRowText) {
    m_nKind = kCtrlList;
}

// Clamped at 0, so 2 elements with 3 hidden show no rows rather than -1.
int cCtrlListBase::DataRows() const { return std::max(0, ElementCount() - m_nHidden); }

// cCtrl::Attach comes first because it supplies m_hWnd for every widget call that follows. The
// closing AfterCommand records the initial selection as the one later commands restore.
void cCtrlListBase::AttachList(cDialog* dialog, uint16_t id, const cOptions& options) {
    cCtrl::Attach(dialog, id);
    if (HasWorking() && options.multiSelect) {
        // Uses options.hidden because m_nHidden is not set yet; one flag per widget row, so 10
        // elements, 2 hidden and an append row give 9 flags.
        const int rows = ElementCount() - options.hidden + options.appendRow;
        if (rows > 0) m_Flags.resize(static_cast<std::size_t>(rows));
    }
    m_bMultiSelect = options.multiSelect;
    if (QListWidget* list = ListOf(m_hWnd)) {
        list->setSortingEnabled(false);  // rows stay in table order
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        list->setUniformItemSizes(true);
    }
    InstallWatcher();
    m_bNumbered = options.numbered;
    m_nMinRows = options.minRows;
    m_nMaxRows = options.maxRows;
    m_nHidden = options.hidden;
    m_bAppendRow = options.appendRow;
    m_bAllowNoSelection = options.allowNoSelection;
    // A list that may lose all its rows and has no append row could have nothing to select, so it
    // is forced to allow no selection.
    if (m_nMinRows <= 0 && !m_bAppendRow) m_bAllowNoSelection = 1;
    m_nCurRow = m_nSavedCurRow = m_nAnchor = -1;
    m_nTopRow = 0;
    // Also loads the edit record for row 0 when it is a data row; Redraw then fills the widget and
    // applies this row to it.
    if (ElementCount() > 0) SetCurSel(0, 1);
    Redraw();
    AfterCommand();
}

void cCtrlListBase::InstallWatcher() {
    QListWidget* list = ListOf(m_hWnd);
    // Returning early keeps a re-attached widget from getting a second filter and a second scroll
    // connection.
    if (!list || list->findChild<QObject*>(kListWatcherName, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new cListWatcher(list);
    // Installed on the viewport, because an item view's mouse events arrive there.
    list->viewport()->installEventFilter(watcher);
    // A move of the scroll bar by the user (not by the list's own calls) keeps the top row.
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, watcher, [list](int value) {
        // SetWidgetTop scrolls under a QSignalBlocker on the list, which does not silence the
        // scroll bar's own signal; this test tells those program scrolls from the user's.
        if (list->signalsBlocked()) return;
        if (cDialog* dialog = DialogOfWidget(list))
            if (cCtrlListBase* control = ListOfWidget(*dialog, list)) control->m_nTopRow = value;
    });
}

// ---- The widget ----

void cCtrlListBase::FillRows(const cSafeVector<std::string>& texts) {
    QListWidget* list = ListOf(m_hWnd);
    if (!list) return;
    // Blocked so that item changes raise no Qt signals while the rows are rewritten.
    QSignalBlocker quiet(list);
    // Surplus items are deleted from the end and missing ones appended empty, so the rows that
    // remain keep their selected state.
    const int count = texts.Size();
    while (list->count() > count) delete list->takeItem(list->count() - 1);
    while (list->count() < count) list->addItem(QString());
    // Rows whose text stays are left alone, so a selection the user is
    // still dragging out is not disturbed.
    for (int i = 0; i < count; ++i) {
        const QString text = ToQString(texts[i]);
        if (list->item(i)->text() != text) list->item(i)->setText(text);
    }
}

int cCtrlListBase::GetCount() const {
    QListWidget* list = ListOf(m_hWnd);
    return list ? list->count() : 0;
}

// -1 when the widget has no current row or the handle is not a list.
int cCtrlListBase::GetCaret() const {
    QListWidget* list = ListOf(m_hWnd);
    return list ? list->currentRow() : -1;
}

int cCtrlListBase::WidgetCurSel() const {
    // A single-select list keeps its current row selected (SetWidgetCurSel);
    // the user's click makes a row current before Qt selects it, and the
    // list hears of the click in between.
    QListWidget* list = ListOf(m_hWnd);
    return list ? list->currentRow() : -1;
}

void cCtrlListBase::SetWidgetCurSel(int row) {
    QListWidget* list = ListOf(m_hWnd);
    if (!list || m_bMultiSelect) return;  // only a single-select list has one selected row
    QSignalBlocker quiet(list);
    // Any out-of-range row, -1 included, leaves nothing selected and no current row.
    if (row < 0 || row >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else if (list->currentRow() != row || !list->item(row)->isSelected()) {
        // ClearAndSelect makes the row both current and the only selected row; it is skipped when
        // that already holds.
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}

bool cCtrlListBase::WidgetSel(int row) const {
    QListWidget* list = ListOf(m_hWnd);
    QListWidgetItem* item = list ? list->item(row) : nullptr;
    return item && item->isSelected();
}

void cCtrlListBase::SetWidgetSel(bool selected, int row) {
    QListWidget* list = ListOf(m_hWnd);
    if (!list) return;
    QSignalBlocker quiet(list);
    // Row -1 spans rows 0 to count - 1; an empty list gives an empty range.
    const int first = row == -1 ? 0 : row;
    const int last = row == -1 ? list->count() - 1 : row;
    for (int i = first; i <= last; ++i) {
        QListWidgetItem* item = list->item(i);
        // Only real changes: a selection the user is dragging out stays whole.
        if (item && item->isSelected() != selected) item->setSelected(selected);
    }
}

void cCtrlListBase::SetWidgetCaret(int row) {
    QListWidget* list = ListOf(m_hWnd);
    // An out-of-range row, -1 included, leaves the caret where it is.
    if (!list || row < 0 || row >= list->count() || list->currentRow() == row) return;
    QSignalBlocker quiet(list);
    // NoUpdate moves only the current row and leaves which rows are selected unchanged.
    list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

int cCtrlListBase::WidgetTop() const {
    QListWidget* list = ListOf(m_hWnd);
    // The scroll value counts rows because AttachList set per-item scrolling.
    return list ? list->verticalScrollBar()->value() : 0;
}

void cCtrlListBase::SetWidgetTop(int row) {
    QListWidget* list = ListOf(m_hWnd);
    if (!list || list->verticalScrollBar()->value() == row) return;
    QSignalBlocker quiet(list);
    // Laying the items out first means a just-refilled list's scroll range already covers its
    // rows, so the value is not clamped to the old range.
    list->doItemsLayout();  // the scroll range follows the rows at once
    list->verticalScrollBar()->setValue(row);
}

// ---- Display and selection ----

void cCtrlListBase::Redraw() {
    const int rows = DataRows();
    // The digit count comes from the number of data rows, so with 120 rows every number is
    // formatted with three digits.
    const int digits = CountDigitsSigned(rows);
    cSafeVector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(rows + 1));
    std::string number;
    // Starts past the hidden elements; numbering starts at 1 with the first shown element (i -
    // m_nHidden + 1).
    for (int i = m_nHidden; i < ElementCount(); ++i) {
        std::string text = RowText(i);
        if (m_bNumbered) {
            FormatNumber(number, i - m_nHidden + 1, digits);
            text = number + " " + text;
        }
        texts.PushBack(text);
    }
    // The append row is never numbered and has no element behind it.
    if (m_bAppendRow) texts.PushBack(m_strAppendRowText);
    FillRows(texts);
    // Refilling can move the scroll position, so the kept top row is put back.
    SetWidgetTop(m_nTopRow);
    if (!m_bMultiSelect) {
        SetWidgetCurSel(m_nCurRow);
        return;
    }
    // The refilled rows are unselected unless their flag says otherwise.
    for (int i = m_Flags.Size(); i < GetCount(); ++i) SetWidgetSel(false, i);
    // Flags for rows the widget lacks are ignored, because SetWidgetSel skips missing items.
    for (int i = 0; i < m_Flags.Size(); ++i) SetWidgetSel(m_Flags[i] != 0, i);
    SetWidgetCaret(m_nCurRow);
    SetWidgetAnchor(m_nAnchor);
}

// When the working table is reloaded and no element index is current, or the current one fell off
// the end, the last element is chosen. For example, with no hidden elements, 8 elements shrinking
// to 5 makes row 4 current. A multi-select list first drops its whole selection.
void cCtrlListBase::Update() {
    if (HasBound()) {
        BoundToWorking();
        if (HasEditRecord()) {
            const int index = GetCurIndex();
            if (index == -1 || index >= ElementCount()) {
                if (m_bMultiSelect)
                    SelectOnly(ElementCount() - 1, 1);
                else
                    SetCurSel(ElementCount() - 1, 1);
            }
            LoadEditRecord();
        }
    }
    Redraw();
}

void cCtrlListBase::Store() {
    if (HasBound()) WorkingToBound();
}

void cCtrlListBase::SetCurSel(int row, int refresh) {
    m_nCurRow = row;
    // When no row is given but the list must keep a selection, the first row is used.
    if (m_nCurRow == -1 && !m_bAllowNoSelection) m_nCurRow = 0;
    // The unsigned compare rejects negatives and rows past the data rows (or past the append row)
    // in one test. With 5 data rows and an append row, rows 0 to 5 pass and row 6 becomes -1.
    if (static_cast<unsigned>(m_nCurRow) >= static_cast<unsigned>(DataRows() + m_bAppendRow)) m_nCurRow = -1;
    // The record is loaded for the row left after clamping.
    if (refresh) LoadEditRecord();
    if (!m_bMultiSelect) {
        SetWidgetCurSel(m_nCurRow);
        return;
    }
    // A row with no flag, -1 included, falls back to the last flag's row, which is -1 when there
    // are no flags.
    if (m_Flags.InRange(m_nCurRow))
        m_Flags[m_nCurRow] = 1;
    else
        m_nCurRow = m_Flags.Size() - 1;
    SetWidgetSel(true, m_nCurRow);
    SetWidgetCaret(m_nCurRow);
    m_nAnchor = m_nCurRow;
    SetWidgetAnchor(m_nCurRow);
}

// Clearing the caret, anchor and every flag first lets SetCurSel start from an empty selection; a
// single-select list needs none of this, as SetCurSel replaces its selected row.
void cCtrlListBase::SelectOnly(int row, int refresh) {
    if (m_bMultiSelect) {
        m_nCurRow = -1;
        SetWidgetCaret(-1);
        m_nAnchor = -1;
        SetWidgetAnchor(-1);
        m_Flags.Fill(0);
        for (int i = 0; i < GetCount(); ++i) SetWidgetSel(false, i);
    }
    SetCurSel(row, refresh);
}

void cCtrlListBase::LoadEditRecord() {
    // A row past the last data row (no append row) has no element to load.
    if (HasEditRecord() && IsDataRow(m_nCurRow)) LoadElement(m_nCurRow + m_nHidden);
}

// A multi-select list counts the caret only when its flag is set, so a caret on an unselected row
// answers -1.
int cCtrlListBase::GetCurSel() const {
    if (GetCount() <= 0) return -1;
    if (!m_bMultiSelect) return WidgetCurSel();
    const int caret = GetCaret();
    return m_Flags.InRange(caret) && m_Flags[caret] ? caret : -1;
}

int cCtrlListBase::GetCurIndex() const {
    const int row = GetCurSel();
    // With 2 hidden elements, row 3 is element 5; the append row has no element.
    return row == -1 || IsAppendRow(row) ? -1 : row + m_nHidden;
}

// With 4 data rows and an append row, row 4 is the append row.
int cCtrlListBase::IsAppendRow(int row) const { return m_bAppendRow && row == DataRows() ? 1 : 0; }

int cCtrlListBase::CountSelected(const cSafeVector<int>& flags) {
    int count = 0;
    for (int flag : flags)
        if (flag) ++count;
    return count;
}

int cCtrlListBase::ReadSelection() {
    // The user may have scrolled, so the top row is read back before anything redraws.
    m_nTopRow = WidgetTop();
    if (!m_bMultiSelect) {
        m_nCurRow = GetCurSel();
    } else {
        const int count = GetCount();
        // Both flag vectors follow the widget's row count, which AfterCommand later compares.
        m_Flags.resize(static_cast<std::size_t>(count));
        m_SavedFlags.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) m_Flags[i] = WidgetSel(i) ? 1 : 0;
        m_nCurRow = GetCaret();
        m_nAnchor = GetAnchor();
        // With an edit record, a caret on an unselected row moves to the first selected row, so
        // the record loaded belongs to a selected row; with nothing selected the caret stays put.
        if (HasEditRecord() && !(m_Flags.InRange(m_nCurRow) && m_Flags[m_nCurRow])) {
            for (int i = 0; i < count; ++i) {
                if (!m_Flags[i]) continue;
                m_nCurRow = i;
                SetWidgetCaret(i);
                SetWidgetAnchor(i);
                break;
            }
        }
        // An empty widget leaves no current row, whatever the caret reported.
        if (count == 0) m_nCurRow = -1;
    }
    // With no data row current, the edit record is reset from m_Default, and 0 tells the caller
    // that no row was read.
    if (m_nCurRow == -1 || IsAppendRow(m_nCurRow)) {
        if (HasEditRecord()) {
            LoadDefault();
            Redraw();
        }
        return 0;
    }
    LoadEditRecord();
    Redraw();
    return 1;
}

int cCtrlListBase::ApplyEdit() {
    // Both no row and the append row refuse, since neither has an element to write into.
    if (!IsDataRow(m_nCurRow)) return 0;
    if (HasEditRecord()) StoreElement(m_nCurRow + m_nHidden);
    Redraw();
    AfterCommand();
    return 1;
}

int cCtrlListBase::SelectRowAt(int screenX, int screenY) {
    QListWidget* list = ListOf(m_hWnd);
    // The screen point is tested against the control before it is mapped into the viewport.
    if (!list || !ContainsPoint(screenX, screenY)) return 0;
    m_nTopRow = WidgetTop();
    const QPoint at = list->viewport()->mapFromGlobal(QPoint(screenX, screenY));
    // indexAt answers row -1 below the last item, which the range test refuses.
    const int row = list->indexAt(at).row();
    if (row < 0 || row >= GetCount()) return 0;
    if (!m_bMultiSelect) {
        SetWidgetCurSel(row);
    } else {
        SetWidgetAnchor(row);
        SetWidgetCaret(row);
        const int count = GetCount();
        m_Flags.resize(static_cast<std::size_t>(count));
        m_SavedFlags.resize(static_cast<std::size_t>(count));
        // A click on an unselected row makes it the only selected row; a click inside the
        // selection keeps the whole selection.
        if (!m_Flags[row]) {
            m_Flags.Fill(0);
            m_Flags[row] = 1;
            for (int i = 0; i < count; ++i) SetWidgetSel(m_Flags[i] != 0, i);
        } else {
            SetWidgetSel(true, row);
        }
    }
    m_nCurRow = row;
    // The watcher swallowed the press, so the list is given the focus here.
    list->setFocus(Qt::MouseFocusReason);
    LoadEditRecord();
    return 1;
}

void cCtrlListBase::AfterCommand() {
    const int count = GetCount();
    if (!m_bMultiSelect) {
        if (!m_bAllowNoSelection) {
            // For example, with 3 rows left and row 5 saved, row -1 becomes 5 and then 0.
            if (m_nCurRow == -1) m_nCurRow = m_nSavedCurRow == -1 ? 0 : m_nSavedCurRow;
            if (m_nCurRow >= count) m_nCurRow = 0;
        }
        SetWidgetCurSel(m_nCurRow);
        SetWidgetTop(m_nTopRow);
    } else {
        if (!m_bAllowNoSelection) {
            // Flags for rows that no longer exist are dropped; if that removed every selected row,
            // the first row is selected.
            if (m_Flags.Size() > count) {
                m_Flags.resize(static_cast<std::size_t>(count));
                if (m_SavedFlags.Size() > count) m_SavedFlags.resize(static_cast<std::size_t>(count));
                if (CountSelected(m_Flags) == 0 && !m_Flags.empty()) {
                    m_Flags[0] = 1;
                    m_nCurRow = 0;
                }
            }
            // With nothing selected, the selection from before the command returns when the row
            // count is unchanged; otherwise row 0 is flagged, and an empty flag vector first gets
            // one flag.
            if (CountSelected(m_Flags) == 0) {
                if (m_Flags.Size() == m_SavedFlags.Size()) {
                    m_Flags = m_SavedFlags;
                    m_nCurRow = m_nSavedCurRow;
                    if (CountSelected(m_Flags) == 0 && !m_Flags.empty()) m_Flags[0] = 1;
                } else {
                    if (m_Flags.empty()) m_Flags.resize(1);
                    m_Flags[0] = 1;
                    m_nCurRow = 0;
                }
                m_nAnchor = m_nCurRow;
            }
        }
        for (int i = 0; i < m_Flags.Size(); ++i) SetWidgetSel(m_Flags[i] != 0, i);
        SetWidgetAnchor(m_nAnchor);
        SetWidgetCaret(m_nCurRow);
        SetWidgetTop(m_nTopRow);
        // The reapplied flags become the selection that a later command restores.
        m_SavedFlags = m_Flags;
    }
    // Both modes keep this row for the next AfterCommand to fall back on.
    m_nSavedCurRow = m_nCurRow;
    ResumeDrawing();
}

// Reasserts the kept row when focus leaves; SetWidgetCurSel does nothing in a multi-select list.
void cCtrlListBase::OnKillFocus() { SetWidgetCurSel(m_nCurRow); }

void cCtrlListBase::SelectNext(int refresh) {
    // Past the last row, SetCurSel leaves a single-select list with no current row; a multi-select
    // list instead falls back to its last flag's row.
    const int next = m_nCurRow + 1;
    if (m_bMultiSelect) {
        m_Flags.Fill(0);
        if (m_Flags.InRange(next)) m_Flags[next] = 1;
    }
    SetCurSel(next, refresh);
}

// ---- Right clicks and row dialogs ----

void cCtrlListBase::PopupOnRightClick() {
    // Nothing happens without a dialog or a popup menu, or when the dialog no longer reports a
    // right click; the click point comes from the dialog.
    if (!m_pDialog || m_Popup.empty() || !m_pDialog->IsRightClick()) return;
    // A click below the rows opens no menu.
    if (!SelectRowAt(m_pDialog->m_nPopupX, m_pDialog->m_nPopupY)) return;
    // The click changed the current row: the dialog takes it as a change of
    // the selection, so its controls show the row's record even when the
    // menu is dismissed (they would otherwise write the old row's values
    // into this row at their next change).
    m_pDialog->SendCommand(m_nId, kNotifySelChange);
    m_pDialog->PopupMenu(m_Popup);
}

int cCtrlListBase::RunOnCurrentRow(const std::function<int()>& run, cWindowManager* manager, int hideMode) {
    // No row and the append row are refused alike, since GetCurIndex answers -1 for both.
    if (GetCurIndex() == -1) return 0;
    // The windows are hidden or disabled only while run executes. A confirmed result redraws and
    // reapplies the selection before they come back.
    HideOthers(manager, hideMode, true);
    const int result = run();
    if (result) {
        Redraw();
        AfterCommand();
    }
    HideOthers(manager, hideMode, false);
    return result;
}

int cCtrlListBase::InsertAndRun(const std::function<int()>& run) {
    // A refused Insert answers 1 and runs nothing.
    if (!Insert()) return 1;
    m_nLastCommand = kListInsert;
    if (!run()) {
        Delete(m_nCurRow, 1);  // the row just inserted
        // Set again after Delete, so that a cancelled insertion still reports the insert command.
        m_nLastCommand = kListInsert;
        return 0;
    }
    SelectNext(1);  // back to the row that was current before the insertion
    return 1;
}

// hideMode 0, or any value other than 1 and 2, leaves the windows alone; hide true hides or
// disables them, and false shows or enables them.
void cCtrlListBase::HideOthers(cWindowManager* manager, int hideMode, bool hide) {
    if (!manager) return;
    if (hideMode == 1) manager->ShowAll(!hide);
    if (hideMode == 2) manager->EnableAll(!hide);
}

// EditRow's path when the dialog could not be allocated; it reports an out-of-memory condition.
void cCtrlListBase::RowDialogNotMade() { OutOfMemory(); }
