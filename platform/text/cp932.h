#pragma once
// Text in this system is held as CP932 (Shift-JIS) bytes, exactly as the project
// files hold it. These helpers convert only where the program meets the UTF-8
// world (file names, logs, standard output) and measure Shift-JIS text.
#include <cstddef>
#include <string>

namespace platform {

// CP932 bytes to UTF-8. Bytes that are not valid CP932 become U+FFFD.
std::string Cp932ToUtf8(const std::string& cp932);
// UTF-8 to CP932. Returns false (and leaves out the character) when a
// character cannot be held in CP932.
bool Utf8ToCp932(const std::string& utf8, std::string& cp932);
std::string Utf8ToCp932(const std::string& utf8);

// True for a byte that starts a Shift-JIS double-byte character.
inline bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// True for a byte that may follow a lead byte.
inline bool IsSjisTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}
// True when text[pos] and text[pos+1] form one double-byte character.
bool IsDbcsPair(const char* text, std::size_t length, std::size_t pos);
// Characters up to the terminating NUL: a lead and trail pair counts once,
// "\n" does not count, every other byte counts once.
int CountTextChars(const char* text);

}  // namespace platform
