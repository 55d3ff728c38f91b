#include "core/keyboard/ChordSelector.h"

#include <algorithm>

namespace lumeko {

using chords::ChordType;

ChordSelector::ChordSelector(QObject* parent)
    : QObject(parent)
    , barValue_(chords::numberOf(ChordType::Major7th))
    , label_(chords::chordName(ChordType::Major7th)) {}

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
    // The bar holds 0..10, every one a chord type.
    chordType_ = chords::chordTypeOf(barValue_).value_or(ChordType::SingleNote);
    label_ = chords::chordName(chordType_);
    const bool singleNote = chordType_ == ChordType::SingleNote;
    // Selecting the other option runs its click handler, which may move the bar again.
    if (singleNote != singleNote_) {
        singleNote_ = singleNote;
        optionClicked();
    }
}

void ChordSelector::optionClicked() {
    const int value = chords::numberOf(singleNote_ ? ChordType::SingleNote : ChordType::Major7th);
    // Setting the bar to the value it holds raises no change of its own.
    if (value != barValue_) {
        barValue_ = value;
        barChanged();
    }
    barChanged();
}

} // namespace lumeko
