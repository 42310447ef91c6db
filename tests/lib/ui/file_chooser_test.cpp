// Qt's file chooser as the programs open it: its columns and its places
// show their rows whole (a size read "23....KiB", a date "15 Dec...:24:25"
// and "コン…" with the widths Qt measures on English texts), and its rows
// read Japanese whatever the process's locale (checked under C and under the
// environment the tests run in).
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QFileDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/ui/qt_japanese.h"
#include "lib/ui/ui_seam.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/test_support.h"

using uitest::UiTest;

namespace {

// Opens the chooser on the folder; once its rows are read, hands the chooser
// to the check and cancels it.
void WithChooserOn(const std::string& folder, const std::function<void(QFileDialog*)>& check, bool* listed) {
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        auto* model = chooser->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The folder is read in the background; the rows are checked once it is.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, chooser, [&, chooser, model](const QString& path) {
            if (*listed || !path.endsWith(QStringLiteral("stg4"))) return;
            *listed = true;
            model->fetchMore(model->index(path));
            QTimer::singleShot(0, chooser, [&, chooser] {
                check(chooser);
                chooser->reject();
            });
        });
        QTimer::singleShot(20000, chooser, [chooser] { chooser->reject(); });  // never left open
    });
    cFileDialogRequest request;
    request.title = "読み込むファイルの選択";
    request.initialFolder = folder;
    request.filter = "StageFile (*.stg4_*)";
    EXPECT_TRUE(UiSeam().ChooseFiles(request).empty());
}

}  // namespace

namespace {

// An environment variable set while the object lives; its value before
// comes back after.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : m_Name(name) {
        if (const char* previous = std::getenv(name)) m_Previous = previous;
        setenv(name, value, 1);
    }
    ~ScopedEnvironmentVariable() {
        if (m_Previous) setenv(m_Name, m_Previous->c_str(), 1);
        else unsetenv(m_Name);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Previous;
};

// A folder reads "フォルダ", a size in KB, a date as "2026/12/16 10:39", a
// kind of file in Japanese: no "Folder", "KiB", "unknown" nor "16 Dec".
void ExpectTheChoosersRowsReadJapanese() {
    cQtJapanese japanese;
    ASSERT_TRUE(japanese.Loaded()) << "qt6-translations-l10n is not installed (tools/install-deps.sh)";
    t4test::TempFolder folder;
    folder.Write("data/stg4/c01-1.stg4_586", std::vector<uint8_t>(23 * 1024 + 300, 0));
    folder.Write("data/stg4/old_ver/x.txt", "x");
    const QDateTime modified = QFileInfo(QString::fromStdString(folder.Full("data/stg4/c01-1.stg4_586"))).lastModified();
    std::map<QString, QStringList> rows;
    bool listed = false;
    WithChooserOn(folder.Full("data/stg4"), [&](QFileDialog* chooser) {
        auto* view = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                cells << model->index(row, column, view->rootIndex()).data().toString();
            rows[cells.front()] = cells;
        }
    }, &listed);
    ASSERT_TRUE(listed);
    ASSERT_EQ(rows.count(QStringLiteral("old_ver")), 1u);
    ASSERT_EQ(rows.count(QStringLiteral("c01-1.stg4_586")), 1u);
    EXPECT_EQ(rows[QStringLiteral("old_ver")][2], QStringLiteral("フォルダ"));
    const QStringList& file = rows[QStringLiteral("c01-1.stg4_586")];
    EXPECT_EQ(file[1], QStringLiteral("23.29 KB"));
    EXPECT_NE(file[2], QStringLiteral("unknown"));
    EXPECT_TRUE(std::any_of(file[2].begin(), file[2].end(), [](QChar c) { return c.unicode() > 0x3000; })) << file[2].toStdString();
    EXPECT_EQ(file[3], modified.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
}

// The check in a process of its own, which ends with the check's failures
// written to its error output: exit status 0 when there were none.
[[noreturn]] void ExitWithTheRowsChecked() {
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter capture(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ExpectTheChoosersRowsReadJapanese();
    }
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() ? failure.file_name() : "", failure.line_number(),
                     failure.message());
    }
    std::fflush(stderr);
    std::_Exit(failures.size() == 0 ? 0 : 1);
}

}  // namespace

// Under the C locale whatever the environment the tests run in, then under
// that environment. Qt reads the locale once, when the application starts:
// the C check runs in a copy of this test program started with LANG and
// LC_ALL set to C (a Japanese environment would read Japanese without the
// chooser's own rows).
TEST_F(UiTest, TheFileChoosersRowsReadJapaneseInEveryLocale) {
    {
        const std::string style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh program, not a fork of this one
        const ScopedEnvironmentVariable lang("LANG", "C"), all("LC_ALL", "C");
        EXPECT_EXIT(ExitWithTheRowsChecked(), ::testing::ExitedWithCode(0), "") << "under the C locale";
        GTEST_FLAG_SET(death_test_style, style);
    }
    ExpectTheChoosersRowsReadJapanese();
}

TEST_F(UiTest, TheFileChoosersColumnsShowTheirRowsWhole) {
    cQtJapanese japanese;
    t4test::TempFolder folder;
    folder.Write("data/stg4/c01-1.stg4_586", std::vector<uint8_t>(23 * 1024 + 300, 0));
    folder.Write("data/stg4/w3-1.stg4_586", std::vector<uint8_t>(1024 * 1024 + 5000, 0));

    std::vector<std::string> faults;
    bool listed = false;
    auto check = [&](QFileDialog* chooser) {
        auto* view = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view) return faults.push_back("no detail view");
        chooser->setViewMode(QFileDialog::Detail);
        QApplication::processEvents();  // the view lays out its rows
        QHeaderView* header = view->header();
        const QAbstractItemModel* rows = view->model();
        for (int row = 0; row < rows->rowCount(view->rootIndex()); ++row)
            for (int column = 0; column < header->count(); ++column) {
                const QModelIndex cell = rows->index(row, column, view->rootIndex());
                const int needs = view->sizeHintForIndex(cell).width();
                if (header->sectionSize(column) < needs)
                    faults.push_back(cell.data().toString().toStdString() + ": column " + std::to_string(column) + " is " +
                                     std::to_string(header->sectionSize(column)) + " px, needs " + std::to_string(needs));
            }
        auto* places = chooser->findChild<QListView*>(QStringLiteral("sidebar"));
        if (!places) return faults.push_back("no places");
        for (int row = 0; row < places->model()->rowCount(places->rootIndex()); ++row) {
            const QModelIndex place = places->model()->index(row, 0, places->rootIndex());
            if (places->sizeHintForIndex(place).width() > places->viewport()->width())
                faults.push_back(place.data().toString().toStdString() + ": the place is cut");
        }
        if (header->length() > view->viewport()->width())
            faults.push_back("the columns are " + std::to_string(header->length()) + " px in a view of " +
                             std::to_string(view->viewport()->width()));
    };
    WithChooserOn(folder.Full("data/stg4"), check, &listed);
    EXPECT_TRUE(listed);
    EXPECT_THAT(faults, ::testing::IsEmpty());
}
