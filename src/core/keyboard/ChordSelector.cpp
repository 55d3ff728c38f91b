#include "core/keyboard/ChordSelector.h"

#include "core/midi/Chords.h"

#include <algorithm>

namespace lumeko {

ChordSelector::ChordSelector(QObject* parent)
    : QObject(parent)
    , barValue_(chords::Major7th)
    , label_(chords::chordName(chords::Major7th)) {}

void ChordSelector::setBarValue(int value) {
    barValue_ = std::clamp(value, 0, chords::ChordTypeCount - 1);
    barChanged();
    emit changed();
}

void ChordSelector::selectOption(bool singleNote) {
    if (singleNote == singleNote_)
        return;
    singleNote_ = singleNote;
    optionClicked();
    emit changed();
}

void ChordSelector::barChanged() {
    setChordType(barValue_);
    label_ = chords::chordName(chordType_);
    const bool singleNote = chordType_ == chords::SingleNote;
    // Selecting the other option runs its click handler, which may move the bar again.
    if (singleNote != singleNote_) {
        singleNote_ = singleNote;
        optionClicked();
    }
}

void ChordSelector::optionClicked() {
    const int value = singleNote_ ? chords::SingleNote : chords::Major7th;
    // Setting the bar to the value it holds raises no change of its own.
    if (value != barValue_) {
        barValue_ = value;
        barChanged();
    }
    barChanged();
}

void ChordSelector::setChordType(int chordType) {
    if (chordType == chordType_)
        return;
    chordType_ = chordType;
    emit chordTypeChanged(chordType_);
}

} // namespace lumeko
