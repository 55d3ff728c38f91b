/*
 * Tests the help commands: how the read-me editor command is built and joined into a Windows
 * command line, how arguments are quoted for that line, the about box, the mixer command with its
 * single failure message, and the real launcher. The fake process launcher and message boxes
 * record each start and each box, and their canStart flag makes starts fail. notepadLine chains
 * readMePath with a backslash, textEditorCommand for TextEditor::Notepad and windowsCommandLine,
 * giving the whole line the Windows process would receive.
 */
#include "core/desktop/HelpCommands.h"

#include "core/desktop/WindowsCommandLine.h"
#include "core/system/MessageBoxes.h"
#include "platform/qt/SystemProcessLauncher.h"

#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeProcessLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace lumeko;
using lumeko::testing::FakeMessageBoxes;
using lumeko::testing::FakeProcessLauncher;

namespace {

std::wstring notepadLine(const QString& programDir) {
    const ProgramCommand command =
        textEditorCommand(readMePath(programDir, QLatin1Char('\\')), TextEditor::Notepad);
    std::vector<std::wstring> line{command.program.toStdWString()};
    for (const QString& argument : command.arguments)
        line.push_back(argument.toStdWString());
    return windowsCommandLine(line);
}

// Rows hold UTF-8 literals, read with fromUtf8 so that the non-ASCII file name survives.
struct EditorRow {
    const char* programDir;
    const char* commandLine;
};

class NotepadCommandLine : public ::testing::TestWithParam<EditorRow> {};

// The editor gets the whole read-me path after "notepad.exe ", with no doubled backslash at
// a drive root; a path with blanks is quoted so that it stays one argument.
TEST_P(NotepadCommandLine, ReachesTheEditorWhole) {
    const auto& row = GetParam();
    EXPECT_EQ(QString::fromStdWString(notepadLine(QString::fromUtf8(row.programDir))),
              QString::fromUtf8(row.commandLine));
}

// The drive root and the share path already end in a backslash, so neither gets a second one; both
// paths with blanks are quoted.
INSTANTIATE_TEST_SUITE_P(
    Folders, NotepadCommandLine,
    ::testing::Values(EditorRow{"C:\\Lumeko", "notepad.exe C:\\Lumeko\\Lumeko说明.txt"},
                      EditorRow{"D:\\", "notepad.exe D:\\Lumeko说明.txt"},
                      EditorRow{"C:\\Program Files\\Lumeko",
                                "notepad.exe \"C:\\Program Files\\Lumeko\\Lumeko说明.txt\""},
                      EditorRow{"\\\\server\\my share\\",
                                "notepad.exe \"\\\\server\\my share\\Lumeko说明.txt\""}));

// A separator is appended only when the folder does not already end in one, so the root "/" is
// followed directly by the file name.
TEST(ReadMePath, AddsTheSeparatorOnlyWhenMissing) {
    EXPECT_EQ(readMePath("/opt/my songs/lumeko", '/'),
              QString::fromUtf8("/opt/my songs/lumeko/Lumeko说明.txt"));
    EXPECT_EQ(readMePath("/", '/'), QString::fromUtf8("/Lumeko说明.txt"));
}

// Program and arguments stay separate, so a path with blanks and quotes is one list element that
// needs no quoting: the desktop default passes it alone, and the text-edit variant puts -t before
// it.
TEST(TextEditorCommand, PathIsOneArgumentOnEverySystem) {
    const QString path = QString::fromUtf8("/home/a b/\"q\"/Lumeko说明.txt");
    EXPECT_EQ(textEditorCommand(path, TextEditor::DesktopDefault).program, "xdg-open");
    EXPECT_EQ(textEditorCommand(path, TextEditor::DesktopDefault).arguments, QStringList{path});
    EXPECT_EQ(textEditorCommand(path, TextEditor::MacTextEdit).arguments,
              (QStringList{"-t", path}));
}

struct QuoteRow {
    std::vector<std::wstring> arguments;
    std::wstring line;
};

class WindowsQuoting : public ::testing::TestWithParam<QuoteRow> {};

// Rows trace the quoting. An empty argument becomes a pair of quotes. An argument with a blank or
// quote is wrapped in quotes, each inner quote gets a backslash, and backslashes are doubled only
// where a quote follows, the closing quote included, so x\\"y becomes x, five backslashes, a quote
// and y. A trailing backslash is left alone when no quotes are needed.
TEST_P(WindowsQuoting, FollowsTheRuntimeRules) {
    EXPECT_EQ(windowsCommandLine(GetParam().arguments), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsQuoting,
    ::testing::Values(QuoteRow{{L"SndVol32"}, L"SndVol32"}, QuoteRow{{L"a", L""}, L"a \"\""},
                      QuoteRow{{L"a", L"say \"hi\""}, L"a \"say \\\"hi\\\"\""},
                      QuoteRow{{L"a", L"C:\\My Dir\\"}, L"a \"C:\\My Dir\\\\\""},
                      QuoteRow{{L"a", L"x\\\\\"y"}, L"a \"x\\\\\\\\\\\"y\""},
                      QuoteRow{{L"a", L"C:\\no\\blank\\"}, L"a C:\\no\\blank\\"}));

TEST(HelpCommands, ReadMeAndAboutBox) {
    FakeProcessLauncher processes;
    FakeMessageBoxes messages;
    // The mixer program given here plays no part in the read-me or about commands.
    HelpCommands help(processes, messages, "/opt/lumeko", "pavucontrol");

    help.showReadMe();
    ASSERT_EQ(processes.started.size(), 1u);
    // The read-me path is the last argument, built from the program folder with native separators.
    EXPECT_EQ(processes.started[0].arguments.last(), QDir::toNativeSeparators("/opt/lumeko") +
                                                         QDir::separator() +
                                                         QString::fromUtf8("Lumeko说明.txt"));
    EXPECT_TRUE(messages.shown.empty());

    help.showAbout();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, FakeMessageBoxes::Shown::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, QString::fromUtf8("关于Lumeko..."));
}

TEST(HelpCommands, AboutTextByteForByte) {
    // Compared as UTF-8 bytes, so the bare carriage returns and every character must match
    // exactly.
    EXPECT_EQ(aboutText().toUtf8(),
              QByteArray("  Lumeko\r\r  \xE7\x89\x88\xE6\x9C\xAC\xE5\x8F\xB7: 8.30\r"));
}

TEST(HelpCommands, EditorThatCannotStartIsNotReported) {
    FakeProcessLauncher processes;
    processes.canStart = false;
    FakeMessageBoxes messages;
    // The editor start is attempted once, and its failure stays silent, unlike the mixer's.
    HelpCommands(processes, messages, "/opt/lumeko", "").showReadMe();
    EXPECT_EQ(processes.started.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

struct MixerRow {
    const char* mixerProgram;
    bool canStart;
    bool failureShown;
};

class MixerCommand : public ::testing::TestWithParam<MixerRow> {};

// A failure gives one warning box with a fixed text, whatever program was configured. An empty
// program fails even with a launcher that can start, and the started list is checked only when a
// program was given.
TEST_P(MixerCommand, FailureGivesTheOneMessage) {
    const auto& row = GetParam();
    FakeProcessLauncher processes;
    processes.canStart = row.canStart;
    FakeMessageBoxes messages;
    HelpCommands(processes, messages, "/opt/lumeko", row.mixerProgram).openMixer();

    // The first character tests whether the C string is empty.
    if (*row.mixerProgram) {
        ASSERT_EQ(processes.started.size(), 1u);
        EXPECT_EQ(processes.started[0].program, row.mixerProgram);
        EXPECT_TRUE(processes.started[0].arguments.isEmpty());
    }
    ASSERT_EQ(messages.shown.size(), row.failureShown ? 1u : 0u);
    if (row.failureShown) {
        EXPECT_EQ(messages.shown[0].kind, FakeMessageBoxes::Shown::Kind::Warning);
        EXPECT_EQ(messages.shown[0].title, "Corvane - Error");
        EXPECT_EQ(messages.shown[0].text, "Unable to load SndVol32.exe");
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, MixerCommand,
                         ::testing::Values(MixerRow{"SndVol32", true, false},
                                           MixerRow{"SndVol32", false, true},
                                           MixerRow{"", true, true}));

// The real launcher: a program that does not exist fails to start, and an argument with
// blanks and quotes reaches the started program as one argument.
TEST(SystemProcessLauncher, StartsWithoutAShell) {
    SystemProcessLauncher launcher;
    FakeMessageBoxes messages;
    // A program that does not exist fails to start and gives the one failure box.
    HelpCommands(launcher, messages, "/", "lumeko-no-such-mixer").openMixer();
    EXPECT_EQ(messages.shown.size(), 1u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("argument");
    const QString tricky = QString::fromUtf8("my \"songs\" $HOME; `x` 说明.txt");
    // /bin/sh gets "sh" as $0, the tricky text as $1 and the output path as $2. The script writes
    // $1 to a .part file and renames it, so the file appears only once it is complete. The text
    // holds blanks, quotes, $HOME, a semicolon and backticks, which reach the file unchanged only
    // if they arrive as one uninterpreted argument.
    ASSERT_TRUE(launcher.startDetached(
        "/bin/sh",
        {"-c", "printf '%s' \"$1\" > \"$2.part\" && mv \"$2.part\" \"$2\"", "sh", tricky, out}));
    QElapsedTimer waited;
    waited.start();
    // startDetached returns before the child finishes, so the test polls every 10 ms for up to
    // five seconds.
    while (!QFile::exists(out) && waited.elapsed() < 5000)
        QThread::msleep(10);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), tricky);
}

} // namespace
