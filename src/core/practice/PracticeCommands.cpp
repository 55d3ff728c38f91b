#include "core/practice/PracticeCommands.h"

#include "core/recording/FileNames.h"
#include "core/recording/RecordingCommands.h"
#include "core/system/FileDialogs.h"
#include "core/system/MessageBoxes.h"

#include <QFileInfo>

namespace lumeko {

PracticeCommands::PracticeCommands(const Clock& clock, FileDialogs& dialogs, MessageBoxes& messages,
                                   QString songsFolder, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , dialogs_(dialogs)
    , messages_(messages)
    , songsFolder_(std::move(songsFolder)) {}

PracticeCommands::~PracticeCommands() = default;

void PracticeCommands::chooseAndStart() {
    const auto path = dialogs_.openFileName(
        tr(PracticeTitleText), RecordingCommands::tr(RecordingCommands::DialogFilterText),
        songsFolder_);
    if (path && !path->isEmpty())
        start(*path);
}

bool PracticeCommands::start(const QString& path) {
    // Missing and unreadable files end the command as they end a playback.
    const auto events = RecordingCommands::readToPlay(filenames::pathOf(path), messages_);
    if (!events)
        return false;
    return startRecording(*events, QFileInfo(path).fileName());
}

bool PracticeCommands::startRecording(const Recording& events, const QString& songName) {
    auto steps = practiceSteps(events);
    if (steps.empty()) {
        messages_.information(tr(PracticeTitleText), tr(NothingToPractiseText));
        return false;
    }
    stop();
    emit aboutToStart();
    session_ = std::make_unique<PracticeSession>(clock_, std::move(steps));
    songName_ = songName;
    emit changed();
    return true;
}

void PracticeCommands::stop() {
    if (!session_)
        return;
    session_.reset();
    songName_.clear();
    finishingKey_.reset();
    emit ended();
}

void PracticeCommands::keyPressed(int key) {
    if (!session_)
        return;
    switch (session_->press(key)) {
    case PracticeSession::Outcome::Hit:
    case PracticeSession::Outcome::StepDone:
        emit changed();
        break;
    case PracticeSession::Outcome::Finished:
        emit changed();
        finishingKey_ = key;
        break;
    case PracticeSession::Outcome::Repeated:
    case PracticeSession::Outcome::Miss:
    case PracticeSession::Outcome::NotPractising:
        break;
    }
}

void PracticeCommands::finish() {
    // Stopped, or replaced by a new practice, meanwhile.
    if (!session_ || !session_->isFinished())
        return;
    emit aboutToShowSummary();
    messages_.information(tr(PracticeTitleText), practiceSummary(*session_));
    stop();
}

QString PracticeCommands::progress() const {
    return session_ ? practiceProgress(*session_) : QString();
}

void PracticeCommands::keyReleased(int key) {
    if (!session_ || finishingKey_ != key)
        return;
    finishingKey_.reset();
    // The summary waits until the release has been handled.
    QMetaObject::invokeMethod(this, &PracticeCommands::finish, Qt::QueuedConnection);
}

std::vector<int> PracticeCommands::hintKeys() const {
    return session_ ? session_->hintKeys() : std::vector<int>{};
}

} // namespace lumeko
