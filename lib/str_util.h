#pragma once
// String helpers used by every message, log line and file name.
#include <cstdarg>
#include <cstdint>
#include <string>

// printf-style formatting into out; texts of any length are kept whole.
void StrFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string StrFormatV(const char* format, va_list args);
std::string StrPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text's characters, or one shared empty literal when the text is empty.
const char* CStrOrEmpty(const std::string& text);
// Assigns the characters; null assigns the empty string and returns null.
const char* StrAssign(std::string& text, const char* chars);

// Decimal with at least minDigits digits (leading zeros); negatives get "-".
void FormatNumber(std::string& out, int32_t value, int minDigits);
// Decimal at least minDigits wide (0: the value's own width). Without zero
// padding the leading zeros but the last become blanks, so the sign, when
// there is one, stands before the blanks: "-  7". plusSign puts "+" before
// values of 0 or more.
void FormatNumberEx(std::string& out, int32_t value, int minDigits, bool zeroPad, bool plusSign);
// The number of decimal digits of the value without its sign (1 for 0).
int CountDigitsSigned(int32_t value);
// Cuts the string at its first NUL and returns its length in bytes.
int TruncateAtNul(std::string& text);
// Position of the last occurrence of needle that begins at or before start
// within the first length bytes of haystack, or -1.
int ReverseFind(const std::string& haystack, const std::string& needle, int start, int length);
// Clamps *value to [low, high] and returns it.
int32_t ClampInt(int32_t* value, int32_t low, int32_t high);

// Deletes an owned object and clears the pointer.
template <class T>
void SafeDelete(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}
