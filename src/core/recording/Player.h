#pragma once

#include "core/recording/Recording.h"

#include <QObject>

#include <functional>

namespace lumeko {

class Clock;
class KeyPlayer;
class WakeUpTimer;

// Plays a recording on the keyboard: presses and releases all keys through the note
// engine's own operations, each event once its gap has passed since the previous event
// fired (strictly more than the gap, on the time-of-day clock). The wait is a wake-up
// timer of the window thread, so everything else keeps running during a playback, and
// events due at once are sent in short slices with the window's work in between.
class Player : public QObject {
    Q_OBJECT

public:
    // The longest the player sends events that are due at once before it lets the window
    // run; a slice may run over by the time of one event.
    static constexpr double SliceSeconds = 0.004;

    // stopRequested tells whether the stop command has run since the run started.
    Player(const Clock& clock, WakeUpTimer& timer, KeyPlayer& keys,
           std::function<bool()> stopRequested, QObject* parent = nullptr);
    ~Player() override;

    // Starts a run of these events, replacing a run in progress. The first check follows
    // at once, from the window's event loop.
    void start(Recording events);
    bool isPlaying() const { return playing_; }
    // A stop was requested: look at once instead of at the next due time.
    void checkNow();

    std::size_t eventCount() const { return events_.size(); }

signals:
    // Every event has fired.
    void finished();
    // The run saw a stop request while it waited, and ended.
    void stopped();

private:
    void check();
    void fire(const RecordingEvent& event);

    const Clock& clock_;
    WakeUpTimer& timer_;
    KeyPlayer& keys_;
    std::function<bool()> stopRequested_;
    Recording events_;
    std::size_t next_ = 0;
    // When the last event fired, or when the run started: the next gap counts from here.
    double playClock_ = 0.0;
    bool playing_ = false;
};

} // namespace lumeko
