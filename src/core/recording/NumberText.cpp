#include "core/recording/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace lumeko::numbertext {

namespace {
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Up to this many digits the value is read by integer arithmetic: the digits fit in a
// double's mantissa, and so does the power of ten.
constexpr qsizetype MaxExactDigits = 15;
constexpr double PowersOfTen[MaxExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Beyond this the value has no thousandths left to round and the integer path would overflow.
constexpr double ExactIntegerLimit = 1e15;
} // namespace

double read(QStringView text) {
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    const qsizetype start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    qsizetype period = -1;
    if (pos < text.size() && text[pos] == QLatin1Char('.')) {
        period = pos++;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
    }
    const QStringView number = text.mid(start, pos - start);
    const qsizetype digitCount = number.size() - (period >= 0 ? 1 : 0);
    double value = 0.0;
    if (digitCount == 0)
        return value;
    if (digitCount <= MaxExactDigits) {
        // Both operands are exact, so the one division rounds correctly, as strtod does.
        std::int64_t mantissa = 0;
        for (const QChar c : number) {
            if (c != QLatin1Char('.'))
                mantissa = mantissa * 10 + (c.unicode() - u'0');
        }
        const qsizetype decimals = period >= 0 ? pos - period - 1 : 0;
        value = static_cast<double>(mantissa) / PowersOfTen[static_cast<std::size_t>(decimals)];
    } else {
        const std::string digits = number.toLatin1().toStdString();
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                            std::chars_format::fixed);
        if (result.ec == std::errc::result_out_of_range) {
            // A huge whole part overflows; a long run of zeros after the period underflows.
            const auto firstNonZero = digits.find_first_of("123456789");
            value = firstNonZero < digits.find('.') ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    return negative ? -value : value;
}

double roundToThousandths(double value) {
    if (!std::isfinite(value) || std::abs(value) >= ExactIntegerLimit)
        return value;
    return static_cast<double>(std::llround(value * 1000.0)) / 1000.0;
}

void appendThousandths(QString& text, double value) {
    if (std::abs(value) >= ExactIntegerLimit) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.3f", value);
        text += QLatin1String(buffer);
        return;
    }
    const long long thousandths = std::llround(value * 1000.0);
    unsigned long long rest = static_cast<unsigned long long>(std::llabs(thousandths));
    // Digits from the right: three decimals, the period, then at least one whole digit.
    char buffer[24];
    char* digit = buffer + sizeof buffer;
    for (int i = 0; i < 3; ++i, rest /= 10)
        *--digit = static_cast<char>('0' + rest % 10);
    *--digit = '.';
    do {
        *--digit = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (thousandths < 0)
        *--digit = '-';
    text += QLatin1String(digit, buffer + sizeof buffer);
}

QString formatThousandths(double value) {
    QString text;
    appendThousandths(text, value);
    return text;
}

} // namespace lumeko::numbertext
