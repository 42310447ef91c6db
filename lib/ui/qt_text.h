#pragma once
// The one place where CP932 text meets Qt's UTF-16 strings.
#include <QString>
#include <string>

// CP932 bytes to a QString (bytes that are not CP932 become U+FFFD).
QString ToQString(const std::string& cp932);
// A QString to CP932. false when a character cannot be held in CP932; such
// characters are left out of the result.
bool FromQString(const QString& text, std::string& cp932);
std::string FromQString(const QString& text);
// True when every character of the text can be held in CP932.
bool FitsCp932(const QString& text);
