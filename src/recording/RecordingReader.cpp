#include "recording/GbkText.h"
#include "recording/KeyNames.h"
#include "recording/NumberText.h"
#include "recording/RecordingFile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace lumeko {

namespace {

const QString NumberedKeyword = QStringLiteral("简谱倍数:");
const QString NoteNameKeyword = QStringLiteral("琴键倍数:");
const QString HoldRatioKeyword = QStringLiteral("音符比例:");
// The keywords are five characters long; their number is read after them.
constexpr qsizetype KeywordLength = 5;
constexpr double MinScale = 0.01;
constexpr double DefaultHoldRatio = 0.7;
constexpr double MaxHoldRatio = 2.0;
// In numbered mode notes start on this line; lines 2 and 3 are settings.
constexpr int FirstNoteLine = 4;
// The first note of a numbered score sounds one beat after the start.
constexpr double FirstNoteBeats = 1.0;

// Wide punctuation counts as its narrow form; blanks (the space character only) vanish.
void normaliseLine(QStringView raw, QString& line) {
    line.clear();
    for (const QChar c : raw) {
        switch (c.unicode()) {
        case u' ':
            break;
        case u'：':
            line += QLatin1Char(':');
            break;
        case u'，':
            line += QLatin1Char(',');
            break;
        case u'｜':
            line += QLatin1Char('|');
            break;
        default:
            line += c;
        }
    }
}

// A numbered note ("5", "#4-", "1++") as the note name of its key; "--" anywhere means the
// lowest C. Every digit 1..7 is replaced once, wherever it stands; octave marks vanish.
QString noteNameOfNumbered(QStringView note) {
    if (note.contains(QLatin1String("--")))
        return QStringLiteral("C");
    static const QString low[7] = {"C", "D", "E", "F", "G", "A", "B"};
    static const QString middle[7] = {"c", "d", "e", "f", "g", "a", "b"};
    static const QString high[7] = {"c1", "d1", "e1", "f1", "g1", "a1", "b1"};
    static const QString highest[7] = {"c2", "d2", "e2", "f2", "g2", "a2", "b2"};
    const QString* names = middle;
    if (note.contains(QLatin1Char('-')))
        names = low;
    else if (note.contains(QLatin1String("++")))
        names = highest;
    else if (note.contains(QLatin1Char('+')))
        names = high;
    QString name;
    for (const QChar c : note) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('7'))
            name += names[c.unicode() - u'1'];
        else if (c != QLatin1Char('-') && c != QLatin1Char('+'))
            name += c;
    }
    return name;
}

// The reader, fed one line at a time. Note-name lines are taken item by item as they come,
// which gives the same events as joining all items first: every line ends an item.
class ScoreReader {
public:
    void addLine(QStringView raw) {
        ++lineNumber_;
        normaliseLine(raw, line_);
        if (lineNumber_ == 1) {
            readHeader();
            return;
        }
        if (!numbered_)
            addNoteNameItems(line_);
        else if (lineNumber_ == 2)
            readHoldRatio();
        else if (lineNumber_ >= FirstNoteLine)
            addNumberedItems();
    }

    Recording finish() {
        if (pendingTime_)
            addEvent(*pendingTime_, keynames::ReleaseName);
        return std::move(events_);
    }

private:
    void readHeader() {
        double scale = 0.0;
        if (line_.contains(NumberedKeyword)) {
            numbered_ = true;
            scale = numbertext::read(QStringView(line_).mid(KeywordLength));
        } else if (line_.contains(NoteNameKeyword)) {
            scale = numbertext::read(QStringView(line_).mid(KeywordLength));
        } else {
            addNoteNameItems(line_);
        }
        scale_ = scale < MinScale ? 1.0 : scale;
    }

    void readHoldRatio() {
        if (!line_.contains(HoldRatioKeyword))
            return;
        const double ratio = numbertext::read(QStringView(line_).mid(KeywordLength));
        holdRatio_ = ratio < MinScale || ratio > MaxHoldRatio ? DefaultHoldRatio : ratio;
    }

    // Items "time,name" separated by "|"; an item needs exactly two non-empty fields.
    void addNoteNameItems(QStringView line) {
        for (const QStringView item : line.tokenize(QLatin1Char('|'))) {
            const qsizetype comma = item.indexOf(QLatin1Char(','));
            if (comma <= 0 || comma == item.size() - 1 ||
                item.indexOf(QLatin1Char(','), comma + 1) >= 0)
                continue;
            addEvent(numbertext::read(item.left(comma)), item.mid(comma + 1));
        }
    }

    // Items "note,beats": each note presses its key when the previous note's rest is over,
    // releases all keys after its share of the beats and rests for the remainder.
    void addNumberedItems() {
        if (lineNumber_ == FirstNoteLine)
            pendingTime_ = FirstNoteBeats;
        if (line_.isEmpty())
            return;
        for (const QStringView part : QStringView(line_).tokenize(QLatin1Char('|'))) {
            const qsizetype comma = part.indexOf(QLatin1Char(','));
            if (comma < 0)
                continue;
            QStringView note = part.left(comma);
            // A third field is ignored: the number stops at its comma.
            const double beats = numbertext::read(part.mid(comma + 1));
            if (note.isEmpty() || !(beats > 0.0))
                continue;
            const double hold = holdRatio_ * beats;
            const double rest = beats - hold;
            if (!std::isfinite(hold) || !std::isfinite(rest))
                continue;
            if (note == QLatin1String("0"))
                note = keynames::ReleaseName;
            addEvent(*pendingTime_, note);
            addEvent(numbertext::roundToThousandths(hold), keynames::ReleaseName);
            pendingTime_ = numbertext::roundToThousandths(rest);
        }
    }

    // An event for a name that matches a key or a release; other names are dropped
    // together with their time.
    void addEvent(double time, QStringView name) {
        const auto key =
            numbered_ ? keynames::keyValueOf(noteNameOfNumbered(name)) : keynames::keyValueOf(name);
        if (!key)
            return;
        const auto gap = static_cast<float>(scale_ * time);
        // A time too large for a gap cannot be waited for; it is dropped like a bad name.
        if (!std::isfinite(gap))
            return;
        events_.push_back({gap, *key});
    }

    int lineNumber_ = 0;
    bool numbered_ = false;
    double scale_ = 1.0;
    double holdRatio_ = DefaultHoldRatio;
    std::optional<double> pendingTime_; // numbered mode: the time before the next note
    QString line_;
    Recording events_;
};

// Bytes up to the end of line maxLines (CR LF, LF or a lone CR ends a line), or all of
// them when there are fewer lines.
qsizetype lengthOfLines(QByteArrayView bytes, int maxLines, int& lines, qsizetype& scanned,
                        bool complete) {
    while (scanned < bytes.size()) {
        const char c = bytes[scanned];
        if (c == '\r') {
            if (scanned + 1 == bytes.size() && !complete)
                break; // its LF may come with the next read
            scanned += scanned + 1 < bytes.size() && bytes[scanned + 1] == '\n' ? 2 : 1;
        } else {
            ++scanned;
            if (c != '\n')
                continue;
        }
        if (++lines == maxLines)
            return scanned;
    }
    return bytes.size();
}

} // namespace

Recording parseRecordingFile(QByteArrayView bytes) {
    int lines = 0;
    qsizetype scanned = 0;
    bytes = bytes.first(lengthOfLines(bytes, MaxRecordingFileLines, lines, scanned, true));
    const auto text = gbk::decode(bytes);
    if (!text)
        return {};

    ScoreReader reader;
    const QStringView view(*text);
    qsizetype pos = 0;
    while (pos < view.size()) {
        qsizetype end = pos;
        while (end < view.size() && view[end] != QLatin1Char('\n') &&
               view[end] != QLatin1Char('\r'))
            ++end;
        reader.addLine(view.mid(pos, end - pos));
        const bool crLf = end + 1 < view.size() && view[end] == QLatin1Char('\r') &&
                          view[end + 1] == QLatin1Char('\n');
        pos = end + (crLf ? 2 : 1);
    }
    return reader.finish();
}

std::optional<Recording> readRecordingFile(const QString& path, QString* error) {
    const auto fail = [error](const QString& reason) -> std::optional<Recording> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (!gbk::decode({}))
        return fail(gbk::unavailableReason());
    // A device or a pipe could block or be read for ever.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());

    // Read only as far as the last line that counts.
    constexpr qint64 ChunkSize = 1 << 20;
    QByteArray bytes;
    int lines = 0;
    qsizetype scanned = 0;
    for (;;) {
        const QByteArray chunk = file.read(ChunkSize);
        if (file.error() != QFileDevice::NoError)
            return fail(file.errorString());
        bytes += chunk;
        const bool complete = chunk.isEmpty();
        const qsizetype length =
            lengthOfLines(bytes, MaxRecordingFileLines, lines, scanned, complete);
        if (lines == MaxRecordingFileLines || complete) {
            bytes.truncate(length);
            break;
        }
    }
    return parseRecordingFile(bytes);
}

} // namespace lumeko
