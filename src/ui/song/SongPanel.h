#pragma once

#include "ui/song/MidiSongDialog.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace lumeko {

class FileDialogs;
class MessageBoxes;
class PracticePanel;
class RecorderPanel;
class SoundControls;

// What the song panel works with: parts of the main window and the system's services.
struct SongPanelParts {
    QWidget& window;
    QMenu& fileMenu;
    QAction* after; // the entry follows this one
    SoundControls& controls;
    RecorderPanel& recorder;
    PracticePanel& practice;
    MessageBoxes& messages;
    FileDialogs& dialogs;
    // The open and save dialogs start in its songs folder 录制; empty for the running
    // program's.
    QString programFolder;
};

// Songs from MIDI files on the main window: the File menu entry 打开MIDI文件, the dialog of a
// file (also for the song list's MIDI files and a FILE.mid named at start), and what its
// buttons do: play the part on the keyboard, practise it, or keep it as a recording file.
class SongPanel : public QObject {
    Q_OBJECT

public:
    explicit SongPanel(const SongPanelParts& parts);
    ~SongPanel() override;

    // The menu entry: asks for a MIDI file, then opens it. Cancelling changes nothing.
    void chooseAndOpen();
    // Reads the file and shows its dialog; a file that is not a valid MIDI file shows the
    // reader's reason in a warning and changes nothing.
    void open(const std::filesystem::path& path);
    // Practises the part proposed for the keys with its accompaniment, as the dialog's
    // defaults would, without asking (--practice with a MIDI file).
    void practise(const std::filesystem::path& path);

    // Shows the dialog of a song; tests answer in its place.
    using Ask = std::function<std::optional<SongAnswer>(const song::MidiSong& song,
                                                        const QString& fileName)>;
    void setAsk(Ask ask) { ask_ = std::move(ask); }

    QAction* openAction() const { return openAction_; }

    static constexpr const char* MenuCaptionText = QT_TR_NOOP("打开MIDI文件(&M)...");
    static constexpr const char* OpenTitleText = QT_TR_NOOP("打开MIDI文件");
    static constexpr const char* FilterText = QT_TR_NOOP("MIDI文件(*.mid *.midi *.kar)");
    static constexpr const char* SaveTitleText = QT_TR_NOOP("保存为录制文件");

private:
    // Reads the song; a file that is not a valid MIDI file shows why.
    std::optional<song::MidiSong> read(const std::filesystem::path& path);
    // askOptions: 跟弹练习 asks how to practise first.
    void perform(const song::MidiSong& song, const QString& fileName, const SongAnswer& answer,
                 bool askOptions = true);
    // The part on the panel: 单音, the part's instrument on the panel's channel, and the
    // octave setting the part was fitted for.
    void applyPartSound(const song::SongPart& part, int octave);
    void saveAsRecording(const Recording& events);

    SongPanelParts parts_;
    QString songsFolder_;
    QAction* openAction_;
    Ask ask_;
};

} // namespace lumeko
