/*
 * Checks how startUp ends when run with fake MIDI devices, message boxes and desktop services.
 * Each failing start returns no window, shows exactly one error box and leaves no top-level
 * widget. A good start shows the window and sends the channel presets, followed by the start
 * instrument. The StartedWindow fixture, used under two suite names, then closes or destroys a
 * started window and follows the device events, the ended signal and QPointer guards. The close
 * tests must let the event loop run, through QSignalSpy::wait and QTest::qWait, because the window
 * ends only after a timer.
 */
#include "app/MainWindowFixture.h"
#include "app/StartUp.h"
#include "core/keyboard/MidiInput.h"
#include "core/keyboard/NoteEngine.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/RecordingCommands.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "ui/dialogs/ExportCommands.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/practice/PracticePanel.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/window/MainMenus.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeMidiOutDevices;
using Kind = FakeMidiOutDevices::Event::Kind;

namespace {

TEST(StartUp, NoDeviceEndsWithTheMessageAndNoWindow) {
    // With an empty device list, startUp gives up before touching any device, so the fake records
    // no event at all.
    FakeMidiOutDevices devices{QStringList{}};
    lumeko::testing::FakeDesktop desktop;
    FakeMessageBoxes boxes;
    MidiOutput synth(devices, boxes);
    EXPECT_EQ(startUp(synth, boxes, desktop.services), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    // The error text separates its lines with carriage return and line feed pairs.
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Unable to detect any midi output devices.\r\n\r\nTerminating..."));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_TRUE(devices.events.empty());
}

TEST(StartUp, OpenFailureEndsWithTheMessageAndNoWindow) {
    FakeMidiOutDevices devices;
    // Making only the mapper fail is enough to end the start, so the mapper is the device start-up
    // opens.
    devices.failingDevices.insert(MidiOutDevices::Mapper);
    lumeko::testing::FakeDesktop desktop;
    FakeMessageBoxes boxes;
    MidiOutput synth(devices, boxes);
    EXPECT_EQ(startUp(synth, boxes, desktop.services), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Unable to open midi output device.\r\n\r\nTerminating..."));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// The built-in synthesizer without a SoundFont (on Windows, soundfonts/ emptied or its file
// broken) counts no device of its own.
const SynthProblem SilentSynth{SynthProblem::Kind::NoUsableSoundFont,
                               QStringLiteral("C:/Lumeko/soundfonts/TimGM6mb.sf2"),
                               QStringLiteral("这不是音色库文件")};

TEST(StartUp, WithoutASoundFontOrASystemPortTheStartEndsNamingTheSoundFont) {
    FakeMidiOutDevices devices{QStringList{}};
    lumeko::testing::FakeDesktop desktop;
    FakeMessageBoxes boxes;
    MidiOutput synth(devices, boxes);
    EXPECT_EQ(startUp(synth, boxes, desktop.services, SilentSynth), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvane - Error"));
    // Without a system port the message uses the SoundFontUnusable kind with the file and reason
    // of the problem passed in, not problemText of that problem itself, and it shows the file with
    // native separators.
    EXPECT_EQ(boxes.shown[0].text, problemText({SynthProblem::Kind::SoundFontUnusable,
                                                SilentSynth.file, SilentSynth.reason}));
    EXPECT_TRUE(boxes.shown[0].text.contains(QDir::toNativeSeparators(SilentSynth.file)));
    EXPECT_TRUE(boxes.shown[0].text.contains(SilentSynth.reason));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// With one system port the same problem is not fatal: the window opens on that port, the presets
// go there, and the single box is problemText of the problem as passed.
TEST(StartUp, WithoutASoundFontTheWindowOpensOnTheSystemPortAndSaysOnceItIsSilent) {
    FakeMidiOutDevices devices{QStringList{QStringLiteral("System MIDI port")}};
    lumeko::testing::FakeDesktop desktop;
    FakeMessageBoxes boxes;
    MidiOutput synth(devices, boxes);
    const auto window = startUp(synth, boxes, desktop.services, SilentSynth);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(synth.hasOpenPort());
    EXPECT_FALSE(devices.messages().empty()) << "the presets go to the system port";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, problemText(SilentSynth));
}

TEST(StartUp, WindowLoadsPresetsThenTheStartInstrument) {
    FakeMidiOutDevices devices;
    lumeko::testing::FakeDesktop desktop;
    FakeMessageBoxes boxes;
    MidiOutput synth(devices, boxes);
    desktop.services.mixerProgram = QStringLiteral("mixer");
    const auto window = startUp(synth, boxes, desktop.services);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lumeko 8.30"));

    // Messages 0 to 111 are the presets, from a program change on channel 0 to sustain off on
    // channel 15. Message 112 then sets program 9 on channel 0, and the synth keeps that program
    // and its name for channel 0.
    const auto sent = devices.messages();
    ASSERT_GE(sent.size(), 113u);
    EXPECT_EQ(sent[0], midi::programChange(0, 0));
    EXPECT_EQ(sent[111], midi::controlChange(15, midi::Sustain, 0));
    EXPECT_EQ(sent[112], midi::programChange(0, 9));
    EXPECT_EQ(synth.channel(0).program, 9);
    EXPECT_EQ(synth.channel(0).instrumentName, QStringLiteral("钟琴"));
    EXPECT_TRUE(boxes.shown.empty());

    // 打开系统音量 starts the mixer program of the desktop services.
    lumeko::testing::MainWindowParts{*window}.menus().mixerAction()->trigger();
    ASSERT_EQ(desktop.processes.started.size(), 1u);
    EXPECT_EQ(desktop.processes.started[0].program, QStringLiteral("mixer"));
}

// The window as a normal start leaves it, on fake devices whose record starts afterwards.
class StartedWindow : public lumeko::testing::MainWindowTest {
protected:
    // A fatal assertion in SetUp skips the test body, so the tests below may use window without
    // checking it.
    void SetUp() override { ASSERT_NE(window, nullptr); }
};

using CloseSequence = StartedWindow;
using WindowLifetime = StartedWindow;

// Closing acts at once and in order: the window is marked closing, the device gets a reset and
// then a close as its last two events, and the port is shut. The ended signal comes later from a
// timer, within two seconds here.
TEST_F(CloseSequence, ClosingResetsAndClosesThePortThenEndsAfterTheTimer) {
    QSignalSpy ended(window.get(), &MainWindow::ended);

    window->close(); // the title-bar button
    EXPECT_TRUE(window->isClosing());
    EXPECT_FALSE(synth.hasOpenPort());
    ASSERT_GE(devices.events.size(), 2u);
    EXPECT_EQ(devices.events[devices.events.size() - 2].kind, Kind::Reset);
    EXPECT_EQ(devices.events.back().kind, Kind::Close);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(ended.wait(2000));
    EXPECT_EQ(ended.count(), 1);

    // A second close request does not run the clean-up again.
    const auto eventsAfterClose = devices.events.size();
    window->close();
    EXPECT_EQ(devices.events.size(), eventsAfterClose);
}

TEST_F(CloseSequence, ExitMenuWaitsForPendingEventsThenClosesOnce) {
    QSignalSpy ended(window.get(), &MainWindow::ended);
    bool pendingRan = false;
    bool portOpenWhenPendingRan = false;
    // Posted to the window's event queue, this call can run only once control returns to the event
    // loop, which the exit below does not do on its own.
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
            pendingRan = true;
            portOpenWhenPendingRan = synth.hasOpenPort();
            // A second 退出 while the first one waits.
            parts().menus().exitAction()->trigger();
        },
        Qt::QueuedConnection);

    // The request returns at once: the wait is a timer, not an event loop of its own.
    parts().menus().exitAction()->trigger();
    // Right after the request the posted call has not run, the port is still open and the window
    // already counts as closing.
    EXPECT_FALSE(pendingRan);
    EXPECT_TRUE(synth.hasOpenPort());
    EXPECT_TRUE(window->isClosing());

    // Waiting spins the event loop: the posted call runs while the port is still open, and its
    // second exit must not start another close.
    EXPECT_TRUE(ended.wait(2000));
    EXPECT_TRUE(pendingRan);
    EXPECT_TRUE(portOpenWhenPendingRan);
    EXPECT_FALSE(synth.hasOpenPort());
    // The extra 300 ms would let a second timer from the repeated exit fire before the ended
    // signals and device closes are counted.
    QTest::qWait(300);
    EXPECT_EQ(ended.count(), 1);
    const auto closes = std::count_if(devices.events.begin(), devices.events.end(),
                                      [](const auto& event) { return event.kind == Kind::Close; });
    EXPECT_EQ(closes, 1);
}

// The note engine and the PC keyboard go last but for the sound controls, which the engine
// reads: every part of the window that refers to them is gone by then, whatever order Qt
// deletes the window's children in.
TEST_F(WindowLifetime, NothingThatRefersToTheEngineOutlivesIt) {
    // A QPointer turns null when its object is destroyed, so any user still non-null when the
    // engine emits destroyed has outlived it.
    const QList<QPointer<QObject>> users = {
        &parts().soundPanel(),     &window->recorderPanel(), &window->recorderPanel().commands(),
        &window->exportCommands(), &window->practicePanel(), &parts().midiInput()};
    const QPointer<QObject> soundControls = &parts().soundPanel().controls();
    QStringList alive;
    bool soundControlsAlive = false;
    // Runs while the engine is being destroyed, noting the class of each user still alive and
    // whether the sound controls still exist.
    QObject::connect(&parts().noteEngine(), &QObject::destroyed, [&] {
        for (const auto& user : users) {
            if (user)
                alive << QString::fromLatin1(user->metaObject()->className());
        }
        soundControlsAlive = !soundControls.isNull();
    });
    // A held key and a running playback at the time the window goes.
    parts().noteEngine().pressKey(3);
    window->recorderPanel().commands().clickButton(RecordingButton::Replay);
    // Resetting the owning pointer destroys the window with all its children; the sound controls
    // must still exist when the engine goes and be gone afterwards.
    window.reset();
    EXPECT_TRUE(alive.isEmpty()) << alive.join(u' ').toStdString();
    EXPECT_TRUE(soundControlsAlive);
    EXPECT_TRUE(soundControls.isNull());
}

} // namespace
