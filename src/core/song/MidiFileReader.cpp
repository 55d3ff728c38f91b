/*
 * Reads Standard MIDI Files into a MidiSong. parse checks the header chunk for format, track count
 * and time division, then reads each MTrk chunk with a TrackReader, which walks the events through
 * a ByteReader over that chunk and adds tempo, time and key signatures to the shared song. Any
 * damage is thrown as Damage and turned into a MidiReadError by parseMidiFile; readMidiFile first
 * checks the file on disk and its size. SongClock then turns ticks into seconds from the song's
 * tempo map.
 */
#include "core/song/MidiFileReader.h"

#include "core/recording/FileNames.h"
#include "core/recording/GbkText.h"
#include "core/recording/RecordingFile.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

namespace lumeko::song {

namespace {

// A reason the bytes are not a MIDI file; thrown inside the parser only, caught at its edge.
struct Damage {
    // The text that follows the "not a valid MIDI file" prefix in the reported error.
    QString reason;
};

// Meta event types the program keeps.
enum MetaType : std::uint8_t {
    TextEvent = 0x01,
    TrackName = 0x03,
    InstrumentName = 0x04,
    Lyric = 0x05,
    EndOfTrack = 0x2f,
    SetTempo = 0x51,
    TimeSignatureType = 0x58,
    KeySignatureType = 0x59,
};

// Texts in MIDI files carry no encoding: UTF-8 when they are valid UTF-8, else GBK as
// Chinese files are written (Latin-1 where this Qt has no GBK converter).
QString decodeText(QByteArrayView bytes) {
    // Trailing NUL bytes are dropped before decoding; the UTF-8 result is kept only when the whole
    // text decoded without error.
    while (!bytes.isEmpty() && bytes.back() == '\0')
        bytes.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(bytes);
    if (!utf8.hasError())
        return decoded;
    if (auto gbkText = gbk::decode(bytes))
        return *gbkText;
    return QString::fromLatin1(bytes);
}

// "track N", as the reasons name a track.
QString trackLabel(int number) {
    return QCoreApplication::translate("MidiFileReader", "第%1音轨").arg(number);
}

// A cursor over a view of bytes. Every read checks first that enough bytes remain and otherwise
// throws Damage naming where_, so a short chunk ends the parse instead of reading past it.
class ByteReader {
public:
    ByteReader(QByteArrayView bytes, QString where)
        : bytes_(bytes)
        , where_(std::move(where)) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    qsizetype remaining() const { return bytes_.size() - position_; }

    std::uint8_t byte() {
        need(1);
        return std::uint8_t(bytes_[position_++]);
    }
    std::uint8_t peek() {
        need(1);
        return std::uint8_t(bytes_[position_]);
    }
    std::uint32_t bigEndian(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | byte();
        return value;
    }
    // A variable-length quantity: at most four bytes of seven bits each.
    std::uint32_t variableLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            // Seven bits a byte, a set high bit meaning more follow: 81 00 gives 128. A fifth byte
            // is damage.
            value = (value << 7) | (b & 0x7f);
            if ((b & 0x80) == 0)
                return value;
        }
        throw Damage{
            QCoreApplication::translate("MidiFileReader", "%1的变长数值超过4个字节").arg(where_)};
    }
    QByteArrayView take(std::uint32_t count) {
        need(count);
        // The slice is a view into the same bytes; it stays valid only as long as the buffer
        // behind them.
        const QByteArrayView taken = bytes_.sliced(position_, qsizetype(count));
        position_ += qsizetype(count);
        return taken;
    }

private:
    void need(std::uint64_t count) const {
        // Compared in 64 bits, so a 32-bit count near its limit cannot wrap.
        if (std::uint64_t(remaining()) < count)
            throw Damage{
                QCoreApplication::translate("MidiFileReader", "%1在事件中途结束").arg(where_)};
    }

    QByteArrayView bytes_;
    QString where_;
    qsizetype position_ = 0;
};

// The notes of one track as they are played: notes of the same key on the same channel
// end first on, first off.
class TrackReader {
public:
    // The reader and the labels cover this track alone; song_ is shared, so tempo and signature
    // events from every track go into one list.
    TrackReader(QByteArrayView data, int number, bool karaoke, MidiSong& song)
        : reader_(data, trackLabel(number))
        , where_(trackLabel(number))
        , karaoke_(karaoke)
        , song_(song) {}

    MidiTrack read() {
        qint64 tick = 0;
        std::uint8_t runningStatus = 0;
        while (!reader_.atEnd()) {
            // Delta times add up to the absolute tick of each event.
            tick += reader_.variableLength();
            std::uint8_t status = reader_.peek();
            // A status byte is consumed only when its high bit is set; otherwise the byte stays to
            // be read as the first data byte.
            if (status & 0x80) {
                reader_.byte();
            } else {
                // Running status: the data bytes of another message like the last one.
                if (runningStatus == 0)
                    throw Damage{
                        QCoreApplication::translate("MidiFileReader", "%1有数据字节却没有状态字节")
                            .arg(where_)};
                status = runningStatus;
            }
            if (status < 0xf0) {
                // Only channel messages set the running status; system exclusive and meta events
                // leave it as it was.
                runningStatus = status;
                channelMessage(tick, status);
            } else if (status == 0xf0 || status == 0xf7) {
                // System exclusive data is skipped by its length.
                reader_.take(reader_.variableLength()); // system exclusive: skipped
            } else if (status == 0xff) {
                if (metaEvent(tick))
                    break;
            } else {
                throw Damage{
                    QCoreApplication::translate("MidiFileReader", "%1有不可用的状态字节 %2")
                        .arg(where_)
                        .arg(status, 2, 16, QLatin1Char('0'))};
            }
            // The track ends at its last event when no end-of-track event comes.
            track_.endTick = tick;
        }
        // Notes never ended end with their track.
        for (const auto& open : openNotes_)
            for (const std::size_t index : open)
                track_.notes[index].endTick = track_.endTick;
        // Notes left open have already been given the track's end.
        return std::move(track_);
    }

private:
    std::uint8_t dataByte() {
        const std::uint8_t value = reader_.byte();
        // A data byte with its high bit set means a message was cut short.
        if (value & 0x80)
            throw Damage{
                QCoreApplication::translate("MidiFileReader", "%1的消息缺少数据字节").arg(where_)};
        return value;
    }

    void channelMessage(qint64 tick, std::uint8_t status) {
        const int channel = status & 0x0f;
        switch (status & 0xf0) {
        case 0x80:
        case 0x90: {
            const int note = dataByte();
            const int velocity = dataByte();
            // A note-on with velocity 0 counts as a note-off.
            if ((status & 0xf0) == 0x90 && velocity > 0) {
                openNotes_[openIndex(channel, note)].push_back(track_.notes.size());
                // A new note starts with its end at its start; its index joins the queue of its
                // channel and key.
                track_.notes.push_back({tick, tick, channel, note, velocity});
            } else {
                // A note-off ends the oldest open note of its channel and key; one with no note
                // open is ignored.
                auto& open = openNotes_[openIndex(channel, note)];
                if (!open.empty()) {
                    track_.notes[open.front()].endTick = tick;
                    open.erase(open.begin());
                }
            }
            break;
        }
        case 0xc0:
            track_.programChanges.push_back({tick, channel, dataByte()});
            break;
        // Channel pressure has one data byte; the second is stored as 0.
        case 0xd0: {
            const int pressure = dataByte();
            track_.controls.push_back({tick, status, pressure, 0});
            break;
        }
        // Key pressure (0xa0), controllers (0xb0) and pitch bend (0xe0) take two data bytes.
        default: { // key pressure, controllers, pitch bend
            const int first = dataByte();
            const int second = dataByte();
            track_.controls.push_back({tick, status, first, second});
        }
        }
    }

    // Reads one meta event; true at the end of the track.
    bool metaEvent(qint64 tick) {
        const std::uint8_t type = reader_.byte();
        // The data is taken whatever the type, so unknown meta events are skipped by their length.
        const QByteArrayView data = reader_.take(reader_.variableLength());
        switch (type) {
        case EndOfTrack:
            track_.endTick = tick;
            return true;
        case TrackName:
            // Only the first track name and the first instrument name are kept.
            if (track_.name.isEmpty())
                track_.name = decodeText(data);
            break;
        case InstrumentName:
            if (track_.instrumentName.isEmpty())
                track_.instrumentName = decodeText(data);
            break;
        case Lyric:
            track_.lyrics.push_back({tick, decodeText(data)});
            break;
        case TextEvent:
            // Karaoke files carry their words as text events; "@" starts their headers.
            if (karaoke_ && !data.startsWith('@'))
                track_.lyrics.push_back({tick, decodeText(data)});
            break;
        case SetTempo:
            if (data.size() >= 3) {
                // The tempo is 24 bits of microseconds a quarter: 07 A1 20 gives 500000; a tempo
                // of 0 is ignored.
                const int microseconds = (std::uint8_t(data[0]) << 16) |
                                         (std::uint8_t(data[1]) << 8) | std::uint8_t(data[2]);
                if (microseconds > 0)
                    song_.tempoMap.push_back({tick, microseconds});
            }
            break;
        case TimeSignatureType:
            // The denominator is stored as a power of two: 3 gives 8. An exponent of 16 or more is
            // ignored.
            if (data.size() >= 2 && std::uint8_t(data[1]) < 16)
                song_.timeSignatures.push_back({tick, std::uint8_t(data[0]), 1 << data[1]});
            break;
        case KeySignatureType:
            // Sharps are signed, negative for flats; the second byte is nonzero for a minor key.
            if (data.size() >= 2)
                song_.keySignatures.push_back({tick, std::int8_t(data[0]), data[1] != 0});
            break;
        default: // other meta events are of no use to the program
            break;
        }
        return false;
    }

    ByteReader reader_;
    QString where_;
    bool karaoke_;
    MidiSong& song_;
    MidiTrack track_;
    static std::size_t openIndex(int channel, int note) {
        // One queue for each of the 16 channels and 128 keys; a data byte is below 128, so the
        // index stays in range.
        return std::size_t(channel * 128 + note);
    }

    // Indexes into track_.notes of the notes sounding, by channel and key, oldest first.
    std::vector<std::vector<std::size_t>> openNotes_ =
        std::vector<std::vector<std::size_t>>(16 * 128);
};

// A chunk's type and data; the length is checked against the bytes that remain.
struct Chunk {
    QByteArrayView type;
    QByteArrayView data;
};

Chunk nextChunk(ByteReader& file, const QString& name) {
    // Eight bytes are needed for the type and length before any data.
    if (file.remaining() < 8)
        throw Damage{QCoreApplication::translate("MidiFileReader", "%1在文件末尾被截断").arg(name)};
    Chunk chunk;
    chunk.type = file.take(4);
    const std::uint32_t length = file.bigEndian(4);
    if (length > std::uint64_t(file.remaining()))
        throw Damage{
            QCoreApplication::translate("MidiFileReader", "%1的长度超出文件末尾").arg(name)};
    chunk.data = file.take(length);
    return chunk;
}

void readDivision(std::uint32_t division, MidiSong& song) {
    // A set high bit means SMPTE time: the high byte is the negative frame rate, so E7 28 is 25
    // frames of 40 ticks, 1000 ticks a second.
    if (division & 0x8000) {
        const int frames = -std::int8_t(division >> 8);
        const int ticksPerFrame = int(division & 0xff);
        if (frames != 24 && frames != 25 && frames != 29 && frames != 30)
            throw Damage{
                QCoreApplication::translate("MidiFileReader", "每秒帧数 %1 不可用").arg(frames)};
        if (ticksPerFrame == 0)
            throw Damage{QCoreApplication::translate("MidiFileReader", "每帧的时钟数为0")};
        // 29 stands for the 29.97 frames a second of drop-frame time code.
        song.smpteTicksPerSecond = (frames == 29 ? 29.97 : frames) * ticksPerFrame;
    } else {
        // Otherwise the division is ticks per quarter, such as 480.
        if (division == 0)
            throw Damage{QCoreApplication::translate("MidiFileReader", "每四分音符的时钟数为0")};
        song.ticksPerQuarter = int(division);
    }
}

template <typename Timed>
void sortByTick(std::vector<Timed>& items) {
    // A stable sort, so events at one tick keep the order of their tracks.
    std::stable_sort(items.begin(), items.end(),
                     [](const Timed& a, const Timed& b) { return a.tick < b.tick; });
}

// The song of the bytes, or nothing for a valid file of format 2; throws Damage.
std::optional<MidiSong> parse(QByteArrayView bytes) {
    if (!bytes.startsWith("MThd"))
        throw Damage{QCoreApplication::translate("MidiFileReader", "文件不以MThd开头")};
    ByteReader file(bytes, QCoreApplication::translate("MidiFileReader", "文件"));
    const Chunk header = nextChunk(file, QCoreApplication::translate("MidiFileReader", "文件头"));
    // A header longer than 6 bytes is accepted; the rest is not read.
    if (header.data.size() < 6)
        throw Damage{QCoreApplication::translate("MidiFileReader", "文件头太短")};
    ByteReader headerReader(header.data, QCoreApplication::translate("MidiFileReader", "文件头"));
    MidiSong song;
    song.format = int(headerReader.bigEndian(2));
    const int trackCount = int(headerReader.bigEndian(2));
    readDivision(headerReader.bigEndian(2), song);
    // Format 2 is recognised only after the division is read, so a bad division is reported first.
    if (song.format == 2)
        return std::nullopt;
    if (song.format > 2)
        throw Damage{
            QCoreApplication::translate("MidiFileReader", "未知的文件格式 %1").arg(song.format)};
    if (trackCount == 0)
        throw Damage{QCoreApplication::translate("MidiFileReader", "文件没有音轨")};

    // The karaoke marker may appear anywhere in the file's bytes.
    const bool karaoke = bytes.indexOf(QByteArrayView("@KMIDI KARAOKE FILE")) >= 0;
    // Reading goes on until the header's count of MTrk chunks is reached; chunks of other types do
    // not count toward it.
    while (int(song.tracks.size()) < trackCount) {
        const int number = int(song.tracks.size()) + 1;
        if (file.atEnd())
            throw Damage{
                QCoreApplication::translate("MidiFileReader", "文件头说有%1个音轨，文件只有%2个")
                    .arg(trackCount)
                    .arg(number - 1)};
        const Chunk chunk = nextChunk(file, trackLabel(number));
        if (chunk.type == QByteArrayView("MTrk"))
            song.tracks.push_back(TrackReader(chunk.data, number, karaoke, song).read());
        else if (chunk.type == QByteArrayView("MThd") ||
                 !std::all_of(chunk.type.begin(), chunk.type.end(),
                              [](char c) { return c >= 'A' && c <= 'z'; }))
            throw Damage{
                QCoreApplication::translate("MidiFileReader", "第%1音轨不以MTrk开头").arg(number)};
        // Chunks of other types may be added to the format; readers skip them.
    }
    // Each track adds its meta events in turn, so the lists are sorted by tick once all are read.
    sortByTick(song.tempoMap);
    sortByTick(song.timeSignatures);
    sortByTick(song.keySignatures);
    return song;
}

std::optional<MidiSong> failWith(MidiReadError* error, MidiReadError::Kind kind,
                                 const QString& message) {
    // The error is optional; a null pointer gets nothing written.
    if (error)
        *error = {kind, message};
    return std::nullopt;
}

} // namespace

qint64 MidiSong::endTick() const {
    // The end of the longest track; 0 for a song without tracks.
    qint64 end = 0;
    for (const auto& track : tracks)
        end = std::max(end, track.endTick);
    return end;
}

// SMPTE time has one fixed rate. Otherwise 500000 microseconds a quarter holds until the first
// tempo change, and each change starts a segment at the seconds its tick reaches; a change at the
// same tick as the segment replaces its rate. The tempo map must be sorted by tick. At 480 ticks a
// quarter, a change at tick 960 begins at 1.0 seconds.
SongClock::SongClock(const MidiSong& song) {
    if (song.smpteTicksPerSecond > 0) {
        segments_.push_back({0, 0, 1.0 / song.smpteTicksPerSecond});
        return;
    }
    const double quarter = song.ticksPerQuarter;
    segments_.push_back({0, 0, 0.5 / quarter});
    for (const auto& change : song.tempoMap) {
        const Segment& last = segments_.back();
        const double seconds = last.seconds + double(change.tick - last.tick) * last.secondsPerTick;
        const double secondsPerTick = change.microsecondsPerQuarter / 1e6 / quarter;
        if (change.tick == last.tick)
            segments_.back().secondsPerTick = secondsPerTick;
        else
            segments_.push_back({change.tick, seconds, secondsPerTick});
    }
}

double SongClock::secondsAt(qint64 tick) const {
    // The segment in force is the last one starting at or before the tick; a tick before the first
    // segment is measured from it.
    const auto after =
        std::upper_bound(segments_.begin(), segments_.end(), tick,
                         [](qint64 value, const Segment& segment) { return value < segment.tick; });
    const Segment& segment = after == segments_.begin() ? segments_.front() : *(after - 1);
    return segment.seconds + double(tick - segment.tick) * segment.secondsPerTick;
}

std::optional<MidiSong> parseMidiFile(QByteArrayView bytes, MidiReadError* error) {
    using Kind = MidiReadError::Kind;
    // A valid format 2 file is reported as unsupported; any damage as invalid, with its reason.
    try {
        if (auto song = parse(bytes))
            return song;
        return failWith(error, Kind::Unsupported,
                        QCoreApplication::translate(
                            "MidiFileReader", "不支持格式2的MIDI文件（每个音轨是一首独立的乐曲）"));
    } catch (const Damage& damage) {
        return failWith(error, Kind::Invalid,
                        QCoreApplication::translate("MidiFileReader", "不是有效的MIDI文件：") +
                            damage.reason);
    }
}

std::optional<MidiSong> readMidiFile(const std::filesystem::path& path, MidiReadError* error) {
    using Kind = MidiReadError::Kind;
    std::error_code failure;
    // The file is checked in order: its status, that it is a regular file, its size, then whether
    // it opens.
    const auto status = std::filesystem::status(path, failure);
    if (failure)
        return failWith(error, Kind::Unreadable, QString::fromStdString(failure.message()));
    if (!std::filesystem::is_regular_file(status))
        return failWith(error, Kind::Unreadable,
                        QCoreApplication::translate("MidiFileReader", "不是普通文件"));
    const auto size = std::filesystem::file_size(path, failure);
    if (failure)
        return failWith(error, Kind::Unreadable, QString::fromStdString(failure.message()));
    // Files over MaxRecordingFileBytes are refused before reading; the shift shows the limit in
    // megabytes.
    if (size > std::uintmax_t(MaxRecordingFileBytes))
        return failWith(
            error, Kind::TooLarge,
            QCoreApplication::translate("MidiFileReader", "文件大于%1 MB，超过MIDI文件的上限")
                .arg(MaxRecordingFileBytes >> 20));
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return failWith(error, Kind::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    // Read no more than the limit, even from a file that grew since its size was taken.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    file.read(bytes.data(), std::streamsize(size));
    // gcount gives the bytes actually read, so a file that shrank after its size was taken leaves
    // no unread tail.
    bytes.truncate(qsizetype(file.gcount()));
    if (file.bad())
        return failWith(error, Kind::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    return parseMidiFile(bytes, error);
}

std::optional<MidiSong> readMidiFile(const QString& path, MidiReadError* error) {
    // The QString path is turned into a filesystem path by filenames::pathOf, then read the same
    // way.
    return readMidiFile(filenames::pathOf(path), error);
}

} // namespace lumeko::song
