#pragma once

#include "core/midi/ScheduledMessage.h"
#include "core/practice/PracticeOptions.h"
#include "core/practice/PracticePlan.h"
#include "core/practice/PracticeSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace lumeko {

class Clock;
class FileDialogs;
class MessageBoxes;
class PracticeHistory;
class Player;

// 跟弹练习: practising a recording file or score key by key. It takes the presses of the
// note engine, whatever played them, and tells the window when the hint or the progress
// changes; the window draws the hint, shows the progress and stops other playing.
class PracticeCommands : public QObject {
    Q_OBJECT

public:
    // songsFolder: where the open dialog starts.
    PracticeCommands(const Clock& clock, FileDialogs& dialogs, MessageBoxes& messages,
                     QString songsFolder, QObject* parent = nullptr);
    ~PracticeCommands() override;

    // The menu entry: asks for a recording file, then practises it. Cancelling changes
    // nothing.
    void chooseAndStart();
    // Practises the song of this file, ending a practice in progress. A missing file or a
    // file without notes shows a message and leaves everything as it was.
    // askOptions: the practice dialog asks how first (the menu entry; not --practice).
    bool start(const QString& path, bool askOptions = false);
    // Practises these events; a song's accompaniment plays up to the current step's time
    // and waits there until the step is done (or in time, plays on).
    // name: the song's name in the history.
    bool startRecording(const Recording& events, const QString& name,
                        MessageSchedule accompaniment = {},
                        std::optional<SongBeats> beats = std::nullopt);
    // Practises a song as the options say: a loop first when they have one, then the
    // whole song or the summary.
    bool startSong(PracticeSong song);
    // Asks how to practise the song (the practice dialog), then practises it; cancelling
    // changes nothing.
    bool askAndStart(PracticeSong song);

    // The practice dialog: the options to practise with, from the current ones, the song's
    // number of steps and whether it knows its beat; nothing when cancelled. Without one,
    // the current options stay.
    using OptionsAsker = std::function<std::optional<PracticeOptions>(
        const PracticeOptions& current, int stepCount, bool songKnowsItsBeat)>;
    void setOptionsAsker(OptionsAsker asker) { askOptions_ = std::move(asker); }

    // How the next practice goes (the practice dialog's choices).
    void setOptions(const PracticeOptions& options) { options_ = options; }
    const PracticeOptions& options() const { return options_; }

    // In time: judges the steps whose time has passed. A timer calls it a millisecond after
    // the current step's time has passed; tests call it themselves.
    void checkTime();

    // The player of the accompaniment, a player of its own (the window's plays the songs).
    void setAccompanimentPlayer(Player* player) { accompaniment_ = player; }
    // Where each finished practice is kept; none keeps nothing.
    void setHistory(PracticeHistory* history) { history_ = history; }
    // Ends a practice in progress early, without a summary.
    void stop();
    // A key was pressed on the keyboard.
    void keyPressed(int key);
    // A key was released: the release of the press that finished the song brings the
    // summary.
    void keyReleased(int key);

    bool isPractising() const { return session_ != nullptr; }
    // The session in progress, or nullptr.
    const PracticeSession* session() const { return session_.get(); }
    // The progress for the window title while practising: "练习 3/24"; empty otherwise.
    QString progress() const;
    // The keys to draw in the hint colour.
    std::vector<int> hintKeys() const;
    // The time in the song of the current step; nothing when not practising or finished.
    std::optional<double> currentStepSeconds() const;
    // Makes current the last step starting at or before this time of the song (the first
    // when none does), as a click on the score's note asks.
    void goToStepAt(double songSeconds);
    // Practises the steps from one time of the song to another as a loop (the score's
    // chosen notes), starting the song again; the loop's other choices stay as they were.
    void loopBetween(double fromSeconds, double toSeconds);

    // The texts the user reads, as written; shown through tr().
    static constexpr const char* PracticeTitleText = QT_TR_NOOP("跟弹练习");
    static constexpr const char* NothingToPractiseText =
        QT_TR_NOOP("这个文件里没有可以练习的音符。");
    static inline const QString NothingToPractise = QString::fromUtf8(NothingToPractiseText);
    // %1 the reason.
    static constexpr const char* HistoryNotSavedText = QT_TR_NOOP("练习记录没有保存：%1");

signals:
    // A practice is about to begin: playback and recording must end now.
    void aboutToStart();
    // A practice began, or its hint or progress changed.
    void changed();
    // The summary is shown next: nothing should go on sounding under the message box.
    void aboutToShowSummary();
    // Practice is over; the keyboard goes back to normal.
    void ended();
    // A run begins: the whole song, or a pass of a loop.
    void runStarted();
    // In time: the step at this time of the song was judged.
    void stepJudged(double songSeconds, Judgement judgement);
    // A practice of this file began (after changed()): the score shows the file's song.
    void fileStarted(const QString& path);

private:
    void finish();
    void holdAccompaniment();
    void startRun(bool loopPass);
    void scheduleTimeCheck();
    void keepInHistory();
    void reportJudgements();

    const Clock& clock_;
    FileDialogs& dialogs_;
    MessageBoxes& messages_;
    QString songsFolder_;
    std::unique_ptr<PracticeSession> session_;
    PracticeOptions options_;
    PracticeSong song_;
    bool loopPass_ = false;
    int cleanRuns_ = 0; // passes of the loop in a row without a miss
    std::size_t reportedJudgements_ = 0;
    // The time of each step in the run, for the accompaniment's hold.
    std::vector<double> stepTimes_;
    // The same steps' times in the song, as the score window knows them.
    std::vector<double> songStepTimes_;
    QTimer timeCheck_;
    Player* accompaniment_ = nullptr;
    PracticeHistory* history_ = nullptr;
    OptionsAsker askOptions_;
    // The key whose press finished the song: it sounds until released, then the summary comes.
    std::optional<int> finishingKey_;
};

} // namespace lumeko
