#pragma once
// Number conventions of the stored data and of the program's arithmetic:
// Val-style parsing, rounding halves to even, floor and 16/32-bit fields.
#include <QString>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace platform {

// A value did not fit the integer field it was stored into.
struct Overflow : std::range_error {
    Overflow() : std::range_error("overflow") {}
};

// Leading number of a text: blanks, tabs and line feeds are skipped (also
// between digits), a sign, digits, a decimal point and an exponent (E or D)
// are taken, and "&H"/"&O" start hexadecimal and octal numbers. A text
// without a number gives 0. Always the C locale.
double Val(const QString& text);

// Nearest integer, halves to the even neighbour (72.5 -> 72, 73.5 -> 74).
inline double roundHalfEven(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// 16-bit and 32-bit conversions with halves to even; throw Overflow when out of range.
std::int16_t CInt(double v);
std::int32_t CLng(double v);
// Same, but clamped into the range instead of throwing.
std::int16_t CIntClamped(double v);

// Integer part towards minus infinity (Int) and towards zero (Fix).
inline double Int(double v) {
    return std::floor(v);
}
inline double Fix(double v) {
    return std::trunc(v);
}

// Integer division that truncates towards zero, as the "\" operator.
inline std::int32_t IntDiv(std::int32_t a, std::int32_t b) {
    return b == 0 ? 0 : a / b;
}

// The text without its surrounding blanks; tabs and line ends stay, as only
// the blank character counts.
inline QString Trim(const QString& text) {
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text[a] == u' ')
        ++a;
    while (b > a && text[b - 1] == u' ')
        --b;
    return text.mid(a, b - a);
}

// VB truth values of 16-bit flags.
constexpr std::int16_t True = -1;
constexpr std::int16_t False = 0;

} // namespace platform
