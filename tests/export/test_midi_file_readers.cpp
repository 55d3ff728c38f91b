// MIDI files read back by readers that share no code with the program: Debian's midicsv
// and python3-mido.
#include "core/midi/ChannelSettings.h"
#include "core/recording/ExportPerformance.h"
#include "core/recording/MidiFileExport.h"
#include "support/KeyActions.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace lumeko;
using namespace lumeko::exporting;

namespace {

using lumeko::testing::press;
using lumeko::testing::R;

// One channel message as both readers name it.
struct Expected {
    // Absolute tick from the start of the track. The header is 480 ticks per beat at a tempo of
    // 500000 µs per beat, so one second is 960 ticks.
    long long tick;
    // The enumerator order must match the order of the names arrays in mido() and midicsv(),
    // because kind indexes both arrays.
    enum Kind { On, Off, Control, Program } kind;
    int channel;
    int a; // note, controller or program
    int b; // velocity or value

    // Builds the line "tick name channel a b" that the test expects from the mido dump script. The
    // value b is printed even for a program change, which is why the expected program entry
    // carries a 0.
    QString mido() const {
        static const char* names[] = {"note_on", "note_off", "control_change", "program_change"};
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(tick)
            .arg(names[kind])
            .arg(channel)
            .arg(a)
            .arg(b);
    }
    QString midicsv() const {
        static const char* names[] = {"Note_on_c", "Note_off_c", "Control_c", "Program_c"};
        QString line =
            QStringLiteral("1, %1, %2, %3, %4").arg(tick).arg(names[kind]).arg(channel).arg(a);
        // Program_c has only the program number, so no value field is appended. For example, {0,
        // Program, 2, 9, 0} gives "1, 0, Program_c, 2, 9".
        return kind == Program ? line : line + QStringLiteral(", %1").arg(b);
    }
};

// Waits up to 120 s and reports problems through EXPECT, so the caller still compares whatever
// output came back. Standard error is shown only when the exit code is not 0, and empty lines are
// dropped.
QStringList run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// MIDO_DUMP names the script that python3 runs on the file.
QStringList readWithMido(const QString& path) {
    return run(QStringLiteral("/usr/bin/python3"), {QStringLiteral(MIDO_DUMP), path});
}

QStringList readWithMidicsv(const QString& path) {
    QStringList lines = run(QStringLiteral("midicsv"), {path});
    // Trimming lets the expected lines ignore any leading or trailing whitespace in midicsv's
    // output.
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

class MidiFileReaders : public ::testing::Test {
protected:
    // Every call writes the same take.mid in the test's temporary folder. The path is returned
    // even when writing failed, with the error text attached to the failed expectation.
    QString write(const Recording& recording, const SoundSnapshot& sound) {
        const QString path = dir_.filePath(QStringLiteral("take.mid"));
        QString error;
        EXPECT_TRUE(writeMidiFile(path, performRecording(recording, sound), &error))
            << error.toStdString();
        return path;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(MidiFileReaders, ReadTheNotesTheirOrderTimesAndTheStartPreset) {
    SoundSnapshot sound;
    sound.selection = {2, 12, chords::ChordType::Major7th}; // 0 4 7 11
    sound.preset = defaultChannels()[2];
    sound.preset.program = 9;
    sound.preset.volume = 80;
    sound.preset.pan = 30;
    sound.preset.reverb = 40;
    sound.preset.chorus = 10;
    sound.preset.modulation = 3;
    sound.preset.sustain = true;
    const QString path = write(
        {{0.25f, press(12)}, {0.5f, R}, {0.125f, press(27)}, {1.0f, press(5)}, {0.3f, R}}, sound);

    using E = Expected;
    // The start preset comes first, all at tick 0: the program, then controllers 7 (volume), 10
    // (pan), 91 (reverb), 93 (chorus), 1 (modulation) and 64 (sustain, with true sent as 127).
    // Press times accumulate from the gaps: 0.25 s gives 240, then 0.75 s gives 720, 0.875 s gives
    // 840, 1.875 s gives 1800 and 2.175 s gives 2088.
    const std::vector<Expected> expected{
        {0, E::Program, 2, 9, 0},
        {0, E::Control, 2, 7, 80},
        {0, E::Control, 2, 10, 30},
        {0, E::Control, 2, 91, 40},
        {0, E::Control, 2, 93, 10},
        {0, E::Control, 2, 1, 3},
        {0, E::Control, 2, 64, 127},
        // key 12 an octave up: 60 with its Major 7th, 0.25 s = 240 ticks
        {240, E::On, 2, 60, 100},
        {240, E::On, 2, 64, 100},
        {240, E::On, 2, 67, 100},
        {240, E::On, 2, 71, 100},
        {720, E::Off, 2, 60, 0},
        {720, E::Off, 2, 64, 0},
        {720, E::Off, 2, 67, 0},
        {720, E::Off, 2, 71, 0},
        // keys 27 and 5 held together, released at 2.175 s: key 5's notes stop first
        {840, E::On, 2, 75, 100},
        {840, E::On, 2, 79, 100},
        {840, E::On, 2, 82, 100},
        {840, E::On, 2, 86, 100},
        {1800, E::On, 2, 53, 100},
        {1800, E::On, 2, 57, 100},
        {1800, E::On, 2, 60, 100},
        {1800, E::On, 2, 64, 100},
        {2088, E::Off, 2, 53, 0},
        {2088, E::Off, 2, 57, 0},
        {2088, E::Off, 2, 60, 0},
        {2088, E::Off, 2, 64, 0},
        {2088, E::Off, 2, 75, 0},
        {2088, E::Off, 2, 79, 0},
        {2088, E::Off, 2, 82, 0},
        {2088, E::Off, 2, 86, 0}};

    // "header 0 480 1" is format 0 with 480 ticks per beat and one track.
    QStringList mido{QStringLiteral("header 0 480 1"), QStringLiteral("0 set_tempo 500000")};
    // midicsv puts the header in track 0 as format, track count and division, then opens track 1.
    QStringList csv{QStringLiteral("0, 0, Header, 0, 1, 480"), QStringLiteral("1, 0, Start_track"),
                    QStringLiteral("1, 0, Tempo, 500000")};
    for (const Expected& e : expected) {
        mido << e.mido();
        csv << e.midicsv();
    }
    // The track ends on the tick of the last note-off, with nothing after it.
    mido << QStringLiteral("2088 end_of_track");
    csv << QStringLiteral("1, 2088, End_track") << QStringLiteral("0, 0, End_of_file");

    EXPECT_EQ(readWithMido(path).join(u'\n').toStdString(), mido.join(u'\n').toStdString());
    EXPECT_EQ(readWithMidicsv(path).join(u'\n').toStdString(), csv.join(u'\n').toStdString());
}

TEST_F(MidiFileReaders, HundredThousandEventsKeepTheirTicks) {
    // Gaps that are no whole number of ticks: 0.123 s = 118.08 ticks, 0.0417 s = 40.03.
    constexpr int Events = 100000;
    Recording recording;
    double seconds = 0;
    std::vector<long long> ticks;
    for (int i = 0; i < Events; ++i) {
        const float gap = i % 2 == 0 ? 0.123f : 0.0417f;
        // Even events press key i % 44 and odd events release it.
        recording.push_back({gap, i % 2 == 0 ? press(i % 44) : R});
        seconds += double(gap);
        // The expected tick is rounded from the running sum, not per gap. Rounding each gap would
        // give 118 + 40 = 158 ticks per pair instead of about 158.11, drifting about 5600 ticks
        // over 50000 pairs.
        ticks.push_back(std::llround(seconds * TicksPerSecond));
    }
    SoundSnapshot sound;
    sound.selection.chordType = chords::ChordType::SingleNote;
    sound.preset = defaultChannels()[0];
    const QString path = write(recording, sound);

    const QStringList mido = readWithMido(path);
    // mido prints the header, set_tempo, seven preset messages, the events and end_of_track.
    // midicsv prints three opening lines, the seven preset messages, the events, End_track and
    // End_of_file.
    ASSERT_EQ(mido.size(), 1 + 1 + 7 + Events + 1);
    const QStringList csv = readWithMidicsv(path);
    ASSERT_EQ(csv.size(), 3 + 7 + Events + 2);
    for (int i = 0; i < Events; ++i) {
        // A single note sounds at key + 36 on channel 0. An odd event releases the key pressed
        // just before it, for example i = 3 releases key 2, which is note 38.
        const int note = 36 + (i - i % 2) % 44;
        const Expected e{ticks[std::size_t(i)], i % 2 == 0 ? Expected::On : Expected::Off, 0, note,
                         i % 2 == 0 ? 100 : 0};
        // Offsets 9 and 10 skip each reader's opening lines and the seven preset messages.
        ASSERT_EQ(mido[9 + i], e.mido()) << "event " << i;
        ASSERT_EQ(csv[10 + i], e.midicsv()) << "event " << i;
    }
    EXPECT_EQ(mido.last(), QStringLiteral("%1 end_of_track").arg(ticks.back()));
    // 100000 gaps of float seconds: the last event lands on the tick of their exact sum.
    EXPECT_EQ(ticks.back(), std::llround((0.123 + 0.0417) * Events / 2 * TicksPerSecond));
}
