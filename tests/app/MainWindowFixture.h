#pragma once

#include "app/StartUp.h"
#include "core/keyboard/KeyMap.h"
#include "core/midi/MidiOutput.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/FakeMidiOutDevices.h"
#include "ui/keyboard/KeyboardWidget.h"
#include "ui/window/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace lumeko::testing {

// The parts of the main window that tests look at and drive, reached through the window's one
// test seam.
struct MainWindowParts {
    const MainWindow& window;

    NoteEngine& noteEngine() const { return *window.engine_; }
    QWidget* clientArea() const { return window.centralWidget(); }
    KeyboardWidget* keyboard() const { return window.keyboard_; }
    SoundPanel& soundPanel() const { return *window.soundPanel_; }
    DisplayFrame* displayFrame() const { return window.displayFrame_; }
    QCheckBox* repeatBox() const { return window.repeatBox_; }
    RecordingFrame* recordingFrame() const { return window.recordingFrame_; }
    MainMenus& menus() const { return *window.menus_; }
    MidiInput& midiInput() const { return *window.midiInput_; }
    RecorderPanel& recorderPanel() const { return *window.recorderPanel_; }
    score::CurrentSong& currentSong() const { return *window.currentSong_; }
    ScoreWindow* scoreWindow() const { return window.scoreWindow_; }
};

// The main window after start-up, on a recording fake port whose start-up messages have
// been cleared, with the given MIDI input ports (none by default).
class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(QStringList deviceNames = {QStringLiteral("Fake Synth")},
                            QStringList midiInputNames = {})
        : devices(std::move(deviceNames)) {
        desktop.midiInputs.names = std::move(midiInputNames);
        window = startUp(synth, boxes, desktop.services);
        if (window) {
            QApplication::setActiveWindow(window.get());
            devices.clear();
        }
    }

    // A key event as the window system delivers it: to the window, with the X keycode of
    // the physical key as its native scan code.
    void sendKey(QEvent::Type type, int qtKey, unsigned x11Keycode,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false,
                 QWindow* target = nullptr) {
        QKeyEvent event(type, qtKey, modifiers, x11Keycode, 0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(target ? target : window->windowHandle(), &event);
    }
    MainWindowParts parts() const { return MainWindowParts{*window}; }

    // A point of the keyboard where key `index` shows and no other key covers it: low on a
    // white key, below the black keys; near the top of a black key.
    static QPoint pointOnKey(int index) {
        const QRect place = KeyboardWidget::keyGeometry(index).translated(0, -KeyboardWidget::Top);
        return place.topLeft() + QPoint(10, keymap::isBlackKey(index) ? 10 : 150);
    }
    // A mouse button going down or up over key `index`, as the window system delivers it: to
    // the window, at pointOnKey.
    void sendMouse(QEvent::Type type, int index, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF at = parts().keyboard()->mapTo(window.get(), pointOnKey(index));
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, at, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
    void clickKey(int index, Qt::MouseButton button = Qt::LeftButton) {
        sendMouse(QEvent::MouseButtonPress, index, button);
        sendMouse(QEvent::MouseButtonRelease, index, button);
    }

    void press(int qtKey, unsigned x11Keycode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sendKey(QEvent::KeyPress, qtKey, x11Keycode, modifiers);
    }
    void release(int qtKey, unsigned x11Keycode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        sendKey(QEvent::KeyRelease, qtKey, x11Keycode, modifiers);
    }

    FakeMidiOutDevices devices;
    FakeDesktop desktop;
    FakeMessageBoxes boxes;
    MidiOutput synth{devices, boxes};
    std::unique_ptr<MainWindow> window;
};

} // namespace lumeko::testing
