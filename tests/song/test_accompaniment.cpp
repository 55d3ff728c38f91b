#include "MidiBytes.h"

#include "core/midi/ShortMessage.h"
#include "core/song/Accompaniment.h"
#include "core/song/MidiFileReader.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace lumeko::song {
namespace {

using namespace lumeko::testing::smf;

// Messages as "seconds text" lines, easy to read in a failure.
QStringList lines(const MessageSchedule& schedule) {
    QStringList result;
    for (const ScheduledMessage& m : schedule) {
        const int status = midi::statusOf(m.message);
        result << QStringLiteral("%1 %2 ch%3 %4 %5")
                      .arg(m.seconds, 0, 'f', 3)
                      .arg(status & 0xf0, 2, 16)
                      .arg(status & 0x0f)
                      .arg(midi::data1Of(m.message))
                      .arg(midi::data2Of(m.message));
    }
    return result;
}

// Three tracks at 120 quarters a minute, 480 ticks a quarter (a quarter is 0.5 s):
// a melody on channel 1 (the keyboard's), a bass on channel 2 with its program, volume and
// a pitch bend, played twice on one key, and a drum hit without length on channel 10.
MidiSong threeTrackSong() {
    const QByteArray melody = on(0, 0, 72) + event(0, {0xb0, 64, 127}) + off(480, 0, 72);
    const QByteArray bass = event(0, {0xc1, 32}) + event(0, {0xb1, 7, 90}) + on(0, 1, 40) +
                            event(240, {0xe1, 0, 80}) + off(240, 1, 40) + on(0, 1, 40, 70) +
                            off(480, 1, 40);
    const QByteArray drums = on(480, 9, 42) + off(0, 9, 42);
    const QByteArray file = header(1, 3) + track(melody + endOfTrack()) +
                            track(bass + endOfTrack()) + track(drums + endOfTrack());
    auto song = parseMidiFile(file);
    EXPECT_TRUE(song.has_value());
    return *song;
}

TEST(Accompaniment, PlaysEveryPartButTheKeyboardsInOrderWithinEachMoment) {
    const MidiSong song = threeTrackSong();
    const auto parts = songParts(song);
    ASSERT_EQ(parts.size(), 3u);
    const auto schedule = accompaniment(song, parts, {.keyboardPart = 1, .panelChannel = 0});
    EXPECT_EQ(lines(schedule), QStringList({
                                   "0.000 c0 ch1 32 0", // the part's program, first
                                   "0.000 c0 ch1 32 0", // the file's own change
                                   "0.000 b0 ch1 7 90",
                                   "0.000 90 ch1 40 100",
                                   "0.250 e0 ch1 0 80",
                                   "0.500 80 ch1 40 0",  // the old note ends before
                                   "0.500 90 ch1 40 70", // the same key sounds again
                                   "0.500 90 ch9 42 100",
                                   "0.500 80 ch9 42 0", // no length: just after its start
                                   "1.000 80 ch1 40 0",
                               }))
        << "the melody's notes and its pedal belong to the keyboard";
}

TEST(Accompaniment, KeepsOffThePanelsChannelAndFollowsTheTempo) {
    const MidiSong song = threeTrackSong();
    const auto parts = songParts(song);
    // The panel plays on channel 2, the bass's: the bass moves to the lowest free channel,
    // 1, which the keyboard's own part leaves free.
    const AccompanimentOptions options{.keyboardPart = 1, .panelChannel = 1, .tempoPercent = 200};
    EXPECT_EQ(accompanimentChannels(parts, options)[1], 0);
    const auto schedule = accompaniment(song, parts, options);
    ASSERT_FALSE(schedule.empty());
    for (const auto& m : schedule)
        EXPECT_NE(midi::channelOf(m.message), 1) << lines({m}).join("").toStdString();
    EXPECT_DOUBLE_EQ(schedule.back().seconds, 0.5) << "twice as fast";

    // Percussion never moves, and a panel on the percussion channel moves nothing.
    for (const int panel : {9, 5}) {
        const auto channels =
            accompanimentChannels(parts, {.keyboardPart = 1, .panelChannel = panel});
        for (int channel = 0; channel < 16; ++channel)
            EXPECT_EQ(channels[std::size_t(channel)], channel) << "panel " << panel;
    }
}

TEST(Accompaniment, WithoutAKeyboardPartPlaysTheWholeSong) {
    const MidiSong song = threeTrackSong();
    const auto parts = songParts(song);
    const auto schedule = accompaniment(song, parts, {.keyboardPart = 0, .panelChannel = 3});
    int noteOns = 0;
    for (const auto& m : schedule)
        noteOns += midi::kindOf(m.message) == midi::NoteOn ? 1 : 0;
    EXPECT_EQ(noteOns, 4);
}

} // namespace
} // namespace lumeko::song
