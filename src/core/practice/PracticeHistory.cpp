/*
 * Keeps per-song practice records in one JSON file inside a folder. The whole file is read at
 * construction, and each append rewrites it whole. A song is identified by songKey, a SHA-256 of
 * its gaps and keys, so the same recording under another file name shares a history. A file that
 * does not parse as a history is renamed aside, and the history starts empty. An empty folder
 * keeps the history in memory only.
 */
#include "core/practice/PracticeHistory.h"

#include "core/practice/PracticeResults.h"
#include "core/recording/RecordingFile.h"
#include "core/recording/SaveFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumeko {

namespace {

constexpr int FormatVersion = 1;
// These are the stored names of record.judged by index, so the file's keys depend on this order.
constexpr std::array<const char*, JudgementCount> JudgementNames = {"accurate", "early", "late",
                                                                    "missed"};

QJsonObject toJson(const PracticeRecord& record) {
    // The time is written with milliseconds in ISO form, the same form recordFrom parses.
    QJsonObject object{
        {"finished", record.finishedAt.toString(Qt::ISODateWithMs)},
        {"mode", record.mode == PracticeMode::InTime ? "in-time" : "wait"},
        {"speed", record.speedPercent},
        {"steps", record.steps},
        {"misses", record.misses},
        {"seconds", record.seconds},
        {"accuracy", record.accuracy},
    };
    // Judgement counts are kept only for practices in time.
    if (record.mode == PracticeMode::InTime) {
        QJsonObject judged;
        for (std::size_t i = 0; i < JudgementCount; ++i)
            judged[JudgementNames[i]] = record.judged[i];
        object["judged"] = judged;
    }
    return object;
}

// Nothing when the object is not a practice as this program writes it.
std::optional<PracticeRecord> recordFrom(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    PracticeRecord record;
    record.finishedAt = QDateTime::fromString(object["finished"].toString(), Qt::ISODateWithMs);
    const QString mode = object["mode"].toString();
    // Only the time, the mode, the steps and the seconds are required. Other fields default: speed
    // to 100, the rest to 0.
    if (!record.finishedAt.isValid() || (mode != "wait" && mode != "in-time") ||
        !object["steps"].isDouble() || !object["seconds"].isDouble())
        return std::nullopt;
    record.mode = mode == "in-time" ? PracticeMode::InTime : PracticeMode::Wait;
    record.speedPercent = object["speed"].toInt(100);
    record.steps = object["steps"].toInt();
    record.misses = object["misses"].toInt();
    record.seconds = object["seconds"].toDouble();
    // Accuracy is clamped into 0..1 whatever the file says.
    record.accuracy = std::clamp(object["accuracy"].toDouble(), 0.0, 1.0);
    // A missing judged object gives all counts 0.
    const QJsonObject judged = object["judged"].toObject();
    for (std::size_t i = 0; i < JudgementCount; ++i)
        record.judged[i] = judged[JudgementNames[i]].toInt();
    return record;
}

// Nothing when the document is not a history.
std::optional<std::vector<SongHistory>> historyFrom(const QByteArray& bytes) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();
    // Any version other than exactly FormatVersion is treated as not a history, so load() sets the
    // file aside.
    if (root["version"].toInt() != FormatVersion || !root["songs"].isArray())
        return std::nullopt;
    std::vector<SongHistory> songs;
    for (const QJsonValue& songValue : root["songs"].toArray()) {
        const QJsonObject song = songValue.toObject();
        // A single bad song or record rejects the whole document, not just that entry.
        if (!song["key"].isString() || !song["records"].isArray())
            return std::nullopt;
        SongHistory history{song["key"].toString(), song["name"].toString(), {}};
        for (const QJsonValue& recordValue : song["records"].toArray()) {
            const auto record = recordFrom(recordValue);
            if (!record)
                return std::nullopt;
            history.records.push_back(*record);
        }
        songs.push_back(std::move(history));
    }
    return songs;
}

QByteArray toBytes(const std::vector<SongHistory>& songs) {
    QJsonArray songArray;
    for (const SongHistory& song : songs) {
        QJsonArray records;
        for (const PracticeRecord& record : song.records)
            records.append(toJson(record));
        songArray.append(QJsonObject{{"key", song.key}, {"name", song.name}, {"records", records}});
    }
    return QJsonDocument(QJsonObject{{"version", FormatVersion}, {"songs", songArray}})
        .toJson(QJsonDocument::Indented);
}

} // namespace

PracticeRecord practiceRecord(const PracticeResults& results, const PracticeOptions& options,
                              const QDateTime& finishedAt) {
    PracticeRecord record;
    record.finishedAt = finishedAt;
    record.mode = results.inTime ? PracticeMode::InTime : PracticeMode::Wait;
    record.speedPercent = options.speedPercent;
    record.steps = results.steps;
    record.misses = results.misses;
    record.seconds = results.seconds;
    record.accuracy = results.accuracy;
    record.judged = results.judged;
    return record;
}

std::optional<PracticeRecord> SongHistory::best() const {
    // Higher accuracy wins, and ties go to fewer seconds: 0.9 in 50 s beats 0.9 in 60 s. Among
    // exact equals, max_element keeps the first.
    const auto better = [](const PracticeRecord& a, const PracticeRecord& b) {
        return a.accuracy != b.accuracy ? a.accuracy < b.accuracy : a.seconds > b.seconds;
    };
    const auto found = std::max_element(records.begin(), records.end(), better);
    return found == records.end() ? std::nullopt : std::optional(*found);
}

QString songKey(const Recording& events) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const RecordingEvent& event : fileEventsOf(events)) {
        // Gaps to the millisecond, as a recording file keeps them.
        const qint32 milliseconds = qint32(std::lround(double(event.gap) * 1000.0));
        const qint32 key = event.action.isReleaseAll() ? -1 : qint32(event.action.key);
        char bytes[8];
        std::memcpy(bytes, &milliseconds, 4);
        std::memcpy(bytes + 4, &key, 4);
        hash.addData(QByteArrayView(bytes, 8));
    }
    // The 32 hash bytes become 64 hex characters.
    return QString::fromLatin1(hash.result().toHex());
}

PracticeHistory::PracticeHistory(QString folder)
    : folder_(std::move(folder)) {
    load();
}

QString PracticeHistory::filePath() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(QString::fromLatin1(FileName));
}

void PracticeHistory::load() {
    QFile file(filePath());
    // A missing or unopenable file leaves the history empty and sets nothing aside.
    if (folder_.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    if (auto songs = historyFrom(bytes)) {
        songs_ = std::move(*songs);
        return;
    }
    // Kept for whoever wants to look into it; the history starts anew.
    setAsidePath_ = filePath() + QStringLiteral(".damaged-") +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(filePath(), setAsidePath_))
        setAsidePath_.clear();
}

const SongHistory* PracticeHistory::song(const QString& key) const {
    const auto found = std::ranges::find(songs_, key, &SongHistory::key);
    return found == songs_.end() ? nullptr : &*found;
}

bool PracticeHistory::append(const QString& key, const QString& name, const PracticeRecord& record,
                             QString* error) {
    auto found = std::ranges::find(songs_, key, &SongHistory::key);
    if (found == songs_.end()) {
        // A new song goes at the end, which std::prev then finds.
        songs_.push_back({key, name, {}});
        found = std::prev(songs_.end());
    }
    // An empty name keeps the name already stored.
    if (!name.isEmpty())
        found->name = name;
    found->records.push_back(record);
    if (folder_.isEmpty())
        return true;
    // The folder is created if needed, then the whole history is saved; error is filled in on
    // failure, while the record stays in memory either way.
    QDir().mkpath(folder_);
    return saveFile(filePath(), toBytes(songs_), ReadOnlyFolder::Fail, error);
}

} // namespace lumeko
