// Time from a key event reaching the main window to its first note-on having left the
// program: through the key preview, the PC keyboard, the note engine, MidiOutput, the MIDI
// log and the built-in synthesizer's port (fluid_synth_noteon returned). The X server and
// the toolkit's reading of its socket come before and are not counted here; the key
// latency benchmark measures the whole way from an injected key to the sound.
//
// The same once more with the score window open on a song of as many notes as presses (the
// presses recorded and ended with 录制结束), printed beside: the score must cost a key nothing.
//
// Usage: scripts/with-test-env build/release/bench/key_to_message [SOUNDFONT] [PRESSES]

#include "app/StartUp.h"
#include "core/midi/MidiLog.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"
#include "core/recording/RecordingCommands.h"
#include "platform/SystemAudioOutput.h"
#include "platform/SystemDesktopServices.h"
#include "platform/SystemMidiDevices.h"
#include "platform/fluidsynth/BuiltInSynth.h"
#include "platform/fluidsynth/SoundFontSearch.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/rtmidi/SystemMidiPorts.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Notes the time at which the first note-on after a reset of the mark has been sent.
class TimingDevices final : public lumeko::MidiOutDevices {
public:
    explicit TimingDevices(lumeko::MidiOutDevices& inner)
        : inner_(inner) {}
    int count() const override { return inner_.count(); }
    QString name(int deviceId) const override { return inner_.name(deviceId); }
    std::unique_ptr<lumeko::MidiOutPort> open(int deviceId) override {
        auto port = inner_.open(deviceId);
        return port ? std::make_unique<Port>(std::move(port), *this) : nullptr;
    }

    SteadyClock::time_point firstNoteOn{};
    bool waiting = false;

private:
    class Port final : public lumeko::MidiOutPort {
    public:
        Port(std::unique_ptr<lumeko::MidiOutPort> inner, TimingDevices& owner)
            : inner_(std::move(inner))
            , owner_(owner) {}
        void sendShortMessage(std::uint32_t message) override {
            inner_->sendShortMessage(message);
            if (owner_.waiting && lumeko::midi::kindOf(message) == lumeko::midi::NoteOn) {
                owner_.firstNoteOn = SteadyClock::now();
                owner_.waiting = false;
            }
        }
        void reset() override { inner_->reset(); }

    private:
        std::unique_ptr<lumeko::MidiOutPort> inner_;
        TimingDevices& owner_;
    };

    lumeko::MidiOutDevices& inner_;
};

void send(QWindow* window, QEvent::Type type) {
    // Q, with the X keycode of the physical key as the native scan code.
    QKeyEvent event(type, Qt::Key_Q, Qt::NoModifier, 24, 0, 0);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace lumeko;
    // The take recorded for the score below is kept in a data folder of the run's own, so
    // that no later start finds it and asks about it.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QApplication app(argc, argv);
    const QString soundFont = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                       : QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    const int presses = argc > 2 ? std::atoi(argv[2]) : 2000;

    BuiltInSynth synth(SoundFontSearch(soundFont, {}), {.openOutput = [](fluid_synth_t* synth) {
                           return openSystemAudioOutput(synth, audioDriversToTry({}), {});
                       }});
    const SystemMidiPorts ports;
    SystemMidiDevices system(synth, ports);
    QTemporaryDir dir;
    MidiLog log(QDir(dir.path()).filePath(QStringLiteral("midi.log")));
    LoggingMidiOutDevices logging(system, log);
    TimingDevices devices(logging);
    QtMessageBoxes boxes;
    MidiOutput midiOutput(devices, boxes);
    SystemDesktopServices desktop;
    const auto window = startUp(midiOutput, boxes, desktop.services());
    if (!window) {
        std::fprintf(stderr, "the program could not start\n");
        return 1;
    }
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();

    const auto measure = [&](const char* what, bool print = true) {
        std::vector<double> micros;
        for (int i = 0; i < presses; ++i) {
            devices.waiting = true;
            const auto began = SteadyClock::now();
            send(window->windowHandle(), QEvent::KeyPress);
            if (!devices.waiting)
                micros.push_back(
                    std::chrono::duration<double, std::micro>(devices.firstNoteOn - began).count());
            send(window->windowHandle(), QEvent::KeyRelease);
            // Repaints and whatever else the press left pending, outside the measurement.
            QCoreApplication::processEvents();
        }
        if (micros.empty()) {
            std::fprintf(stderr, "no note-on was sent\n");
            return false;
        }
        std::sort(micros.begin(), micros.end());
        const auto at = [&](double q) {
            return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
        };
        if (!print)
            return true;
        std::printf("key event at the window to first note-on sent, %zu presses, %-26s (us): "
                    "median %.1f  p95 %.1f  max %.1f\n",
                    micros.size(), what, at(0.5), at(0.95), micros.back());
        return true;
    };
    // A first round unprinted: the audio stream starts and the caches fill, so that the two
    // rounds printed compare the score window alone.
    if (!measure("warm-up", false) || !measure("score window closed"))
        return 1;

    // A song of `presses` notes for the score: the presses recorded, then 录制结束.
    RecordingCommands& recording = window->recorderPanel().commands();
    recording.clickButton(RecordingButton::Start);
    for (int i = 0; i < presses; ++i) {
        send(window->windowHandle(), QEvent::KeyPress);
        send(window->windowHandle(), QEvent::KeyRelease);
    }
    recording.clickButton(RecordingButton::End);
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::Key_F2))
            action->trigger();
    }
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(window.get());
    return measure("score window open") ? 0 : 1;
}
