#pragma once

#include <QString>

// The texts of the sound panel's labels for a bar value. Digits are zero-padded on the
// left; a negative value keeps its minus sign before the padded digits.
namespace lumeko::panellabels {

QString zeroPadded(int value, int digits);

QString channel(int barValue); // " 效果 01" .. " 效果 16"
QString volume(int value);     // " 音量 100"
QString pan(int value);        // " 声道 -64" .. " 声道 63"
QString reverb(int value);     // " 混响 000"
QString chorus(int value);     // " 合声 000"
QString modulation(int value); // " 颤音 000"
QString octave(int value);     // " 八度音程 -3" .. " 八度音程 4"

} // namespace lumeko::panellabels
