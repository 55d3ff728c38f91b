/*
 * Holds the shown song, its followed time and its judgements, emitting a signal after each change;
 * follow and clearJudgements stay silent when nothing changes, and clicked times or loops are
 * passed on only while practising.
 */
#include "core/score/CurrentSong.h"

#include <utility>

namespace lumeko::score {

void CurrentSong::setSong(ScoreSong song) {
    song_ = std::move(song);
    // A new song also drops the followed time and the judgements, but only changed is emitted, not
    // followedChanged or judgementsChanged.
    followed_.reset();
    judgements_.clear();
    emit changed();
}

void CurrentSong::clear() {
    setSong({});
}

void CurrentSong::follow(std::optional<double> seconds) {
    if (followed_ == seconds)
        return;
    followed_ = seconds;
    emit followedChanged();
}

void CurrentSong::chooseTime(double seconds) {
    if (practising_)
        emit timeChosen(seconds);
}

void CurrentSong::chooseLoop(double fromSeconds, double toSeconds) {
    if (practising_)
        emit loopChosen(fromSeconds, toSeconds);
}

void CurrentSong::addJudgement(double seconds, Judgement judgement) {
    judgements_.emplace_back(seconds, judgement);
    emit judgementsChanged();
}

void CurrentSong::clearJudgements() {
    if (judgements_.empty())
        return;
    judgements_.clear();
    emit judgementsChanged();
}

} // namespace lumeko::score
