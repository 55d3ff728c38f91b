// The export entries on the real main window: enabled with the recorder's recording, and
// exporting with the note engine's and the channel's settings of the moment.
#include "app/MainWindowFixture.h"
#include "core/keyboard/NoteEngine.h"
#include "core/keyboard/SoundControls.h"
#include "core/recording/MidiFileExport.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingCommands.h"
#include "ui/dialogs/ExportCommands.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/window/MainMenus.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace lumeko;
using namespace lumeko::exporting;

namespace {

// Writes through a QSaveFile, as the real renderer does, until it is cancelled or ten
// seconds have passed.
class EndlessRenderer final : public AudioRenderer {
public:
    // Writes 4096 zero bytes at a time, at most 10000 blocks with 1 ms pauses, and asks for
    // progress after each block. started is set once data has been flushed. On cancellation the
    // QSaveFile discards what it wrote, so no output remains.
    Result writeWavFile(const QString& path, const Performance&, const Progress& progress,
                        QString*) override {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return Result::Failed;
        for (int block = 0; block < 10000; ++block) {
            file.write(QByteArray(4096, '\0'));
            file.flush();
            started = true;
            if (!progress(0.5)) {
                cancelled = true;
                file.cancelWriting();
                return Result::Cancelled;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Only a full run commits the file under its final name.
        return file.commit() ? Result::Written : Result::Failed;
    }

    // Atomic because the render thread sets both flags while the test thread reads them.
    std::atomic<bool> started{false};
    std::atomic<bool> cancelled{false};
};

class ExportOnMainWindow : public lumeko::testing::MainWindowTest {
protected:
    // Shortcuts to the window's export entries, its recording commands and the recorder's current
    // recording.
    QAction* midiEntry() const { return window->exportCommands().exportMidiAction(); }
    QAction* wavEntry() const { return window->exportCommands().exportAudioAction(); }
    RecordingCommands& commands() const { return window->recorderPanel().commands(); }
    const Recording& recording() const { return window->recorderPanel().recorder().recording(); }
};

} // namespace

TEST_F(ExportOnMainWindow, EntriesAreEnabledWhileTheRecordingHoldsEvents) {
    ASSERT_TRUE(window);
    ASSERT_TRUE(recording().empty());
    EXPECT_FALSE(midiEntry()->isEnabled());
    EXPECT_FALSE(wavEntry()->isEnabled());

    // A take recorded with the recording buttons enables them at once.
    commands().clickButton(RecordingButton::Start);
    parts().noteEngine().pressKey(12);
    parts().noteEngine().releaseKey(12);
    commands().clickButton(RecordingButton::End);
    // Start, a press and a release of key 12, and End leave two events.
    ASSERT_EQ(recording().size(), 2u);
    EXPECT_TRUE(midiEntry()->isEnabled());
    EXPECT_TRUE(wavEntry()->isEnabled());

    // However the recording empties, opening the File menu shows the entries disabled.
    window->recorderPanel().recorder().replaceRecording({});
    emit parts().menus().fileMenu()->aboutToShow();
    EXPECT_FALSE(midiEntry()->isEnabled());
    EXPECT_FALSE(wavEntry()->isEnabled());
}

TEST_F(ExportOnMainWindow, MidiExportSoundsWithTheCurrentSettings) {
    ASSERT_TRUE(window);
    const Recording take{{0.5f, KeyAction::press(12)}, {0.25f, KeyAction::releaseAll()}};
    window->recorderPanel().recorder().replaceRecording(take);
    SoundControls& controls = parts().soundPanel().controls();
    // Chord bar 8 gives Major9th and octave -1 gives -12 semitones, as the expected selection
    // below shows.
    controls.chord().setBarValue(8);
    controls.setValue(SoundControls::Bar::Octave, -1);
    controls.setValue(SoundControls::Bar::Channel, 5);
    // These settings are changed on the synth itself, and the export must read them from there
    // when it runs.
    synth.channel(5).volume = 77;
    synth.channel(5).sustain = true;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.mid"));
    // The menu is opened before triggering so the entry's enabled state follows this recording; a
    // disabled QAction ignores trigger().
    emit parts().menus().fileMenu()->aboutToShow();
    desktop.fileDialogs.answer = path;
    midiEntry()->trigger();

    SoundSnapshot expected;
    expected.selection = {5, -12, chords::ChordType::Major9th};
    expected.preset = synth.channels()[5];
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), standardMidiFile(performRecording(take, expected)));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ExportOnMainWindow, ClosingTheWindowDuringARenderCancelsItAndLeavesNoFile) {
    ASSERT_TRUE(window);
    QTemporaryDir dir;
    // Declared after dir and before the guard, so the guard resets the window first and the render
    // has stopped before renderer and dir are destroyed.
    EndlessRenderer renderer;
    // The window, and with it a render still running, goes before the renderer.
    const auto closeWindow = qScopeGuard([this] { window.reset(); });
    window->exportCommands().setAudioRenderer(&renderer);
    window->recorderPanel().recorder().replaceRecording(
        {{0.5f, KeyAction::press(12)}, {600.0f, KeyAction::releaseAll()}});
    desktop.fileDialogs.answer = dir.filePath(QStringLiteral("take.wav"));
    // Hidden files are listed too, so a leftover temporary file from the render would show.
    const auto files = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };

    emit parts().menus().fileMenu()->aboutToShow();
    wavEntry()->trigger();
    // The render writes its unfinished file while the window goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.started.load(); }, 5000));
    EXPECT_TRUE(window->exportCommands().isRendering());
    QSignalSpy ended(window.get(), &MainWindow::ended);
    // Closing must cancel the render and emit ended only after it has stopped.
    window->close();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_TRUE(renderer.cancelled);
    EXPECT_EQ(files(), QStringList());
    // The window object still exists after close; the guard releases it when the test ends.
    EXPECT_FALSE(window->exportCommands().isRendering());
}
