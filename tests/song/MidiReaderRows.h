/*
 * Builds the reader's table of test rows. Each row is a small MIDI file assembled with the smf
 * helpers, together with what the reader must give for it: either the notes of every track or the
 * exact reason for refusing it. A row counts as valid exactly when its damage pointer is null, and
 * both the parameterized reader test and the truncation test branch on that. The expected notes of
 * a track are compared as a whole vector, so their order within the track is part of what each row
 * asserts.
 */
#pragma once

#include "MidiBytes.h"

#include "core/song/MidiSong.h"

#include <QByteArray>

#include <vector>

// The reader's table: small files built byte by byte, each with what the reader makes of
// it. The same files seed the reader's fuzz target.
namespace lumeko::testing {

// Rows are copied into gtest parameters, so every field is a value or a pointer to a string
// literal.
struct MidiReaderRow {
    // Used as the gtest parameter name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The whole input as the reader sees it. It may be empty or cut anywhere, and the truncation
    // test takes every prefix of it.
    QByteArray bytes;
    // For a valid file, the notes of each track; for a damaged one, nothing.
    std::vector<std::vector<song::MidiNote>> notes;
    // For a damaged file, its reason (after 「不是有效的MIDI文件：」).
    const char* damage = nullptr;
};

// A fresh table is built on each call. Each Note is {startTick, endTick, channel, note, velocity}
// in ticks. Valid rows list their notes in the order the reader must emit them. Damaged rows leave
// notes empty and give only the reason, which the test appends to the common prefix. Two pairs of
// rows expect the same reason: the empty and non-MThd files share one, and so do the cut event and
// the cut delta time.
inline std::vector<MidiReaderRow> midiReaderRows() {
    using namespace smf;
    using Note = song::MidiNote;
    // One note from tick 0 to 480 on channel 0 at velocity 100, reused as filler wherever a row
    // tests some other event. Its expected note is Note{0, 480, 0, 60, 100}.
    const QByteArray oneNote = on(0, 0, 60) + off(480, 0, 60);
    // Worked examples from the rows. In running_status, the bytes {62, 80} at tick 100 reuse
    // status 0x92 to press 62. Then {60, 0} at tick 200 and {62, 0} at tick 300 end the notes,
    // giving {0,200} and {100,300}. In same_key_overlapping, the first release of key 60 ends the
    // first press (0..200) and the second ends the second (100..300). In longer_header, the header
    // length 8 carries two extra bytes 9, 9 after division 0x01e0 (480), and the bytes after the
    // last track are ignored. In long_delta_times, 0x0fffffff is the largest four-byte delta, so
    // the end tick is 2 × 0x0fffffff.
    return {
        {"format0_one_note", singleTrack(oneNote), {{Note{0, 480, 0, 60, 100}}}},
        {"note_on_velocity_0_ends_the_note",
         singleTrack(on(0, 0, 60) + event(240, {0x90, 60, 0})),
         {{Note{0, 240, 0, 60, 100}}}},
        {"running_status",
         singleTrack(on(0, 2, 60, 90) + event(100, {62, 80}) + event(100, {60, 0}) +
                     event(100, {62, 0})),
         {{Note{0, 200, 2, 60, 90}, Note{100, 300, 2, 62, 80}}}},
        {"running_status_survives_meta_and_sysex",
         singleTrack(on(0, 0, 60) + meta(0, 0x01, "x") + event(0, {0xf0, 1, 0xf7}) +
                     event(50, {60, 0})),
         {{Note{0, 50, 0, 60, 100}}}},
        {"same_key_overlapping_first_on_first_off",
         singleTrack(on(0, 0, 60, 10) + on(100, 0, 60, 20) + off(100, 0, 60) + off(100, 0, 60)),
         {{Note{0, 200, 0, 60, 10}, Note{100, 300, 0, 60, 20}}}},
        {"same_key_other_channel_is_another_note",
         singleTrack(on(0, 0, 60) + on(0, 1, 60) + off(100, 1, 60) + off(100, 0, 60)),
         {{Note{0, 200, 0, 60, 100}, Note{0, 100, 1, 60, 100}}}},
        {"note_never_ended_ends_with_its_track",
         header(0, 1) + track(on(10, 0, 60) + endOfTrack(500)),
         {{Note{10, 510, 0, 60, 100}}}},
        {"track_without_end_event_ends_at_its_last_event",
         header(0, 1) + track(on(0, 0, 60) + on(30, 0, 64) + off(20, 0, 64)),
         {{Note{0, 50, 0, 60, 100}, Note{30, 50, 0, 64, 100}}}},
        {"release_without_press_ignored",
         singleTrack(off(0, 0, 61) + oneNote),
         {{Note{0, 480, 0, 60, 100}}}},
        {"sysex_and_unknown_meta_skipped",
         singleTrack(event(0, {0xf0, 3, 0x7e, 0x7f, 0xf7}) + event(0, {0xf7, 2, 0x01, 0x02}) +
                     meta(0, 0x7f, "vendor") + meta(0, 0x20, bytes({0})) + oneNote),
         {{Note{0, 480, 0, 60, 100}}}},
        {"other_channel_messages_skipped",
         singleTrack(event(0, {0xb0, 7, 100}) + event(0, {0xc0, 5}) + event(0, {0xd0, 40}) +
                     event(0, {0xe0, 0, 64}) + event(0, {0xa0, 60, 3}) + oneNote),
         {{Note{0, 480, 0, 60, 100}}}},
        {"events_after_end_of_track_ignored",
         header(0, 1) + track(oneNote + endOfTrack() + on(0, 0, 70)),
         {{Note{0, 480, 0, 60, 100}}}},
        {"format1_tracks_and_unknown_chunk",
         header(1, 2) + track(tempo(0, 600000) + endOfTrack()) + chunk("XFIH", "abc") +
             track(on(0, 9, 36) + off(10, 9, 36) + endOfTrack()),
         {{}, {Note{0, 10, 9, 36, 100}}}},
        {"longer_header_and_trailing_bytes",
         "MThd" + bigEndian(8, 4) + bytes({0, 0, 0, 1, 1, 0xe0, 9, 9}) +
             track(oneNote + endOfTrack()) + "trailing",
         {{Note{0, 480, 0, 60, 100}}}},
        {"smpte_division", singleTrack(oneNote, 0xe728), {{Note{0, 480, 0, 60, 100}}}},
        {"long_delta_times",
         singleTrack(on(0x0fffffff, 0, 60) + off(0x0fffffff, 0, 60)),
         {{Note{0x0fffffff, 2 * 0x0fffffffLL, 0, 60, 100}}}},

        {"empty", {}, {}, "文件不以MThd开头"},
        {"no_MThd",
         "RIFF" + bigEndian(6, 4) + bytes({0, 0, 0, 1, 1, 0xe0}),
         {},
         "文件不以MThd开头"},
        {"header_cut_short", QByteArray("MThd\0\0", 6), {}, "文件头在文件末尾被截断"},
        {"header_length_past_the_end",
         "MThd" + bigEndian(6, 4) + bytes({0, 0, 0}),
         {},
         "文件头的长度超出文件末尾"},
        {"header_too_short", "MThd" + bigEndian(4, 4) + bytes({0, 0, 0, 1}), {}, "文件头太短"},
        {"unknown_format", header(3, 1) + track(endOfTrack()), {}, "未知的文件格式 3"},
        {"no_tracks", header(0, 0), {}, "文件没有音轨"},
        {"zero_ticks_per_quarter",
         header(0, 1, 0) + track(endOfTrack()),
         {},
         "每四分音符的时钟数为0"},
        {"smpte_unknown_frame_rate",
         header(0, 1, 0xe028) + track(endOfTrack()),
         {},
         "每秒帧数 32 不可用"},
        {"smpte_zero_ticks_per_frame",
         header(0, 1, 0xe700) + track(endOfTrack()),
         {},
         "每帧的时钟数为0"},
        {"fewer_tracks_than_the_header_says",
         header(1, 2) + track(oneNote + endOfTrack()),
         {},
         "文件头说有2个音轨，文件只有1个"},
        {"track_length_past_the_end",
         header(0, 1) + "MTrk" + bigEndian(100, 4) + oneNote + endOfTrack(),
         {},
         "第1音轨的长度超出文件末尾"},
        {"track_header_cut_short", header(0, 1) + "MTr", {}, "第1音轨在文件末尾被截断"},
        {"track_without_MTrk",
         header(0, 1) + chunk("\x01\x02\x03\x04", oneNote),
         {},
         "第1音轨不以MTrk开头"},
        {"second_header_for_a_track", header(0, 1) + header(0, 1), {}, "第1音轨不以MTrk开头"},
        {"event_cut_short",
         header(0, 1) + track(bytes({0, 0x90, 60})),
         {},
         "第1音轨在事件中途结束"},
        {"delta_time_cut_short", header(0, 1) + track(bytes({0x81})), {}, "第1音轨在事件中途结束"},
        {"data_without_status",
         singleTrack(event(0, {60, 100})),
         {},
         "第1音轨有数据字节却没有状态字节"},
        {"delta_time_over_four_bytes",
         header(0, 1) + track(bytes({0x81, 0x80, 0x80, 0x80, 0})),
         {},
         "第1音轨的变长数值超过4个字节"},
        {"meta_length_past_the_track",
         header(0, 1) + track(bytes({0, 0xff, 0x03, 20, 'a'})),
         {},
         "第1音轨在事件中途结束"},
        {"sysex_length_past_the_track",
         header(0, 1) + track(bytes({0, 0xf0, 0x7f, 1})),
         {},
         "第1音轨在事件中途结束"},
        {"status_byte_for_real_time",
         singleTrack(event(0, {0xf8})),
         {},
         "第1音轨有不可用的状态字节 f8"},
        {"status_byte_among_data",
         singleTrack(event(0, {0x90, 60, 0x80})),
         {},
         "第1音轨的消息缺少数据字节"},
        {"second_track_damaged",
         header(1, 2) + track(oneNote + endOfTrack()) + track(bytes({0, 0x90})),
         {},
         "第2音轨在事件中途结束"},
    };
}

} // namespace lumeko::testing
