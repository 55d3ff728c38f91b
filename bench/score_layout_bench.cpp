// Laying out a 2 000-note song as the score window does, against a goal of 30 ms, beside
// reading the same song's numbered score file as a reference.
#include "BenchTiming.h"

#include "core/recording/RecordingFile.h"
#include "core/score/ScoreLayout.h"
#include "core/score/ScoreSong.h"
#include "core/score/ScoreText.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace lumeko;

constexpr int NoteCount = 2000;
constexpr int Runs = 21;
constexpr double GoalMs = 30.0;

// Quarters, eighths, sixteenths, dotted and half notes, rests and three-note chords every
// eighth group, over three octaves; the same every time.
score::ScoreSong beatSong() {
    QRandomGenerator random(2026);
    static constexpr int Lengths[] = {4, 2, 2, 1, 1, 6, 8, 3};
    score::ScoreSong song;
    song.beatsKnown = true;
    int sixteenth = 0;
    while (static_cast<int>(song.notes.size()) < NoteCount) {
        const int length = Lengths[random.bounded(8)];
        const int chord = random.bounded(8) == 0 ? 3 : 1;
        const int root = 40 + random.bounded(36);
        for (int k = 0; k < chord; ++k)
            song.notes.push_back(
                {root + 4 * k, sixteenth * 0.125, length * 0.125, sixteenth, length});
        sixteenth += length + (random.bounded(10) == 0 ? 2 : 0);
    }
    return song;
}

// The same notes in seconds only, as a recording in note names gives them.
score::ScoreSong timedSong(score::ScoreSong song) {
    song.beatsKnown = false;
    return song;
}

// The numbered score file of the song's notes, without chords.
QByteArray numberedFile(const score::ScoreSong& song) {
    QByteArray text = "\xbc\xf2\xc6\xd7\xb1\xb6\xca\xfd:0.5\r\n\r\n\r\n";
    for (const score::ScoreNote& note : song.notes)
        text += QByteArray::number(1 + (note.note % 7)) + "," +
                QByteArray::number(note.lengthSixteenths / 4.0) + "|";
    return text + "\r\n";
}

void print(const char* what, const bench::Figures& figures) {
    std::printf("%-46s wall median %7.2f ms, fastest %7.2f ms;  CPU median %7.2f ms\n", what,
                figures.median, figures.fastest, figures.cpuMedian);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const score::ScoreSong beats = beatSong();
    const score::ScoreSong times = timedSong(beats);
    const QByteArray file = numberedFile(beats);
    score::LayoutOptions options;
    options.lineWidth = 30.0;
    std::size_t glyphs = 0;
    const auto layoutBeats =
        bench::time(Runs, [&] { glyphs = score::layoutScore(beats, options).glyphs.size(); });
    const auto layoutTimes = bench::time(Runs, [&] { score::layoutScore(times, options); });
    const auto text = bench::time(Runs, [&] { score::scoreText(beats, options); });
    const auto reference = bench::time(Runs, [&] { parseNumberedScore(file); });
    std::printf("%zu notes, %zu glyphs; goal for a layout: %.0f ms\n", beats.notes.size(), glyphs,
                GoalMs);
    print("layout with beats (underlines, dashes, bars)", layoutBeats);
    print("layout spaced by time", layoutTimes);
    print("text export", text);
    print("reference: reading its numbered score file", reference);
    return layoutBeats.median <= GoalMs && layoutTimes.median <= GoalMs ? 0 : 1;
}
