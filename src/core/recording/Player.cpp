#include "core/recording/Player.h"

#include "core/midi/AccompanimentVoices.h"
#include "core/recording/KeyPlayer.h"
#include "core/system/Clock.h"
#include "core/system/WakeUpTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumeko {

namespace {

// A keyboard event and an accompaniment message computed for one moment may differ in
// their last bits; a hold includes what lies this close after it.
constexpr double HoldTolerance = 1e-6;

} // namespace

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

std::vector<Player::Item> Player::merge(const Recording& events, const MessageSchedule& messages) {
    std::vector<Item> items;
    items.reserve(events.size() + messages.size());
    double eventTime = 0.0;
    double previousTime = 0.0;
    auto nextMessage = messages.begin();
    // A recording alone keeps its own gaps exactly; merged, each gap is the distance in time
    // from the item before. At one time the keyboard's event comes first.
    auto addMessagesUpTo = [&](double time) {
        for (; nextMessage != messages.end() && nextMessage->seconds < time; ++nextMessage) {
            items.push_back({nextMessage->seconds - previousTime, nextMessage->seconds, KeyAction{},
                             nextMessage->message});
            previousTime = nextMessage->seconds;
        }
    };
    for (const RecordingEvent& event : events) {
        eventTime += event.gap;
        const std::size_t before = items.size();
        addMessagesUpTo(eventTime);
        const double gap = items.size() == before ? double(event.gap) : eventTime - previousTime;
        items.push_back({gap, eventTime, event.action, std::nullopt});
        previousTime = eventTime;
    }
    addMessagesUpTo(std::numeric_limits<double>::infinity());
    return items;
}

void Player::start(Recording events, MessageSchedule accompaniment) {
    if (voices_)
        voices_->silence();
    items_ = merge(events, accompaniment);
    next_ = 0;
    lastTime_ = 0.0;
    hold_.reset();
    playing_ = true;
    playClock_ = clock_.timeOfDay();
    timer_.start(std::chrono::nanoseconds(0));
}

void Player::holdAt(std::optional<double> songSeconds) {
    if (playing_ && hold_) {
        // Waiting at the hold, the run stays at the hold's time until it moves on.
        const double now = clock_.timeOfDay();
        const double heldAfter = std::max(0.0, *hold_ - lastTime_);
        if (std::abs(now - playClock_) > heldAfter)
            playClock_ = now - heldAfter;
    }
    hold_ = songSeconds;
    checkNow();
}

void Player::checkNow() {
    if (playing_)
        timer_.start(std::chrono::nanoseconds(0));
}

void Player::stop() {
    timer_.stop();
    if (!playing_)
        return;
    endRun();
    emit stopped();
}

void Player::check() {
    if (!playing_)
        return;
    if (stopRequested_()) {
        endRun();
        emit stopped();
        return;
    }
    const double sliceStart = clock_.timeOfDay();
    bool firedInSlice = false;
    while (next_ < items_.size()) {
        const Item& item = items_[next_];
        if (hold_ && item.time > *hold_ + HoldTolerance)
            return; // holdAt() goes on
        const double now = clock_.timeOfDay();
        // Taken as an absolute value, a wait across midnight ends at midnight.
        const double waited = std::abs(now - playClock_);
        const double gap = item.gap;
        if (waited > gap) {
            // Events due at once go out in slices: the window handles its keys, menus and
            // the stop button in between, then the next slice follows at once.
            if (firedInSlice && Clock::secondsBetween(sliceStart, now) > SliceSeconds) {
                timer_.start(std::chrono::nanoseconds(0));
                return;
            }
            playClock_ = clock_.timeOfDay();
            lastTime_ = item.time;
            ++next_;
            fire(item);
            firedInSlice = true;
            continue;
        }
        const double untilMidnight = Clock::SecondsPerDay - now;
        const double wait = std::min(gap - waited, untilMidnight);
        timer_.start(std::chrono::nanoseconds(static_cast<long long>(std::ceil(wait * 1e9))));
        return;
    }
    endRun();
    emit finished();
}

void Player::endRun() {
    playing_ = false;
    if (voices_)
        voices_->silence();
}

void Player::fire(const Item& item) {
    if (item.message) {
        if (voices_)
            voices_->send(*item.message);
        return;
    }
    const KeyAction& action = item.action;
    switch (action.kind) {
    case KeyAction::Kind::Press:
        keys_.pressKey(action.key);
        emit pressPlayed(item.time);
        break;
    case KeyAction::Kind::ReleaseAll:
        keys_.releaseAllKeys(ReleaseReport::Reported);
        break;
    case KeyAction::Kind::NotePress:
        keys_.pressNote(action.note, action.velocity);
        emit pressPlayed(item.time);
        break;
    case KeyAction::Kind::NoteRelease:
        keys_.releaseNote(action.note);
        break;
    }
}

} // namespace lumeko
