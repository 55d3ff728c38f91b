/*
 * Points the ALSA library's, JACK's and FluidSynth's message hooks either at handlers that drop
 * every message or back at printing ones, with one switch for all three. ALSA and JACK are set
 * only when the build has them.
 */
#include "platform/libraries/LibraryMessages.h"

#include <fluidsynth.h>

#ifdef LUMEKO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#ifdef LUMEKO_HAVE_JACK
#include <jack/jack.h>
#endif

#include <cstdio>

namespace lumeko {

namespace {

void ignoreFluidLog(int, const char*, void*) {}

#ifdef LUMEKO_HAVE_ALSA
// Has the variadic signature ALSA's error handler needs, so it can be installed; it drops
// everything it gets.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

#ifdef LUMEKO_HAVE_JACK
void ignoreJackMessage(const char*) {}
void printJackMessage(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}
#endif

} // namespace

void setLibraryMessages(LibraryMessages messages) {
    const bool quiet = messages == LibraryMessages::Quiet;
    // FluidSynth's panics stay visible even in a quiet run.
    for (int level = FLUID_ERR; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, quiet ? ignoreFluidLog : fluid_default_log_function, nullptr);
#ifdef LUMEKO_HAVE_ALSA
    // A null handler restores the library's own, which prints.
    snd_lib_error_set_handler(quiet ? ignoreAlsaError : nullptr);
#endif
#ifdef LUMEKO_HAVE_JACK
    // In the shown mode, JACK's errors and its info messages both go to standard error, one per
    // line.
    jack_set_error_function(quiet ? ignoreJackMessage : printJackMessage);
    jack_set_info_function(quiet ? ignoreJackMessage : printJackMessage);
#endif
}

} // namespace lumeko
