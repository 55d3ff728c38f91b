#include "core/recording/FileNames.h"
#include "core/recording/GbkText.h"
#include "core/recording/KeyNames.h"
#include "core/recording/NumberText.h"
#include "core/recording/RecordingFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    line.resize(raw.size());
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    for (const QChar c : raw) {
        char16_t mapped = c.unicode();
        if (mapped >= u'，') {
            switch (mapped) {
            case u'：':
                mapped = u':';
                break;
            case u'，':
                mapped = u',';
                break;
            case u'｜':
                mapped = u'|';
                break;
            default:
                break;
            }
        }
        // Written without a branch: blanks are frequent and irregular in saved files.
        *out = mapped;
        out += mapped != u' ';
    }
    line.resize(out - reinterpret_cast<char16_t*>(line.data()));
}

// A numbered note ("5", "#4-", "1++") as the note name of its key; "--" anywhere means the
// lowest C. Every digit 1..7 is replaced once, wherever it stands; octave marks vanish.
void noteNameOfNumbered(QStringView note, QString& name) {
    bool minus = false, doubleMinus = false, plus = false, doublePlus = false;
    for (qsizetype i = 0; i < note.size(); ++i) {
        const bool again = i > 0 && note[i - 1] == note[i];
        if (note[i] == QLatin1Char('-')) {
            doubleMinus = doubleMinus || again;
            minus = true;
        } else if (note[i] == QLatin1Char('+')) {
            doublePlus = doublePlus || again;
            plus = true;
        }
    }
    name.resize(0);
    if (doubleMinus) {
        name += QLatin1Char('C');
        return;
    }
    static constexpr char16_t letters[2][8] = {u"CDEFGAB", u"cdefgab"};
    const char16_t* letter = letters[minus ? 0 : 1];
    const char16_t octave = minus || !plus ? 0 : doublePlus ? u'2' : u'1';
    for (const QChar c : note) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('7')) {
            name += QChar(letter[c.unicode() - u'1']);
            if (octave)
                name += QChar(octave);
        } else if (c != QLatin1Char('-') && c != QLatin1Char('+')) {
            name += c;
        }
    }
}

// The reader, fed one line at a time. Note-name lines are taken item by item as they come,
// which gives the same events as joining all items first: every line ends an item.
class ScoreReader {
public:
    // Collects the numbered items that gave an event (a press or a rest).
    void collectItems(std::vector<NumberedItem>* items) { items_ = items; }
    bool isNumbered() const { return numbered_; }
    double scale() const { return scale_; }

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
        for (const QStringView item : QStringView(line).tokenize(u'|')) {
            const qsizetype comma = item.indexOf(u',');
            if (comma <= 0 || comma == item.size() - 1 || item.indexOf(u',', comma + 1) >= 0)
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
        for (const QStringView part : QStringView(line_).tokenize(u'|')) {
            const qsizetype comma = part.indexOf(u',');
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
            const std::size_t eventIndex = events_.size();
            addEvent(*pendingTime_, note);
            if (items_ && events_.size() > eventIndex) {
                const std::optional<int> key = events_.back().action.pressedKey();
                items_->push_back({key, beats, eventIndex});
            }
            addEvent(numbertext::roundToThousandths(hold), keynames::ReleaseName);
            pendingTime_ = numbertext::roundToThousandths(rest);
        }
    }

    // An event for a name that matches a key or a release; other names are dropped
    // together with their time.
    void addEvent(double time, QStringView name) {
        std::optional<KeyAction> action;
        if (name == keynames::ReleaseName) {
            action = KeyAction::releaseAll();
        } else if (numbered_) {
            noteNameOfNumbered(name, noteName_);
            action = keynames::actionOf(noteName_);
        } else {
            action = keynames::actionOf(name);
        }
        if (!action)
            return;
        const auto gap = static_cast<float>(scale_ * time);
        // A time too large for a gap cannot be waited for; it is dropped like a bad name.
        if (!std::isfinite(gap))
            return;
        events_.push_back({gap, *action});
    }

    int lineNumber_ = 0;
    bool numbered_ = false;
    double scale_ = 1.0;
    double holdRatio_ = DefaultHoldRatio;
    std::optional<double> pendingTime_; // numbered mode: the time before the next note
    std::vector<NumberedItem>* items_ = nullptr;
    QString line_;
    QString noteName_;
    Recording events_;
};

// Splits a text into lines as the reader counts them: CR LF, LF or a lone CR ends a line,
// and the last line may have no end. The same rules run on a file's bytes (to know where
// its last line that counts ends) and on its decoded text.
template <typename View>
class LineSplitter {
public:
    explicit LineSplitter(View text, qsizetype from = 0)
        : text_(text)
        , pos_(from) {}

    // The next line without its end; nothing once the text is used up.
    std::optional<View> next() {
        if (pos_ >= text_.size())
            return std::nullopt;
        // The next LF is searched again only once the lines have passed it, so that a text
        // of lone CRs is not searched to its end for every line.
        if (!lineFeedKnown_ || (lineFeed_ >= 0 && lineFeed_ < pos_)) {
            lineFeed_ = text_.indexOf(LineFeed, pos_);
            lineFeedKnown_ = true;
        }
        qsizetype end = lineFeed_ < 0 ? text_.size() : lineFeed_;
        qsizetype next = lineFeed_ < 0 ? end : end + 1;
        if (const qsizetype cr = text_.first(end).indexOf(CarriageReturn, pos_); cr >= 0) {
            next = cr + 1 == lineFeed_ ? lineFeed_ + 1 : cr + 1;
            end = cr;
        }
        const View line = text_.sliced(pos_, end - pos_);
        pos_ = next;
        return line;
    }

    // Where the next line begins.
    qsizetype position() const { return pos_; }

private:
    // The character type of the view: QChar for text, char for bytes.
    using Char = std::remove_cvref_t<decltype(std::declval<View>()[0])>;
    static constexpr Char LineFeed = Char(u'\n');
    static constexpr Char CarriageReturn = Char(u'\r');

    View text_;
    qsizetype pos_;
    qsizetype lineFeed_ = -1; // the next LF at or after pos_, -1 when there is none
    bool lineFeedKnown_ = false;
};

// Feeds the reader the lines of a file's bytes; false when there is no GBK converter.
bool readLines(QByteArrayView bytes, ScoreReader& reader) {
    const auto text = gbk::decode(bytes);
    if (!text)
        return false;
    LineSplitter<QStringView> lines(*text);
    for (int count = 0; count < MaxRecordingFileLines; ++count) {
        const auto line = lines.next();
        if (!line)
            break;
        reader.addLine(*line);
    }
    return true;
}

// The reader on a file's bytes; nothing when there is no GBK converter.
std::optional<Recording> parse(QByteArrayView bytes) {
    ScoreReader reader;
    if (!readLines(bytes, reader))
        return std::nullopt;
    return reader.finish();
}

} // namespace

Recording parseRecordingFile(QByteArrayView bytes) {
    return parse(bytes).value_or(Recording());
}

std::optional<NumberedScore> parseNumberedScore(QByteArrayView bytes) {
    ScoreReader reader;
    NumberedScore score;
    reader.collectItems(&score.items);
    if (!readLines(bytes, reader) || !reader.isNumbered())
        return std::nullopt;
    score.beatSeconds = reader.scale();
    score.events = reader.finish();
    return score;
}

namespace {

using Kind = RecordingReadError::Kind;

std::optional<Recording> failWith(RecordingReadError* error, Kind kind, const QString& reason) {
    if (error)
        *error = {kind, reason};
    return std::nullopt;
}

std::optional<Recording> tooLarge(RecordingReadError* error) {
    return failWith(error, Kind::TooLarge,
                    QStringLiteral("the file is larger than %1 MB, the most a recording file "
                                   "may hold")
                        .arg(MaxRecordingFileBytes >> 20));
}

// Reads an open file only as far as the last line that counts, and never more than the
// limit, even from a file that grows meanwhile.
std::optional<Recording> readOpenFile(QFile& file, RecordingReadError* error) {
    constexpr qint64 ChunkSize = 1 << 20;
    QByteArray bytes;
    int lines = 0;
    // Where the first line not yet counted begins, or the end of the part of it read so far
    // when that part holds no CR: the rest of it cannot end it any sooner.
    qsizetype scanned = 0;
    for (;;) {
        const QByteArray chunk = file.read(ChunkSize);
        if (file.error() != QFileDevice::NoError)
            return failWith(error, Kind::Unreadable, file.errorString());
        if (bytes.size() + chunk.size() > MaxRecordingFileBytes)
            return tooLarge(error);
        bytes += chunk;
        const bool complete = chunk.isEmpty();
        LineSplitter<QByteArrayView> splitter(bytes, scanned);
        while (lines < MaxRecordingFileLines && splitter.next()) {
            // Until the file is read to its end, the last line counts only with its LF: a
            // line without an end may go on, and a CR's LF may come with the next read.
            if (!complete && splitter.position() == bytes.size() && !bytes.endsWith('\n')) {
                if (!bytes.endsWith('\r'))
                    scanned = bytes.size();
                break;
            }
            ++lines;
            scanned = splitter.position();
        }
        if (lines == MaxRecordingFileLines) {
            bytes.truncate(scanned);
            break;
        }
        if (complete)
            break;
    }
    auto events = parse(bytes);
    if (!events)
        return failWith(error, Kind::NoTextConverter, gbk::unavailableReason());
    return events;
}

} // namespace

std::optional<Recording> readRecordingFile(const QString& path, RecordingReadError* error) {
    // A device or a pipe could block or be read for ever.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return failWith(error, Kind::Unreadable, QStringLiteral("not a regular file"));
    if (info.size() > MaxRecordingFileBytes)
        return tooLarge(error);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, Kind::Unreadable, file.errorString());
    return readOpenFile(file, error);
}

std::optional<Recording> readRecordingFile(const std::filesystem::path& path,
                                           RecordingReadError* error) {
#ifndef Q_OS_WIN
    const QString name = QFile::decodeName(path.c_str());
    if (filenames::pathOf(name) != path) {
        // A name that is not valid in the system's encoding: Qt cannot spell it, so the file
        // is opened by its bytes.
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (descriptor < 0)
            return failWith(error, Kind::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
        struct stat status {};
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(descriptor);
            return failWith(error, Kind::Unreadable, QStringLiteral("not a regular file"));
        }
        if (status.st_size > MaxRecordingFileBytes) {
            ::close(descriptor);
            return tooLarge(error);
        }
        QFile file;
        if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            return failWith(error, Kind::Unreadable, file.errorString());
        }
        return readOpenFile(file, error);
    }
    return readRecordingFile(name, error);
#else
    return readRecordingFile(QString::fromStdWString(path.native()), error);
#endif
}

} // namespace lumeko
