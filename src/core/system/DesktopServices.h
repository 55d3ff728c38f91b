#pragma once

#include <QString>

namespace lumeko {

class Clock;
class FileDialogs;
class InputLanguages;
class MidiInPorts;
class NotificationArea;
class ProcessLauncher;
class WakeUpTimer;

// What the system provides to the main window besides MIDI output and message boxes:
// starting the text editor and the mixer (and the mixer's name), the input languages, the
// notification area, the time of day, the player's and the practice accompaniment's wake-ups, the
// file dialogs, the MIDI input ports and the folder where the program keeps its own data between
// runs. main gives the real ones; tests give fakes.
struct DesktopServices {
    ProcessLauncher& processes;
    InputLanguages& inputLanguages;
    NotificationArea& notificationArea;
    Clock& clock;
    WakeUpTimer& timer;
    // The wake-up of a song's accompaniment during practice, which plays beside the player.
    WakeUpTimer& accompanimentTimer;
    FileDialogs& fileDialogs;
    MidiInPorts& midiInputs;
    // The system volume mixer program that 打开系统音量 starts; empty when there is none.
    QString mixerProgram = {};
    // The user's data folder for this program (the unsaved take); empty keeps nothing.
    QString dataFolder = {};
};

} // namespace lumeko
