#pragma once

#include <QString>

namespace lumeko {

// Name of the system volume mixer program, or empty when the system has none we know:
// "SndVol32" on Windows, elsewhere the first of the usual desktop mixers on the PATH.
QString findMixerProgram();

} // namespace lumeko
