/*
 * Implements the file choosers and popup menus on Qt, and the process-wide switch that lets
 * another seam answer them instead. ChooseFiles builds one modal QFileDialog for each request. It
 * forces Qt's own dialog widget and then adapts that widget: a proxy model rewrites the size, kind
 * and date texts, and the columns and sidebar are resized. ChooseFromMenu builds a QMenu and
 * returns the id stored on the chosen action. UiSeam returns whichever seam SetUiSeam last
 * installed, or the built-in Qt one while none is installed.
 */
#include "lib/ui/ui_seam.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <utility>

#include "lib/ui/qt_text.h"

namespace {

// Qt's chooser sizes its columns for English texts ("128.88 GB"), which cuts
// the Japanese ones: the size, kind and date columns take what their rows
// need and the names the rest; the places beside them ("コンピュータ") are
// as wide as their longest row.
void ShowTextsWhole(QFileDialog& chooser) {
    // Only tree views with at least two columns are changed. The last section stops stretching, so
    // spare width goes to the name column and not to the date.
    for (QTreeView* view : chooser.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        if (header->count() < 2) continue;
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The sidebar and splitter are found by their object names. If either is missing, or the
    // splitter does not hold exactly two panes, the sidebar keeps its size.
    auto* places = chooser.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = chooser.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() != 2) return;
    int longest = 0;
    for (int row = 0; row < places->model()->rowCount(places->rootIndex()); ++row)
        longest = std::max(longest, places->sizeHintForIndex(places->model()->index(row, 0, places->rootIndex())).width());
    // The width adds the view's frame on both sides and room for a vertical scroll bar, so the
    // longest place is not cut when a scroll bar shows.
    const int wanted = longest + 2 * places->frameWidth() + places->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QList<int> sizes = splitter->sizes();
    // This only widens the sidebar and keeps the sum of both panes. For example, panes of 100 and
    // 500 with 150 wanted become 150 and 450; the second pane never goes below 0.
    if (sizes[0] < wanted) splitter->setSizes({wanted, std::max(0, sizes[0] + sizes[1] - wanted)});
}

// The chooser's rows in Japanese whatever the process's locale: Qt writes
// their sizes and dates in the locale of the environment ("23.29 KiB",
// "16 Dec 2026") and names a folder in words its Japanese translation
// lacks ("Folder"). The kinds of files follow the default locale, which the
// programs set to Japanese (cQtJapanese).
class cJapaneseFileRows : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only display texts from a QFileSystemModel source are rewritten. Other roles, invalid
    // indexes and other sources pass through unchanged.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // The locale is built on each call, so the default locale has no effect on sizes and
        // dates.
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        switch (index.column()) {
            case kSizeColumn:
                // A folder has no size, so its size cell keeps the base text.
                if (files->isDir(source)) break;
                // Two decimals, in the traditional 1024-based units.
                return japanese.formattedDataSize(files->size(source), 2, QLocale::DataSizeTraditionalFormat);
            case kKindColumn:
                // The text is looked up in QFileDialog's translation context, so an installed
                // translation of that string is used.
                if (files->isDir(source)) return QFileDialog::tr("Folder");
                break;
            case kDateColumn:
                return japanese.toString(files->lastModified(source), QLocale::ShortFormat);
            default:
                break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // These indexes follow QFileSystemModel's column order: name, size, type, date modified.
    static constexpr int kSizeColumn = 1, kKindColumn = 2, kDateColumn = 3;
};

// A chooser of Qt's own, its rows in Japanese and its columns wide enough.
void ShowInJapanese(QFileDialog& chooser) {
    // This must come first: the proxy model and the widgets that ShowTextsWhole looks for exist
    // only in Qt's own dialog, not in a native one.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // The proxy is parented to the chooser and is deleted with it.
    chooser.setProxyModel(new cJapaneseFileRows(&chooser));
    ShowTextsWhole(chooser);
}

class cQtUiSeam : public cUiSeam {
public:
    std::vector<std::string> ChooseFiles(const cFileDialogRequest& r) override {
        QWidget* owner = ToWidget(r.owner);
        const QString title = ToQString(r.title);
        const QString folder = QString::fromStdString(r.initialFolder);
        const QString filter = QString::fromStdString(r.filter);
        std::vector<std::string> out;
        // A folder request shows directories only and returns at most one path, the first one
        // selected.
        if (r.kind == cFileDialogRequest::Folder) {
            QFileDialog dialog(owner, title, folder);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            ShowInJapanese(dialog);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                out.push_back(dialog.selectedFiles().front().toStdString());
            return out;
        }
        QFileDialog dialog(owner, title, folder, filter);
        // A save dialog accepts any name. An open dialog requires existing files, and allows
        // several only when multiSelect is set.
        dialog.setAcceptMode(r.kind == cFileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(r.kind == cFileDialogRequest::Save ? QFileDialog::AnyFile
                           : r.multiSelect                    ? QFileDialog::ExistingFiles
                                                              : QFileDialog::ExistingFile);
        // The suffix is appended to a typed name that has none.
        dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
        // The proposed name is preselected only when one is given, so an empty name leaves the
        // dialog's own default.
        if (!r.proposedName.empty()) dialog.selectFile(QString::fromStdString(r.proposedName));
        ShowInJapanese(dialog);
        // A cancelled dialog returns the empty vector.
        if (dialog.exec() != QDialog::Accepted) return out;
        for (const QString& file : dialog.selectedFiles()) out.push_back(file.toStdString());
        return out;
    }

    int ChooseFromMenu(win::HWND owner, const std::vector<cMenuItem>& items, int x, int y) override {
        QMenu menu(ToWidget(owner));
        for (const cMenuItem& item : items) {
            // Id 0 marks a separator. This is why a return of 0 can only mean the menu was
            // dismissed.
            if (item.id == 0) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(ToQString(item.text));
            action->setData(item.id);
            action->setEnabled(!item.disabled);
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
        // exec blocks until the user chooses or dismisses the menu. The position is in screen
        // coordinates.
        QAction* chosen = menu.exec(QPoint(x, y));
        return chosen ? chosen->data().toInt() : 0;
    }
};

cQtUiSeam g_QtSeam;
// Null means no seam is installed, and UiSeam then falls back to g_QtSeam.
cUiSeam* g_Seam = nullptr;

}  // namespace

// Returns the previous pointer: null while the Qt seam was in use.
cUiSeam* SetUiSeam(cUiSeam* seam) { return std::exchange(g_Seam, seam); }

cUiSeam& UiSeam() { return g_Seam ? *g_Seam : g_QtSeam; }
