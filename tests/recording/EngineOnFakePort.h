#pragma once

#include "core/keyboard/NoteEngine.h"
#include "core/midi/MidiOutput.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "fakes/FakeWakeUpTimer.h"

namespace lumeko::testing {

// The real note engine on an open fake MIDI port, and the fake services the recording
// controls ask for: message boxes, file dialogs, clock and wake-up timer.
struct EngineOnFakePort {
    EngineOnFakePort() { synth.openMidiOut(); }

    FakeMidiOutDevices devices;
    FakeMessageBoxes messages;
    FakeFileDialogs dialogs;
    FakeClock clock;
    FakeWakeUpTimer timer;
    MidiOutput synth{devices, messages};
    NoteEngine engine{synth};
};

} // namespace lumeko::testing
