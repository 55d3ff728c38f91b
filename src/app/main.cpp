#include "app/AppOptions.h"
#include "app/StartUp.h"
#include "app/Translations.h"
#include "core/desktop/VersionTitle.h"
#include "core/midi/MidiLog.h"
#include "core/midi/MidiOutput.h"
#include "core/recording/FileNames.h"
#include "platform/SystemAudioOutput.h"
#include "platform/SystemDesktopServices.h"
#include "platform/SystemMidiDevices.h"
#include "platform/fluidsynth/BuiltInSynth.h"
#include "platform/fluidsynth/OfflineRenderer.h"
#include "platform/fluidsynth/SoundFontSearch.h"
#include "platform/libraries/LibraryMessages.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/rtmidi/SystemMidiPorts.h"
#include "ui/dialogs/ExportCommands.h"
#include "ui/dialogs/MidiInputMenu.h"
#include "ui/practice/PracticePanel.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/song/SongPanel.h"
#include "ui/window/MainWindow.h"
#include "version.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

#include <optional>

int main(int argc, char* argv[]) {
    using namespace lumeko;

    QApplication::setApplicationName(programName());
    QApplication::setApplicationVersion(QString::fromLatin1(version::string));
    // Help, version and a bad language need no display: answered before the application
    // object connects.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto status = answerBeforeApplication(arguments))
        return *status;

    // The program draws its keys and the keyboard chart itself, on the device pixel grid: a
    // desktop's 125 % or 150 % is taken as it is, not rounded to 100 % or 200 %.
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    int exitCode = 0;
    const auto options = parseAppOptions(QApplication::arguments(), exitCode);
    if (!options)
        return exitCode;
    const Translations translations(options->language, QApplication::applicationDirPath());
    const auto libraryMessages = options->verbose ? LibraryMessages::Shown : LibraryMessages::Quiet;
    setLibraryMessages(libraryMessages);

    QtMessageBoxes messages;
    const auto reportProblem = [&messages](const SynthProblem& problem) {
        qWarning("lumeko: %s", qPrintable(problemText(problem)));
        messages.critical(ErrorTitle, problemText(problem));
    };
    // The synthesizer reports its problems from its own threads; the window thread shows them.
    const auto showProblem = [&app, reportProblem](const SynthProblem& problem) {
        QMetaObject::invokeMethod(
            &app,
            [reportProblem, problem] {
                reportProblem(problem);
                if (problem.kind == SynthProblem::Kind::SoundFontUnusable)
                    QApplication::exit(1);
            },
            Qt::QueuedConnection);
    };
    const auto openOutput = [drivers = audioDriversToTry(options->audioDriver),
                             showProblem](fluid_synth_t* synth) {
        return openSystemAudioOutput(
            synth, drivers, [showProblem] { showProblem({SynthProblem::Kind::OutputLost}); });
    };
    // A SoundFont given with --soundfont that is missing or broken ends the start, naming it.
    const auto soundFonts =
        SoundFontSearch::forProgram(options->soundFont, QApplication::applicationDirPath());
    if (const auto& problem = soundFonts.givenFileProblem()) {
        reportProblem(*problem);
        return 1;
    }
    BuiltInSynth synth(soundFonts, {.openOutput = openOutput, .onProblem = showProblem});
    const SystemMidiPorts ports(libraryMessages);
    SystemMidiDevices systemDevices(synth, ports);

    std::optional<MidiLog> midiLog;
    std::optional<LoggingMidiOutDevices> loggingDevices;
    MidiOutDevices* devices = &systemDevices;
    if (!options->midiLog.isEmpty()) {
        midiLog.emplace(options->midiLog);
        loggingDevices.emplace(systemDevices, *midiLog);
        devices = &*loggingDevices;
    }

    MidiOutput midiOutput(*devices, messages);
    SystemDesktopServices desktop;
    // The audio export renders with the built-in synthesizer's SoundFont.
    OfflineRenderer exportRenderer([&synth] {
        const QString loaded = synth.soundFontPath();
        return loaded.isEmpty() ? QStringList() : QStringList{loaded};
    });
    const auto window =
        startUp(midiOutput, messages, desktop.services(), soundFonts.noneFoundProblem());
    if (!window)
        return 1;
    desktop.setDialogParent(window.get());
    window->exportCommands().setAudioRenderer(&exportRenderer);
    // A recording named on the command line plays as 播放文件 plays it, once the window is up;
    // a MIDI file opens its dialog.
    if (!options->playFile.isEmpty()) {
        QTimer::singleShot(0, window.get(),
                           [window = window.get(), path = filenames::pathOf(options->playFile)] {
                               if (filenames::isMidiFileName(path))
                                   window->songPanel().open(path);
                               else
                                   window->recorderPanel().playFile(path);
                           });
    }
    if (!options->practiceFile.isEmpty()) {
        // From the event loop, once the window shows: its messages come over the window.
        QTimer::singleShot(0, window.get(), [window = window.get(), path = options->practiceFile] {
            if (filenames::isMidiFileName(path))
                window->songPanel().practise(filenames::pathOf(path));
            else
                window->practicePanel().start(path);
        });
    }
    if (!options->midiIn.isEmpty() &&
        !window->midiInputMenu().chooseInputContaining(options->midiIn))
        std::fprintf(stderr,
                     "lumeko: no MIDI input port's name contains \"%s\"; starting "
                     "without MIDI input.\n",
                     qPrintable(options->midiIn));
    // The end timer of the close sequence ends the program.
    QObject::connect(window.get(), &MainWindow::ended, &app, [] { QApplication::exit(0); });
    return QApplication::exec();
}
