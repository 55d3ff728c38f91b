#pragma once

#include "core/keyboard/KeyMap.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace lumeko {

class ModSynth;

// Whether a release is reported to the recorder. The recording keeps one release event for
// what the player and the user see as one release: one PC key-up, one release of all keys.
enum class ReleaseReport { Reported, Silent };

// The one road of a note. The mouse, the PC keyboard, the recorder's stop command and the
// player all press and release keys through pressKey() and releaseKey(); nothing
// else sends note messages. The engine knows the port and the presets, not the widgets: it
// reports key colours, the window title and the recorder events through signals.
//
// Every key remembers the notes its own press started and on which channel, so a release
// stops exactly those, whatever channel, chord type or mute switch is current by then.
class NoteEngine : public QObject {
    Q_OBJECT

public:
    // Mouse buttons as the key handlers number them; only the left button plays.
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    explicit NoteEngine(ModSynth& synth, QObject* parent = nullptr);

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

    void start(int index);
    void stop(int index);
    void light(int index);
    void unlight(int index);

    ModSynth& synth_;
    const QStringList keyTips_;
    int curChannel_ = 0;
    int octaveOffset_ = 0;
    int chordType_ = 0;
    // One entry per key: what the key's sounding press started.
    std::array<std::optional<Press>, keymap::KeyCount> presses_{};
    // How many sounding presses coloured each key; red while above zero.
    std::array<int, keymap::KeyCount> lightCount_{};
};

} // namespace lumeko
