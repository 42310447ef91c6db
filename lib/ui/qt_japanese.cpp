/*
 * Sets Qt up for Japanese for as long as a cQtJapanese lives. It makes Japanese the default locale
 * and switches the application font to a Japanese-capable family when the current one lacks
 * Japanese. It also installs Qt's Japanese translator. The destructor undoes each step that took
 * place.
 */
#include "lib/ui/qt_japanese.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "lib/report_log.h"
#include "lib/ui/image.h"
#include "lib/ui/qt_text.h"

QString JapaneseFamilyFor(const QFont& font) {
    // An empty result tells the caller the current family already covers Japanese, so the font is
    // left alone.
    if (QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Japanese)) return QString();
    const QString dialogFace = QString::fromStdString(FontFamilyFor("MS UI Gothic"));
    if (QFontDatabase::hasFamily(dialogFace)) return dialogFace;
    // This is the last resort: the first family the font database lists for Japanese, or empty
    // when none is installed.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.front();
}

cQtJapanese::cQtJapanese(const std::string& folder) : m_PreviousLocale(QLocale()) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QFont font = QApplication::font();
        const QString family = JapaneseFamilyFor(font);
        if (!family.isEmpty()) {
            // The old font is kept only when it is replaced, so the destructor restores it only
            // then.
            m_PreviousFont = std::make_unique<QFont>(font);
            font.setFamilies({family});
            QApplication::setFont(font);
        }
    }
    const QString from =
        folder.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : QString::fromStdString(folder);
    auto translator = std::make_unique<QTranslator>();
    // A failed load returns early with m_Translator null, so Loaded() is false, while the locale
    // and font changes stay in effect.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"), from)) {
        ReportLog("Qt の日本語訳 (qt_ja.qm) が %s にありません。標準のボタンは英語で表示します",
                  FromQString(from).c_str());
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_Translator = std::move(translator);
}

cQtJapanese::~cQtJapanese() {
    // The translator is removed before the unique_ptr destroys it.
    if (m_Translator) QCoreApplication::removeTranslator(m_Translator.get());
    if (m_PreviousFont) QApplication::setFont(*m_PreviousFont);
    QLocale::setDefault(m_PreviousLocale);
}
