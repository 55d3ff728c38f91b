/*
 * Converts decimal text to doubles and doubles to text with three decimals. read accepts an
 * optional sign, digits and at most one period, and stops at the first other character.
 * roundToThousandths and formatThousandths both go through a whole count of thousandths below
 * 1e15, so a value rounds and prints alike, and they fall back to plain double handling above
 * that.
 */
#include "recording/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace lumeko::numbertext {

namespace {
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Beyond this the value has no thousandths left to round and the integer path would overflow.
constexpr double ExactIntegerLimit = 1e15;
} // namespace

// Anything after the number is ignored, so "12.5,3" reads as 12.5. Text with no digit at all, such
// as "" or ".", reads as 0, and "-" reads as -0.0.
double read(QStringView text) {
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    std::string digits;
    while (pos < text.size() && isDigit(text[pos]))
        digits += static_cast<char>(text[pos++].unicode());
    if (pos < text.size() && text[pos] == QLatin1Char('.')) {
        digits += '.';
        ++pos;
        while (pos < text.size() && isDigit(text[pos]))
            digits += static_cast<char>(text[pos++].unicode());
    }
    double value = 0.0;
    // from_chars in fixed format takes "5.", ".5" and "5" alike. The check keeps digit-free text
    // such as a lone "." away from it.
    if (digits.find_first_of("0123456789") != std::string::npos) {
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed);
        if (result.ec == std::errc::result_out_of_range) {
            // A huge whole part overflows; a long run of zeros after the period underflows.
            const auto firstNonZero = digits.find_first_of("123456789");
            // The first nonzero digit decides. Before the period (or with no period) it means the
            // whole part was too large, so "1" followed by 400 zeros gives infinity. After it, as
            // in "0." then 400 zeros and a 1, the value gives 0.
            value = firstNonZero < digits.find('.') ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    return negative ? -value : value;
}

double roundToThousandths(double value) {
    // NaN and the infinities pass through unchanged. So do values from 1e15 up, where value * 1000
    // would soon leave the long long range.
    if (!std::isfinite(value) || std::abs(value) >= ExactIntegerLimit)
        return value;
    // Example: 1.23456 becomes 1234.56 thousandths, rounds to 1235 and comes back as 1.235.
    return static_cast<double>(std::llround(value * 1000.0)) / 1000.0;
}

QString formatThousandths(double value) {
    // A 400-byte buffer holds %.3f of any finite double, whose largest whole part has about 309
    // digits.
    if (std::abs(value) >= ExactIntegerLimit) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.3f", value);
        return QString::fromLatin1(buffer);
    }
    // Rounding first keeps carries and signs right. -1.9996 becomes -2000 and prints "-2.000".
    // -0.0004 becomes 0 and prints "0.000" with no minus sign.
    const long long thousandths = std::llround(value * 1000.0);
    const long long whole = std::llabs(thousandths) / 1000;
    const long long fraction = std::llabs(thousandths) % 1000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%03lld", thousandths < 0 ? "-" : "", whole,
                  fraction);
    return QString::fromLatin1(buffer);
}

} // namespace lumeko::numbertext
