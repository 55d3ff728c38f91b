#pragma once

#include <QString>

namespace lumeko {

// Name of the system volume mixer program, or empty when the system has none we know:
// On Windows "SndVol32", or "SndVol.exe" where only that one is on the PATH (Vista and
// later); elsewhere the first of the usual desktop mixers on the PATH.
QString findMixerProgram();

} // namespace lumeko
