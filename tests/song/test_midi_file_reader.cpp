/*
 * Tests parseMidiFile and readMidiFile. The shared row table runs one row per test, checking
 * either the notes of each track or the exact refusal text after the common prefix. Truncation
 * tests require that no prefix of a damaged file, and no proper prefix of a valid two-track file,
 * is read. Further tests cover the Unsupported error for format 2, tempo maps gathered across
 * tracks and timed by SongClock, SMPTE division, and names, lyrics and signatures. They also cover
 * karaoke text, size and missing-file errors on disk, and file suffixes.
 */
#include "MidiBytes.h"
#include "MidiReaderRows.h"

#include "core/recording/RecordingFile.h"
#include "core/song/MidiFileReader.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumeko::testing {

// Lets gtest print a row by its name rather than dumping its fields and bytes.
void PrintTo(const MidiReaderRow& row, std::ostream* os) {
    *os << row.name;
}

} // namespace lumeko::testing

namespace lumeko::song {

// Prints a note as {start..end chN nN vN}, so a mismatched track shows readable notes in the
// failure.
void PrintTo(const MidiNote& note, std::ostream* os) {
    *os << "{" << note.startTick << ".." << note.endTick << " ch" << note.channel << " n"
        << note.note << " v" << note.velocity << "}";
}

namespace {

using namespace testing::smf;
using testing::MidiReaderRow;

class MidiReaderCase : public ::testing::TestWithParam<MidiReaderRow> {};

TEST_P(MidiReaderCase, ReadsTheNotesOrNamesTheDamage) {
    const MidiReaderRow& row = GetParam();
    MidiReadError error;
    const auto song = parseMidiFile(row.bytes, &error);
    // A damaged row must be refused as Invalid with the prefix followed by the row's reason. The
    // reason is stored as a UTF-8 literal, so it is decoded before comparing.
    if (row.damage) {
        ASSERT_FALSE(song.has_value());
        EXPECT_EQ(error.kind, MidiReadError::Kind::Invalid);
        EXPECT_EQ(error.message,
                  QStringLiteral("不是有效的MIDI文件：") + QString::fromUtf8(row.damage));
        return;
    }
    ASSERT_TRUE(song.has_value()) << error.message.toStdString();
    // The track count is checked first, so the loop below indexes both vectors within range.
    ASSERT_EQ(song->tracks.size(), row.notes.size());
    for (std::size_t i = 0; i < row.notes.size(); ++i)
        EXPECT_EQ(song->tracks[i].notes, row.notes[i]) << "track " << i;
}

INSTANTIATE_TEST_SUITE_P(Files, MidiReaderCase, ::testing::ValuesIn(testing::midiReaderRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every damaged file cut at each length is refused too, never read in part.
TEST(MidiReader, EveryTruncationOfADamagedFileIsRefused) {
    for (const auto& row : testing::midiReaderRows()) {
        if (!row.damage)
            continue;
        // Lengths run from 0 through the full size, so the empty input and the whole damaged file
        // are checked along with every cut in between.
        for (qsizetype length = 0; length <= row.bytes.size(); ++length)
            EXPECT_FALSE(parseMidiFile(row.bytes.first(length)).has_value())
                << row.name << ", " << length << " bytes";
    }
}

TEST(MidiReader, ValidFileCutInsideATrackIsRefused) {
    const QByteArray whole = header(1, 2) + track(on(0, 0, 60) + off(480, 0, 60) + endOfTrack()) +
                             track(on(0, 1, 64) + off(480, 1, 64) + endOfTrack());
    ASSERT_TRUE(parseMidiFile(whole).has_value());
    // Stops short of the full size, because the whole file must read. Every shorter prefix cuts
    // the header, a track header or a track body, and must be refused with the invalid-file
    // prefix.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        MidiReadError error;
        EXPECT_FALSE(parseMidiFile(whole.first(length), &error).has_value()) << length;
        EXPECT_TRUE(error.message.startsWith(QStringLiteral("不是有效的MIDI文件："))) << length;
    }
}

TEST(MidiReader, FormatTwoIsRefusedByName) {
    MidiReadError error;
    EXPECT_FALSE(parseMidiFile(header(2, 1) + track(endOfTrack()), &error).has_value());
    EXPECT_EQ(error.kind, MidiReadError::Kind::Unsupported);
    EXPECT_TRUE(error.message.contains(QStringLiteral("格式2"))) << error.message.toStdString();
}

TEST(MidiReader, TempoMapAcrossTracksTimesEveryTrack) {
    // 480 ticks a quarter; 120 bpm, then 60 bpm from tick 960 (set in the second track),
    // then 240 bpm from tick 1440 (in the first).
    const QByteArray file =
        header(1, 2) + track(tempo(1440, 250000) + endOfTrack()) +
        track(tempo(960, 1000000) + on(0, 0, 60) + off(960, 0, 60) + endOfTrack());
    const auto song = parseMidiFile(file);
    ASSERT_TRUE(song.has_value());
    ASSERT_EQ(song->tempoMap.size(), 2u);
    EXPECT_EQ(song->tempoMap[0].tick, 960);
    EXPECT_EQ(song->tempoMap[1].tick, 1440);
    // Traced: 480 ticks at 0.5 s a quarter take 0.5 s, and tick 960 is at 1.0 s. The next 480
    // ticks take 1 s each quarter, reaching 2.0 s. The last 480 ticks take 0.25 s, reaching 2.25
    // s.
    const SongClock clock(*song);
    EXPECT_DOUBLE_EQ(clock.secondsAt(0), 0.0);
    EXPECT_DOUBLE_EQ(clock.secondsAt(480), 0.5);
    EXPECT_DOUBLE_EQ(clock.secondsAt(960), 1.0);
    EXPECT_DOUBLE_EQ(clock.secondsAt(1440), 2.0);
    EXPECT_DOUBLE_EQ(clock.secondsAt(1920), 2.25);
}

// Two tempos at tick 0: only the later one, 250000 µs a quarter, applies, so 480 ticks take 0.25 s
// rather than 1 s.
TEST(MidiReader, TempoChangesAtOneTickTheLastCounts) {
    const auto song =
        parseMidiFile(singleTrack(tempo(0, 1000000) + tempo(0, 250000) + on(480, 0, 60)));
    ASSERT_TRUE(song.has_value());
    EXPECT_DOUBLE_EQ(SongClock(*song).secondsAt(480), 0.25);
}

TEST(MidiReader, SmpteDivisionCountsTicksInSecondsAndIgnoresTempo) {
    // 25 frames a second, 40 ticks a frame: 1000 ticks a second.
    const auto song = parseMidiFile(singleTrack(tempo(0, 1000000) + on(0, 0, 60), 0xe728));
    ASSERT_TRUE(song.has_value());
    EXPECT_DOUBLE_EQ(SongClock(*song).secondsAt(1500), 1.5);
    const auto dropFrame = parseMidiFile(singleTrack(on(0, 0, 60), 0xe302)); // 29.97 × 2
    ASSERT_TRUE(dropFrame.has_value());
    // 5994 ticks at 59.94 ticks a second make 100 s. The rate is not a whole number, so the test
    // allows a tiny error.
    EXPECT_NEAR(SongClock(*dropFrame).secondsAt(5994), 100.0, 1e-9);
}

// The second track's name is GBK bytes that must still read as the Chinese name, and the
// instrument name's trailing NUL is dropped. Both 0x05 events become lyrics, and the comment event
// does not. The time signature's denominator byte 2 means 2² = 4. The key signature's 0xfe reads
// as −2 sharps with the minor flag 1.
TEST(MidiReader, KeepsNamesLyricsAndSignatures) {
    const QByteArray gbkName("\xd6\xf7\xd0\xfd\xc2\xc9", 6); // 主旋律 in GBK
    const QByteArray file =
        header(1, 2) +
        track(meta(0, 0x03, "Song") + meta(0, 0x58, bytes({3, 2, 24, 8})) +
              meta(0, 0x59, bytes({0xfe, 1})) + endOfTrack()) +
        track(meta(0, 0x03, gbkName) + meta(0, 0x04, QByteArray("Flute\0", 6)) +
              meta(0, 0x05, "la") + meta(240, 0x05, QStringLiteral("啦").toUtf8()) +
              meta(0, 0x01, "a comment") + endOfTrack());
    const auto song = parseMidiFile(file);
    ASSERT_TRUE(song.has_value());
    EXPECT_EQ(song->tracks[0].name, QStringLiteral("Song"));
    EXPECT_EQ(song->tracks[1].name, QStringLiteral("主旋律"));
    EXPECT_EQ(song->tracks[1].instrumentName, QStringLiteral("Flute"));
    ASSERT_EQ(song->tracks[1].lyrics.size(), 2u);
    EXPECT_EQ(song->tracks[1].lyrics[1].tick, 240);
    EXPECT_EQ(song->tracks[1].lyrics[1].text, QStringLiteral("啦"));
    ASSERT_EQ(song->timeSignatures.size(), 1u);
    EXPECT_EQ(song->timeSignatures[0].numerator, 3);
    EXPECT_EQ(song->timeSignatures[0].denominator, 4);
    ASSERT_EQ(song->keySignatures.size(), 1u);
    EXPECT_EQ(song->keySignatures[0].sharps, -2);
    EXPECT_TRUE(song->keySignatures[0].minor);
}

// Neither @-prefixed text line counts as a lyric, while the later text events do: two lyrics at
// ticks 10 and 20, the first keeping its leading backslash.
TEST(MidiReader, KaraokeWordsComeFromTextEvents) {
    const QByteArray file =
        singleTrack(meta(0, 0x01, "@KMIDI KARAOKE FILE") + meta(0, 0x01, "@TTitle") +
                    meta(10, 0x01, "\\Hel") + meta(10, 0x01, "lo"));
    const auto song = parseMidiFile(file);
    ASSERT_TRUE(song.has_value());
    ASSERT_EQ(song->tracks[0].lyrics.size(), 2u);
    EXPECT_EQ(song->tracks[0].lyrics[0].text, QStringLiteral("\\Hel"));
    EXPECT_EQ(song->tracks[0].lyrics[1].tick, 20);
}

// Each test gets a scratch folder, used here to write MIDI files and to name paths inside it.
class MidiFileOnDisk : public ::testing::Test, protected testing::ScratchFolder {};

TEST_F(MidiFileOnDisk, ReadsAFile) {
    const QString file = put("song.mid", singleTrack(on(0, 0, 60) + off(480, 0, 60)));
    const auto song = readMidiFile(file);
    ASSERT_TRUE(song.has_value());
    EXPECT_EQ(song->tracks.at(0).notes.size(), 1u);
}

// The file is grown past MaxRecordingFileBytes after writing, so the reader must refuse it by size
// as TooLarge, with a message naming 16 MB. A missing path and the folder itself both give
// Unreadable.
TEST_F(MidiFileOnDisk, RefusesALargeFileUnreadAndAMissingOne) {
    const QString large = put("large.mid", singleTrack({}));
    {
        QFile file(large);
        ASSERT_TRUE(file.resize(MaxRecordingFileBytes + 1));
    }
    MidiReadError error;
    EXPECT_FALSE(readMidiFile(large, &error).has_value());
    EXPECT_EQ(error.kind, MidiReadError::Kind::TooLarge);
    EXPECT_TRUE(error.message.contains(QStringLiteral("16 MB"))) << error.message.toStdString();

    EXPECT_FALSE(readMidiFile(path("missing.mid"), &error).has_value());
    EXPECT_EQ(error.kind, MidiReadError::Kind::Unreadable);
    EXPECT_FALSE(readMidiFile(folderPath(), &error).has_value());
    EXPECT_EQ(error.kind, MidiReadError::Kind::Unreadable);
}

// mid, midi and kar match in any letter case and with a non-ASCII base name. A bare suffix, a
// longer suffix or a further suffix does not match.
TEST(MidiFileName, KnowsTheSuffixesOfMidiFiles) {
    for (const char* name : {"a.mid", "b.MIDI", "c.Kar", "歌.mid"})
        EXPECT_TRUE(isMidiFileName(QString::fromUtf8(name))) << name;
    for (const char* name : {"a.vrk", "mid", "a.midx", "a.mid.txt"})
        EXPECT_FALSE(isMidiFileName(QString::fromUtf8(name))) << name;
}

} // namespace
} // namespace lumeko::song
