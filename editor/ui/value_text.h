#pragma once
// Numbers of the value edits as text: the type codes of the bound field
// types with their limits, and reading and writing numbers in the C locale
// whatever the user's locale (Qt sets the process locale from the
// environment, which would turn the decimal point into a comma).
#include <cstdint>
#include <string>
#include <type_traits>

// The code of a bound field type: 0 int8_t, 1 uint8_t, 2 int16_t,
// 3 uint16_t, 4 int32_t, 5 uint32_t, 6 float, 7 double; -1 for any other
// type (plain char among them: 8-bit fields are int8_t or uint8_t).
template <class T>
constexpr int GetTypeCode() {
    if (std::is_same<T, int8_t>::value) return 0;
    if (std::is_same<T, uint8_t>::value) return 1;
    if (std::is_same<T, int16_t>::value) return 2;
    if (std::is_same<T, uint16_t>::value) return 3;
    if (std::is_same<T, int32_t>::value) return 4;
    if (std::is_same<T, uint32_t>::value) return 5;
    if (std::is_same<T, float>::value) return 6;
    if (std::is_same<T, double>::value) return 7;
    return -1;
}

// The limits of a type code (-1 for the floating codes and unknown codes).
int64_t TypeMaxOfCode(int code);
int64_t TypeMinOfCode(int code);

// The limits converted to T: a T narrower than the code's type receives the
// truncated value.
template <class T>
T TypeMax(int code) {
    return static_cast<T>(TypeMaxOfCode(code));
}
template <class T>
T TypeMin(int code) {
    return static_cast<T>(TypeMinOfCode(code));
}

// Digits after the point that a step shows: 0.25 gives 2, 0.1 gives 1, 1 gives 0.
int CountStepDecimals(double step);

// Decimal text to a number, reading as far as the text makes one (leading
// blanks and a sign included); an integer beyond 32 bits saturates at the
// 32-bit limits, and a text without a number reads 0.
int32_t ReadDecimalInt(const std::string& text);
double ReadDecimalReal(const std::string& text);
// The value with exactly that many digits after the point.
std::string WriteFixedReal(double value, int decimals);
