/*
 * Turns key presses by index, and notes from MIDI input, into note-on and note-off messages for
 * the synth, key colour changes and recorder events. Keyed presses are held per key index in
 * presses_, each with the chord notes it sent and the keys those notes fall on; MIDI notes are
 * held per note number in inputNotes_. Both paths light keys through a per-key counter, so a key
 * covered by two holders goes dark only when the last one ends. Every press reads the channel,
 * octave offset and chord type from the selection callback at that moment, and stores the channel
 * so that its release goes to the same one.
 */
#include "core/keyboard/NoteEngine.h"

#include "core/midi/KeyNotes.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"

namespace lumeko {

NoteEngine::NoteEngine(MidiOutput& synth, SelectionSource selection, QObject* parent)
    : QObject(parent)
    , synth_(synth)
    , selection_(std::move(selection))
    , keyTips_(keymap::keyTips()) {}

// On a muted channel the press is still recorded and keyPressed is still emitted, but no notes
// start.
void NoteEngine::pressKey(int index) {
    if (!keymap::isValidKey(index))
        return;
    reportPress(index);
    const SoundSelection sound = selection_();
    if (!synth_.channel(sound.channel).mute)
        start(index, sound);
    emit keyPressed(index);
}

// A key that holds no press still emits the cleared tip, the recorded release (when Reported) and
// keyReleased.
void NoteEngine::releaseKey(int index, ReleaseReport report) {
    if (!keymap::isValidKey(index))
        return;
    reportRelease(report);
    stop(index);
    emit keyReleased(index);
}

void NoteEngine::reportPress(int index) {
    emit keyTipChanged(keyTips_[index]);
    emit keyEventRecorded(KeyAction::press(index));
}

void NoteEngine::reportRelease(ReleaseReport report) {
    emit keyTipChanged(QString());
    if (report == ReleaseReport::Reported)
        emit keyEventRecorded(KeyAction::releaseAll());
}

// Only the first of the 44 releases carries `first`. So Reported records a single release-all
// event, and Silent records none.
void NoteEngine::releaseAllKeys(ReleaseReport first) {
    ReleaseReport report = first;
    for (int index = 0; index < keymap::KeyCount; ++index) {
        releaseKey(index, report);
        report = ReleaseReport::Silent;
    }
}

void NoteEngine::pressNote(int note, int velocity) {
    if (note < 0 || note >= midi::NoteCount)
        return;
    // A note struck again before its release ends its earlier sound first.
    stopInputNote(note);

    const SoundSelection sound = selection_();
    InputNote held;
    held.channel = sound.channel;
    // This is the inverse of start's root. Raising the octave offset moves the same MIDI note onto
    // a lower key. Notes outside the 44 keys still sound and record, but light and tip nothing.
    const int key = note - chords::LowestKeyNote - sound.octaveOffset;
    if (keymap::isValidKey(key)) {
        held.key = key;
        emit keyTipChanged(keyTips_[key]);
    }
    emit keyEventRecorded(
        KeyAction::notePress(note, velocity, held.key.value_or(KeyAction::NoKey)));
    // On a muted channel the note is held without sound, so its release later sends no note-off.
    held.sounding = !synth_.channel(held.channel).mute;
    if (held.sounding) {
        synth_.sendShortMessage(midi::noteOn(held.channel, note, velocity));
        if (held.key)
            light(*held.key);
    }
    inputNotes_[static_cast<std::size_t>(note)] = held;
    if (held.key)
        emit keyPressed(*held.key);
}

void NoteEngine::releaseNote(int note) {
    if (note < 0 || note >= midi::NoteCount)
        return;
    const auto& held = inputNotes_[static_cast<std::size_t>(note)];
    // A release for a note that was never pressed, or was already released, does nothing and
    // records nothing.
    if (!held)
        return;
    releaseInputNote(note, ReleaseReport::Reported);
}

void NoteEngine::releaseInputNotes(ReleaseReport report) {
    for (int note = 0; note < midi::NoteCount; ++note) {
        if (inputNotes_[static_cast<std::size_t>(note)])
            releaseInputNote(note, report);
    }
}

// The key is read before stopInputNote clears the slot. Callers must already have checked that the
// slot is occupied.
void NoteEngine::releaseInputNote(int note, ReleaseReport report) {
    const std::optional<int> key = inputNotes_[static_cast<std::size_t>(note)]->key;
    if (key)
        emit keyTipChanged(QString());
    if (report == ReleaseReport::Reported)
        emit keyEventRecorded(KeyAction::noteRelease(note));
    stopInputNote(note);
    if (key)
        emit keyReleased(*key);
}

bool NoteEngine::isInputNoteHeld(int note) const {
    return note >= 0 && note < midi::NoteCount &&
           inputNotes_[static_cast<std::size_t>(note)].has_value();
}

void NoteEngine::stopInputNote(int note) {
    auto& slot = inputNotes_[static_cast<std::size_t>(note)];
    if (!slot)
        return;
    // The slot is copied and emptied before any message is sent.
    const InputNote held = *slot;
    slot.reset();
    if (!held.sounding)
        return;
    synth_.sendShortMessage(midi::noteOff(held.channel, note));
    if (held.key)
        unlight(*held.key);
}

void NoteEngine::start(int index, const SoundSelection& sound) {
    // A key struck again while it still sounds ends its earlier notes first, so that one
    // release always leaves the key silent.
    stop(index);

    Press press;
    press.channel = sound.channel;
    // Chord tones above the MIDI range are left out; their keys do not exist either.
    const int root = index + chords::LowestKeyNote + sound.octaveOffset;
    for (const int note : chords::keyNotes(index, sound.octaveOffset, sound.chordType)) {
        press.notes.push_back(note);
        if (keymap::isValidKey(index + note - root))
            press.keys.push_back(index + note - root);
    }
    // An empty chord stores no press and lights nothing.
    if (press.notes.empty())
        return;

    // The pressed key is lit here and skipped in the loop below, so a root tone inside the range
    // does not count it twice.
    light(index);
    for (const int note : press.notes)
        synth_.sendShortMessage(midi::noteOn(press.channel, note));
    for (const int key : press.keys) {
        if (key != index)
            light(key);
    }
    presses_[static_cast<std::size_t>(index)] = std::move(press);
}

void NoteEngine::stop(int index) {
    auto& slot = presses_[static_cast<std::size_t>(index)];
    if (!slot)
        return;
    const Press press = std::move(*slot);
    slot.reset();
    for (const int note : press.notes)
        synth_.sendShortMessage(midi::noteOff(press.channel, note));
    for (const int key : press.keys)
        unlight(key);
}

// The colour signal fires only when the count goes from 0 to 1, and unlight fires it only when the
// count goes from 1 to 0.
void NoteEngine::light(int index) {
    if (lightCount_[static_cast<std::size_t>(index)]++ == 0)
        emit keyColourChanged(index, true);
}

void NoteEngine::unlight(int index) {
    if (--lightCount_[static_cast<std::size_t>(index)] == 0)
        emit keyColourChanged(index, false);
}

// Returns an empty list for an invalid key or for a key with no press held.
std::vector<int> NoteEngine::soundingNotes(int index) const {
    if (!keymap::isValidKey(index))
        return {};
    const auto& slot = presses_[static_cast<std::size_t>(index)];
    return slot ? slot->notes : std::vector<int>{};
}

} // namespace lumeko
