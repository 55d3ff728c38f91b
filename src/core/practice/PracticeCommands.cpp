/*
 * Runs a practice session. A song comes from a file or from given events, the options are
 * optionally asked for, and each run is planned into a PracticeSession that is fed key presses and
 * timer checks. Signals tell the window about every change. A loop repeats until enough passes in
 * a row are clean, and can then be followed by the whole song. Finishing keeps a record in the
 * history, shows the summary and stops. The summary is queued rather than called directly, so the
 * event that finished the song completes first.
 */
#include "core/practice/PracticeCommands.h"

#include "core/practice/PracticeHistory.h"
#include "core/practice/PracticeResults.h"
#include "core/recording/FileNames.h"
#include "core/recording/Player.h"
#include "core/recording/RecordingFile.h"
#include "core/system/Clock.h"

#include "core/recording/RecordingCommands.h"
#include "core/system/FileDialogs.h"
#include "core/system/MessageBoxes.h"
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include <algorithm>
#include <iterator>

namespace lumeko {

PracticeCommands::PracticeCommands(const Clock& clock, FileDialogs& dialogs, MessageBoxes& messages,
                                   QString songsFolder, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , dialogs_(dialogs)
    , messages_(messages)
    , songsFolder_(std::move(songsFolder)) {
    // A single-shot precise timer, armed again after every press or check by scheduleTimeCheck.
    timeCheck_.setSingleShot(true);
    timeCheck_.setTimerType(Qt::PreciseTimer);
    connect(&timeCheck_, &QTimer::timeout, this, &PracticeCommands::checkTime);
}

PracticeCommands::~PracticeCommands() = default;

void PracticeCommands::chooseAndStart() {
    const auto path = dialogs_.openFileName(
        tr(PracticeTitleText), RecordingCommands::tr(RecordingCommands::DialogFilterText),
        songsFolder_);
    // A null result or an empty path means the dialog was cancelled, and nothing changes.
    if (path && !path->isEmpty())
        start(*path, true);
}

bool PracticeCommands::askAndStart(PracticeSong song) {
    // An empty song skips the dialog, so startSong shows the nothing-to-practise message; without
    // an asker the current options stay.
    if (song.steps.empty() || !askOptions_)
        return startSong(std::move(song));
    const auto options = askOptions_(options_, int(song.steps.size()), song.beats.has_value());
    if (!options)
        return false;
    // The options change only when the dialog is confirmed.
    options_ = *options;
    return startSong(std::move(song));
}

namespace {

// A numbered score knows its beat (the length of a beat, four to a bar); a recording does not.
std::optional<SongBeats> beatsOfFile(const QString& path) {
    QFile file(path);
    // Unreadable files, files over the size limit and text that does not parse as a numbered
    // score, or has no positive beat, give no beat.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxRecordingFileBytes)
        return std::nullopt;
    const auto score = parseNumberedScore(file.readAll());
    if (!score || score->beatSeconds <= 0)
        return std::nullopt;
    return SongBeats{score->beatSeconds, 4};
}

} // namespace

bool PracticeCommands::start(const QString& path, bool askOptions) {
    // Missing and unreadable files end the command as they end a playback.
    const auto events = RecordingCommands::readToPlay(filenames::pathOf(path), messages_);
    if (!events)
        return false;
    PracticeSong song{QFileInfo(path).completeBaseName(),
                      songKey(*events),
                      timedPracticeSteps(*events),
                      {},
                      beatsOfFile(path)};
    // Whichever way the song is started, a refusal or a cancellation ends the command here without
    // fileStarted.
    if (!(askOptions ? askAndStart(std::move(song)) : startSong(std::move(song))))
        return false;
    emit fileStarted(path);
    return true;
}

std::optional<double> PracticeCommands::currentStepSeconds() const {
    // After the last step, currentStep is past the end of the table, so nothing is returned.
    if (!session_ || session_->currentStep() >= songStepTimes_.size())
        return std::nullopt;
    return songStepTimes_[session_->currentStep()];
}

void PracticeCommands::loopBetween(double fromSeconds, double toSeconds) {
    if (!session_ || song_.steps.empty())
        return;
    // The last step starting at or before a time; the score's times add the same gaps.
    const auto stepAt = [this](double seconds) {
        // The scan keeps the last matching index, 1-based, and gives 1 when none matches. For
        // steps at 0, 1.0 and 2.0, a time of 1.995 gives step 3.
        int step = 1;
        for (std::size_t i = 0; i < song_.steps.size(); ++i)
            if (song_.steps[i].seconds <= seconds + 0.01)
                step = int(i) + 1;
        return step;
    };
    PracticeLoop loop = options_.loop.value_or(PracticeLoop{});
    loop.firstStep = stepAt(fromSeconds);
    // A selection made backwards becomes a loop of the first step alone.
    loop.lastStep = std::max(loop.firstStep, stepAt(toSeconds));
    options_.loop = loop;
    // A copy, because startSong moves its argument into song_ and must not be given song_ itself.
    PracticeSong song = song_;
    startSong(std::move(song));
}

void PracticeCommands::goToStepAt(double songSeconds) {
    // In time the song does not wait: its steps come when they are due.
    if (!session_ || songStepTimes_.empty() || session_->isInTime())
        return;
    // The score's times add the same gaps; a small tolerance absorbs their rounding.
    constexpr double Tolerance = 0.01;
    // upper_bound needs songStepTimes_ in ascending order. For times {0, 0.5, 1.0} and 0.7 it
    // points at index 2, so step 1 is chosen; a time before the first step clamps to step 0.
    const auto after =
        std::upper_bound(songStepTimes_.begin(), songStepTimes_.end(), songSeconds + Tolerance);
    const auto step = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::distance(songStepTimes_.begin(), after) - 1));
    session_->goTo(step);
    // The song was moved on, so a pending release must no longer bring the summary.
    finishingKey_.reset();
    holdAccompaniment();
    emit changed();
}

bool PracticeCommands::startRecording(const Recording& events, const QString& name,
                                      MessageSchedule accompaniment,
                                      std::optional<SongBeats> beats) {
    return startSong(
        {name, songKey(events), timedPracticeSteps(events), std::move(accompaniment), beats});
}

bool PracticeCommands::startSong(PracticeSong song) {
    if (song.steps.empty()) {
        messages_.information(tr(PracticeTitleText), tr(NothingToPractiseText));
        return false;
    }
    // Any session in progress ends first, so ended() comes before aboutToStart().
    stop();
    emit aboutToStart();
    song_ = std::move(song);
    cleanRuns_ = 0;
    // A loop in the options makes the first run a loop pass.
    startRun(options_.loop.has_value());
    return true;
}

void PracticeCommands::startRun(bool loopPass) {
    loopPass_ = loopPass;
    PracticeRun run = planPracticeRun(song_, options_, loopPass);
    stepTimes_ = run.stepSeconds;
    songStepTimes_ = run.songSeconds;
    std::optional<PracticeSession::InTime> inTime;
    // Only an in-time session gets the run's step times and its start time on the clock.
    if (options_.mode == PracticeMode::InTime)
        inTime = PracticeSession::InTime{run.stepSeconds, clock_.timeOfDay()};
    session_ = std::make_unique<PracticeSession>(clock_, std::move(run.steps), std::move(inTime));
    finishingKey_.reset();
    if (accompaniment_) {
        // The accompaniment restarts from the new run's sounds and then waits at the first step,
        // unless the practice is in time.
        accompaniment_->start({}, std::move(run.sounds));
        holdAccompaniment();
    }
    // Counting restarts because the new session has no judgements yet.
    reportedJudgements_ = 0;
    emit runStarted();
    scheduleTimeCheck();
    emit changed();
}

void PracticeCommands::reportJudgements() {
    if (!session_)
        return;
    const auto& judgements = session_->judgements();
    // Only judgements not yet reported are handled; those beyond the song's step times are counted
    // but not emitted.
    for (; reportedJudgements_ < judgements.size(); ++reportedJudgements_) {
        if (reportedJudgements_ < songStepTimes_.size())
            emit stepJudged(songStepTimes_[reportedJudgements_], judgements[reportedJudgements_]);
    }
}

void PracticeCommands::holdAccompaniment() {
    // In time the song does not wait.
    if (!accompaniment_ || !session_ || session_->isInTime())
        return;
    const std::size_t step = session_->currentStep();
    // Past the last step, the hold is lifted with nothing.
    accompaniment_->holdAt(step < stepTimes_.size() ? std::optional(stepTimes_[step])
                                                    : std::nullopt);
}

void PracticeCommands::scheduleTimeCheck() {
    // Nothing is due when the session is not in time or has finished, and the timer stops.
    const auto due = session_ ? session_->secondsUntilMissed() : std::nullopt;
    if (!due) {
        timeCheck_.stop();
        return;
    }
    // A millisecond after the step's window has closed.
    timeCheck_.start(int(std::ceil(*due * 1000.0)) + 1);
}

void PracticeCommands::checkTime() {
    // advance() judged nothing, so only the next check is armed.
    if (!session_ || !session_->advance()) {
        scheduleTimeCheck();
        return;
    }
    reportJudgements();
    emit changed();
    // When a finishing key is still held, the summary waits for its release instead.
    if (session_->isFinished() && !finishingKey_)
        QMetaObject::invokeMethod(this, &PracticeCommands::finish, Qt::QueuedConnection);
    else
        scheduleTimeCheck();
}

void PracticeCommands::stop() {
    if (!session_)
        return;
    if (accompaniment_)
        accompaniment_->stop();
    timeCheck_.stop();
    session_.reset();
    finishingKey_.reset();
    emit ended();
}

void PracticeCommands::keyPressed(int key) {
    if (!session_)
        return;
    const std::size_t stepBefore = session_->currentStep();
    const PracticeSession::Outcome outcome = session_->press(key);
    reportJudgements();
    switch (outcome) {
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
        // The summary waits for this key's release in keyReleased.
        finishingKey_ = key;
        break;
    case PracticeSession::Outcome::Repeated:
    case PracticeSession::Outcome::Miss:
    case PracticeSession::Outcome::NotPractising:
        // In time, steps missed meanwhile moved the song on.
        if (session_->currentStep() != stepBefore)
            emit changed();
        if (session_->isFinished() && !finishingKey_)
            QMetaObject::invokeMethod(this, &PracticeCommands::finish, Qt::QueuedConnection);
        break;
    }
    scheduleTimeCheck();
}

void PracticeCommands::finish() {
    // Stopped, or replaced by a new practice, meanwhile.
    if (!session_ || !session_->isFinished())
        return;
    // Only a loop pass counts clean runs, and any miss restarts the count. With cleanRunsNeeded 3,
    // the passes clean, clean, miss leave 0. After enough clean passes, the whole song runs as a
    // non-loop pass, and its finish skips this branch.
    if (loopPass_ && options_.loop) {
        cleanRuns_ = session_->isClean() ? cleanRuns_ + 1 : 0;
        if (cleanRuns_ < options_.loop->cleanRunsNeeded) {
            startRun(true);
            return;
        }
        if (options_.loop->thenWholeSong) {
            startRun(false);
            return;
        }
    }
    // The order matters: the sound stops, the record is kept, listeners silence themselves, the
    // modal summary is shown, and only then does the session end.
    if (accompaniment_)
        accompaniment_->stop();
    keepInHistory();
    emit aboutToShowSummary();
    messages_.information(tr(PracticeTitleText), practiceSummary(*session_));
    stop();
}

void PracticeCommands::keepInHistory() {
    // Without a history, or for a song with no key, no record is made.
    if (!history_ || song_.key.isEmpty())
        return;
    const PracticeRecord record =
        practiceRecord(practiceResults(*session_), options_, QDateTime::currentDateTime());
    QString error;
    // The practice is kept for the run whatever happens to the file; only say why it is not
    // on disk.
    if (!history_->append(song_.key, song_.name, record, &error))
        messages_.warning(tr(PracticeTitleText), tr(HistoryNotSavedText).arg(error));
}

QString PracticeCommands::progress() const {
    if (!session_)
        return {};
    // The clean-run count against cleanRunsNeeded is shown only during loop passes.
    if (!loopPass_ || !options_.loop)
        return practiceProgress(*session_);
    return practiceProgress(*session_) + QLatin1Char(' ') +
           tr("连续无错 %1/%2").arg(cleanRuns_).arg(options_.loop->cleanRunsNeeded);
}

void PracticeCommands::keyReleased(int key) {
    // Releases of any other key are ignored.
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
