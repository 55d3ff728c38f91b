/*
 * Opens the score window from the file menu and checks what song it shows. The song shown is
 * either the recording that just ended or a played numbered-score file. Songs reach the score
 * through parts().currentSong(), which the recorder panel fills. The window's layout glyphs are
 * read back to see which PC key names label the notes at a given octave. ScratchFolder supplies
 * the files that are played.
 */
#include "MainWindowFixture.h"

#include "core/keyboard/NoteEngine.h"
#include "core/recording/RecordingCommands.h"
#include "core/score/CurrentSong.h"
#include "support/ScratchFolder.h"
#include "ui/keyboard/SoundPanel.h"
#include "ui/keyboard/Spinner.h"
#include "ui/recording/RecorderPanel.h"
#include "ui/score/ScoreWindow.h"
#include "ui/window/MainMenus.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStringEncoder>

using namespace lumeko;

namespace {

class ScoreWindowTest : public lumeko::testing::MainWindowTest,
                        protected lumeko::testing::ScratchFolder {
protected:
    // Finds the action by its menu text and returns nullptr when no such entry exists, which the
    // first test asserts against.
    QAction* scoreAction() const {
        for (QAction* action : parts().menus().fileMenu()->actions())
            if (action->text() == QStringLiteral("乐谱(&P)..."))
                return action;
        return nullptr;
    }

    // Each trigger is expected to show and return the same score window held by parts(), not a new
    // one.
    ScoreWindow* openScore() {
        scoreAction()->trigger();
        return parts().scoreWindow();
    }

    // Collects only the key-name glyphs, in layout order, so a note with no key on the keyboard
    // adds nothing.
    QStringList keyNames() const {
        QStringList names;
        for (const score::Glyph& glyph : parts().scoreWindow()->view().layout().glyphs)
            if (glyph.kind == score::GlyphKind::KeyName)
                names << glyph.text;
        return names;
    }
};

TEST_F(ScoreWindowTest, F2OpensItBesideTheMainWindowWhichKeepsItsSize) {
    ASSERT_TRUE(scoreAction());
    EXPECT_EQ(scoreAction()->shortcut(), QKeySequence(Qt::Key_F2));
    const QSize mainSize = window->size();
    ScoreWindow* score = openScore();
    ASSERT_TRUE(score);
    EXPECT_TRUE(score->isVisible());
    EXPECT_TRUE(score->isWindow());
    EXPECT_EQ(window->size(), mainSize);
    EXPECT_EQ(score->windowTitle(), QStringLiteral("乐谱"));
    // Empty: the hint says why.
    const auto labels = score->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
        return label->isVisible() && label->text().startsWith(QStringLiteral("没有乐谱"));
    }));
    score->hide();
    EXPECT_EQ(openScore(), score); // the same window again
    EXPECT_TRUE(score->isVisible());
}

TEST_F(ScoreWindowTest, TheRecordingJustEndedBecomesTheSongAndItsKeysFollowTheOctave) {
    ScoreWindow* score = openScore();
    RecordingCommands& commands = parts().recorderPanel().commands();
    commands.clickButton(RecordingButton::Start);
    // Half-second clock steps give the two notes real lengths without any wall time passing.
    desktop.clock.advance(0.5);
    parts().noteEngine().pressKey(12);
    desktop.clock.advance(0.5);
    parts().noteEngine().releaseKey(12);
    parts().noteEngine().pressKey(14);
    desktop.clock.advance(0.5);
    parts().noteEngine().releaseKey(14);
    EXPECT_TRUE(parts().currentSong().song().isEmpty()); // not before 录制结束
    commands.clickButton(RecordingButton::End);

    const score::ScoreSong& song = parts().currentSong().song();
    ASSERT_EQ(song.notes.size(), 2u);
    EXPECT_FALSE(song.beatsKnown);
    EXPECT_EQ(song.notes[0].note, 48);
    // Keys 12 and 14 sound 48 and 50, which are labelled D and F at the starting octave.
    EXPECT_EQ(keyNames(), (QStringList{"D", "F"}));
    parts().soundPanel().octaveSpinner()->setValue(-1);
    // One octave down the same notes sit twelve keys higher on the keyboard, under the ; and '
    // keys.
    EXPECT_EQ(keyNames(), (QStringList{";", "'"}));
    parts().soundPanel().octaveSpinner()->setValue(3);
    EXPECT_FALSE(score->view().layout().glyphs.empty());
    // At octave 3 key 0 sounds 72, so 48 and 50 lie below the keyboard and are drawn without key
    // names.
    EXPECT_TRUE(keyNames().isEmpty()); // both below the keys: marks instead
}

TEST_F(ScoreWindowTest, PlayingANumberedScoreShowsItWithItsBeats) {
    // The score file is written as GB18030 bytes so the header text is read in that encoding.
    QStringEncoder gbk("GB18030");
    const QString path =
        put("song.vrk", gbk(QStringLiteral("简谱倍数:0.5\r\n\r\n\r\n1,0.5|2,0.5|3,1|5,2\r\n")));
    parts().recorderPanel().playFile(std::filesystem::path(path.toStdString()));
    const score::ScoreSong& song = parts().currentSong().song();
    EXPECT_TRUE(song.beatsKnown);
    // The title comes from the file name without its extension.
    EXPECT_EQ(song.title, QStringLiteral("song"));
    ASSERT_EQ(song.notes.size(), 4u);
    // The fourth entry, "5,2", comes out as 8 sixteenths.
    EXPECT_EQ(song.notes[3].lengthSixteenths, 8);
    // The next playback of the same recording shows it still with its beats.
    parts().recorderPanel().stop();
    // The song is cleared first so the check after replay only passes if replay fills it again
    // with its beats.
    parts().currentSong().clear();
    parts().recorderPanel().commands().clickButton(RecordingButton::Replay);
    EXPECT_TRUE(parts().currentSong().song().beatsKnown);
}

} // namespace
