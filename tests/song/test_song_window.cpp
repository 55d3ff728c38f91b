/*
 * Drives the main window through the song panel end to end: a MIDI file is opened from the file
 * menu, the song list or a direct call, the ask callback answers with play, practise, save or
 * cancel, and the tests check the sound panel, the recorder, the messages sent to the fake
 * devices, the score and the files written. The fixture's ask answers with the action field and
 * the proposed keyboard part, and the practice options come back unchanged, so no dialog blocks a
 * test. Playback runs on fake time through playToEnd.
 */
#include "app/MainWindowFixture.h"

#include "MidiBytes.h"
#include "core/desktop/InstrumentNames.h"
#include "core/keyboard/SoundControls.h"
#include "core/midi/ShortMessage.h"
#include "core/practice/PracticeCommands.h"
#include "core/recording/FileNames.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingFile.h"
#include "core/recording/SongList.h"
#include "core/score/CurrentSong.h"
#include "recording/RecordingTestSupport.h"
#include "support/ScratchFolder.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/practice/PracticePanel.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/recording/SongListMenu.h"
#include "ui/song/SongPanel.h"
#include "ui/window/MainMenus.h"

#include <QMenu>

#include <algorithm>

using namespace lumeko;
namespace smf = lumeko::testing::smf;

namespace {

constexpr int Flute = 73;
constexpr int AcousticBass = 32;

// Two parts of two notes at 120 beats a minute, 480 ticks a beat: a tune on channel 1
// (C5 then E5, half a second each) and a bass an octave and more below on channel 2. As
// many notes each, so the tune is proposed for its higher notes.
QByteArray twoPartSong() {
    // 0xc0 and 0xc1 are program changes on channels 0 and 1; both parts have two notes, and the
    // tune's average of 74 beats the bass's 45.5, so part 1 is proposed.
    const QByteArray tune = smf::meta(0, 0x03, "Tune") + smf::event(0, {0xc0, Flute}) +
                            smf::on(0, 0, 72) + smf::off(480, 0, 72) + smf::on(0, 0, 76) +
                            smf::off(480, 0, 76) + smf::endOfTrack();
    const QByteArray bass = smf::meta(0, 0x03, "Bass") + smf::event(0, {0xc1, AcousticBass}) +
                            smf::on(0, 1, 48) + smf::off(480, 1, 48) + smf::on(0, 1, 43) +
                            smf::off(480, 1, 43) + smf::endOfTrack();
    return smf::header(1, 2) + smf::track(tune) + smf::track(bass);
}

class SongWindow : public lumeko::testing::MainWindowTest,
                   protected lumeko::testing::ScratchFolder {
protected:
    SongWindow() {
        // Records the file name the panel asks about, then answers with the proposed part, or part
        // 0 when none is proposed; an empty action gives nullopt, which the panel takes as cancel.
        window->songPanel().setAsk([this](const song::MidiSong& midiSong, const QString& name) {
            askedFor.push_back(name);
            const auto parts = song::songParts(midiSong);
            song::SongChoice choice;
            choice.part = song::defaultKeyboardPart(parts, midiSong).value_or(0);
            return action ? std::optional(SongAnswer{*action, choice}) : std::nullopt;
        });
        // The practice dialog takes the options as they are.
        window->practicePanel().commands().setOptionsAsker(
            [](const PracticeOptions& current, int, bool) { return current; });
    }

    // Opens the file through 文件 › 打开MIDI文件 with the open dialog answering path.
    void openFromMenu(const QString& path) {
        // Set before triggering so the fake open dialog returns this path.
        desktop.fileDialogs.answer = path;
        window->songPanel().openAction()->trigger();
    }

    // Lets the player run to its end on fake time; the messages sent meanwhile.
    std::vector<std::uint32_t> playToEnd() {
        // Messages sent while opening are kept too, so a program change sent before the first
        // timer round is counted.
        std::vector<std::uint32_t> sent = devices.takeMessages();
        // At most 100 rounds, so a player that keeps rearming the timer cannot hang the test.
        for (int i = 0; i < 100 && desktop.timer.isPending(); ++i) {
            // The player fires an event once its gap has passed, not at the gap itself.
            desktop.clock.advance(desktop.timer.pendingSeconds() + 0.001);
            desktop.timer.fire();
            const auto more = devices.takeMessages();
            sent.insert(sent.end(), more.begin(), more.end());
        }
        return sent;
    }

    SoundControls& controls() const { return parts().soundPanel().controls(); }

    // Play by default; tests reset it to cancel, or set Practise or Save, before opening.
    std::optional<SongAction> action = SongAction::Play;
    QStringList askedFor;
};

// The keyboard part as the fitted events give it: C5 and E5 are keys 36 and 40 at octave 0.
const Recording TunePart = {{0.0f, KeyAction::press(36)},
                            {0.5f, KeyAction::releaseAll()},
                            {0.0f, KeyAction::press(40)},
                            {0.5f, KeyAction::releaseAll()}};

TEST_F(SongWindow, TheMenuEntryFollowsPracticeAndOpensMidiFilesInTheSongsFolder) {
    const auto actions = parts().menus().fileMenu()->actions();
    // ASSERT_GT(at, 0) proves both that the action is in the menu, as indexOf gives -1 otherwise,
    // and that something comes before it.
    const auto at = actions.indexOf(window->songPanel().openAction());
    ASSERT_GT(at, 0);
    EXPECT_GT(at, actions.indexOf(window->practicePanel().historyAction()));
    EXPECT_TRUE(actions.value(at + 1)->isSeparator()) << "right above 退出";
    EXPECT_EQ(actions[at]->text(), QStringLiteral("打开MIDI文件(&M)..."));

    action.reset(); // 取消
    openFromMenu(put("two.mid", twoPartSong()));
    ASSERT_EQ(desktop.fileDialogs.asked.size(), 1u);
    EXPECT_EQ(desktop.fileDialogs.asked[0].filter, QStringLiteral("MIDI文件(*.mid *.midi *.kar)"));
    EXPECT_EQ(desktop.fileDialogs.asked[0].folder,
              songs::recordingsFolder(QCoreApplication::applicationDirPath()));
    // The ask gets the file's name, not its full path.
    EXPECT_EQ(askedFor, QStringList{QStringLiteral("two.mid")});
    // Cancelled: the panel is as it was, nothing sounds.
    EXPECT_FALSE(controls().chord().singleNoteSelected());
    EXPECT_TRUE(devices.takeMessages().empty());
}

TEST_F(SongWindow, PlayingSetsSingleNotesAndThePartsInstrumentAndPlaysItsNotesOnThePanelsChannel) {
    // Octave 2 first, so reading 0 afterwards shows the fit's octave replaced the panel's.
    controls().setValue(SoundControls::Bar::Octave, 2); // the fit's octave replaces it
    ASSERT_FALSE(controls().chord().singleNoteSelected());
    openFromMenu(put("two.mid", twoPartSong()));

    EXPECT_TRUE(controls().chord().singleNoteSelected());
    EXPECT_EQ(controls().instrumentName(), instrumentNames()[Flute]);
    EXPECT_EQ(controls().value(SoundControls::Bar::Octave), 0);
    // The recorder holds the fitted part: C5 at octave 0 is key 72 − 36 = 36, each note half a
    // second.
    EXPECT_EQ(window->recorderPanel().recorder().recording(), TunePart);

    const auto sent = playToEnd();
    EXPECT_NE(std::ranges::find(sent, midi::programChange(0, Flute)), sent.end());
    const auto notesOn = [&sent](int channel) {
        std::vector<std::uint32_t> notes;
        // Status bytes 0x80 to 0x9f are note-off and note-on; masking with 0xe0 keeps both and
        // drops program changes and controllers.
        std::ranges::copy_if(sent, std::back_inserter(notes), [channel](std::uint32_t m) {
            return (m & 0xe0) == 0x80 && midi::channelOf(m) == channel;
        });
        return notes;
    };
    EXPECT_EQ(notesOn(0), (std::vector<std::uint32_t>{midi::noteOn(0, 72), midi::noteOff(0, 72),
                                                      midi::noteOn(0, 76), midi::noteOff(0, 76)}));
    // The accompaniment: the bass on its own channel with its own instrument.
    EXPECT_NE(std::ranges::find(sent, midi::programChange(1, AcousticBass)), sent.end());
    EXPECT_EQ(notesOn(1), (std::vector<std::uint32_t>{midi::noteOn(1, 48), midi::noteOff(1, 48),
                                                      midi::noteOn(1, 43), midi::noteOff(1, 43)}));
    // After the end no note is left sounding on the fake devices.
    EXPECT_TRUE(devices.soundingNotes().empty());

    // The score window's song is the part at its own pitches, with the file's beats.
    const score::ScoreSong& shown = parts().currentSong().song();
    // The title is the file name without its extension; only the tune's two notes are shown, not
    // the bass.
    EXPECT_EQ(shown.title, QStringLiteral("two"));
    EXPECT_TRUE(shown.beatsKnown);
    ASSERT_EQ(shown.notes.size(), 2u);
}

TEST_F(SongWindow, PractisingTakesThePartsSteps) {
    action = SongAction::Practise;
    openFromMenu(put("two.mid", twoPartSong()));
    const PracticeCommands& practice = window->practicePanel().commands();
    ASSERT_TRUE(practice.isPractising());
    // The first hint is the tune's first note, C5 on key 36.
    EXPECT_EQ(practice.hintKeys(), std::vector<int>{36});
    EXPECT_TRUE(controls().chord().singleNoteSelected());
    EXPECT_EQ(controls().instrumentName(), instrumentNames()[Flute]);
    EXPECT_EQ(parts().currentSong().song().notes.size(), 2u) << "the score shows the part";
}

TEST_F(SongWindow, SavingWritesThePartAsARecordingAskingBeforeOverwriting) {
    action = SongAction::Save;
    const QString midi = put("two.mid", twoPartSong());
    const QString out = path("tune.vrk");
    desktop.fileDialogs.answer = out;
    // Opened by path rather than through the menu, so the only file dialog asked is the save one,
    // answered with out.
    window->songPanel().open(filenames::pathOf(midi));
    ASSERT_EQ(desktop.fileDialogs.asked.size(), 1u);
    EXPECT_EQ(desktop.fileDialogs.asked[0].kind,
              lumeko::testing::FakeFileDialogs::Asked::Kind::Save);
    EXPECT_EQ(desktop.fileDialogs.asked[0].filter, QStringLiteral("录制文件(*.vrk)"));
    EXPECT_EQ(desktop.fileDialogs.asked[0].folder,
              songs::recordingsFolder(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(readRecordingFile(out), TunePart);
    // Saving neither plays nor changes the panel.
    EXPECT_FALSE(controls().chord().singleNoteSelected());
    EXPECT_FALSE(desktop.timer.isPending());

    // An existing file: the question of 保存; no keeps it.
    const QByteArray before = *contents(out);
    // Other bytes are written at the saved file's own path, so the overwrite question must come up
    // and the answer decides which bytes remain.
    put("tune.vrk", "1,C");
    boxes.answer = MessageBoxes::Answer::No;
    window->songPanel().open(filenames::pathOf(midi));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().kind,
              lumeko::testing::FakeMessageBoxes::Shown::Kind::PlainQuestion);
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("文件已经存在，需要覆盖吗?"));
    EXPECT_EQ(contents(out), QByteArray("1,C"));
    boxes.answer = MessageBoxes::Answer::Yes;
    window->songPanel().open(filenames::pathOf(midi));
    // Yes writes the part again, giving back the bytes of the first save.
    EXPECT_EQ(contents(out), before);
}

TEST_F(SongWindow, AFileThatIsNotAMidiFileShowsTheReadersReasonAndChangesNothing) {
    // Four header bytes and nothing more, which the reader rejects before any ask.
    openFromMenu(put("broken.mid", "MThd"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, lumeko::testing::FakeMessageBoxes::Shown::Kind::Warning);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("不是有效的MIDI文件：")))
        << boxes.shown[0].text.toStdString();
    // askedFor stays empty: the part dialog is never reached.
    EXPECT_TRUE(askedFor.isEmpty());
    EXPECT_FALSE(controls().chord().singleNoteSelected());
    EXPECT_TRUE(devices.takeMessages().empty());
}

TEST_F(SongWindow, TheSongListOpensTheDialogForMidiFilesAndPlaysRecordings) {
    action.reset();
    put("a.vrk", "1,E");
    put("b.mid", twoPartSong());
    SongListMenu& list = window->recorderPanel().songList();
    // The list is built from the scratch folder; item 1 is asserted to be b.mid before it is
    // chosen.
    list.build(folderPath() + QLatin1Char('/'));
    ASSERT_EQ(list.songItem(1)->text(), QStringLiteral("b.mid"));

    // A MIDI item goes through the ask, answered here with cancel, so nothing starts playing.
    list.chooseSong(1);
    EXPECT_EQ(askedFor, QStringList{QStringLiteral("b.mid")});
    EXPECT_FALSE(desktop.timer.isPending());

    // A recording item loads straight into the recorder without asking: "1,E" becomes one press of
    // key 4 at 1.0.
    list.chooseSong(0);
    EXPECT_EQ(askedFor.size(), 1);
    EXPECT_EQ(window->recorderPanel().recorder().recording(),
              (Recording{{1.0f, KeyAction::press(4)}}));
}

} // namespace
