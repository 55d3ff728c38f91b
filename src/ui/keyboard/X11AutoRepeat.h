#pragma once

namespace lumeko {

// X11 repeats a held key as release and press pairs, which Qt does not always recognise as
// repeats. Asked for detectable auto-repeat, the X server sends the repeated presses only,
// and the auto-repeat guard of the PC keyboard drops them. Does nothing elsewhere.
void askForRepeatedPressesOnly();

} // namespace lumeko
