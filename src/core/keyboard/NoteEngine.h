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

// The one road of a note. The mouse, the PC keyboard, the recorder's stop command and the
// player all press and release keys through cmdKeyMouseDown() and cmdKeyMouseUp(); nothing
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

    // CmdKey_MouseDown: shows the key in the title, reports the press to the recorder, and
    // unless the channel is muted starts the key's note or chord and colours its keys.
    void cmdKeyMouseDown(int index, int button = LeftButton);
    // CmdKey_MouseUp: restores the title, reports the release unless ReleaseMark says
    // "暂停记录", stops the notes of this key's own press and restores the colours.
    void cmdKeyMouseUp(int index, int button = LeftButton);
    // Releases the 44 keys in ascending order, setting ReleaseMark to "暂停记录" after each,
    // so that at most the first release reaches the recorder (none when the caller has set
    // the mark before). Afterwards nothing started by the engine sounds.
    void releaseAllKeys();

    int curChannel() const { return curChannel_; }
    void setCurChannel(int channel) { curChannel_ = channel; }
    int octaveOffset() const { return octaveOffset_; }
    void setOctaveOffset(int offset) { octaveOffset_ = offset; }
    int chordType() const { return chordType_; }
    void setChordType(int chordType) { chordType_ = chordType; }

    // ReleaseMark: while it holds PauseRecording, releases are not reported to the recorder.
    const QString& releaseMark() const { return releaseMark_; }
    void setReleaseMark(const QString& mark) { releaseMark_ = mark; }

    // True while a sounding press has coloured the key red.
    bool isKeyRed(int index) const;
    // The notes the key's sounding press started (empty when it is not sounding).
    std::vector<int> soundingNotes(int index) const;

signals:
    void titleChanged(const QString& title);
    void keyColourChanged(int index, bool red);
    // The report to the recorder's luzhiyinyue: the key index of a press, or ReleaseAllKeys
    // (9999) for a release.
    void luzhiyinyue(int shu);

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
    QString releaseMark_;
    // NoteSlots, one set per key: what each key's sounding press started.
    std::array<std::optional<Press>, keymap::KeyCount> presses_{};
    // How many sounding presses coloured each key; red while above zero.
    std::array<int, keymap::KeyCount> lightCount_{};
};

// The ReleaseMark text that keeps releases from reaching the recorder.
inline const QString PauseRecording = QStringLiteral("暂停记录");

} // namespace lumeko
