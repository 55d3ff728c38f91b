/*
 * Tests the sound font search and the built-in FluidSynth device. It checks whether the synth
 * appears as a device, what the mapper opens, and whether a note really sounds. Each BuiltInSynth
 * is built from a SoundFontSearch and an output opener; systemOutput makes that opener try the
 * named audio driver. The last test records the null sink's monitor with parec and judges the
 * sound by the RMS loudness of 16-bit samples.
 */
#include "core/midi/ShortMessage.h"
#include "platform/SystemAudioOutput.h"
#include "platform/SystemMidiDevices.h"
#include "platform/fluidsynth/BuiltInSynth.h"
#include "platform/fluidsynth/SoundFontSearch.h"
#include "platform/rtmidi/SystemMidiPorts.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeko;

namespace {

// Every test that needs a sound font uses this file, so it must be installed at this path.
const QString SmallSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

BuiltInSynth::OutputOpener systemOutput(const QString& driver) {
    // The driver name is captured by value, so the opener stays valid after the argument is gone.
    // An empty name is passed on to audioDriversToTry unchanged.
    return [driver](fluid_synth_t* synth) {
        return openSystemAudioOutput(synth, audioDriversToTry(driver), {});
    };
}

// Byte offsets are halved into sample indices and clamped to the buffer, so a window running past
// the end is cut short. A trailing odd byte is ignored. For example, bytes 0..4410 cover samples
// 0..2205.
double rms(const QByteArray& pcm, qsizetype fromByte, qsizetype toByte) {
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    fromByte = std::clamp<qsizetype>(fromByte / 2, 0, pcm.size() / 2);
    toByte = std::clamp<qsizetype>(toByte / 2, 0, pcm.size() / 2);
    double sum = 0;
    for (qsizetype i = fromByte; i < toByte; ++i)
        sum += double(samples[i]) * samples[i];
    // An empty or reversed range gives 0 instead of dividing by zero.
    return toByte > fromByte ? std::sqrt(sum / double(toByte - fromByte)) : 0.0;
}

TEST(SoundFontSearch, AGivenFileIsTheOnlyCandidateAndMustExist) {
    // A file given explicitly is the only candidate. If it is missing, the candidate list is empty
    // and the problem is flagged, rather than falling back to the standard places.
    const auto search = SoundFontSearch::forProgram(SmallSoundFont, {});
    EXPECT_EQ(search.candidates(), QStringList{SmallSoundFont});
    EXPECT_FALSE(search.givenFileProblem());
    const auto missing = SoundFontSearch::forProgram(QStringLiteral("/nonexistent/x.sf2"), {});
    EXPECT_TRUE(missing.candidates().isEmpty());
    EXPECT_TRUE(missing.givenFileProblem());
}

// A soundfonts folder beside the program is listed by its absolute path, while the system
// default-GM path stays first.
TEST(SoundFontSearch, FolderBesideTheProgramIsSearched) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("soundfonts"));
    const QString font = dir.filePath(QStringLiteral("soundfonts/mine.sf2"));
    ASSERT_TRUE(QFile::copy(SmallSoundFont, font));
    const QStringList places = SoundFontSearch::standardPlaces(dir.path());
    EXPECT_TRUE(places.contains(QFileInfo(font).absoluteFilePath()));
    EXPECT_EQ(places.first(), QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"));
}

// With only a missing candidate, the synth is unavailable and open gives nullptr. The device list
// then holds just the system ports.
TEST(BuiltInSynth, WithoutSoundFontItIsNoDevice) {
    BuiltInSynth synth(SoundFontSearch({}, {QStringLiteral("/nonexistent/x.sf2")}),
                       {.openOutput = systemOutput({})});
    EXPECT_FALSE(synth.isAvailable());
    EXPECT_EQ(synth.open(), nullptr);
    const SystemMidiPorts ports;
    SystemMidiDevices devices(synth, ports);
    EXPECT_EQ(devices.count(), ports.count());
}

// With a font, the synth takes slot 0, so the count is one more than the ports. The "file" driver
// means no sound server is needed.
TEST(BuiltInSynth, IsDeviceZeroAndWhatTheMapperOpens) {
    BuiltInSynth synth(SoundFontSearch(SmallSoundFont, {}),
                       {.openOutput = systemOutput(QStringLiteral("file"))});
    ASSERT_TRUE(synth.isAvailable());
    const SystemMidiPorts ports;
    SystemMidiDevices devices(synth, ports);
    EXPECT_EQ(devices.count(), 1 + ports.count());
    EXPECT_EQ(devices.name(0), BuiltInSynth::deviceName());
    // One past the last device gives an empty name and a null port, while the mapper still opens.
    EXPECT_EQ(devices.name(devices.count()), QString());
    EXPECT_NE(devices.open(MidiOutDevices::Mapper), nullptr);
    EXPECT_EQ(devices.open(devices.count()), nullptr);
}

TEST(BuiltInSynth, AnUnknownAudioDriverCannotStart) {
    BuiltInSynth synth(SoundFontSearch(SmallSoundFont, {}),
                       {.openOutput = systemOutput(QStringLiteral("no-such-driver"))});
    // The font loads, so the synth counts as available, yet open fails because no output can
    // start.
    ASSERT_TRUE(synth.isAvailable());
    EXPECT_EQ(synth.open(), nullptr);
}

// The real audio path: the synth plays into the PulseAudio null sink and the sink's
// monitor is recorded.
TEST(BuiltInSynth, ANoteReallySoundsAndStops) {
    // This test runs only when PULSE_SERVER points at the test's sound server.
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "needs the PulseAudio null sink of scripts/with-test-env";
    BuiltInSynth synth(SoundFontSearch(SmallSoundFont, {}),
                       {.openOutput = systemOutput(QStringLiteral("pulseaudio"))});
    auto port = synth.open();
    ASSERT_NE(port, nullptr);
    port->sendShortMessage(midi::programChange(0, 0));

    QProcess recorder;
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("lumeko_null.monitor"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                    QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                    QStringLiteral("--latency-msec=10")});
    ASSERT_TRUE(recorder.waitForStarted());
    // The monitor takes a moment before it delivers; start counting from its first data.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.bytesAvailable() > 0; }, 10000));
    // 300 ms of recorded lead-in before the note gives silent first windows.
    QTest::qWait(300);
    port->sendShortMessage(midi::noteOn(0, 60));
    QTest::qWait(500);
    port->sendShortMessage(midi::noteOff(0, 60));
    // Resetting after the note-off lets the last second of the recording fall silent.
    port->reset();
    QTest::qWait(1000);
    recorder.terminate();
    recorder.waitForFinished();
    const QByteArray pcm = recorder.readAllStandardOutput();

    // Loudness in 50 ms windows: silent at first, loud somewhere, silent at the end.
    constexpr qsizetype window = 44100 * 2 / 20;
    std::vector<double> profile;
    for (qsizetype at = 0; at + window <= pcm.size(); at += window)
        profile.push_back(rms(pcm, at, at + window));
    // At least ten windows (0.5 s) are needed so that the first and last windows are separate from
    // the loud part.
    ASSERT_GE(profile.size(), 10u);
    EXPECT_LT(profile.front(), 30.0);
    // The thresholds are 16-bit RMS amplitudes: under 30 counts as silence and over 300 as a
    // sounding note.
    EXPECT_GT(*std::max_element(profile.begin(), profile.end()), 300.0) << "the note was silent";
    EXPECT_LT(profile.back(), 30.0) << "the note did not stop";
}

} // namespace
