#pragma once

#include "core/practice/TimingJudgement.h"
#include "core/score/ScoreSong.h"

#include <QObject>

#include <optional>
#include <utility>
#include <vector>

namespace lumeko::score {

// The song the score window shows, and where it is followed: the one owner of both. The parts
// that play a song set it (a playback of a file or the song list, a practice, a song from a
// MIDI file, the recording after 录制结束) and move the followed time as it plays.
class CurrentSong : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const ScoreSong& song() const { return song_; }
    void setSong(ScoreSong song);
    void clear();

    // The time of the song whose notes are highlighted; nothing when none is.
    std::optional<double> followedTime() const { return followed_; }
    void follow(std::optional<double> seconds);

    // While a practice runs, clicking a note chooses its step.
    bool isPractising() const { return practising_; }
    void setPractising(bool practising) { practising_ = practising; }
    // The score window's click on a note starting at this time.
    void chooseTime(double seconds);
    // Notes chosen from one time to another (a click, then a click with Shift) during a
    // practice: practise them as a loop.
    void chooseLoop(double fromSeconds, double toSeconds);

    // A practice in time judged the step at this time of the song; the score marks its
    // notes. A new song or a new run clears them.
    const std::vector<std::pair<double, Judgement>>& judgements() const { return judgements_; }
    void addJudgement(double seconds, Judgement judgement);
    void clearJudgements();

signals:
    void changed();
    void followedChanged();
    // A note was clicked during a practice; the practice makes its step current.
    void timeChosen(double seconds);
    void judgementsChanged();
    void loopChosen(double fromSeconds, double toSeconds);

private:
    ScoreSong song_;
    std::optional<double> followed_;
    bool practising_ = false;
    std::vector<std::pair<double, Judgement>> judgements_;
};

} // namespace lumeko::score
