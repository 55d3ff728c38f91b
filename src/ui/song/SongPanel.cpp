/*
 * Adds the File menu entry for MIDI files and carries a chosen file from reading through the
 * dialog to the chosen action. open reads the file and asks through ask_, which tests can replace.
 * practise skips the dialog and uses the proposed part with default fit settings. perform checks
 * the part, fits it, and then sets the panel sound before it plays, practises or saves the fitted
 * events. The open and save dialogs start in songsFolder_, which is fixed when the panel is built.
 */
#include "ui/song/SongPanel.h"

#include "core/desktop/VersionTitle.h"
#include "core/keyboard/SoundControls.h"
#include "core/recording/FileNames.h"
#include "core/recording/RecordingCommands.h"
#include "core/recording/RecordingFile.h"
#include "core/recording/SongList.h"
#include "core/score/ScoreSong.h"
#include "core/song/Accompaniment.h"
#include "core/song/MidiFileReader.h"
#include "core/system/FileDialogs.h"
#include "core/system/MessageBoxes.h"
#include "ui/common/MenuPlacement.h"
#include "ui/practice/PracticePanel.h"
#include "ui/recording/RecorderPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

namespace lumeko {

// The panel is a child of the main window. The default ask_ shows the real dialog over that
// window, and setAsk can replace it.
SongPanel::SongPanel(const SongPanelParts& parts)
    : QObject(&parts.window)
    , parts_(parts)
    , songsFolder_(songs::recordingsFolder(parts.programFolder.isEmpty()
                                               ? QCoreApplication::applicationDirPath()
                                               : parts.programFolder))
    , openAction_(new QAction(tr(MenuCaptionText), &parts.fileMenu))
    , ask_([&window = parts.window](const song::MidiSong& song, const QString& fileName) {
        return MidiSongDialog::ask(song, fileName, &window);
    }) {
    insertActionsAfter(parts.fileMenu, parts.after, {openAction_});
    connect(openAction_, &QAction::triggered, this, &SongPanel::chooseAndOpen);
}

SongPanel::~SongPanel() = default;

void SongPanel::chooseAndOpen() {
    const auto path = parts_.dialogs.openFileName(tr(OpenTitleText), tr(FilterText), songsFolder_);
    // A cancelled dialog gives nothing or an empty path, and both leave everything unchanged.
    if (path && !path->isEmpty())
        open(filenames::pathOf(*path));
}

std::optional<song::MidiSong> SongPanel::read(const std::filesystem::path& path) {
    song::MidiReadError error;
    auto song = song::readMidiFile(path, &error);
    // The warning carries the reader's own message, titled with the program name.
    if (!song)
        parts_.messages.warning(programName(), error.message);
    return song;
}

void SongPanel::open(const std::filesystem::path& path) {
    const auto song = read(path);
    if (!song)
        return;
    // The display name becomes the dialog's title and, in perform, the practice name and the base
    // of the score's title.
    const QString fileName = filenames::displayName(path.filename());
    if (const auto answer = ask_(*song, fileName))
        perform(*song, fileName, *answer);
}

void SongPanel::practise(const std::filesystem::path& path) {
    const auto song = read(path);
    if (!song)
        return;
    SongAnswer answer{SongAction::Practise, {}};
    // No dialog is shown here: the fit keeps SongChoice's defaults, and the part is the proposed
    // one or 0 when none is proposed. perform then drops a part it cannot find.
    answer.choice.part = song::defaultKeyboardPart(song::songParts(*song), *song).value_or(0);
    perform(*song, filenames::displayName(path.filename()), answer, false);
}

void SongPanel::perform(const song::MidiSong& song, const QString& fileName,
                        const SongAnswer& answer, bool askOptions) {
    // The parts are derived again from the song, so a part number that was not found, or that is
    // percussion, ends the action silently.
    const auto parts = song::songParts(song);
    const song::SongPart* part = song::findPart(parts, answer.choice.part);
    if (!part || part->percussion)
        return;
    // The lambdas below run only in the branch that needs them, so Save builds neither an
    // accompaniment nor a score. They run after applyPartSound, so curChannel is read once the
    // part's sound is set.
    const song::FittedPart fitted = song::fitPart(song, *part, answer.choice.fit);
    // After the part's sound is set: the accompaniment keeps off the panel's channel.
    const auto accompaniment = [&] {
        if (!answer.choice.accompaniment)
            return MessageSchedule{};
        return song::accompaniment(song, parts,
                                   {.keyboardPart = part->number,
                                    .panelChannel = parts_.controls.curChannel(),
                                    .tempoPercent = answer.choice.fit.tempoPercent});
    };
    // The part at its own pitches, as the score window shows it.
    const auto scoreOfPart = [&] {
        // completeBaseName drops only the last suffix, so "song.mid" gives "song" and "a.b.mid"
        // gives "a.b".
        return score::songOfMidiNotes(song, song::partNotes(song, *part),
                                      QFileInfo(fileName).completeBaseName(),
                                      answer.choice.fit.tempoPercent);
    };
    switch (answer.action) {
    case SongAction::Play:
        applyPartSound(*part, fitted.octave);
        parts_.recorder.playSong(fitted.events, accompaniment(), scoreOfPart());
        break;
    case SongAction::Practise:
        applyPartSound(*part, fitted.octave);
        parts_.practice.startSong(fitted.events, fileName, accompaniment(),
                                  song::songBeats(song, answer.choice.fit.tempoPercent), askOptions,
                                  scoreOfPart());
        break;
    case SongAction::Save:
        // Saving writes only the fitted keyboard events, with no accompaniment.
        saveAsRecording(fitted.events);
        break;
    }
}

void SongPanel::applyPartSound(const song::SongPart& part, int octave) {
    // A chord mode would sound a chord for every note of the tune.
    parts_.controls.chord().selectOption(true);
    // Calls go in this order: single-note mode first, then the part's program, then the octave the
    // fit chose.
    parts_.controls.chooseProgram(part.program);
    // The keys of the fitted part sound the song's notes at the octave it was fitted for.
    parts_.controls.setValue(SoundControls::Bar::Octave, octave);
}

void SongPanel::saveAsRecording(const Recording& events) {
    const auto path = parts_.dialogs.saveFileName(
        tr(SaveTitleText), RecordingCommands::tr(RecordingCommands::DialogFilterText),
        songsFolder_);
    // A cancelled dialog or an empty path saves nothing.
    if (!path || path->isEmpty())
        return;
    // Asked as 保存 asks it.
    if (QFileInfo::exists(*path) &&
        parts_.messages.plainQuestion(
            programName(), RecordingCommands::tr(RecordingCommands::OverwriteQuestionText)) !=
            MessageBoxes::Answer::Yes)
        return;
    QString error;
    // A failed write names the file and the writer's error in a warning. Success shows nothing.
    if (!writeRecordingFile(*path, events, &error))
        parts_.messages.warning(programName(),
                                tr("文件没有保存：%1\n%2").arg(QFileInfo(*path).fileName(), error));
}

} // namespace lumeko
