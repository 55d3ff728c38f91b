#include "core/recording/TakeRecovery.h"

#include "core/recording/TakeFile.h"

#include <QDir>
#include <QFile>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace lumeko {

namespace {
const QString FileName = QStringLiteral("unsaved-take.txt");
const QString SetAsideName = QStringLiteral("unsaved-take.damaged.txt");
} // namespace

// The thread that writes the file. The window thread and it share only the pending changes
// below, under one mutex that neither holds around a file operation.
class TakeRecovery::Writer {
public:
    Writer(QString folder, QString path, std::chrono::milliseconds interval)
        : folder_(std::move(folder))
        , path_(std::move(path))
        , interval_(interval)
        , thread_([this] { run(); }) {}

    ~Writer() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }

    // A new take replaces whatever is pending.
    void beginTake(const Recording& take) {
        {
            const std::lock_guard lock(mutex_);
            pending_ = Changes{false, true, take};
            dirty_ = true;
        }
        changed_.notify_one();
    }
    void append(const RecordingEvent& event) {
        {
            const std::lock_guard lock(mutex_);
            pending_.events.push_back(event);
            dirty_ = true;
        }
        changed_.notify_one();
    }
    void discard() {
        {
            const std::lock_guard lock(mutex_);
            pending_ = Changes{};
            pending_.discard = true;
            dirty_ = true;
        }
        changed_.notify_one();
    }
    void waitUntilWritten() {
        std::unique_lock lock(mutex_);
        written_.wait(lock, [this] { return !dirty_ && !writing_; });
    }

private:
    // What happened since the last write, in this order: the kept take discarded, a new
    // take begun, events appended.
    struct Changes {
        bool discard = false;
        bool begin = false;
        Recording events;
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return dirty_ || stopping_; });
            if (!dirty_)
                return;
            const Changes changes = std::exchange(pending_, Changes{});
            dirty_ = false;
            writing_ = true;
            lock.unlock();
            apply(changes);
            store();
            lock.lock();
            writing_ = false;
            written_.notify_all();
            // At most one write an interval, unless the program ends meanwhile.
            changed_.wait_for(lock, interval_, [this] { return stopping_; });
        }
    }

    void apply(const Changes& changes) {
        if (changes.discard)
            take_.reset();
        if (changes.begin)
            take_.emplace();
        if (take_)
            take_->insert(take_->end(), changes.events.begin(), changes.events.end());
    }

    // Nothing can report a failure from here; the next write tries again.
    void store() {
        if (!take_) {
            QFile::remove(path_);
            return;
        }
        QDir().mkpath(folder_);
        takefile::write(path_, *take_);
    }

    const QString folder_;
    const QString path_;
    const std::chrono::milliseconds interval_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable written_;
    Changes pending_;
    bool dirty_ = false;
    bool writing_ = false;
    bool stopping_ = false;

    // The writer thread's own: the take as the file holds it, nothing when none is kept.
    std::optional<Recording> take_;

    std::thread thread_; // last: started once everything above exists
};

TakeRecovery::TakeRecovery(QString folder, std::chrono::milliseconds writeInterval)
    : folder_(std::move(folder)) {
    QFile file(filePath());
    if (file.exists()) {
        std::optional<Recording> take;
        if (file.size() <= takefile::MaxTakeFileBytes && file.open(QIODevice::ReadOnly))
            take = takefile::parse(file.readAll());
        file.close();
        if (!take) {
            QFile::remove(setAsidePath());
            QFile::rename(filePath(), setAsidePath());
        } else if (take->empty()) {
            QFile::remove(filePath());
        } else {
            leftOver_ = std::move(take);
        }
    }
    writer_ = std::make_unique<Writer>(folder_, filePath(), writeInterval);
}

TakeRecovery::~TakeRecovery() = default;

std::optional<Recording> TakeRecovery::takeLeftOver() {
    return std::exchange(leftOver_, std::nullopt);
}

void TakeRecovery::takeGrew(const Recording& take) {
    if (take.empty())
        return;
    if (take.size() == 1 || !kept_) {
        kept_ = take;
        writer_->beginTake(take);
        return;
    }
    kept_->push_back(take.back());
    writer_->append(take.back());
}

void TakeRecovery::recordingSaved(const Recording& saved) {
    if (kept_ && *kept_ == saved)
        discard();
}

void TakeRecovery::keepRestored(const Recording& take) {
    kept_ = take;
}

void TakeRecovery::discard() {
    kept_.reset();
    writer_->discard();
}

void TakeRecovery::waitUntilWritten() {
    writer_->waitUntilWritten();
}

QString TakeRecovery::filePath() const {
    return QDir(folder_).filePath(FileName);
}

QString TakeRecovery::setAsidePath() const {
    return QDir(folder_).filePath(SetAsideName);
}

} // namespace lumeko
