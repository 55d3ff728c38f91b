#pragma once

#include "core/midi/ScheduledMessage.h"
#include "core/recording/Recording.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

namespace lumeko {

class AccompanimentVoices;
class Clock;
class KeyPlayer;
class WakeUpTimer;

// Plays a recording on the keyboard: presses and releases all keys through the note
// engine's own operations, each event once its gap has passed since the previous event
// fired (strictly more than the gap, on the time-of-day clock). The wait is a wake-up
// timer of the window thread, so everything else keeps running during a playback, and
// events due at once are sent in short slices with the window's work in between.
//
// A song from a MIDI file brings its accompaniment: messages at their times from the start,
// merged with the keyboard's events into one run, so the two stay together whatever the
// window does. A hold makes the run wait at a time of the song (practice waits for the
// player's keys there), with its sounding notes held and nothing new started.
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

    // Where the accompaniment goes; without it, a run plays only the keyboard's events.
    void setAccompanimentVoices(AccompanimentVoices* voices) { voices_ = voices; }

    // Starts a run of these events and this accompaniment, replacing a run in progress. The
    // first check follows at once, from the window's event loop.
    void start(Recording events, MessageSchedule accompaniment = {});
    // Nothing after this time of the song is played until the hold moves on; when the run
    // was waiting at the hold, it goes on from there as if no time had passed. nullopt plays
    // to the end.
    void holdAt(std::optional<double> songSeconds);
    bool isPlaying() const { return playing_; }
    // A stop was requested: look at once instead of at the next due time.
    void checkNow();
    // Ends the run now, with nothing left sounding, and emits stopped().
    void stop();

    // The keyboard's events and the accompaniment's messages of the run.
    std::size_t eventCount() const { return items_.size(); }

signals:
    // Every event has fired.
    void finished();
    // The run saw a stop request while it waited, and ended.
    void stopped();
    // A key's (or an input note's) press was played, at this time of the song in seconds:
    // the score follows it.
    void pressPlayed(double songSeconds);

private:
    // An event of the keyboard or a message of the accompaniment.
    struct Item {
        double gap = 0.0;  // seconds after the previous item
        double time = 0.0; // seconds from the start
        KeyAction action;
        std::optional<std::uint32_t> message; // set for the accompaniment
    };
    static std::vector<Item> merge(const Recording& events, const MessageSchedule& messages);

    void check();
    void fire(const Item& item);
    void endRun();

    const Clock& clock_;
    WakeUpTimer& timer_;
    KeyPlayer& keys_;
    std::function<bool()> stopRequested_;
    AccompanimentVoices* voices_ = nullptr;
    std::vector<Item> items_;
    std::size_t next_ = 0;
    // The song time of the last item fired: a hold's wait is measured from it.
    double lastTime_ = 0.0;
    std::optional<double> hold_;
    // When the last event fired, or when the run started: the next gap counts from here.
    double playClock_ = 0.0;
    bool playing_ = false;
};

} // namespace lumeko
