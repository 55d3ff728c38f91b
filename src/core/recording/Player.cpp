#include "core/recording/Player.h"

#include "core/recording/KeyPlayer.h"
#include "core/system/Clock.h"
#include "core/system/WakeUpTimer.h"

#include <algorithm>
#include <cmath>

namespace lumeko {

Player::Player(const Clock& clock, WakeUpTimer& timer, KeyPlayer& keys,
               std::function<bool()> stopRequested, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , timer_(timer)
    , keys_(keys)
    , stopRequested_(std::move(stopRequested)) {
    timer_.setHandler([this] { check(); });
}

Player::~Player() {
    timer_.stop();
    timer_.setHandler({});
}

void Player::start(Recording events) {
    events_ = std::move(events);
    next_ = 0;
    playing_ = true;
    playClock_ = clock_.timeOfDay();
    timer_.start(std::chrono::nanoseconds(0));
}

void Player::checkNow() {
    if (playing_)
        timer_.start(std::chrono::nanoseconds(0));
}

void Player::check() {
    if (!playing_)
        return;
    if (stopRequested_()) {
        playing_ = false;
        emit stopped();
        return;
    }
    const double sliceStart = clock_.timeOfDay();
    bool firedInSlice = false;
    while (next_ < events_.size()) {
        const double now = clock_.timeOfDay();
        // Taken as an absolute value, a wait across midnight ends at midnight.
        const double waited = std::abs(now - playClock_);
        const double gap = events_[next_].gap;
        if (waited > gap) {
            // Events due at once go out in slices: the window handles its keys, menus and
            // the stop button in between, then the next slice follows at once.
            if (firedInSlice && Clock::secondsBetween(sliceStart, now) > SliceSeconds) {
                timer_.start(std::chrono::nanoseconds(0));
                return;
            }
            playClock_ = clock_.timeOfDay();
            fire(events_[next_++]);
            firedInSlice = true;
            continue;
        }
        const double untilMidnight = Clock::SecondsPerDay - now;
        const double wait = std::min(gap - waited, untilMidnight);
        timer_.start(std::chrono::nanoseconds(static_cast<long long>(std::ceil(wait * 1e9))));
        return;
    }
    playing_ = false;
    emit finished();
}

void Player::fire(const RecordingEvent& event) {
    switch (event.action.kind) {
    case KeyAction::Kind::Press:
        keys_.pressKey(event.action.key);
        break;
    case KeyAction::Kind::ReleaseAll:
        keys_.releaseAllKeys(ReleaseReport::Reported);
        break;
    case KeyAction::Kind::NotePress:
        keys_.pressNote(event.action.note, event.action.velocity);
        break;
    case KeyAction::Kind::NoteRelease:
        keys_.releaseNote(event.action.note);
        break;
    }
}

} // namespace lumeko
