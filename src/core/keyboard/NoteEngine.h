#pragma once

#include "core/keyboard/KeyMap.h"
#include "core/midi/ShortMessage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace lumeko {

class MidiOutput;

// The one road of a note. The mouse, the PC keyboard, the recorder's stop command and the
// player all press and release keys through pressKey() and releaseKey(), a MIDI input its
// notes through pressNote() and releaseNote(); nothing else sends note messages. The engine
// knows the port and the presets, not the widgets: it reports key colours, the window title
// and the recorder events through signals.
//
// Every key, and every held input note, remembers the notes its own press started and on
// which channel, so a release stops exactly those, whatever channel, chord type, octave or
// mute switch is current by then.
class NoteEngine : public QObject {
    Q_OBJECT

public:
    // Mouse buttons as the key handlers number them; only the left button plays.
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    explicit NoteEngine(MidiOutput& synth, QObject* parent = nullptr);

    // Shows the key in the title, reports the press to the recorder, and unless the channel
    // is muted starts the key's note or chord and colours its keys.
    void pressKey(int index, int button = LeftButton);
    // Restores the title, reports the release as asked, stops the notes of this key's own
    // press and restores the colours.
    void releaseKey(int index, int button = LeftButton,
                    ReleaseReport report = ReleaseReport::Reported);
    // Releases the 44 keys in ascending order; only the first release may be reported, as
    // asked. Afterwards nothing started by the engine sounds.
    void releaseAllKeys(ReleaseReport first);

    // A note from a MIDI input: sounds that single note with the input's velocity on the
    // current channel (no chord). When the note lies on the keyboard at the current octave,
    // its key lights, the title shows it and the press is reported as that key's press
    // (to the recorder and to keyPressed).
    void pressNote(int note, int velocity);
    // Stops the note on the channel it started on and reports the release when its press
    // was reported.
    void releaseNote(int note);
    // Releases every note held from a MIDI input, as one release: the recorder hears it
    // once when any of the notes was a key's.
    void releaseInputNotes();
    // True while a note from a MIDI input is held (pressed and not released).
    bool isInputNoteHeld(int note) const;

    int curChannel() const { return curChannel_; }
    void setCurChannel(int channel) { curChannel_ = channel; }
    int octaveOffset() const { return octaveOffset_; }
    void setOctaveOffset(int offset) { octaveOffset_ = offset; }
    int chordType() const { return chordType_; }
    void setChordType(int chordType) { chordType_ = chordType; }

    // The notes the key's sounding press started (empty when it is not sounding).
    std::vector<int> soundingNotes(int index) const;

signals:
    void titleChanged(const QString& title);
    void keyColourChanged(int index, bool red);
    // The report to the recorder's keyEventRecorded: the key index of a press, or ReleaseAllKeys
    // (9999) for a release.
    void keyEventRecorded(int keyOrRelease);
    // Every press of the left button, muted or not, once its notes have started.
    void keyPressed(int index);

private:
    struct Press {
        int channel = 0;
        std::vector<int> notes; // in the order they were started
        std::vector<int> keys;  // the keys it coloured red
    };

    // A note held from a MIDI input: where it started, and the key it stands for.
    struct InputNote {
        int channel = 0;
        bool sounding = false;
        std::optional<int> key; // on the keyboard at the octave of its press
    };

    // The title and the recorder hear of a key's press, or of a release.
    void reportPress(int index);
    void reportRelease(ReleaseReport report);
    void start(int index);
    void stopInputNote(int note);
    void stop(int index);
    void light(int index);
    void unlight(int index);

    MidiOutput& synth_;
    // The version and a gap, which begin the title of every press and release: built once,
    // not on each press.
    const QString titlePrefix_;
    const QStringList keyTips_;
    int curChannel_ = 0;
    int octaveOffset_ = 0;
    int chordType_ = 0;
    // One entry per key: what the key's sounding press started.
    std::array<std::optional<Press>, keymap::KeyCount> presses_{};
    // One entry per MIDI note number: the notes a MIDI input holds.
    std::array<std::optional<InputNote>, midi::NoteCount> inputNotes_{};
    // How many sounding presses coloured each key; red while above zero.
    std::array<int, keymap::KeyCount> lightCount_{};
};

} // namespace lumeko
