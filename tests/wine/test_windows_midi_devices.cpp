// The device list on the real Windows Multimedia calls: the built-in synthesizer first, then
// each WinMM output port (none where the system has none, as under Wine without a sequencer);
// the mapper opens the built-in synthesizer on the system's audio output.
#include "platform/SystemAudioOutput.h"
#include "platform/SystemMidiDevices.h"
#include "platform/fluidsynth/BuiltInSynth.h"
#include "platform/fluidsynth/SoundFontSearch.h"
#include "platform/rtmidi/SystemMidiPorts.h"

#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

using namespace lumeko;

TEST(WindowsMidiDevices, ListTheBuiltInSynthesizerThenEveryWinMmOutput) {
    const QString soundFont = qEnvironmentVariable("LUMEKO_TEST_SOUNDFONT");
    ASSERT_FALSE(soundFont.isEmpty()) << "LUMEKO_TEST_SOUNDFONT names no SoundFont";
    BuiltInSynth synth(SoundFontSearch(soundFont, {}), {.openOutput = [](fluid_synth_t* fluid) {
                           return openSystemAudioOutput(fluid, audioDriversToTry({}), {});
                       }});
    ASSERT_TRUE(synth.isAvailable());
    const SystemMidiPorts ports;
    SystemMidiDevices devices(synth, ports);

    const auto systemPorts = static_cast<int>(midiOutGetNumDevs());
    ASSERT_EQ(ports.count(), systemPorts);
    ASSERT_EQ(devices.count(), 1 + systemPorts);
    EXPECT_EQ(devices.name(0), QStringLiteral("内置GM合成器"));
    // The mapper opens the built-in synthesizer on Windows' own audio output.
    EXPECT_NE(devices.open(MidiOutDevices::Mapper), nullptr);
    for (int i = 0; i < systemPorts; ++i) {
        MIDIOUTCAPSW caps{};
        ASSERT_EQ(midiOutGetDevCapsW(static_cast<UINT_PTR>(i), &caps, sizeof caps),
                  MMSYSERR_NOERROR);
        EXPECT_TRUE(
            devices.name(1 + i).startsWith(QString::fromWCharArray(caps.szPname).trimmed()));
    }
}
