/*
 * Checks how songParts splits a song into parts, one for each track and channel that holds notes,
 * and what each part reports: its numbers, program and instrument, note count, range and most
 * notes sounding at once. Also checks that partNotes gives a part's notes back in the track's
 * order.
 */
#include "core/song/SongParts.h"

#include <gtest/gtest.h>

namespace lumeko::song {
namespace {

MidiNote note(qint64 start, qint64 end, int channel, int key) {
    return {start, end, channel, key, 100};
}

TEST(SongParts, OnePartForEachChannelOfEachTrack) {
    MidiSong song;
    song.format = 1;
    // A conductor track with the program of channel 2, a track of two channels, drums.
    MidiTrack conductor;
    // Program changes read as tick, channel, program: the conductor sets channel 1 to 40 but has
    // no notes, so it makes no part yet still lends its program to channel 1.
    conductor.programChanges = {{0, 1, 40}};
    MidiTrack band;
    band.name = QStringLiteral("Band");
    band.programChanges = {{0, 0, 73}, {960, 0, 0}};
    // Channel 0 holds 72, 76, 60 end to end; channel 1 holds 48, 52 and 55 together at tick 0,
    // then 43 joins the still-sounding 55 at 480, so at most three sound at once.
    band.notes = {note(0, 480, 0, 72),   note(0, 480, 1, 48),   note(0, 480, 1, 52),
                  note(0, 960, 1, 55),   note(480, 960, 0, 76), note(480, 960, 1, 43),
                  note(960, 1200, 0, 60)};
    MidiTrack drums;
    drums.name = QStringLiteral("Drums");
    drums.notes = {note(0, 10, PercussionChannel, 36), note(0, 10, PercussionChannel, 42)};
    song.tracks = {conductor, band, drums};

    const auto parts = songParts(song);
    ASSERT_EQ(parts.size(), 3u);

    EXPECT_EQ(parts[0].number, 1);
    // track is the 0-based index into song.tracks, the conductor being 0, while number counts
    // parts from 1.
    EXPECT_EQ(parts[0].track, 1);
    EXPECT_EQ(parts[0].trackName, QStringLiteral("Band"));
    EXPECT_EQ(parts[0].channel, 0);
    EXPECT_EQ(parts[0].program, 73); // the change at the first note, not the later one
    EXPECT_EQ(parts[0].instrument, QStringLiteral("长笛"));
    EXPECT_EQ(parts[0].noteCount, 3);
    EXPECT_EQ(parts[0].lowestNote, 60);
    EXPECT_EQ(parts[0].highestNote, 76);
    EXPECT_EQ(parts[0].mostAtOnce, 1); // notes ending as the next starts are not together
    EXPECT_FALSE(parts[0].percussion);

    EXPECT_EQ(parts[1].number, 2);
    EXPECT_EQ(parts[1].channel, 1);
    EXPECT_EQ(parts[1].instrument, QStringLiteral("小提琴")); // from the conductor track
    EXPECT_EQ(parts[1].noteCount, 4);
    EXPECT_EQ(parts[1].lowestNote, 43);
    EXPECT_EQ(parts[1].highestNote, 55);
    EXPECT_EQ(parts[1].mostAtOnce, 3);

    EXPECT_EQ(parts[2].number, 3);
    EXPECT_EQ(parts[2].trackName, QStringLiteral("Drums"));
    EXPECT_EQ(parts[2].channel, PercussionChannel);
    EXPECT_TRUE(parts[2].percussion);
    EXPECT_EQ(parts[2].instrument, QStringLiteral("打击"));

    const auto notes = partNotes(song, parts[1]);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].note, 48);
    // partNotes keeps the track's order for the part, so 48 comes first and 43, started last, ends
    // the list.
    EXPECT_EQ(notes[3].note, 43);
}

TEST(SongParts, ProgramFallsBackToTheFirstChangeThenToThePiano) {
    MidiSong song;
    MidiTrack late;
    late.notes = {note(0, 10, 0, 60)};
    // The only change is at tick 100, after the note at 0, so the part falls back to that first
    // change; the channel 3 track has no change at all and gets program 0.
    late.programChanges = {{100, 0, 24}};
    MidiTrack none;
    none.notes = {note(0, 10, 3, 60)};
    song.tracks = {late, none};
    const auto parts = songParts(song);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].program, 24);
    EXPECT_EQ(parts[1].program, 0);
    EXPECT_EQ(parts[1].instrument, QStringLiteral("大钢琴"));
}

TEST(SongParts, NotesWithoutLengthSoundTogetherWithThoseStartingWithThem) {
    MidiSong song;
    MidiTrack track;
    // Two zero-length notes and 67 all start at tick 0 and count as three together; 72 at tick 100
    // starts as 67 ends, so it sounds alone.
    track.notes = {note(0, 0, 0, 60), note(0, 0, 0, 64), note(0, 100, 0, 67),
                   note(100, 100, 0, 72)};
    song.tracks = {track};
    const auto parts = songParts(song);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].mostAtOnce, 3);
}

TEST(SongParts, TracksWithoutNotesHaveNoPart) {
    MidiSong song;
    // Three tracks with no notes give no parts at all.
    song.tracks.resize(3);
    EXPECT_TRUE(songParts(song).empty());
}

} // namespace
} // namespace lumeko::song
