#pragma once

#include "core/keyboard/KeyAction.h"
#include "core/keyboard/KeyMap.h"
#include "core/keyboard/SoundSelection.h"
#include "core/midi/ShortMessage.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace lumeko {

class MidiOutput;

// The one road of a note. The mouse, the PC keyboard, the recorder's stop command and the
// player all press and release keys through pressKey() and releaseKey(), a MIDI input its
// notes through pressNote() and releaseNote(); nothing else sends note messages. The engine
// knows the port and the presets, not the widgets: it reports key colours, the key tip for
// the window title and the recorder events through signals. The channel, octave and chord
// type are not its own: it reads the sound controls' selection at every press.
//
// Every key, and every held input note, remembers the notes its own press started and on
// which channel, so a release stops exactly those, whatever channel, chord type, octave or
// mute switch is current by then.
class NoteEngine : public QObject {
    Q_OBJECT

public:
    // The sound selected now; asked at every press.
    using SelectionSource = std::function<SoundSelection()>;

    NoteEngine(MidiOutput& synth, SelectionSource selection, QObject* parent = nullptr);

    // Shows the key in the title, reports the press to the recorder, and unless the channel
    // is muted starts the key's note or chord and colours its keys. The mouse plays keys
    // with its left button only; the widgets leave the other buttons out.
    void pressKey(int index);
    // Restores the title, reports the release as asked, stops the notes of this key's own
    // press and restores the colours.
    void releaseKey(int index, ReleaseReport report = ReleaseReport::Reported);
    // Releases the 44 keys in ascending order; only the first release may be reported, as
    // asked. Afterwards nothing started by the engine sounds.
    void releaseAllKeys(ReleaseReport first);

    // A note from a MIDI input: sounds that single note with the input's velocity on the
    // current channel (no chord), and reports it to the recorder as a note press with its
    // velocity and the key it stands for. When the note lies on the keyboard at the current
    // octave, its key lights, its tip is shown and keyPressed reports that key's press.
    void pressNote(int note, int velocity);
    // Stops the note on the channel it started on and reports its own release.
    void releaseNote(int note);
    // Releases every note held from a MIDI input, each reporting its own release as asked.
    void releaseInputNotes(ReleaseReport report = ReleaseReport::Reported);
    // True while a note from a MIDI input is held (pressed and not released).
    bool isInputNoteHeld(int note) const;

    // The notes the key's sounding press started (empty when it is not sounding).
    std::vector<int> soundingNotes(int index) const;

signals:
    // The tip of the key just pressed (KeyTips), or an empty text at a release.
    void keyTipChanged(const QString& tip);
    void keyColourChanged(int index, bool red);
    // The report to the recorder's keyEventRecorded: a key's press, or a release.
    void keyEventRecorded(lumeko::KeyAction action);
    // Every press of a key, muted or not, once its notes have started.
    void keyPressed(int index);
    // Every release of a key (also of one not held), and of an input note that stands for a
    // key, once its notes have stopped.
    void keyReleased(int index);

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

    // The key tip and the recorder hear of a key's press, or of a release.
    void reportPress(int index);
    void reportRelease(ReleaseReport report);
    void start(int index, const SoundSelection& sound);
    void releaseInputNote(int note, ReleaseReport report);
    void stopInputNote(int note);
    void stop(int index);
    void light(int index);
    void unlight(int index);

    MidiOutput& synth_;
    const SelectionSource selection_;
    const QStringList keyTips_;
    // One entry per key: what the key's sounding press started.
    std::array<std::optional<Press>, keymap::KeyCount> presses_{};
    // One entry per MIDI note number: the notes a MIDI input holds.
    std::array<std::optional<InputNote>, midi::NoteCount> inputNotes_{};
    // How many sounding presses coloured each key; red while above zero.
    std::array<int, keymap::KeyCount> lightCount_{};
};

} // namespace lumeko
