/*
 * Turns a bar value into its panel label: a translatable caption, then the value, padded for every
 * bar except the octave.
 */
#include "core/keyboard/PanelLabels.h"

#include <QCoreApplication>

#include <cstdlib>

namespace lumeko::panellabels {

namespace {
// The pan bar's middle value shows as 00.
constexpr int PanCentre = 64;
} // namespace

// Pads the absolute value so the sign comes before the zeros: -5 with two digits gives -05, while
// 100 with two digits stays 100.
QString zeroPadded(int value, int digits) {
    const QString padded = QStringLiteral("%1").arg(std::abs(value), digits, 10, QLatin1Char('0'));
    return value < 0 ? QStringLiteral("-") + padded : padded;
}

// Bar values 0..15 show as 01..16.
QString channel(int barValue) {
    return QCoreApplication::translate("PanelLabels", " 效果 ") + zeroPadded(barValue + 1, 2);
}
QString volume(int value) {
    return QCoreApplication::translate("PanelLabels", " 音量 ") + zeroPadded(value, 3);
}
// Bar value 0 shows -64, 64 shows 00, and 127 shows 63.
QString pan(int value) {
    return QCoreApplication::translate("PanelLabels", " 声道 ") + zeroPadded(value - PanCentre, 2);
}
QString reverb(int value) {
    return QCoreApplication::translate("PanelLabels", " 混响 ") + zeroPadded(value, 3);
}
QString chorus(int value) {
    return QCoreApplication::translate("PanelLabels", " 合声 ") + zeroPadded(value, 3);
}
QString modulation(int value) {
    return QCoreApplication::translate("PanelLabels", " 颤音 ") + zeroPadded(value, 3);
}
QString octave(int value) {
    return QCoreApplication::translate("PanelLabels", " 八度音程 ") + QString::number(value);
}

} // namespace lumeko::panellabels
