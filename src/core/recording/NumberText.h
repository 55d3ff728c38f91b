#pragma once

#include <QString>
#include <QStringView>

// How recording files write and read numbers: a period as the decimal separator, whatever
// the system's locale says.
namespace lumeko::numbertext {

// Reads a number from the start of text: an optional sign, digits, an optional period and
// digits. Reading stops at the first character that cannot continue the number; a text
// that does not start with one reads as 0. No exponents, no other prefixes. Digits beyond
// the range of a double give an infinite value.
double read(QStringView text);

// The value to the nearest thousandth, halves away from zero.
double roundToThousandths(double value);

// The value to the nearest thousandth with at least one digit before the period and
// exactly three after it ("0.100", "12.500", "-0.250"). A value that rounds to zero is
// "0.000". The value must be finite.
QString formatThousandths(double value);
// The same, appended to text.
void appendThousandths(QString& text, double value);

} // namespace lumeko::numbertext
