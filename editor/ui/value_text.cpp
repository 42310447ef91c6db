#include "editor/ui/value_text.h"

#include <charconv>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <vector>

int64_t TypeMaxOfCode(int code) {
    switch (code) {
        case 0:
            return INT8_MAX;
        case 1:
            return UINT8_MAX;
        case 2:
            return INT16_MAX;
        case 3:
            return UINT16_MAX;
        case 4:
            return INT32_MAX;
        case 5:
            return UINT32_MAX;
        default:
            return -1;
    }
}

int64_t TypeMinOfCode(int code) {
    switch (code) {
        case 0:
            return INT8_MIN;
        case 2:
            return INT16_MIN;
        case 4:
            return INT32_MIN;
        case 1:
        case 3:
        case 5:
            return 0;
        default:
            return -1;
    }
}

int CountStepDecimals(double step) {
    const std::string text = WriteFixedReal(step, 10);
    const int last = static_cast<int>(text.size()) - 1;
    int zeros = 0;
    for (int i = 0; i < 10 && last - i >= 0; ++i) {
        const char c = text[last - i];
        if (c == '.') return 0;
        if (c != '0') break;
        ++zeros;
    }
    // Digits of the integer part: one, plus one per division by ten that
    // leaves something, at most ten divisions.
    long long whole = static_cast<long long>(step);
    int integerDigits = 1;
    for (int i = 0; i < 10; ++i) {
        whole /= 10;
        if (whole == 0) break;
        ++integerDigits;
    }
    const int decimals = static_cast<int>(text.size()) - zeros - (integerDigits + 1);
    return decimals > 0 ? decimals : 0;
}

int32_t ReadDecimalInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // One past the largest magnitude is enough to saturate either way.
    constexpr int64_t kCap = int64_t(INT32_MAX) + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kCap) magnitude = kCap;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double ReadDecimalReal(const std::string& text) {
    // The stream reads what the C library's conversion reads and gives 0 for
    // no number and the largest finite value for one too large.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    return value;
}

std::string WriteFixedReal(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    // Room for the sign, the 309 digits of the largest double, the point and the decimals.
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 320);
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}
