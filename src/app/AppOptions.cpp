#include "app/AppOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace lumeko {

namespace {

struct Parser {
    Parser() {
        parser.setApplicationDescription(QStringLiteral("Lumeko — 电子琴"));
        parser.addOptions({soundFont, audioDriver, midiLog, practice, midiIn, language, verbose});
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("Recording (.vrk) to play at start."),
                                     QStringLiteral("[FILE]"));
    }

    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption soundFont{QStringLiteral("soundfont"),
                                       QStringLiteral("SoundFont of the built-in synthesizer."),
                                       QStringLiteral("PATH")};
    const QCommandLineOption audioDriver{
        QStringLiteral("audio-driver"),
        QStringLiteral("Audio driver of the built-in synthesizer (FluidSynth's names: "
                       "pulseaudio, pipewire, alsa, jack, file, ...)."),
        QStringLiteral("NAME")};
    const QCommandLineOption midiLog{
        QStringLiteral("midi-log"),
        QStringLiteral("Append every MIDI message sent to PATH: microseconds since start and "
                       "the packed message in hex."),
        QStringLiteral("PATH")};
    const QCommandLineOption practice{
        QStringLiteral("practice"),
        QStringLiteral("Start in practice mode with the recording file or score FILE."),
        QStringLiteral("FILE")};
    const QCommandLineOption midiIn{
        QStringLiteral("midi-in"),
        QStringLiteral("Play from the first MIDI input port whose name contains NAME "
                       "(case-sensitive), as if chosen from the MIDI device menu."),
        QStringLiteral("NAME")};
    const QCommandLineOption language{
        QStringLiteral("language"),
        QStringLiteral("Language of the interface: zh (Simplified Chinese, the default) or en."),
        QStringLiteral("LANG"), QStringLiteral("zh")};
    const QCommandLineOption verbose{
        QStringLiteral("verbose"),
        QStringLiteral("Show the messages of the MIDI and audio libraries on standard error.")};
};

// The usage line names the program as it was called; before the application object
// exists Qt cannot know that name.
QString helpText(const Parser& p, const QStringList& arguments) {
    QString text = p.parser.helpText();
    const QString called =
        arguments.isEmpty() ? QStringLiteral("lumeko") : QFileInfo(arguments.first()).fileName();
    text.replace(QStringLiteral("<executable_name>"), called);
    return text;
}

std::optional<Language> languageNamed(const QString& name) {
    if (name == QLatin1String("zh"))
        return Language::Chinese;
    if (name == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

int reportUnknownLanguage(const QString& name) {
    std::fprintf(
        stderr, "%s\n",
        QStringLiteral("Unknown language \"%1\": zh or en.").arg(name).toLocal8Bit().constData());
    return 2;
}

// Help, version and a bad language, from arguments already parsed: the exit status, or
// nothing when the program goes on.
std::optional<int> answer(const Parser& p, const QStringList& arguments) {
    // --help-all (Qt's options too) is answered as --help: Qt's options need the application
    // object, which needs a display.
    if (p.parser.isSet(p.help) || p.parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(helpText(p, arguments).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (p.parser.isSet(p.version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    // A bad language is reported here too: without a display the application object
    // would end the program before the options are read.
    const QString language = p.parser.value(p.language);
    if (!languageNamed(language))
        return reportUnknownLanguage(language);
    return std::nullopt;
}

} // namespace

std::optional<int> answerBeforeApplication(const QStringList& arguments) {
    Parser p;
    // Options of the application object (-platform, ...) are unknown here: the parse
    // fails on them, yet every option it knows is still seen.
    (void)p.parser.parse(arguments);
    return answer(p, arguments);
}

std::optional<AppOptions> parseAppOptions(const QStringList& arguments, int& exitCode) {
    Parser p;
    exitCode = 0;
    auto fail = [&exitCode](const QString& error) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        exitCode = 2;
        return std::nullopt;
    };
    if (!p.parser.parse(arguments))
        return fail(p.parser.errorText());
    if (auto answered = answer(p, arguments)) {
        exitCode = *answered;
        return std::nullopt;
    }
    AppOptions options;
    options.soundFont = p.parser.value(p.soundFont);
    options.audioDriver = p.parser.value(p.audioDriver);
    options.midiLog = p.parser.value(p.midiLog);
    // A program started by the shell, for a file opened from it, gets no options: there
    // the environment names the MIDI log (the installer's tests use it).
    if (options.midiLog.isEmpty())
        options.midiLog = qEnvironmentVariable("LUMEKO_MIDI_LOG");
    // answer() has checked the language.
    options.language = languageNamed(p.parser.value(p.language)).value_or(Language::Chinese);
    options.practiceFile = p.parser.value(p.practice);
    options.midiIn = p.parser.value(p.midiIn);
    options.verbose = p.parser.isSet(p.verbose);
    const QStringList files = p.parser.positionalArguments();
    if (files.size() > 1)
        return fail(QStringLiteral("Only one file can be played at start."));
    if (!files.isEmpty())
        options.playFile = files.first();
    return options;
}

} // namespace lumeko
