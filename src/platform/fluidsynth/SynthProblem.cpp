#include "platform/fluidsynth/SynthProblem.h"

#include <QCoreApplication>

namespace lumeko {

QString synthtexts::translated(const char* text) {
    return QCoreApplication::translate(Context, text);
}

QString problemText(const SynthProblem& problem) {
    using Kind = SynthProblem::Kind;
    switch (problem.kind) {
    case Kind::SoundFontUnusable:
        return synthtexts::translated(synthtexts::SoundFontUnusableText)
            .arg(problem.file, problem.reason);
    case Kind::NoUsableSoundFont:
        return synthtexts::translated(synthtexts::NoUsableSoundFontText)
            .arg(problem.file, problem.reason);
    case Kind::OutputLost:
        return synthtexts::translated(synthtexts::OutputLostText);
    }
    return {};
}

} // namespace lumeko
