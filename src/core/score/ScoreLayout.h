#pragma once

#include "core/score/ScoreSong.h"

#include <QString>

#include <optional>
#include <vector>

// The score laid out for drawing: glyphs with positions, a pure function of the song and
// the options. Positions are in units of the digits' size (a digit is 1 high), x to the
// right and y downwards, each glyph at its centre.
namespace lumeko::score {

struct LayoutOptions {
    int tonic = 0;  // 1 = C (0) .. 1 = B (11)
    int octave = 0; // the keyboard's octave setting, for the keys to press
    double lineWidth = 40.0;
};

enum class GlyphKind {
    Degree,      // "1".."7", or "0" for a rest
    Accidental,  // "#" or "b" before a degree
    OctaveDot,   // above or below a degree
    Underline,   // under an eighth (one) or a sixteenth (two); x is its left end
    Dash,        // a half or whole note's continuation
    DurationDot, // after a dotted note
    BarLine,     // y is its centre, width its height
    KeyName,     // the PC key that plays the note: "Q", "Shift+W"
    NoKey,       // under a note that no key plays at this octave
};

struct Glyph {
    GlyphKind kind = GlyphKind::Degree;
    QString text;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0; // underlines and bar lines
    int note = -1;      // index into the song's notes; -1 for rests and bar lines
    int line = 0;
};

// One place in a line: the notes that start together (lowest first), or a rest.
struct ScoreColumn {
    std::vector<int> notes; // empty for a rest
    int line = 0;
    double x = 0.0;     // the centre of its digits
    double width = 0.0; // with its dashes and dot
    int underlines = 0;
    int dashes = 0;
    bool dotted = false;
    bool barBefore = false;
    // A note held on after a bar line: only its dashes stand here.
    int heldNote = -1;
    int start = 0; // in sixteenths, where beats are known
};

struct ScoreLine {
    double top = 0.0;
    double bottom = 0.0;
};

struct ScoreLayout {
    std::vector<Glyph> glyphs;
    std::vector<ScoreColumn> columns;
    std::vector<ScoreLine> lines;
    double width = 0.0;
    double height = 0.0;
};

// The numbered name of a note in a key: degree 1..7, accidental ("", "#" or "b") and octave
// (0 for the middle register, +1 a dot above, -1 a dot below). The middle register is that of
// the keys the keyboard labels 中音 at octave 0 (MIDI 48..59 in 1 = C). Notes outside the scale
// take "b" in the flat keys (1 = F, bB, bE, bA, bD) and "#" in the others.
struct NumberedName {
    int degree = 1;
    QString accidental;
    int octave = 0;
    friend bool operator==(const NumberedName&, const NumberedName&) = default;
};
NumberedName numberedName(int midiNote, int tonic);

// The key that plays the note at the octave setting, written as the key labels write it
// ("Q", "Shift+W"); nothing when no key plays it.
std::optional<QString> keyNameOf(int midiNote, int octave);

// Underlines, dashes and dot of a length in sixteenths.
struct DurationMarks {
    int underlines = 0;
    int dashes = 0;
    bool dotted = false;
    friend bool operator==(const DurationMarks&, const DurationMarks&) = default;
};
DurationMarks durationMarks(int sixteenths);

ScoreLayout layoutScore(const ScoreSong& song, const LayoutOptions& options);

// The 1 = C .. 1 = B names of the tonics, "C", "#C", ..., as the box lists them.
QString tonicName(int tonic);
std::optional<int> tonicOfName(const QString& name);

} // namespace lumeko::score
