/*
 * Keeps each part of the main window's title in its own field. Every setter stores its part and
 * calls compose, which rebuilds the whole text and emits changed only when the result differs from
 * the last text.
 */
#include "core/desktop/WindowTitle.h"

#include "core/desktop/VersionTitle.h"

namespace lumeko {

namespace {
// The two blanks placed before every part after the version.
const QString Gap = QStringLiteral("  ");
} // namespace

// text_ starts equal to version_, so a compose with nothing set raises no signal until the version
// or a part changes.
WindowTitle::WindowTitle(QObject* parent)
    : QObject(parent)
    , version_(programName() + QLatin1Char(' '))
    , text_(version_) {}

void WindowTitle::showVersion() {
    version_ = versionTitle();
    compose();
}

void WindowTitle::setKeyTip(const QString& tip) {
    keyTip_ = tip;
    compose();
}

void WindowTitle::setPracticeProgress(const QString& progress) {
    practiceProgress_ = progress;
    compose();
}

void WindowTitle::endPractice() {
    practiceProgress_.clear();
    keyTip_.reset();
    compose();
}

void WindowTitle::setSongName(const QString& name) {
    songName_ = name;
    compose();
}

void WindowTitle::setTempo(const QString& tempo) {
    tempo_ = tempo;
    compose();
}

void WindowTitle::compose() {
    QString text = version_;
    for (const QString* part : {&songName_, &tempo_}) {
        if (!part->isEmpty())
            text += Gap + *part;
    }
    // The progress takes priority over the key tip. A tip that is set but empty still adds the
    // gap, so "Lumeko 8.30" becomes "Lumeko 8.30  " after a release.
    if (!practiceProgress_.isEmpty())
        text += Gap + practiceProgress_;
    else if (keyTip_)
        text += Gap + *keyTip_;
    // An unchanged text emits nothing, so repeated releases do not make the window set its title
    // again.
    if (text == text_)
        return;
    text_ = text;
    emit changed(text_);
}

} // namespace lumeko
