#pragma once
// Qt's own Japanese texts: the standard buttons of message boxes and property
// sheets, the file choosers, the context menus of edits. Both programs load
// them at start-up (Debian ships them in qt6-translations-l10n); without them
// Qt's English texts stay and the report log says so once. The tables' own
// texts are never translated.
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
};
