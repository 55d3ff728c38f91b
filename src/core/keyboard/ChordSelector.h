#pragma once

#include "core/midi/Chords.h"

#include <QObject>
#include <QString>

namespace lumeko {

// The chord bar of the sound panel, the label that names its chord and the two option
// buttons 单音 / 和弦, and the chord type they select. The bar and the buttons drive each other:
// moving the bar to 0 selects 单音, away from 0 selects 和弦, and selecting an option sets the bar
// to 0 or 3. The widgets only show this state and forward the user's actions; the
// note engine reads the chord type through SoundControls::selection().
class ChordSelector : public QObject {
    Q_OBJECT

public:
    explicit ChordSelector(QObject* parent = nullptr);

    // The bar's value, 0..10: the number of a chord type.
    int barValue() const { return barValue_; }
    // A single note until the bar is first set, then always the chord type of the bar's value.
    chords::ChordType chordType() const { return chordType_; }
    const QString& label() const { return label_; }
    bool singleNoteSelected() const { return singleNote_; }

    // The bar was moved by the user or set by the program: the chord type follows it every
    // time, also when the value is the one it already shows.
    void setBarValue(int value);
    // The user selected option 单音 (true) or 和弦 (false); acts only when the selection
    // changes.
    void selectOption(bool singleNote);

signals:
    // Something above changed; the views read the state again.
    void changed();

private:
    void barChanged();
    void optionClicked();

    int barValue_;
    chords::ChordType chordType_ = chords::ChordType::SingleNote;
    QString label_;
    bool singleNote_ = false;
};

} // namespace lumeko
