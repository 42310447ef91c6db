#include "lib/ui/ui_seam.h"

#include <QFileDialog>
#include <QMenu>
#include <utility>

#include "lib/ui/qt_text.h"

namespace {

class cQtUiSeam : public cUiSeam {
public:
    std::vector<std::string> ChooseFiles(const cFileDialogRequest& r) override {
        QWidget* owner = ToWidget(r.owner);
        const QString title = ToQString(r.title);
        const QString folder = QString::fromStdString(r.initialFolder);
        const QString filter = QString::fromStdString(r.filter);
        std::vector<std::string> out;
        if (r.kind == cFileDialogRequest::Folder) {
            const QString chosen = QFileDialog::getExistingDirectory(owner, title, folder);
            if (!chosen.isEmpty()) out.push_back(chosen.toStdString());
            return out;
        }
        QFileDialog dialog(owner, title, folder, filter);
        dialog.setAcceptMode(r.kind == cFileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(r.kind == cFileDialogRequest::Save ? QFileDialog::AnyFile
                           : r.multiSelect                    ? QFileDialog::ExistingFiles
                                                              : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
        if (!r.proposedName.empty()) dialog.selectFile(QString::fromStdString(r.proposedName));
        if (dialog.exec() != QDialog::Accepted) return out;
        for (const QString& file : dialog.selectedFiles()) out.push_back(file.toStdString());
        return out;
    }

    int ChooseFromMenu(win::HWND owner, const std::vector<cMenuItem>& items, int x, int y) override {
        QMenu menu(ToWidget(owner));
        for (const cMenuItem& item : items) {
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
        QAction* chosen = menu.exec(QPoint(x, y));
        return chosen ? chosen->data().toInt() : 0;
    }
};

cQtUiSeam g_QtSeam;
cUiSeam* g_Seam = nullptr;

}  // namespace

cUiSeam* SetUiSeam(cUiSeam* seam) { return std::exchange(g_Seam, seam); }

cUiSeam& UiSeam() { return g_Seam ? *g_Seam : g_QtSeam; }
