/*
 * Turns a SynthProblem into its message-box text. The kind picks one of the synthtexts strings,
 * translated under the "SynthProblem" context, and the file path, with native separators, and the
 * reason fill its placeholders.
 */
#include "platform/fluidsynth/SynthProblem.h"

#include <QCoreApplication>
#include <QDir>

namespace lumeko {

QString synthtexts::translated(const char* text) {
    return QCoreApplication::translate(Context, text);
}

QString problemText(const SynthProblem& problem) {
    using Kind = SynthProblem::Kind;
    // As the user's file manager shows it: backslashes on Windows.
    const QString file = QDir::toNativeSeparators(problem.file);
    switch (problem.kind) {
    case Kind::SoundFontUnusable:
        // arg with two strings fills %1 and %2 in one pass, so a % inside the path or the reason
        // is not substituted again.
        return synthtexts::translated(synthtexts::SoundFontUnusableText).arg(file, problem.reason);
    case Kind::NoUsableSoundFont:
        return synthtexts::translated(synthtexts::NoUsableSoundFontText).arg(file, problem.reason);
    case Kind::OutputLost:
        return synthtexts::translated(synthtexts::OutputLostText);
    }
    // Reached only for a kind value outside the enum, which gives an empty text.
    return {};
}

} // namespace lumeko
