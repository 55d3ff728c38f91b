#pragma once

#include "core/practice/PracticeOptions.h"
#include "core/practice/TimingJudgement.h"
#include "core/recording/Recording.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace lumeko {

struct PracticeResults;

// One finished practice.
struct PracticeRecord {
    QDateTime finishedAt;
    PracticeMode mode = PracticeMode::Wait;
    int speedPercent = 100;
    int steps = 0;
    int misses = 0;
    double seconds = 0.0;
    double accuracy = 0.0;                    // the share of steps without a miss, 0..1
    std::array<int, JudgementCount> judged{}; // in time only

    friend bool operator==(const PracticeRecord&, const PracticeRecord&) = default;
};

PracticeRecord practiceRecord(const PracticeResults& results, const PracticeOptions& options,
                              const QDateTime& finishedAt);

// The practices of one song, oldest first.
struct SongHistory {
    QString key;  // songKey() of its events
    QString name; // as last practised
    std::vector<PracticeRecord> records;

    // The best practice: the highest accuracy, then the shortest time.
    std::optional<PracticeRecord> best() const;
};

// A song's key in the history: a hash of its notes (the keys and the times between them),
// so that a song renamed or copied keeps its history.
QString songKey(const Recording& events);

// The history of every song practised, kept in one file of the user's data folder. A file
// that cannot be read as a history is set aside (renamed with ".damaged" and the time) and a
// new one started; the program never fails on it.
class PracticeHistory {
public:
    // An empty folder keeps nothing.
    explicit PracticeHistory(QString folder);

    const std::vector<SongHistory>& songs() const { return songs_; }
    const SongHistory* song(const QString& key) const;

    // Appends a practice and writes the file (replaced whole). False, with why in *error,
    // when it cannot be written; the practice stays in memory for the run.
    bool append(const QString& key, const QString& name, const PracticeRecord& record,
                QString* error = nullptr);

    // Where a damaged file was set aside at start; empty when none was.
    const QString& setAsidePath() const { return setAsidePath_; }
    QString filePath() const;

    static constexpr const char* FileName = "practice-history.json";

private:
    void load();

    QString folder_;
    std::vector<SongHistory> songs_;
    QString setAsidePath_;
};

} // namespace lumeko
