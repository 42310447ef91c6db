/*
 * Formats printf-style into std::string, gives C-string access, writes fixed-width decimals, cuts
 * at NUL, searches backward and clamps; StrFormat and StrPrintf both go through StrFormatV.
 */
#include "lib/str_util.h"

#include <algorithm>
#include <cstdio>
#include <vector>

std::string StrFormatV(const char* format, va_list args) {
    char small[512];
    va_list copy;
    // vsnprintf consumes a va_list, so the first try uses a copy and the original stays usable for
    // the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n is the full length without the NUL: up to 511 fits the stack buffer in one pass; 512 or
    // more allocates n + 1 bytes and formats again.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

void StrFormat(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    out = StrFormatV(format, args);
    va_end(args);
}

std::string StrPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = StrFormatV(format, args);
    va_end(args);
    return out;
}

const char* CStrOrEmpty(const std::string& text) {
    static const char empty[] = "";
    return text.empty() ? empty : text.c_str();
}

const char* StrAssign(std::string& text, const char* chars) {
    if (!chars) {
        text.clear();
        return nullptr;
    }
    text = chars;
    return text.c_str();
}

void FormatNumber(std::string& out, int32_t value, int minDigits) { FormatNumberEx(out, value, minDigits, true, false); }

void FormatNumberEx(std::string& out, int32_t value, int minDigits, bool zeroPad, bool plusSign) {
    // Example: value -7, minDigits 3 gives width 3, digits "007"; without zero padding the first
    // two become blanks, giving "-  7".
    const int width = std::max(minDigits, CountDigitsSigned(value));
    std::string digits(static_cast<std::size_t>(width), '0');
    // Widening to 64 bits lets -2147483648 be negated without overflow.
    int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value;
    // The loop stops once rest reaches 0, so the prefilled zeros stay in front and value 0 keeps
    // all its zeros.
    for (int i = width - 1; i >= 0 && rest != 0; --i, rest /= 10) digits[i] = static_cast<char>('0' + rest % 10);
    if (!zeroPad)
        for (int i = 0; i < width - 1 && digits[i] == '0'; ++i) digits[i] = ' ';
    if (value < 0)
        out = "-" + digits;
    else
        out = plusSign ? "+" + digits : digits;
}

int CountDigitsSigned(int32_t value) {
    int64_t rest = value < 0 ? -static_cast<int64_t>(value) : value;
    int count = 1;
    while (rest >= 10) {
        rest /= 10;
        ++count;
    }
    return count;
}

int TruncateAtNul(std::string& text) {
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return static_cast<int>(text.size());
}

int ReverseFind(const std::string& haystack, const std::string& needle, int start, int length) {
    if (needle.empty() || start < 0) return -1;
    const int limit = std::min<int>(length, static_cast<int>(haystack.size()));
    const int n = static_cast<int>(needle.size());
    // Starting at limit - n keeps every compared span inside the first length bytes; a needle
    // longer than that makes pos start negative and nothing matches.
    for (int pos = std::min(start, limit - n); pos >= 0; --pos)
        if (haystack.compare(pos, n, needle) == 0) return pos;
    return -1;
}

int32_t ClampInt(int32_t* value, int32_t low, int32_t high) {
    if (*value < low) *value = low;
    if (*value > high) *value = high;
    return *value;
}
