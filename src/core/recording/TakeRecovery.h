#pragma once

#include "core/recording/Recording.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace lumeko {

// Keeps the take being recorded in a file of the user's data folder, so that whatever ends
// the program (退出, a crash, the machine going down) the take is offered back at the next
// start. The take stays kept until it is saved or discarded, or a new take replaces it.
//
// The file is written on a thread of its own: the window thread only hands over each new
// event (a short lock, never around the file), so writing, syncing and renaming, which can
// stall on a busy or slow disk, never delay a key. The thread writes the whole take at once
// (replacing the file atomically), at once after a quiet spell and then at most once every
// `writeInterval` while events keep coming. All public calls are on the window thread.
class TakeRecovery {
public:
    // folder: where the file lives (made when first needed). The file found there is read
    // at once, before anything can replace it; a damaged one is set aside under another name.
    explicit TakeRecovery(QString folder,
                          std::chrono::milliseconds writeInterval = std::chrono::seconds(1));
    // Writes what is still pending before it returns.
    ~TakeRecovery();

    TakeRecovery(const TakeRecovery&) = delete;
    TakeRecovery& operator=(const TakeRecovery&) = delete;

    // The unsaved take that an earlier run left, once; afterwards nothing.
    std::optional<Recording> takeLeftOver();

    // The recorder appended an event to `take`; a take of one event is a new take.
    void takeGrew(const Recording& take);
    // The current recording was saved: when it is the kept take, the take is no longer kept.
    void recordingSaved(const Recording& saved);
    // The left-over take became the current recording again: it stays kept until saved.
    void keepRestored(const Recording& take);
    // The user does not want the take back: its file goes.
    void discard();

    // Blocks until everything handed over is on disk (for tests).
    void waitUntilWritten();

    QString filePath() const;
    // Where a damaged file is set aside.
    QString setAsidePath() const;

private:
    class Writer;

    QString folder_;
    std::optional<Recording> leftOver_;
    // The window thread's copy of the kept take, to know whether a save was of it.
    std::optional<Recording> kept_;
    std::unique_ptr<Writer> writer_;
};

} // namespace lumeko
