#include "app/AppOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace lumeko {

std::optional<AppOptions> parseAppOptions(const QStringList& arguments, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lumeko — 电子琴"));
    const auto help = parser.addHelpOption();
    const auto version = parser.addVersionOption();
    const QCommandLineOption soundFont(QStringLiteral("soundfont"),
                                       QStringLiteral("SoundFont of the built-in synthesizer."),
                                       QStringLiteral("PATH"));
    const QCommandLineOption audioDriver(
        QStringLiteral("audio-driver"),
        QStringLiteral("Audio driver of the built-in synthesizer (FluidSynth's names: "
                       "pulseaudio, pipewire, alsa, jack, file, ...)."),
        QStringLiteral("NAME"));
    const QCommandLineOption midiLog(
        QStringLiteral("midi-log"),
        QStringLiteral("Append every MIDI message sent to PATH: microseconds since start and "
                       "the packed message in hex."),
        QStringLiteral("PATH"));
    const QCommandLineOption practice(
        QStringLiteral("practice"),
        QStringLiteral("Start in practice mode with the recording file or score FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption midiIn(
        QStringLiteral("midi-in"),
        QStringLiteral("Play from the first MIDI input port whose name contains NAME "
                       "(case-sensitive), as if chosen from the MIDI device menu."),
        QStringLiteral("NAME"));
    parser.addOptions({soundFont, audioDriver, midiLog, practice, midiIn});

    exitCode = 0;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        exitCode = 2;
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return std::nullopt;
    }
    return AppOptions{parser.value(soundFont), parser.value(audioDriver), parser.value(midiLog),
                      parser.value(practice), parser.value(midiIn)};
}

} // namespace lumeko
