#pragma once

#include "platform/fluidsynth/SynthProblem.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumeko {

// Which SoundFont files the built-in synthesizer and `lumeko-vrk to-wav` try, in order; both
// load the first candidate that loads, skipping a broken one for the next.
//
// A file given by the user is the only candidate: when it is missing or its RIFF structure
// is broken, that is a problem the user hears about, not a reason to play another file.
// Without one, the candidates are the files of the usual places that exist and whose
// structure looks whole (a broken one is named on standard error and skipped). When none
// is left, the user hears which file was broken and why, or where no file was found.
class SoundFontSearch {
public:
    // givenFile: --soundfont's path, or empty to search `places`; `folder`: where a user
    // puts a SoundFont, named when the places hold none.
    SoundFontSearch(const QString& givenFile, const QStringList& places,
                    const QString& folder = {});
    // The given file, or else the usual places of a program in programDir.
    static SoundFontSearch forProgram(const QString& givenFile, const QString& programDir);

    bool hasGivenFile() const { return hasGivenFile_; }
    // The files to load, first choice first; empty when there is none.
    const QStringList& candidates() const { return candidates_; }
    // Why the given file cannot be used; nothing when it can or none was given.
    const std::optional<SynthProblem>& givenFileProblem() const { return givenFileProblem_; }
    // Why the search found nothing to load, without a given file: the first broken file and
    // its defect, or else the folder and that it holds no SoundFont. Nothing when there is a
    // candidate.
    const std::optional<SynthProblem>& noneFoundProblem() const { return noneFoundProblem_; }

    // The system's General MIDI SoundFonts (not on Windows), then the .sf2 and .sf3 files of
    // the soundfonts/ folders beside the program, by name.
    static QStringList standardPlaces(const QString& programDir);
    // The soundfonts/ folder beside the program that exists (the build tree's or the
    // installed one), else the first.
    static QString programFolder(const QString& programDir);
    // Why a file cannot be a SoundFont, from its RIFF structure (header, chunk sizes against
    // the file's size, the three parts); nothing when it looks whole.
    static std::optional<QString> defect(const QString& path);

private:
    bool hasGivenFile_ = false;
    QStringList candidates_;
    std::optional<SynthProblem> givenFileProblem_;
    std::optional<SynthProblem> noneFoundProblem_;
};

} // namespace lumeko
