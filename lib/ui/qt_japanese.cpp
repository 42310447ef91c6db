#include "lib/ui/qt_japanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "lib/report_log.h"
#include "lib/ui/qt_text.h"

cQtJapanese::cQtJapanese(const std::string& folder) {
    const QString from =
        folder.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : QString::fromStdString(folder);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"), from)) {
        ReportLog("Qt の日本語訳 (qt_ja.qm) が %s にありません。標準のボタンは英語で表示します",
                  FromQString(from).c_str());
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_Translator = std::move(translator);
}

cQtJapanese::~cQtJapanese() {
    if (m_Translator) QCoreApplication::removeTranslator(m_Translator.get());
}
