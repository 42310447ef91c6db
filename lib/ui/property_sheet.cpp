#include "lib/ui/property_sheet.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <vector>

#include "lib/message_box.h"
#include "lib/ui/controls_view.h"
#include "lib/ui/dialog.h"
#include "lib/ui/dialog_builder.h"
#include "lib/ui/qt_text.h"
#include "lib/ui/table_layout.h"
#include "lib/ui/window_manager.h"

namespace {

// The sheet's window: Escape and the close box close it like Cancel.
class cSheetHost : public QDialog {
public:
    cSheetHost(cPropertySheet* sheet, QWidget* parent) : QDialog(parent), m_pSheet(sheet) {
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    }
    // Deleted with its owner window: the sheet must not keep its handle.
    ~cSheetHost() override {
        if (m_pSheet) m_pSheet->ForgetSheetWindow();
    }
    void reject() override {
        if (m_pSheet) m_pSheet->CloseByUser(false);
    }
    cPropertySheet* m_pSheet;
};

}  // namespace

cPropertySheet::cPropertySheet(int mode, cDialog* owner, cWindowManager* manager)
    : m_bModeless(mode), m_hOwner(owner ? owner->m_hWnd : nullptr), m_pOwner(owner), m_pWindowManager(manager) {}

cPropertySheet::~cPropertySheet() {
    DestroySheetWindow();
    if (!m_pWindowManager || !m_pWindowManager->RemoveSheet(this)) ErrorBoxF("ウインドウの破棄に失敗！");
}

void cPropertySheet::Create() {
    m_bModeless = 1;
    for (cDialog* page : m_Pages) {
        page->m_bModeless = 1;
        page->m_pSheet = this;
        page->m_lpParentClass = m_pOwner;
    }
    auto* host = new cSheetHost(this, ToWidget(m_hOwner));
    host->setModal(false);
    auto* layout = new QVBoxLayout(host);
    auto* tabs = new QTabWidget(host);
    layout->addWidget(tabs);
    // One empty tab per page, titled by its table; a page is built into its
    // tab when first shown.
    for (cDialog* page : m_Pages) {
        auto* slot = new QWidget(tabs);
        new QVBoxLayout(slot);
        slot->layout()->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(slot, ToQString(page->TemplateTitle()));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, host);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(win::IDOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(win::IDCANCEL));
    buttons->button(QDialogButtonBox::Apply)->setObjectName(QString::number(kApplyId));
    buttons->button(QDialogButtonBox::Apply)->setEnabled(false);  // until a page changes
    layout->addWidget(buttons);
    QObject::connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, host, [this] { CloseByUser(true); });
    QObject::connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, host, [this] { CloseByUser(false); });
    QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, host, [this] { ApplyAll(); });
    m_hWnd = ToHwnd(host);
    m_hTabs = ToHwnd(tabs);
    for (cDialog* page : m_Pages) page->m_hSheet = m_hWnd;
    QObject::connect(tabs, &QTabWidget::currentChanged, host, [this](int index) { ShowPage(index); });
    if (m_Pages.Size() > 0) ShowPage(0);
    SizeForLargestPage(host, tabs);
    host->show();
}

// The sheet is sized once, before it shows, for its largest page: each
// page's table measured as it would be laid out, and the first page as its
// initialisation filled it. A page that needs more once it is filled, or
// more than the screen leaves, scrolls inside the sheet: switching tabs
// never resizes it.
void cPropertySheet::SizeForLargestPage(QWidget* host, QTabWidget* tabs) {
    // Each page's widgets: a built page's own, a scratch build of the others.
    std::vector<std::unique_ptr<QWidget>> scratches;
    std::vector<QWidget*> pages;
    for (cDialog* page : m_Pages) {
        if (QWidget* built = ToWidget(page->m_hWnd)) {
            pages.push_back(built);
        } else if (const cDialogTemplate* table = page->Table()) {
            scratches.push_back(std::make_unique<QWidget>());
            std::map<int, win::HWND> items;
            BuildDialogWidgets(scratches.back().get(), *table, items, eControlsRoom::Window);
            pages.push_back(scratches.back().get());
        }
    }
    // Each page measured as its blocks stand in the room given (none: one column).
    auto largestPage = [&pages](const QSize& pageRoom) {
        QSize largest;
        for (QWidget* page : pages) {
            if (pageRoom.isValid()) SetColumnsRoom(page, pageRoom);
            RemeasureControls(page);
            largest = largest.expandedTo(page->sizeHint());
        }
        return largest;
    };
    auto setPageArea = [tabs](const QSize& area) {
        for (int i = 0; i < tabs->count(); ++i) tabs->widget(i)->setMinimumSize(area);
    };
    const QSize room = RoomOnScreen(host);
    auto wantedFor = [&](const QSize& area) {
        setPageArea(area);
        RemeasureControls(host);
        host->layout()->activate();
        return host->sizeHint();
    };
    // What the sheet takes around a page (tabs, buttons) leaves the pages
    // their room; pages taller than it put their blocks in columns.
    QSize largest = largestPage(QSize());
    m_PageRoom = room - (wantedFor(largest) - largest);
    largest = largestPage(m_PageRoom);
    QSize wanted = wantedFor(largest);
    // Pages that scroll up and down keep their width beside the bar.
    if (wanted.height() > room.height()) {
        largest.rwidth() += host->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, host);
        wanted = wantedFor(largest);
    }
    setPageArea((largest - (wanted - wanted.boundedTo(room))).expandedTo(QSize(0, 0)));
    FitWindowToControls(host);
    // The author does not resize a sheet: the window manager frames it
    // without a resize handle.
    host->setFixedSize(host->size());
    KeepOnScreen(host);
}

void cPropertySheet::ShowPage(int index) {
    auto* tabs = qobject_cast<QTabWidget*>(ToWidget(m_hTabs));
    if (!tabs || !m_Pages.InRange(index)) return;
    // What the page's controls raise while the sheet builds and shows it is
    // the program writing them, not a change.
    ++m_nShowing;
    struct cShown {
        int& showing;
        ~cShown() { --showing; }
    } shown{m_nShowing};
    if (index != m_nShown && m_Pages.InRange(m_nShown) && m_Pages[m_nShown]->m_hWnd) m_Pages[m_nShown]->OnKillActive();
    m_nShown = index;
    cDialog* page = m_Pages.At(index);
    if (!page->m_hWnd) {  // built when first shown
        QWidget* slot = tabs->widget(index);
        page->BuildWidget(ToHwnd(slot), true);
        if (m_PageRoom.isValid()) SetColumnsRoom(ToWidget(page->m_hWnd), m_PageRoom);
        slot->layout()->addWidget(ToWidget(page->m_hWnd));
        page->OnInitDialog();
        tabs->setTabText(index, ToWidget(page->m_hWnd)->windowTitle());
        ToWidget(page->m_hWnd)->show();
    }
    page->OnSetActive();
}

namespace {
QPushButton* ApplyButton(win::HWND sheet) {
    QWidget* w = ToWidget(sheet);
    return w ? w->findChild<QPushButton*>(QString::number(cPropertySheet::kApplyId)) : nullptr;
}
}  // namespace

void cPropertySheet::PageChanged() {
    if (m_nShowing) return;
    if (QPushButton* apply = ApplyButton(m_hWnd)) apply->setEnabled(true);
}

bool cPropertySheet::CanApply() const {
    QPushButton* apply = ApplyButton(m_hWnd);
    return apply && apply->isEnabled();
}

void cPropertySheet::ForgetSheetWindow() {
    m_hWnd = nullptr;
    m_hTabs = nullptr;
    m_nShown = -1;
}

void cPropertySheet::DestroySheetWindow() {
    QWidget* w = ToWidget(m_hWnd);
    if (!w) return;
    m_hWnd = nullptr;
    m_hTabs = nullptr;
    m_nShown = -1;
    static_cast<cSheetHost*>(w)->m_pSheet = nullptr;
    delete w;  // the pages' widgets go with it; each page forgets its controls
}

void cPropertySheet::SelectPage(int index) {
    if (auto* tabs = qobject_cast<QTabWidget*>(ToWidget(m_hTabs))) tabs->setCurrentIndex(index);
}

int cPropertySheet::GetCurrentPage() const {
    auto* tabs = qobject_cast<QTabWidget*>(ToWidget(m_hTabs));
    return tabs ? tabs->currentIndex() : -1;
}

void cPropertySheet::RepaintCurrentPage() {
    const int index = GetCurrentPage();
    if (m_Pages.InRange(index)) m_Pages.At(index)->OnPaint();
}

void cPropertySheet::AddStyle(uint32_t bits) {
    if (QWidget* w = ToWidget(m_hWnd))
        if (bits & win::WS_DISABLED) w->setEnabled(false);
}

void cPropertySheet::RemoveStyle(uint32_t bits) {
    if (QWidget* w = ToWidget(m_hWnd))
        if (bits & win::WS_DISABLED) w->setEnabled(true);
}

void cPropertySheet::SetTitle(const std::string& text) {
    if (QWidget* w = ToWidget(m_hWnd)) w->setWindowTitle(ToQString(text));
}

bool cPropertySheet::IsCurrentPage(const cDialog* page) const {
    const int index = GetCurrentPage();
    QWidget* w = ToWidget(m_hWnd);
    return w && m_Pages.InRange(index) && m_Pages[index] == page && QApplication::activeWindow() == w;
}

bool cPropertySheet::ApplyAll() {
    const int current = GetCurrentPage();
    if (m_Pages.InRange(current) && m_Pages[current]->m_hWnd) m_Pages[current]->OnKillActive();
    for (cDialog* page : m_Pages)
        if (page->m_hWnd) page->OnSheetApply();
    if (!OnApply()) return false;
    if (QPushButton* apply = ApplyButton(m_hWnd)) apply->setEnabled(false);
    return true;
}

void cPropertySheet::CloseByUser(bool apply) {
    if (apply) {
        if (!ApplyAll()) return;
    } else {
        for (cDialog* page : m_Pages)
            if (page->m_hWnd) page->OnSheetReset();
    }
    if (QWidget* w = ToWidget(m_hWnd)) w->hide();
    if (m_pWindowManager) m_pWindowManager->SheetClosed(this);
}
