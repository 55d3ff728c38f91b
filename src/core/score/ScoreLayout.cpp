/*
 * Lays a song out as numbered notation. Notes are grouped into slots (notes that start together,
 * or rests), and each slot becomes a column of a computed width; columns fill a line up to
 * options.lineWidth before a new line starts. With known beats, slots are measured in sixteenths,
 * rests fill the gaps, and notes held past a bar line go on as dash-only columns; otherwise notes
 * are grouped by a short time window and placed by time. Glyphs get their x at once but their rows
 * only when a line is finished, because a line's height depends on its largest chord.
 */
#include "core/score/ScoreLayout.h"

#include "core/keyboard/KeyMap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumeko::score {

namespace {

// MIDI note of the middle register's 1 in 1 = C: the key the keyboard labels 中音1 at octave 0.
constexpr int MiddleC = 48;
constexpr int SemitonesPerOctave = 12;

// Geometry, in units of a digit's size.
constexpr double ColumnPitch = 1.5;   // a digit's column, also a dash's
constexpr double KeyCharWidth = 0.36; // a key name's character, for a column's width
constexpr double KeyNamePadding = 0.5;
constexpr double DotWidth = 0.5;   // a duration dot after the digit
constexpr double BarPitch = 1.0;   // room for a bar line
constexpr double StackPitch = 1.6; // from one digit of a chord to the next above
constexpr double TopRoom = 1.0;    // above the highest digit, for its dots
constexpr double DigitHalfHeight = 0.55;
constexpr double OctaveDotPitch = 0.22;
constexpr double UnderlinePitch = 0.18;
constexpr double KeyRowsGap = 1.2; // from the lowest digit to the first key name row
constexpr double KeyRowPitch = 0.75;
constexpr double LineGap = 0.9;
constexpr double AccidentalOffset = 0.5;
constexpr double UnitsPerSecond = 4.0; // spacing where beats are unknown
// Without known beats, notes starting less than this after a slot's first note are stacked into
// that slot as a chord.
constexpr double ChordWindowSeconds = 0.05;

const QString NoKeyMark = QStringLiteral("○");

// The tonic is in semitones above C; these keys spell out-of-scale notes with flats, and every
// other key spells them with sharps.
bool isFlatKey(int tonic) {
    switch (tonic) {
    case 1:  // bD
    case 3:  // bE
    case 5:  // F
    case 8:  // bA
    case 10: // bB
        return true;
    default:
        return false;
    }
}

// Rounds toward negative infinity, unlike /, so values below the origin fall in the bar or octave
// before it: floorDiv(-1, 12) and floorDiv(-12, 12) are -1, and floorDiv(-13, 12) is -2. b must be
// positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A group of notes that start together, or a rest, with its length in sixteenths (0 where
// beats are unknown).
struct Slot {
    // Indices into song.notes; empty for a rest and for a held part.
    std::vector<int> notes;
    int start = 0; // sixteenth
    int length = 0;
    // Start time in seconds, used only when beats are unknown.
    double seconds = 0.0;
    // The part after a bar line of a note that started before it: dashes only.
    int heldNote = -1;
};

// Dashes for the part of a note held over a bar line: one a beat, at least one.
int heldDashes(int sixteenths) {
    // Rounds to the nearest beat: with a beat of 4 sixteenths, 5 sixteenths give (5 + 2) / 4 = 1
    // dash and 6 give 2.
    return std::max(1, (sixteenths + 2) / SixteenthsPerQuarter);
}

// A group held over bar lines goes on after each as a held part, as numbered notation
// writes it: 5 - | - -.
void splitAtBars(Slot slot, int origin, int barLength, std::vector<Slot>& places) {
    // Each held part keeps the index of the slot's first note.
    const int lowest = slot.notes.front();
    int end = slot.start + slot.length;
    // End of the bar holding the slot's start, with bars counted from origin. For example, with
    // origin 0, a bar of 16 and a slot at 14 of length 6, barEnd is 16; the slot keeps 2 and a
    // held part of 4 starts at 16.
    int barEnd = origin + (floorDiv(slot.start - origin, barLength) + 1) * barLength;
    if (end <= barEnd) {
        places.push_back(std::move(slot));
        return;
    }
    slot.length = barEnd - slot.start;
    places.push_back(std::move(slot));
    while (barEnd < end) {
        // Each held part runs to the next bar line or to the note's end, whichever comes first,
        // giving one held part for each bar the note reaches.
        const int length = std::min(end, barEnd + barLength) - barEnd;
        places.push_back({{}, barEnd, length, 0.0, lowest});
        barEnd += barLength;
    }
}

// Consecutive notes with the same start sixteenth form one slot. position is where the previous
// slot ended, so any gap before a group becomes rests.
std::vector<Slot> beatSlots(const ScoreSong& song, int barLength) {
    std::vector<Slot> places;
    const auto& notes = song.notes;
    std::size_t i = 0;
    int position = notes.empty() ? 0 : notes.front().startSixteenth;
    while (i < notes.size()) {
        Slot slot;
        slot.start = notes[i].startSixteenth;
        int longest = 0;
        while (i < notes.size() && notes[i].startSixteenth == slot.start) {
            slot.notes.push_back(static_cast<int>(i));
            longest = std::max(longest, notes[i].lengthSixteenths);
            ++i;
        }
        // Rests fill the gap before the group, one digit a beat at most.
        while (position < slot.start) {
            // Rests break at each beat: from position 2 to a group at 9, with a 4-sixteenth beat,
            // the rests are 2 (up to 4), then 4 (up to 8), then 1.
            const int toBeat = SixteenthsPerQuarter - position % SixteenthsPerQuarter;
            const int length = std::min(slot.start - position, toBeat);
            places.push_back({{}, position, length, 0.0});
            position += length;
        }
        // A group lasts until the next group starts, or less when its longest note ends sooner, in
        // which case rests fill the rest of the gap; the last group keeps its longest note's
        // length. The length is at least 1, so even a zero-length note gets a column.
        const int next = i < notes.size() ? notes[i].startSixteenth : slot.start + longest;
        slot.length = std::max(1, std::min(longest, next - slot.start));
        position = slot.start + slot.length;
        // Bars are counted from the first note's start, not from sixteenth 0.
        splitAtBars(std::move(slot), notes.front().startSixteenth, barLength, places);
    }
    return places;
}

// Each slot takes the following notes that start less than ChordWindowSeconds after the slot's
// first note: notes at 0.00, 0.03 and 0.06 give a slot of two, then a slot of one.
std::vector<Slot> timeSlots(const ScoreSong& song) {
    std::vector<Slot> places;
    const auto& notes = song.notes;
    for (std::size_t i = 0; i < notes.size();) {
        Slot slot;
        slot.seconds = notes[i].start;
        while (i < notes.size() && notes[i].start - slot.seconds < ChordWindowSeconds)
            slot.notes.push_back(static_cast<int>(i++));
        places.push_back(std::move(slot));
    }
    return places;
}

// Builds one layout in one pass; run moves the result out, so a Layouter serves a single call.
class Layouter {
public:
    Layouter(const ScoreSong& song, const LayoutOptions& options)
        : song_(song)
        , options_(options) {}

    ScoreLayout run() {
        if (song_.beatsKnown)
            layBeats();
        else
            layTimes();
        finishLine();
        layout_.height = layout_.lines.empty() ? 0.0 : layout_.lines.back().bottom;
        return std::move(layout_);
    }

private:
    // Wide enough for the widest key name under the digits, and never narrower than one column: a
    // name of 7 characters needs 7 × 0.36 + 0.5 = 3.02 units. A note with no key counts as one
    // character, for NoKeyMark.
    double columnWidth(const Slot& slot) const {
        double width = ColumnPitch;
        for (const int note : slot.notes) {
            const auto name =
                keyNameOf(song_.notes[static_cast<std::size_t>(note)].note, options_.octave);
            const double nameWidth =
                (name ? static_cast<double>(name->size()) : 1.0) * KeyCharWidth + KeyNamePadding;
            width = std::max(width, nameWidth);
        }
        return width;
    }

    // Held parts are dashes only; other slots are the digits plus their dashes and an optional
    // dot.
    double slotWidth(const Slot& slot) const {
        if (slot.heldNote >= 0)
            return heldDashes(slot.length) * ColumnPitch;
        const DurationMarks marks = durationMarks(slot.length);
        return columnWidth(slot) + marks.dashes * ColumnPitch + (marks.dotted ? DotWidth : 0.0);
    }

    void layBeats() {
        // Sixteenths per bar: 3/4 gives 3 × 16 / 4 = 12, and so does 6/8. Both factors are
        // clamped, so a zero neither divides nor gives an empty bar.
        const int barLength = std::max(1, song_.beatsPerBar * 16 / std::max(1, song_.beatUnit));
        const std::vector<Slot> places = beatSlots(song_, barLength);
        // Bars are laid out whole: a bar that does not fit starts a new line.
        std::size_t i = 0;
        bool first = true;
        while (i < places.size()) {
            // The bar of places[i] and where it ends, counted from the first place, which is the
            // first note's start, just as beatSlots counts bars.
            const int bar = floorDiv(places[i].start - places.front().start, barLength);
            const int barEnd = places.front().start + (bar + 1) * barLength;
            std::size_t end = i;
            // The room for one bar line is counted into the bar's width.
            double width = BarPitch;
            while (end < places.size() && places[end].start < barEnd)
                width += slotWidth(places[end++]);
            // The first bar gets no bar line before it.
            if (!first) {
                // A line ends with a bar line; the next starts without one.
                if (x_ + width > options_.lineWidth && hasColumns()) {
                    addBar();
                    newLine();
                } else {
                    // Otherwise the bar line is deferred to placeSlot, which draws it only if the
                    // line already has columns.
                    pendingBar_ = true;
                }
            }
            first = false;
            for (; i < end; ++i) {
                const double w = slotWidth(places[i]);
                // A bar wider than a whole line still breaks between its columns; the hasColumns
                // check keeps a single over-wide column from leaving an empty line.
                if (x_ + w > options_.lineWidth && hasColumns())
                    newLine();
                placeSlot(places[i], w);
            }
        }
        // The closing bar line.
        if (hasColumns())
            addBar();
    }

    // x follows time at UnitsPerSecond from the line's first slot, but never moves back over the
    // previous column. For slots at 0 s and 0.2 s, the second would be at 0.8, so it waits until
    // the first column's width of 1.5 ends.
    void layTimes() {
        const std::vector<Slot> places = timeSlots(song_);
        double lineStart = places.empty() ? 0.0 : places.front().seconds;
        for (const Slot& slot : places) {
            const double w = columnWidth(slot);
            double x = std::max(x_, (slot.seconds - lineStart) * UnitsPerSecond);
            if (x + w > options_.lineWidth && hasColumns()) {
                newLine();
                // A new line measures time again from this slot.
                lineStart = slot.seconds;
                x = 0.0;
            }
            x_ = x;
            placeSlot(slot, w);
        }
    }

    bool hasColumns() const { return !lineColumns_.empty(); }

    // Bar lines get their x here but their y and height in finishLine, which finds them through
    // bars_.
    void addBar() {
        Glyph bar{GlyphKind::BarLine, {}, x_ + BarPitch / 2, 0.0, 0.0, -1, line_};
        bars_.push_back(layout_.glyphs.size());
        layout_.glyphs.push_back(bar);
        x_ += BarPitch;
        layout_.width = std::max(layout_.width, x_);
    }

    void placeSlot(const Slot& slot, double width) {
        ScoreColumn column;
        // A deferred bar line is drawn only between columns of one line, so no line begins with
        // one.
        column.barBefore = pendingBar_ && hasColumns();
        if (column.barBefore)
            addBar();
        pendingBar_ = false;
        column.notes = slot.notes;
        column.line = line_;
        // A rest is one column wide; the digit sits in the middle of the digits' part, not of the
        // whole width with its dashes.
        const double digitsWidth = slot.notes.empty() ? ColumnPitch : columnWidth(slot);
        column.x = x_ + digitsWidth / 2;
        column.width = width;
        column.heldNote = slot.heldNote;
        column.start = slot.start;
        if (slot.heldNote >= 0) {
            column.dashes = heldDashes(slot.length);
        } else if (song_.beatsKnown) {
            const DurationMarks marks = durationMarks(slot.length);
            column.underlines = marks.underlines;
            column.dashes = marks.dashes;
            column.dotted = marks.dotted;
        }
        // A rest counts as a stack of one, so every line has room for at least one row.
        maxStack_ = std::max<std::size_t>(maxStack_, std::max<std::size_t>(1, slot.notes.size()));
        lineColumns_.push_back(layout_.columns.size());
        layout_.columns.push_back(std::move(column));
        x_ += width;
        layout_.width = std::max(layout_.width, x_);
    }

    void newLine() {
        finishLine();
        ++line_;
        x_ = 0.0;
    }

    // Once a line's columns are known, its height follows from its largest chord; then the
    // glyphs get their rows.
    void finishLine() {
        // A line with neither columns nor bar lines adds no line.
        if (lineColumns_.empty() && bars_.empty())
            return;
        const double top = layout_.lines.empty() ? 0.0 : layout_.lines.back().bottom;
        const double stack = static_cast<double>(maxStack_);
        // Rows from the top: room for dots, the chord's upper digits, then half a digit down to
        // the lowest digit's baseline. A chord of 2 on the first line gives a baseline of 0 + 1.0
        // + 1.6 + 0.55 = 3.15 and a bottom of 3.15 + 1.2 + 2 × 0.75 + 0.9 = 6.75.
        const double baseline = top + TopRoom + (stack - 1) * StackPitch + DigitHalfHeight;
        const double keysTop = baseline + KeyRowsGap;
        const double bottom = keysTop + stack * KeyRowPitch + LineGap;
        for (std::size_t k = 0; k < lineColumns_.size(); ++k) {
            // Each column gets the next column of its line, so underlines can join; the line's
            // last column gets none.
            const ScoreColumn* next =
                k + 1 < lineColumns_.size() ? &layout_.columns[lineColumns_[k + 1]] : nullptr;
            addColumnGlyphs(layout_.columns[lineColumns_[k]], next, baseline, keysTop);
        }
        for (const std::size_t b : bars_) {
            Glyph& bar = layout_.glyphs[b];
            // Bar lines span the line's tallest chord and are centred on it.
            bar.y = baseline - (stack - 1) * StackPitch / 2;
            bar.width = (stack - 1) * StackPitch + 2 * DigitHalfHeight + 0.3;
        }
        layout_.lines.push_back({top, bottom});
        lineColumns_.clear();
        bars_.clear();
        maxStack_ = 1;
    }

    void addColumnGlyphs(const ScoreColumn& column, const ScoreColumn* next, double baseline,
                         double keysTop) {
        auto& glyphs = layout_.glyphs;
        const int line = column.line;
        // Held parts carry the held note's index, with dashes starting at the column's x.
        if (column.heldNote >= 0) {
            double dashX = column.x;
            for (int d = 0; d < column.dashes; ++d, dashX += ColumnPitch)
                glyphs.push_back({GlyphKind::Dash, QStringLiteral("-"), dashX, baseline, 0.6,
                                  column.heldNote, line});
            return;
        }
        // A rest draws a 0, and its marks carry no note index (-1).
        const int lowest = column.notes.empty() ? -1 : column.notes.front();
        if (column.notes.empty())
            glyphs.push_back(
                {GlyphKind::Degree, QStringLiteral("0"), column.x, baseline, 0, -1, line});
        const std::size_t count = column.notes.size();
        for (std::size_t k = 0; k < count; ++k) {
            const int index = column.notes[k];
            const int midi = song_.notes[static_cast<std::size_t>(index)].note;
            // The column's first note sits on the baseline, and each next one is StackPitch
            // higher.
            const double y = baseline - static_cast<double>(k) * StackPitch;
            const NumberedName name = numberedName(midi, options_.tonic);
            glyphs.push_back(
                {GlyphKind::Degree, QString::number(name.degree), column.x, y, 0, index, line});
            if (!name.accidental.isEmpty())
                glyphs.push_back({GlyphKind::Accidental, name.accidental,
                                  column.x - AccidentalOffset, y - 0.2, 0, index, line});
            // One dot for each octave away from the middle register: above the digit when higher,
            // below when lower. Below the first digit, the dots also clear its underlines.
            for (int d = 0; d < std::abs(name.octave); ++d) {
                const double below = k == 0 ? column.underlines * UnderlinePitch : 0.0;
                const double dy = DigitHalfHeight + 0.12 + d * OctaveDotPitch;
                glyphs.push_back({GlyphKind::OctaveDot,
                                  {},
                                  column.x,
                                  name.octave > 0 ? y - dy : y + dy + below,
                                  0,
                                  index,
                                  line});
            }
            if (column.dotted)
                glyphs.push_back({GlyphKind::DurationDot, {}, column.x + 0.55, y, 0, index, line});
            // Key names: the highest note's on the top row, as the digits stand.
            const double keyY = keysTop + static_cast<double>(count - 1 - k) * KeyRowPitch;
            if (const auto key = keyNameOf(midi, options_.octave))
                glyphs.push_back({GlyphKind::KeyName, *key, column.x, keyY, 0, index, line});
            else
                glyphs.push_back({GlyphKind::NoKey, NoKeyMark, column.x, keyY, 0, index, line});
        }
        if (column.dotted && column.notes.empty())
            glyphs.push_back({GlyphKind::DurationDot, {}, column.x + 0.55, baseline, 0, -1, line});
        const double digitsLeft = column.x - 0.4;
        // Underlines join those of the next note in the same beat, as beams do.
        const bool sameBeat =
            next && next->heldNote < 0 && !next->barBefore &&
            next->start / SixteenthsPerQuarter == column.start / SixteenthsPerQuarter;
        for (int u = 0; u < column.underlines; ++u) {
            // Only as many underlines join as the next column also has: one underline before a
            // column with two joins its single line, and the next column draws its second line
            // short itself.
            const bool joined = sameBeat && next->underlines > u;
            const double width = joined ? next->x - column.x + 0.8 : 0.8;
            glyphs.push_back({GlyphKind::Underline,
                              {},
                              digitsLeft,
                              baseline + DigitHalfHeight + 0.05 + u * UnderlinePitch,
                              width,
                              lowest,
                              line});
        }
        const double dot = column.dotted ? DotWidth : 0.0;
        // The digits' width is what remains of the column after its dashes and dot, which undoes
        // slotWidth, so the dashes start just after the digits and dot.
        const double digitsWidth = column.width - column.dashes * ColumnPitch - dot;
        double dashX = column.x + digitsWidth / 2 + dot + ColumnPitch / 2;
        for (int d = 0; d < column.dashes; ++d, dashX += ColumnPitch)
            glyphs.push_back(
                {GlyphKind::Dash, QStringLiteral("-"), dashX, baseline, 0.6, lowest, line});
    }

    // Held by reference, so the song and options must outlive the Layouter; layoutScore keeps them
    // alive for its call.
    const ScoreSong& song_;
    const LayoutOptions& options_;
    ScoreLayout layout_;
    // Indices into layout_.columns of the current line's columns, and then of its bar-line glyphs;
    // finishLine empties both.
    std::vector<std::size_t> lineColumns_;
    std::vector<std::size_t> bars_;
    std::size_t maxStack_ = 1;
    int line_ = 0;
    double x_ = 0.0;
    // True while a bar line is owed before the next column placed.
    bool pendingBar_ = false;
};

// Indexed by semitones above C.
const std::array<QString, 12>& tonicNames() {
    static const std::array<QString, 12> names = {
        QStringLiteral("C"),  QStringLiteral("#C"), QStringLiteral("D"),  QStringLiteral("bE"),
        QStringLiteral("E"),  QStringLiteral("F"),  QStringLiteral("#F"), QStringLiteral("G"),
        QStringLiteral("bA"), QStringLiteral("A"),  QStringLiteral("bB"), QStringLiteral("B")};
    return names;
}

} // namespace

// Degree, accidental and octave of a note in the key whose 1 lies tonic semitones above MiddleC.
// MIDI 49 in C is step 1: degree 1 with #, octave 0. In bD (tonic 1) it is step 0: degree 1 with
// no accidental. Out-of-scale steps take the degree below with # in sharp keys and the degree
// above with b in flat keys.
NumberedName numberedName(int midiNote, int tonic) {
    static constexpr std::array<int, 12> SharpDegree = {1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7};
    static constexpr std::array<int, 12> FlatDegree = {1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7};
    static constexpr std::array<bool, 12> InScale = {true,  false, true,  false, true,  true,
                                                     false, true,  false, true,  false, true};
    const int fromTonic = midiNote - MiddleC - tonic;
    // Both the step and the octave round down, so one semitone below 1 is the 7 of the octave
    // below: fromTonic -1 gives step 11 and octave -1.
    const int step = ((fromTonic % SemitonesPerOctave) + SemitonesPerOctave) % SemitonesPerOctave;
    NumberedName name;
    name.octave = floorDiv(fromTonic, SemitonesPerOctave);
    const bool flat = isFlatKey(tonic);
    const auto s = static_cast<std::size_t>(step);
    name.degree = flat ? FlatDegree[s] : SharpDegree[s];
    if (!InScale[s])
        name.accidental = flat ? QStringLiteral("b") : QStringLiteral("#");
    return name;
}

// The key index counts from LowestKeyNote, moved 12 per octave in octave; there is nothing when
// the keyboard has no such key. A black key is named as Shift with the label of the key just below
// it.
std::optional<QString> keyNameOf(int midiNote, int octave) {
    const int key = midiNote - LowestKeyNote - SemitonesPerOctave * octave;
    if (!keymap::isValidKey(key))
        return std::nullopt;
    if (keymap::isBlackKey(key))
        return QStringLiteral("Shift+") + keymap::pcKeyLabel(key - 1);
    return keymap::pcKeyLabel(key);
}

// Lengths 5 and 7 take the marks of 4 and 6, and 0 gets none at all.
DurationMarks durationMarks(int sixteenths) {
    switch (sixteenths) {
    case 0:
        return {};
    case 1:
        return {2, 0, false};
    case 2:
        return {1, 0, false};
    case 3:
        return {1, 0, true};
    case 4:
    case 5:
        return {0, 0, false};
    case 6:
    case 7:
        return {0, 0, true};
    default:
        // Whole beats as dashes; a half beat left over shows as a dot after a beat and a half.
        return {0, (sixteenths + 1) / SixteenthsPerQuarter - 1, false};
    }
}

ScoreLayout layoutScore(const ScoreSong& song, const LayoutOptions& options) {
    return Layouter(song, options).run();
}

QString tonicName(int tonic) {
    // Wraps any tonic into 0 to 11: -1 names B, and 13 names #C.
    return tonicNames()[static_cast<std::size_t>(((tonic % 12) + 12) % 12)];
}

// Names match case-insensitively, so c, #C and BE all match. A two-character name with the sign
// after the letter is then tried turned round, so C# and eb find #C and bE.
std::optional<int> tonicOfName(const QString& name) {
    const auto& names = tonicNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    // Also the sharp or flat written after the letter: C#, Eb.
    if (name.size() == 2 && (name[1] == QLatin1Char('#') || name[1] == QLatin1Char('b'))) {
        QString turned = QString(name[1]) + name[0];
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].compare(turned, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        // A sign after a letter with no such entry counts in semitones from the letter: D# is 2 +
        // 1 = 3, and Cb is (0 + 11) % 12 = 11.
        const auto letter = tonicOfName(QString(name[0]));
        if (letter)
            return (*letter + (name[1] == QLatin1Char('#') ? 1 : 11)) % 12;
    }
    return std::nullopt;
}

} // namespace lumeko::score
