#include "core/keyboard/NoteEngine.h"

#include "core/desktop/VersionTitle.h"
#include "core/midi/KeyNotes.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ShortMessage.h"

namespace lumeko {

NoteEngine::NoteEngine(MidiOutput& synth, QObject* parent)
    : QObject(parent)
    , synth_(synth)
    , titlePrefix_(versionTitle() + QStringLiteral("  "))
    , keyTips_(keymap::keyTips()) {}

void NoteEngine::pressKey(int index, int button) {
    if (button != LeftButton || !keymap::isValidKey(index))
        return;
    reportPress(index);
    if (!synth_.channel(curChannel_).mute)
        start(index);
    emit keyPressed(index);
}

void NoteEngine::releaseKey(int index, int button, ReleaseReport report) {
    if (button != LeftButton || !keymap::isValidKey(index))
        return;
    reportRelease(report);
    stop(index);
}

void NoteEngine::reportPress(int index) {
    emit titleChanged(titlePrefix_ + keyTips_[index]);
    emit keyEventRecorded(index);
}

void NoteEngine::reportRelease(ReleaseReport report) {
    emit titleChanged(titlePrefix_);
    if (report == ReleaseReport::Reported)
        emit keyEventRecorded(ReleaseAllKeys);
}

void NoteEngine::releaseAllKeys(ReleaseReport first) {
    ReleaseReport report = first;
    for (int index = 0; index < keymap::KeyCount; ++index) {
        releaseKey(index, LeftButton, report);
        report = ReleaseReport::Silent;
    }
}

void NoteEngine::pressNote(int note, int velocity) {
    if (note < 0 || note >= midi::NoteCount)
        return;
    // A note struck again before its release ends its earlier sound first.
    stopInputNote(note);

    InputNote held;
    held.channel = curChannel_;
    const int key = note - chords::LowestKeyNote - octaveOffset_;
    if (keymap::isValidKey(key)) {
        held.key = key;
        reportPress(key);
    }
    held.sounding = !synth_.channel(curChannel_).mute;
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
    if (!held)
        return;
    if (held->key)
        reportRelease(ReleaseReport::Reported);
    stopInputNote(note);
}

void NoteEngine::releaseInputNotes() {
    bool keyReleased = false;
    for (int note = 0; note < midi::NoteCount; ++note) {
        const auto& held = inputNotes_[static_cast<std::size_t>(note)];
        if (held && held->key && !keyReleased) {
            keyReleased = true;
            reportRelease(ReleaseReport::Reported);
        }
        stopInputNote(note);
    }
}

bool NoteEngine::isInputNoteHeld(int note) const {
    return note >= 0 && note < midi::NoteCount &&
           inputNotes_[static_cast<std::size_t>(note)].has_value();
}

void NoteEngine::stopInputNote(int note) {
    auto& slot = inputNotes_[static_cast<std::size_t>(note)];
    if (!slot)
        return;
    const InputNote held = *slot;
    slot.reset();
    if (!held.sounding)
        return;
    synth_.sendShortMessage(midi::noteOff(held.channel, note));
    if (held.key)
        unlight(*held.key);
}

void NoteEngine::start(int index) {
    // A key struck again while it still sounds ends its earlier notes first, so that one
    // release always leaves the key silent.
    stop(index);

    Press press;
    press.channel = curChannel_;
    // Chord tones above the MIDI range are left out; their keys do not exist either.
    const int root = index + chords::LowestKeyNote + octaveOffset_;
    for (const int note : chords::keyNotes(index, octaveOffset_, chordType_)) {
        press.notes.push_back(note);
        if (keymap::isValidKey(index + note - root))
            press.keys.push_back(index + note - root);
    }
    if (press.notes.empty())
        return;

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

void NoteEngine::light(int index) {
    if (lightCount_[static_cast<std::size_t>(index)]++ == 0)
        emit keyColourChanged(index, true);
}

void NoteEngine::unlight(int index) {
    if (--lightCount_[static_cast<std::size_t>(index)] == 0)
        emit keyColourChanged(index, false);
}

std::vector<int> NoteEngine::soundingNotes(int index) const {
    if (!keymap::isValidKey(index))
        return {};
    const auto& slot = presses_[static_cast<std::size_t>(index)];
    return slot ? slot->notes : std::vector<int>{};
}

} // namespace lumeko
