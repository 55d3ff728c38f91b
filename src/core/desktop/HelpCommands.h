#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace lumeko {

class MessageBoxes;
class ProcessLauncher;

// The read-me's file name: the Chinese read-me, or in the English interface its English
// version beside it.
inline constexpr const char* ReadMeFileNameText =
    QT_TRANSLATE_NOOP("HelpCommands", "Lumeko说明.txt");
QString readMeFileName();
inline constexpr const char* AboutTitleText = QT_TRANSLATE_NOOP("HelpCommands", "关于Lumeko...");
// When no program on the system can show the read-me.
inline constexpr const char* NoReadMeViewerText =
    QT_TRANSLATE_NOOP("HelpCommands", "没有找到可以打开说明文件的程序。\n\n说明文件在：\n%1");
// Names the Windows mixer whatever mixer program this system has.
inline const QString MixerFailureText = QStringLiteral("Unable to load SndVol32.exe");

// The read-me beside the program: the folder in native form, a separator unless the folder
// already ends in one (as a drive root does), then the file name in the interface's
// language.
QString readMePath(const QString& nativeProgramDir, QChar separator = QDir::separator());

// How the system's text editor is started.
enum class TextEditor {
    Notepad,        // Windows: "notepad.exe" with the path
    DesktopDefault, // freedesktop systems: the desktop's handler for text files
    MacTextEdit,    // macOS: "open -t" with the path
};
TextEditor systemTextEditor();

struct ProgramCommand {
    QString program;
    QStringList arguments;
};
// The command that opens `path` in `editor`; the path is one argument, never split.
ProgramCommand textEditorCommand(const QString& path, TextEditor editor = systemTextEditor());

// "  Lumeko", an empty line and "  版本号: " with the version (8.3.0 reads 8.30), each line
// ended by a carriage return alone.
QString aboutText();

// The Help menu's 功能介绍 and 关于, and 打开系统音量 of the 系统 menu.
class HelpCommands {
public:
    HelpCommands(ProcessLauncher& processes, MessageBoxes& messages, QString nativeProgramDir,
                 QString mixerProgram);

    // Opens the read-me in the text editor; a failure to start it is not reported (the
    // editor itself reports a missing file).
    void showReadMe();
    void showAbout();
    // Starts the volume mixer; any failure to start it gives the one failure message.
    void openMixer();

private:
    ProcessLauncher& processes_;
    MessageBoxes& messages_;
    QString programDir_;
    QString mixerProgram_;
};

} // namespace lumeko
