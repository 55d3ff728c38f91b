/*
 * Drives the File menu's MIDI and audio export entries with scripted save dialogs, recorded
 * message boxes and a renderer that logs its calls, then checks what each path writes or shows.
 * The fixture builds a window whose File menu holds New, a separator and Exit. It hands
 * ExportCommands that menu, the New action and two callbacks that read recording_ and sound_ on
 * every call, so a test changes recording_ and then refreshes the entries through aboutToShow or
 * updateEnabled. MIDI export finishes inside the call. Audio export runs the renderer on another
 * thread and signals renderEnded, which exportWavAndWait waits for only while a render is still
 * running.
 */
#include "core/recording/AudioRenderer.h"
#include "core/recording/MidiFileExport.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeMessageBoxes.h"
#include "support/KeyActions.h"
#include "support/ScratchFolder.h"
#include "ui/dialogs/ExportCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace lumeko;
using namespace lumeko::exporting;
using lumeko::testing::FakeFileDialogs;
using lumeko::testing::FakeMessageBoxes;

namespace {

using lumeko::testing::press;
using lumeko::testing::R;

// Logs the thread, path and performance of every call. By default it returns result at once,
// filling in an error text only for Failed and only when the caller gave a place for it; with
// renderUntilCancelled it acts out a long render instead.
class FakeRenderer final : public AudioRenderer {
public:
    Result writeWavFile(const QString& path, const Performance& performance,
                        const Progress& progress, QString* error) override {
        thread = QThread::currentThread();
        paths.push_back(path);
        performances.push_back(performance);
        if (!renderUntilCancelled) {
            if (result == Result::Failed && error)
                *error = QStringLiteral("磁盘已满");
            return result;
        }
        // A long render: reports its progress until told to stop.
        QElapsedTimer running;
        running.start();
        // Progress climbs by 0.001 every 10 ms and stops at 0.99, so it never reports completion;
        // the loop lasts 10 s, longer than the tests' 5 s waits, so a passing test saw Cancelled
        // rather than the loop running out.
        for (double done = 0; running.elapsed() < 10000; done = std::min(done + 0.001, 0.99)) {
            if (!progress(done))
                return Result::Cancelled;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Result::Written;
    }

    Result result = Result::Written;
    bool renderUntilCancelled = false;
    // Read by the test once the render has ended.
    QThread* thread = nullptr;
    std::vector<QString> paths;
    std::vector<Performance> performances;
};

class ExportCommandsTest : public ::testing::Test, protected lumeko::testing::ScratchFolder {
protected:
    // The menu and its New action must exist first, because ExportCommands places its entries
    // right after New. The sound is channel 3, one octave down (-12 semitones), Major.
    ExportCommandsTest() {
        fileMenu_ = window_.menuBar()->addMenu(QStringLiteral("文件(&F)"));
        newAction_ = fileMenu_->addAction(QStringLiteral("新建(&N)"));
        fileMenu_->addSeparator();
        fileMenu_->addAction(QStringLiteral("退出(&E)"));
        sound_.selection = {3, -12, chords::ChordType::Major};
        sound_.preset = defaultChannels()[3];
        commands_ = new ExportCommands(
            fileMenu_, newAction_,
            {[this]() -> const Recording& { return recording_; }, [this] { return sound_; }},
            messages_, &window_, dialogs_, &renderer_);
    }

    // Uses the same performRecording as the export, on the fixture's state at the moment of the
    // call.
    Performance expectedPerformance() const { return performRecording(recording_, sound_); }
    // Starts the audio export and waits for the render to end.
    void exportWavAndWait() {
        // The spy is attached before the export starts, so a signal sent during the call is still
        // counted.
        QSignalSpy ended(commands_, &ExportCommands::renderEnded);
        commands_->exportWav();
        // If the export ended without starting a render, no signal will come and waiting would
        // only time out.
        if (commands_->isRendering()) {
            EXPECT_TRUE(ended.wait(5000));
        }
    }

    QMainWindow window_;
    QMenu* fileMenu_ = nullptr;
    QAction* newAction_ = nullptr;
    Recording recording_;
    SoundSnapshot sound_;
    FakeFileDialogs dialogs_;
    FakeMessageBoxes messages_;
    FakeRenderer renderer_;
    ExportCommands* commands_ = nullptr;
};

} // namespace

TEST_F(ExportCommandsTest, EntriesFollowNewAndAreEnabledOnlyWithARecording) {
    QStringList texts;
    for (const QAction* action : fileMenu_->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts,
              (QStringList{"新建(&N)", "导出MIDI文件(&M)...", "导出音频(&W)...", "-", "退出(&E)"}));

    EXPECT_FALSE(commands_->exportMidiAction()->isEnabled());
    EXPECT_FALSE(commands_->exportAudioAction()->isEnabled());
    recording_ = {{0.5f, press(12)}, {0.5f, R}};
    // Opening the menu re-reads the recording through the callback; updateEnabled below does the
    // same directly.
    emit fileMenu_->aboutToShow();
    EXPECT_TRUE(commands_->exportMidiAction()->isEnabled());
    EXPECT_TRUE(commands_->exportAudioAction()->isEnabled());
    recording_.clear();
    commands_->updateEnabled();
    EXPECT_FALSE(commands_->exportMidiAction()->isEnabled());
    EXPECT_FALSE(commands_->exportAudioAction()->isEnabled());

    // Reached another way while empty, an entry asks nothing and writes nothing.
    commands_->exportMidi();
    commands_->exportWav();
    EXPECT_TRUE(dialogs_.asked.empty());
}

TEST_F(ExportCommandsTest, CancellingTheSaveDialogChangesNothing) {
    recording_ = {{0.5f, press(12)}, {0.5f, R}};
    commands_->updateEnabled();
    // An empty answer acts as the user cancelling the save dialog.
    dialogs_.answer.reset();
    commands_->exportMidiAction()->trigger();
    commands_->exportAudioAction()->trigger();
    // Both entries open a save dialog, each with its own filter.
    ASSERT_EQ(dialogs_.asked.size(), 2u);
    EXPECT_EQ(dialogs_.asked[0].kind, FakeFileDialogs::Asked::Kind::Save);
    EXPECT_EQ(dialogs_.asked[0].filter, QStringLiteral("MIDI文件(*.mid)"));
    EXPECT_EQ(dialogs_.asked[1].filter, QStringLiteral("WAV音频(*.wav)"));
    EXPECT_TRUE(renderer_.paths.empty());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(recording_, (Recording{{0.5f, press(12)}, {0.5f, R}}));
}

TEST_F(ExportCommandsTest, MidiExportWritesTheRecordingWithTheCurrentSound) {
    recording_ = {{0.25f, press(12)}, {0.5f, R}, {0.125f, press(30)}, {0.5f, R}};
    dialogs_.answer = path("take.mid");
    commands_->exportMidi();
    EXPECT_EQ(contents(path("take.mid")), standardMidiFile(expectedPerformance()));
    EXPECT_TRUE(messages_.shown.empty());

    // A name typed without its extension gets it.
    dialogs_.answer = path("second");
    commands_->exportMidi();
    // Only second.mid appears, never a bare file named second.
    EXPECT_EQ(files(), (QStringList{"second.mid", "take.mid"}));
}

TEST_F(ExportCommandsTest, AnExistingFileUnderTheAddedExtensionIsReplacedOnlyWhenConfirmed) {
    recording_ = {{0.25f, press(12)}, {0.5f, R}};
    QFile old(path("song.mid"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();

    // The answer song becomes song.mid, which already exists, so the user is asked first; No keeps
    // the older bytes.
    dialogs_.answer = path("song");
    messages_.answer = MessageBoxes::Answer::No;
    commands_->exportMidi();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].kind, FakeMessageBoxes::Shown::Kind::Question);
    EXPECT_EQ(contents(path("song.mid")), "older");

    // Yes replaces the whole file with the export.
    messages_.answer = MessageBoxes::Answer::Yes;
    commands_->exportMidi();
    EXPECT_EQ(contents(path("song.mid")), standardMidiFile(expectedPerformance()));
}

TEST_F(ExportCommandsTest, WavExportRendersTheSamePerformance) {
    recording_ = {{0.25f, press(12)}, {0.5f, R}};
    dialogs_.answer = path("take.wav");
    exportWavAndWait();
    ASSERT_EQ(renderer_.paths.size(), 1u);
    // Off the window thread.
    EXPECT_NE(renderer_.thread, QThread::currentThread());
    EXPECT_EQ(renderer_.paths[0], path("take.wav"));
    EXPECT_EQ(renderer_.performances[0].messages, expectedPerformance().messages);
    // 720 ticks is the 0.75 s of the two gaps at 960 ticks per second.
    EXPECT_EQ(renderer_.performances[0].endTick, 720);
    EXPECT_TRUE(messages_.shown.empty());
}

// Three failures in turn: a MIDI file in a folder that does not exist, a render that fails with
// its own message, and no renderer at all; each becomes one critical box titled Lumeko.
TEST_F(ExportCommandsTest, FailuresAreShownAndLeaveNoFile) {
    recording_ = {{0.25f, press(12)}, {0.5f, R}};
    dialogs_.answer = path("no/such/folder/take.mid");
    commands_->exportMidi();
    renderer_.result = AudioRenderer::Result::Failed;
    dialogs_.answer = path("take.wav");
    exportWavAndWait();

    // Without a renderer the export reports an error instead of rendering, which is why the fake
    // logs only one path.
    commands_->setAudioRenderer(nullptr);
    exportWavAndWait();

    ASSERT_EQ(messages_.shown.size(), 3u);
    for (const auto& shown : messages_.shown) {
        EXPECT_EQ(shown.kind, FakeMessageBoxes::Shown::Kind::Critical);
        EXPECT_EQ(shown.title, QStringLiteral("Lumeko"));
    }
    // The box names the path with the platform's separators.
    EXPECT_TRUE(messages_.shown[0].text.contains(
        QDir::toNativeSeparators(path("no/such/folder/take.mid"))));
    // The renderer's own error text reaches the user.
    EXPECT_TRUE(messages_.shown[1].text.contains(QStringLiteral("磁盘已满")));
    EXPECT_EQ(renderer_.paths.size(), 1u);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ExportCommandsTest, TheWindowGoesOnDuringARenderAndTheDialogCancelsIt) {
    // A ten-minute take, so the render ends only when it is cancelled.
    recording_ = {{0.25f, press(12)}, {600.0f, R}};
    dialogs_.answer = path("long.wav");
    renderer_.renderUntilCancelled = true;
    QSignalSpy ended(commands_, &ExportCommands::renderEnded);
    commands_->exportWav();
    // The command returned while the render runs; the entries wait for it.
    ASSERT_TRUE(commands_->isRendering());
    EXPECT_FALSE(commands_->exportAudioAction()->isEnabled());
    EXPECT_FALSE(commands_->exportMidiAction()->isEnabled());
    // While a render runs, a second audio export asks for no file.
    commands_->exportWav();
    EXPECT_EQ(dialogs_.asked.size(), 1u);

    // The progress dialog shows up and moves while the window thread answers.
    QProgressDialog* dialog = nullptr;
    // A value above 0 shows that progress reported on the render thread reaches the dialog while
    // this thread runs its event loop.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            dialog = window_.findChild<QProgressDialog*>();
            return dialog && dialog->isVisible() && dialog->value() > 0;
        },
        5000));
    EXPECT_FALSE(dialog->isModal());
    auto* cancelButton = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancelButton, nullptr);
    // After the click the next progress call returns false, so the renderer returns Cancelled.
    cancelButton->click();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(commands_->isRendering());
    EXPECT_TRUE(commands_->exportAudioAction()->isEnabled());
    // A cancelled render shows no message, and its dialog is destroyed, not just hidden.
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(window_.findChild<QProgressDialog*>(), nullptr);
}

TEST_F(ExportCommandsTest, DestroyedDuringARenderItCancelsAndWaits) {
    recording_ = {{0.25f, press(12)}, {600.0f, R}};
    dialogs_.answer = path("long.wav");
    renderer_.renderUntilCancelled = true;
    commands_->exportWav();
    ASSERT_TRUE(commands_->isRendering());
    QElapsedTimer took;
    took.start();
    // The destructor must cancel the render and wait for its thread; the 5 s limit is well under
    // the fake's 10 s loop.
    delete commands_;
    EXPECT_LT(took.elapsed(), 5000) << "the render was not cancelled";
    EXPECT_EQ(renderer_.paths.size(), 1u);
}
