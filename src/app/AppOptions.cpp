#include "app/AppOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace lumeko {

namespace {

// Qt's application object takes these options itself and removes them before the program
// reads its own (the common options of every Qt program and those of X11); they are known
// here so that the command line can be checked before that object exists.
const char* const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "session",
                                          "display",
                                          "geometry",
                                          "title",
                                          "icon",
                                          "name",
                                          "visual",
                                          "style",
                                          "stylesheet",
                                          "qmljsdebugger",
                                          "dialogs",
                                          "fontengine"};
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "nograb",
                                     "dograb",  "sync",        "testability"};

struct Parser {
    Parser() {
        parser.setApplicationDescription(QStringLiteral("Lumeko — 电子琴"));
        // -platform and the other options of Qt's application object have one dash.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({soundFont, audioDriver, midiLog, practice, midiIn, language, verbose});
        for (const char* name : QtOptionsWithValue)
            addQtOption(name, QStringLiteral("VALUE"));
        for (const char* name : QtFlagOptions)
            addQtOption(name, {});
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("Recording (.vrk) to play at start."),
                                     QStringLiteral("[FILE]"));
    }

    void addQtOption(const char* name, const QString& valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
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
        QStringLiteral("Start in practice mode with the recording file or score FILE, or with "
                       "the part of a MIDI file proposed for the keys and its accompaniment."),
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

int reportOptionError(const QString& error) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 2;
}

const QString SecondFileText = QStringLiteral("Only one file can be played at start.");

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
    // Help wins over an error elsewhere on the line, as after the application object.
    const bool parsed = p.parser.parse(arguments);
    if (p.parser.isSet(p.help) || p.parser.isSet(QStringLiteral("help-all")))
        return answer(p, arguments);
    if (!parsed)
        return reportOptionError(p.parser.errorText());
    if (auto answered = answer(p, arguments))
        return answered;
    if (p.parser.positionalArguments().size() > 1)
        return reportOptionError(SecondFileText);
    return std::nullopt;
}

std::optional<AppOptions> parseAppOptions(const QStringList& arguments, int& exitCode) {
    Parser p;
    exitCode = 0;
    auto fail = [&exitCode](const QString& error) {
        exitCode = reportOptionError(error);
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
        return fail(SecondFileText);
    if (!files.isEmpty())
        options.playFile = files.first();
    return options;
}

} // namespace lumeko
