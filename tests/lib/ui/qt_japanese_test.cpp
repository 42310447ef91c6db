// Qt's own Japanese texts: loaded, the standard buttons and the file
// chooser read Japanese; missing, Qt's English stays and the report log has
// one line.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QGlyphRun>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <string>

#include "lib/report_log.h"
#include "lib/ui/qt_japanese.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/test_support.h"

namespace {

// The text of a button as the user reads it, its access key left out ("はい(&Y)" reads "はい").
QString Shown(const QAbstractButton* button) {
    QString text = button->text();
    const int key = text.indexOf(QStringLiteral("(&"));
    if (key >= 0) text.truncate(key);
    return text.remove(QLatin1Char('&'));
}

QString YesOfAMessageBox() {
    QMessageBox box;
    box.addButton(QMessageBox::Yes);
    return Shown(box.button(QMessageBox::Yes));
}

QString AcceptOfAFileChooser() {
    QFileDialog chooser;
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = chooser.findChild<QDialogButtonBox*>();
    return buttons ? Shown(buttons->buttons().front()) : QString();
}

}  // namespace

TEST(QtJapanese, LoadedTheStandardButtonsAndTheFileChooserReadJapanese) {
    cQtJapanese japanese;
    ASSERT_TRUE(japanese.Loaded()) << "qt6-translations-l10n is not installed (tools/install-deps.sh)";
    EXPECT_EQ(YesOfAMessageBox(), QStringLiteral("はい"));
    EXPECT_EQ(AcceptOfAFileChooser(), QStringLiteral("開く"));
}

namespace {

// The face the digits at the start of a text are drawn in, with the
// application's font.
QString FaceOfTheFirstDigits(const QString& text) {
    QTextLayout layout(text, QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(0, 2);
    return runs.isEmpty() ? QString() : runs.front().rawFont().familyName();
}

}  // namespace

// The digits of a row are drawn in one face whether Japanese follows them
// or not: "01 アクションA" as "01 Jump".
TEST(QtJapanese, OneFaceDrawsTheDigitsBesideJapaneseAndLatin) {
    cQtJapanese japanese;
    const QString beside = FaceOfTheFirstDigits(QStringLiteral("01 アクションA"));
    EXPECT_FALSE(beside.isEmpty());
    EXPECT_EQ(beside, FaceOfTheFirstDigits(QStringLiteral("01 Jump")));
}

TEST(QtJapanese, MissingQtsEnglishStaysAndTheReportLogSaysSoOnce) {
    t4test::TempFolder folder;
    ASSERT_EQ(InitReportLog("Report.txt"), 1);
    {
        cQtJapanese japanese(folder.Full("no_translations"));
        EXPECT_FALSE(japanese.Loaded());
        EXPECT_EQ(YesOfAMessageBox(), QStringLiteral("Yes"));
        EXPECT_EQ(AcceptOfAFileChooser(), QStringLiteral("Open"));
    }
    const std::string log = folder.ReadText("Report.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_THAT(log, ::testing::HasSubstr("qt_ja.qm"));
}
