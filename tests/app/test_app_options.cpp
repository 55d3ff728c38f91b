/*
 * Tests the command-line parser, the check that answers option errors before the application
 * object exists, and the language switch made by a Translations object. Option tests run tables of
 * argument lists and compare the parsed fields or the exit status. Each translation test reads a
 * text, creates a Translations object inside a scope, and reads the same text again. Where the
 * test reads again after the scope ends, the Chinese source text is back, so texts follow
 * whichever Translations object is alive at the moment they are built.
 */
#include "app/AppOptions.h"
#include "app/Translations.h"
#include "core/desktop/HelpCommands.h"
#include "core/desktop/InstrumentNames.h"
#include "core/keyboard/KeyMap.h"
#include "core/keyboard/KeyboardChartLayout.h"
#include "core/keyboard/PanelLabels.h"
#include "core/midi/ChannelSettings.h"
#include "core/practice/PracticeSession.h"
#include "fakes/FakeClock.h"
#include "platform/fluidsynth/SynthProblem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumeko;

namespace {

// Puts a program name first, as in the argument list a process receives, so each row lists only
// what follows it.
QStringList withProgram(QStringList arguments) {
    arguments.prepend(QStringLiteral("lumeko"));
    return arguments;
}

// No arguments give Chinese, no verbose output and no file to play; the language takes both the
// separate-value and the "=" form, and a lone non-option argument becomes the file to play,
// non-ASCII name kept.
TEST(AppOptions, ParsesLanguageVerboseAndTheFileToPlay) {
    struct Row {
        QStringList arguments;
        Language language;
        bool verbose;
        QString playFile;
    };
    const Row rows[] = {
        {{}, Language::Chinese, false, {}},
        {{QStringLiteral("--language"), QStringLiteral("zh")}, Language::Chinese, false, {}},
        {{QStringLiteral("--language=en"), QStringLiteral("--verbose")},
         Language::English,
         true,
         {}},
        {{QStringLiteral("歌.vrk")}, Language::Chinese, false, QStringLiteral("歌.vrk")},
    };
    for (const Row& row : rows) {
        // Labels any failure with the row's arguments; inside the loop the source line alone would
        // not tell the rows apart.
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        // Starts at -1 so the check for 0 shows the parser wrote the code rather than leaving a
        // default.
        int exitCode = -1;
        const auto options = parseAppOptions(withProgram(row.arguments), exitCode);
        ASSERT_TRUE(options);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(options->language, row.language);
        EXPECT_EQ(options->verbose, row.verbose);
        EXPECT_EQ(options->playFile, row.playFile);
    }
}

// The environment variable supplies the MIDI log only when the option is absent: with "--midi-log
// a.log" and the variable set to "b.log", the result is "a.log".
TEST(AppOptions, TheEnvironmentNamesTheMidiLogWhereTheOptionDoesNot) {
    struct Row {
        QStringList arguments;
        const char* environment;
        QString midiLog;
    };
    const Row rows[] = {
        {{}, nullptr, {}},
        {{}, "日志 1.txt", QStringLiteral("日志 1.txt")},
        {{QStringLiteral("--midi-log"), QStringLiteral("a.log")}, "b.log", QStringLiteral("a.log")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.environment ? row.environment : "(unset)");
        if (row.environment)
            qputenv("LUMEKO_MIDI_LOG", row.environment);
        else
            qunsetenv("LUMEKO_MIDI_LOG");
        int exitCode = -1;
        const auto options = parseAppOptions(withProgram(row.arguments), exitCode);
        // Unset before any assertion can return early, so a failing row leaves no variable behind
        // for later rows or tests in the same process.
        qunsetenv("LUMEKO_MIDI_LOG");
        ASSERT_TRUE(options);
        EXPECT_EQ(options->midiLog, row.midiLog);
    }
}

// An unknown language value, a second file and an unknown option each make parsing fail with exit
// status 2.
TEST(AppOptions, RejectsAnUnknownLanguageAndASecondFile) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--language"), QStringLiteral("fr")},
          QStringList{QStringLiteral("a.vrk"), QStringLiteral("b.vrk")},
          QStringList{QStringLiteral("--no-such-option")}}) {
        int exitCode = -1;
        EXPECT_FALSE(parseAppOptions(withProgram(arguments), exitCode));
        EXPECT_EQ(exitCode, 2);
    }
}

// The result is an exit status when the program must end before the application object exists: 0
// for help or version, 2 for a bad language, and no value when start-up goes on.
TEST(AppOptions, HelpVersionAndABadLanguageAreAnsweredAmongOptionsOfTheApplicationObject) {
    // -platform belongs to the application object, which does not exist yet.
    EXPECT_EQ(answerBeforeApplication(withProgram(
                  {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")})),
              0);
    EXPECT_EQ(answerBeforeApplication(withProgram({QStringLiteral("--version")})), 0);
    // A file name alone is not answered early; start-up continues.
    EXPECT_EQ(answerBeforeApplication(withProgram({QStringLiteral("a.vrk")})), std::nullopt);
    EXPECT_EQ(
        answerBeforeApplication(withProgram(
            {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--language=fr")})),
        2);
    // A valid language is not answered early either.
    EXPECT_EQ(
        answerBeforeApplication(withProgram({QStringLiteral("--language"), QStringLiteral("en")})),
        std::nullopt);
}

// Without a display the application object cannot exist: every error of the command line
// is answered before it, and the options that belong to it are left alone.
TEST(AppOptions, EveryOptionErrorIsAnsweredBeforeTheApplicationObject) {
    struct Row {
        QStringList arguments;
        std::optional<int> status;
    };
    // Turns UTF-8 literals into a QStringList so the rows stay short.
    const auto args = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* a : list)
            out << QString::fromUtf8(a);
        return out;
    };
    // A value-taking option without its value, a value given to a flag, and two files all give 2;
    // Qt's own options such as -display, -reverse, -style=fusion and --qwindowtitle with its value
    // pass through; help given with an unknown option still answers 0.
    const Row rows[] = {
        {args({"--bogus"}), 2},
        {args({"-x"}), 2},
        {args({"--soundfont"}), 2},
        {args({"a.vrk", "b.vrk"}), 2},
        {args({"--verbose=yes"}), 2},
        {args({"--soundfont", "my.sf2", "--midi-in", "Keys", "a.vrk"}), std::nullopt},
        {args({"-platform", "offscreen", "-display", ":1", "-reverse", "-style=fusion",
               "--qwindowtitle", "x", "a.vrk"}),
         std::nullopt},
        {args({"--bogus", "--help"}), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(u' ').toStdString());
        EXPECT_EQ(answerBeforeApplication(withProgram(row.arguments)), row.status);
    }
}

// Qt's own "OK" text, which shows which Qt translation catalogue is installed.
QString qtOk() {
    return QCoreApplication::translate("QPlatformTheme", "OK");
}

// Copies Qt's Chinese catalogue into a translations folder under a temporary program directory, so
// the Chinese Translations object can load Qt's texts from beside the program.
TEST(Translations, QtsOwnTextsAreChineseFromBesideTheProgramWhateverTheSystemLanguage) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("translations")));
    ASSERT_TRUE(QFile::copy(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                QStringLiteral("/qtbase_zh_CN.qm"),
                            program.filePath(QStringLiteral("translations/qtbase_zh_CN.qm"))));
    {
        const Translations chinese(Language::Chinese, program.path());
        EXPECT_TRUE(chinese.hasQtTexts());
        EXPECT_EQ(qtOk(), QStringLiteral("确定"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    }
    // Once the object is gone, Qt's texts are English again, and an English Translations object
    // leaves them English.
    EXPECT_EQ(qtOk(), QStringLiteral("OK"));
    const Translations english(Language::English, program.path());
    EXPECT_EQ(qtOk(), QStringLiteral("OK"));
}

TEST(Translations, TheEnglishInterfaceTranslatesTheProgramsChineseTexts) {
    const auto text = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source);
    };
    // Without a translation the Chinese source texts show as written.
    EXPECT_EQ(text("lumeko::MainMenus", "文件(&F)"), QStringLiteral("文件(&F)"));
    {
        // An empty program path still gives the program's English texts, so they do not depend on
        // that directory.
        const Translations english(Language::English, QString());
        EXPECT_EQ(text("lumeko::MainMenus", "文件(&F)"), QStringLiteral("&File"));
        EXPECT_EQ(text("lumeko::RecordingFrame", "停 止(&T)"), QStringLiteral("S&top"));
        EXPECT_EQ(text("lumeko::RecordingCommands", "播放的文件不存在！"),
                  QStringLiteral("The file to play does not exist!"));
        // This context carries no namespace prefix, unlike the others.
        EXPECT_EQ(text("HelpCommands", "关于Lumeko..."), QStringLiteral("About Lumeko..."));
        // Help shows the English read-me beside the Chinese one.
        EXPECT_EQ(readMePath(QStringLiteral("/opt/lumeko"), QLatin1Char('/')),
                  QStringLiteral("/opt/lumeko/Lumeko-ReadMe.txt"));
        // The built-in synthesizer's problems, reason and all.
        EXPECT_EQ(problemText({SynthProblem::Kind::SoundFontUnusable, QStringLiteral("/x.sf2"),
                               synthtexts::translated(synthtexts::MissingFileText)}),
                  QStringLiteral("Unable to load the SoundFont /x.sf2: the file does not "
                                 "exist.\r\n\r\nTerminating..."));
        // A problem of this kind needs no path or reason.
        EXPECT_EQ(problemText({SynthProblem::Kind::OutputLost}),
                  QStringLiteral("The sound server cannot be reached: the built-in synthesizer "
                                 "is silent until it is back."));
    }
    // After the scope, both the read-me path and the menu text return to Chinese.
    EXPECT_EQ(readMePath(QStringLiteral("/opt/lumeko"), QLatin1Char('/')),
              QString::fromUtf8("/opt/lumeko/Lumeko说明.txt"));
    EXPECT_EQ(text("lumeko::MainMenus", "文件(&F)"), QStringLiteral("文件(&F)"));
}

TEST(Translations, TextsBuiltByTheProgramFollowTheLanguage) {
    // The lambda builds the texts anew at each call, so the two calls see different languages.
    // Channel 0 shows as 01, and pan value 0 shows as -64.
    const auto texts = [] {
        return QStringList{panellabels::channel(0), panellabels::pan(0),
                           panellabels::octave(-3), shownInstrumentName(QStringLiteral("钟琴")),
                           keymap::keyTips()[1],    keymap::keyTips()[29]};
    };
    EXPECT_EQ(texts(),
              (QStringList{" 效果 01", " 声道 -64", " 八度音程 -3", "钟琴",
                           "字符：Shift+Q 琴键：#C 简谱：低音#1", "字符：i 琴键：f1 简谱：高音4"}));
    const Translations english(Language::English, QString());
    EXPECT_EQ(texts(), (QStringList{" Channel 01", " Pan -64", " Octave -3", "Glockenspiel",
                                    "Key: Shift+Q Note: #C Numbered: Low #1",
                                    "Key: i Note: f1 Numbered: High 4"}));
}

TEST(Translations, TheKeyboardChartFollowsTheLanguage) {
    // The title followed by every explanation line.
    const auto texts = [] { return QStringList{chart::title()} + chart::explanation(); };
    EXPECT_EQ(texts().first(), QStringLiteral("键盘按键示意图"));
    const QStringList chinese = texts();
    const Translations english(Language::English, QString());
    const QStringList shown = texts();
    // English keeps the same number of lines as Chinese.
    EXPECT_EQ(shown.size(), chinese.size());
    EXPECT_EQ(shown.first(), QStringLiteral("PC Keyboard Chart"));
    // Every line is English: none keeps a Chinese character.
    for (const QString& line : shown) {
        // A line passes only if no character in it belongs to the Han script.
        EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](QChar c) {
            return c.script() == QChar::Script_Han;
        })) << line.toStdString();
    }
}

TEST(Translations, ThePracticeSummaryCountsInPluralForms) {
    // Two songs of two steps: one played without a mistake, then one with a single mistake
    // in its first step.
    lumeko::testing::FakeClock clock;
    // Builds a session of two steps, keys 0 and 2. Presses key 5 `misses` times as mistakes, then
    // plays `stepsPlayed` correct keys. The fake clock is never advanced, so the time is 0.0.
    const auto summary = [&clock](int misses, int stepsPlayed) {
        PracticeSession session(clock, {{0}, {2}});
        for (int i = 0; i < misses; ++i)
            session.press(5);
        const int keys[] = {0, 2};
        for (int i = 0; i < stepsPlayed; ++i)
            session.press(keys[i]);
        return practiceSummary(session);
    };
    EXPECT_EQ(summary(1, 2), QStringLiteral("完成 2 步，错误 1 次，用时 0.0 秒"));
    const Translations english(Language::English, QString());
    // Two steps and zero mistakes take the plural; one step and one mistake take the singular.
    EXPECT_EQ(summary(0, 2), QStringLiteral("2 steps done, 0 mistakes, 0.0 seconds"));
    EXPECT_EQ(summary(1, 1), QStringLiteral("1 step done, 1 mistake, 0.0 seconds"));
}

TEST(Translations, EveryInstrumentNameHasAnEnglishOne) {
    const Translations english(Language::English, QString());
    // Checks both the selectable names and the names of the default channel presets.
    QStringList names = instrumentNames();
    for (const ChannelSettings& preset : defaultChannels())
        names << preset.instrumentName;
    for (const QString& name : names) {
        // Two names are English already.
        const bool alreadyEnglish =
            name == QLatin1String("Blown Bottle") || name == QLatin1String("Agogo");
        if (!alreadyEnglish) {
            // Under English every other name must come out changed.
            EXPECT_NE(shownInstrumentName(name), name);
        }
    }
}

} // namespace
