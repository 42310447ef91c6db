/*
 * Converts text between CP932 bytes and QString through UTF-8, using the platform's CP932
 * converters.
 */
#include "lib/ui/qt_text.h"

#include "platform/text/cp932.h"

QString ToQString(const std::string& cp932) {
    return QString::fromStdString(platform::Cp932ToUtf8(cp932));
}

bool FromQString(const QString& text, std::string& cp932) {
    return platform::Utf8ToCp932(text.toStdString(), cp932);
}

std::string FromQString(const QString& text) {
    std::string out;
    // The success flag is dropped here.
    FromQString(text, out);
    return out;
}

bool FitsCp932(const QString& text) {
    // Converts only for the flag; the bytes are discarded.
    std::string ignored;
    return FromQString(text, ignored);
}
