/*
 * Reads numbers out of text and narrows doubles to 16-bit and 32-bit integers. Val takes the
 * longest numeric prefix it can, and text without digits gives 0 rather than an error. The
 * narrowing functions round first and check the range afterwards, so the limits apply to the
 * rounded value; out of range, they either throw Overflow or clamp.
 */
#include "platform/vb.h"

#include <limits>

namespace platform {
namespace {

bool skippable(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

double Val(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && skippable(text[i]))
            ++i;
    };
    skip();
    if (i + 1 < n && text[i] == u'&') {
        const QChar kind = text[i + 1].toUpper();
        int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base != 0) {
            i += 2;
            double v = 0;
            // Blanks between digits are skipped, so "&H F F" gives 255.
            for (;; ++i) {
                skip();
                if (i >= n) break;
                const int d = digitValue(text[i]);
                if (d < 0 || d >= base) break;
                // Summed as a double, so a long run of digits cannot wrap. "&HFFFF" reaches 65535
                // and leaves as -1, while "&H10000" stays 65536.
                v = v * base + d;
            }
            // Hexadecimal and octal texts are 16-bit or 32-bit two's complement values.
            if (v >= 0x8000 && v <= 0xFFFF)
                v -= 65536.0;
            else if (v >= 2147483648.0 && v <= 4294967295.0)
                v -= 4294967296.0;
            return v;
        }
    }
    std::string digits;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') digits += '-';
        ++i;
    }
    bool any = false;
    bool point = false;
    // Blanks are dropped here too: "1 2.5x" collects "12.5" and stops at the x. A second point
    // also ends the number.
    for (;; ++i) {
        skip();
        if (i >= n) break;
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits += static_cast<char>(c.unicode());
            any = true;
        } else if (c == u'.' && !point) {
            digits += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!any) return 0;
    // Exponent: only when digits follow.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        // A separate index looks ahead, so "5e+" without exponent digits stays 5. A d marker is
        // rewritten as e, since stod does not take d.
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            exp += static_cast<char>(text[j].unicode());
            ++j;
        }
        bool expDigits = false;
        for (; j < n && text[j] >= u'0' && text[j] <= u'9'; ++j) {
            exp += static_cast<char>(text[j].unicode());
            expDigits = true;
        }
        if (expDigits) digits += exp;
    }
    try {
        return std::stod(digits);
    } catch (const std::out_of_range&) {
        return digits[0] == '-' ? -std::numeric_limits<double>::max()
                                : std::numeric_limits<double>::max();
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

std::int16_t CInt(double v) {
    const double r = roundHalfEven(v);
    // Written as a negated test so that a NaN, which fails both comparisons, throws as well.
    if (!(r >= -32768.0 && r <= 32767.0)) throw Overflow();
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double v) {
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Overflow();
    return static_cast<std::int32_t>(r);
}

std::int16_t CIntClamped(double v) {
    // A NaN would pass both limit checks below and reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    const double r = roundHalfEven(v);
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<std::int16_t>(r);
}

} // namespace platform
