#include "core/practice/PracticeCommands.h"

#include "core/recording/FileNames.h"
#include "core/recording/Player.h"
#include "core/recording/RecordingCommands.h"
#include "core/system/FileDialogs.h"
#include "core/system/MessageBoxes.h"

#include <algorithm>
#include <iterator>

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
    if (!events || !startRecording(*events))
        return false;
    emit fileStarted(path);
    return true;
}

std::optional<double> PracticeCommands::currentStepSeconds() const {
    if (!session_ || session_->currentStep() >= stepTimes_.size())
        return std::nullopt;
    return stepTimes_[session_->currentStep()];
}

void PracticeCommands::goToStepAt(double songSeconds) {
    if (!session_ || stepTimes_.empty())
        return;
    // The score's times add the same gaps; a small tolerance absorbs their rounding.
    constexpr double Tolerance = 0.01;
    const auto after =
        std::upper_bound(stepTimes_.begin(), stepTimes_.end(), songSeconds + Tolerance);
    const auto step = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::distance(stepTimes_.begin(), after) - 1));
    session_->goTo(step);
    finishingKey_.reset();
    holdAccompaniment();
    emit changed();
}

bool PracticeCommands::startRecording(const Recording& events, MessageSchedule accompaniment) {
    auto timedSteps = timedPracticeSteps(events);
    if (timedSteps.empty()) {
        messages_.information(tr(PracticeTitleText), tr(NothingToPractiseText));
        return false;
    }
    stop();
    emit aboutToStart();
    std::vector<PracticeStep> steps;
    stepTimes_.clear();
    for (TimedPracticeStep& step : timedSteps) {
        steps.push_back(std::move(step.keys));
        stepTimes_.push_back(step.seconds);
    }
    session_ = std::make_unique<PracticeSession>(clock_, std::move(steps));
    if (accompaniment_ && !accompaniment.empty()) {
        accompaniment_->start({}, std::move(accompaniment));
        holdAccompaniment();
    }
    emit changed();
    return true;
}

void PracticeCommands::holdAccompaniment() {
    if (!accompaniment_ || !session_)
        return;
    const std::size_t step = session_->currentStep();
    accompaniment_->holdAt(step < stepTimes_.size() ? std::optional(stepTimes_[step])
                                                    : std::nullopt);
}

void PracticeCommands::stop() {
    if (!session_)
        return;
    if (accompaniment_)
        accompaniment_->stop();
    session_.reset();
    finishingKey_.reset();
    emit ended();
}

void PracticeCommands::keyPressed(int key) {
    if (!session_)
        return;
    switch (session_->press(key)) {
    case PracticeSession::Outcome::Hit:
        emit changed();
        break;
    case PracticeSession::Outcome::StepDone:
        holdAccompaniment();
        emit changed();
        break;
    case PracticeSession::Outcome::Finished:
        holdAccompaniment();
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
    if (accompaniment_)
        accompaniment_->stop();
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
