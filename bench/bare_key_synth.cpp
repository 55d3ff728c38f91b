// The bare reference of the key-latency benchmark: a minimal X window that plays the same
// chord as Lumeko's first key (Major 7th on note 36, program 9, velocity 100) on
// libfluidsynth directly when the key with X keycode 24 (Q) goes down, and stops it when
// the key goes up. No toolkit, no MIDI layer: what is left is the X server, FluidSynth and
// its audio driver with the given period size.
//
// Usage: bare_key_synth SOUNDFONT [PERIOD_SIZE [PERIODS]]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int KeycodeQ = 24;
constexpr int Notes[] = {36, 40, 43, 47};
constexpr int Program = 9;
constexpr int Velocity = 100;

void quiet(int, const char*, void*) {}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SOUNDFONT [PERIOD_SIZE [PERIODS]]\n", argv[0]);
        return 2;
    }
    const int periodSize = argc > 2 ? std::atoi(argv[2]) : 64;
    const int periods = argc > 3 ? std::atoi(argv[3]) : 2;
    for (int level = FLUID_ERR; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, quiet, nullptr);

    fluid_settings_t* settings = new_fluid_settings();
    // The same synthesizer settings as the program's built-in synthesizer.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "audio.period-size", periodSize);
    fluid_settings_setint(settings, "audio.periods", periods);
    fluid_settings_setstr(settings, "audio.driver", "pulseaudio");
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, argv[1], 1) == FLUID_FAILED) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    fluid_synth_program_change(synth, 0, Program);
    fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth);
    if (!driver) {
        std::fprintf(stderr, "no audio driver\n");
        return 1;
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 146, 140, 300, 100, 1,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "bare key synth");
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XMapWindow(display, window);

    bool running = true;
    bool down = false;
    while (running) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
        case KeyPress:
            if (event.xkey.keycode == KeycodeQ && !down) {
                down = true;
                for (const int note : Notes)
                    fluid_synth_noteon(synth, 0, note, Velocity);
            }
            break;
        case KeyRelease:
            if (event.xkey.keycode == KeycodeQ && down) {
                down = false;
                for (const int note : Notes)
                    fluid_synth_noteoff(synth, 0, note);
            }
            break;
        case ClientMessage:
            if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
                running = false;
            break;
        default:
            break;
        }
    }
    XCloseDisplay(display);
    delete_fluid_audio_driver(driver);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return 0;
}
