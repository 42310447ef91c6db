#pragma once
// Qt in Japanese, as both programs set it up at start-up:
// - Qt's own Japanese texts: the standard buttons of message boxes and
//   property sheets, the file choosers, the context menus of edits (Debian
//   ships them in qt6-translations-l10n); without them Qt's English texts
//   stay and the report log says so once. The tables' own texts are never
//   translated.
// - Japanese the default locale, whatever the process's environment says
//   (the kinds of files the choosers list are named in it).
// - One face for every text: a system font without Japanese would draw the
//   Japanese of a text in a fallback face, and the digits and Latin letters
//   beside them with it ("01 アクションA" unlike "01 Jump"); the programs
//   then draw everything in the Japanese face their dialogs' "MS UI Gothic"
//   stands for.
#include <QFont>
#include <QLocale>
#include <memory>
#include <string>

class QTranslator;

class cQtJapanese {
public:
    // From Qt's translations folder, or from the folder given (tests).
    explicit cQtJapanese(const std::string& folder = std::string());
    ~cQtJapanese();
    cQtJapanese(const cQtJapanese&) = delete;
    cQtJapanese& operator=(const cQtJapanese&) = delete;
    bool Loaded() const { return m_Translator != nullptr; }

private:
    std::unique_ptr<QTranslator> m_Translator;
    QLocale m_PreviousLocale;
    std::unique_ptr<QFont> m_PreviousFont;  // set when the font was changed
};

// The family of a face with Japanese the programs draw their texts in,
// when the given font has no Japanese of its own (empty: it has).
QString JapaneseFamilyFor(const QFont& font);
