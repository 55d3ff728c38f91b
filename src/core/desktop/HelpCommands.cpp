/*
 * Runs the read-me, about and mixer commands through an injected ProcessLauncher and MessageBoxes,
 * along with the free helpers those commands use. showReadMe builds the path with readMePath and
 * picks the editor command with textEditorCommand. It then hands the command to the launcher
 * together with a callback that shows a warning. showAbout puts aboutText in a message box, and
 * openMixer starts the configured mixer program detached. The texts are looked up in the
 * "HelpCommands" context when each command runs, so they follow the interface language active at
 * that moment.
 */
#include "core/desktop/HelpCommands.h"

#include "core/desktop/VersionTitle.h"
#include "core/system/MessageBoxes.h"
#include "core/system/ProcessLauncher.h"

#include <QCoreApplication>

#include <utility>

namespace lumeko {

QString readMeFileName() {
    return QCoreApplication::translate("HelpCommands", ReadMeFileNameText);
}

// The separator is added only when the folder lacks one: with '\\', "C:\Prog" becomes "C:\Prog\"
// before the name, while "C:\" is used as it is.
QString readMePath(const QString& nativeProgramDir, QChar separator) {
    QString path = nativeProgramDir;
    if (!path.endsWith(separator))
        path += separator;
    return path + readMeFileName();
}

TextEditor systemTextEditor() {
#if defined(Q_OS_WIN)
    return TextEditor::Notepad;
#elif defined(Q_OS_MACOS)
    return TextEditor::MacTextEdit;
#else
    return TextEditor::DesktopDefault;
#endif
}

// DesktopDefault, and any value that reaches the end of the switch, gets xdg-open with the path as
// its one argument.
ProgramCommand textEditorCommand(const QString& path, TextEditor editor) {
    switch (editor) {
    case TextEditor::Notepad:
        return {QStringLiteral("notepad.exe"), {path}};
    case TextEditor::MacTextEdit:
        return {QStringLiteral("open"), {QStringLiteral("-t"), path}};
    case TextEditor::DesktopDefault:
        break;
    }
    return {QStringLiteral("xdg-open"), {path}};
}

QString aboutText() {
    // Character 13 is a carriage return; it ends each line, and two in a row give the empty line
    // after the name.
    const QChar cr(13);
    return QStringLiteral("  Lumeko") + cr + cr +
           QCoreApplication::translate("HelpCommands", "  版本号: ") +
           QStringLiteral("%1.%2%3").arg(version::major).arg(version::minor).arg(version::patch) +
           cr;
}

HelpCommands::HelpCommands(ProcessLauncher& processes, MessageBoxes& messages,
                           QString nativeProgramDir, QString mixerProgram)
    : processes_(processes)
    , messages_(messages)
    , programDir_(std::move(nativeProgramDir))
    , mixerProgram_(std::move(mixerProgram)) {}

void HelpCommands::showReadMe() {
    const QString path = readMePath(programDir_);
    const ProgramCommand command = textEditorCommand(path);
    // On a fresh machine nothing may be able to show a text file.
    processes_.startWatched(command.program, command.arguments, [this, path] {
        messages_.warning(programName(),
                          QCoreApplication::translate("HelpCommands", NoReadMeViewerText)
                              .arg(QDir::toNativeSeparators(path)));
    });
}

void HelpCommands::showAbout() {
    messages_.warning(QCoreApplication::translate("HelpCommands", AboutTitleText), aboutText());
}

void HelpCommands::openMixer() {
    // An empty program name counts as a failure, and the launcher is not called for it.
    if (mixerProgram_.isEmpty() || !processes_.startDetached(mixerProgram_, {}))
        messages_.warning(ErrorTitle, MixerFailureText);
}

} // namespace lumeko
