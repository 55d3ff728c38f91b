#pragma once

#include <QObject>

#include <vector>

class QAction;
class QMenu;

namespace lumeko {

class MidiOutput;

// The menu MIDI设备(&D): item 0 the mapper, then one item per output device counted at
// start, named after the device. Exactly one item carries the check mark: the mapper at
// start, afterwards the item last clicked, whether or not its device could be opened.
class DeviceMenu : public QObject {
    Q_OBJECT

public:
    // `mapper` is the menu's item 0, MIDI映射表(&Y).
    DeviceMenu(QMenu& menu, QAction& mapper, MidiOutput& synth, QObject* parent = nullptr);

    // Adds the device items and checks the mapper.
    void addDeviceItems();
    // The item of that index (0: the mapper), or nullptr.
    QAction* deviceAction(int index) const;
    int itemCount() const { return static_cast<int>(items_.size()); }

    // The click on item `index`: moves the check mark there and switches the port to the
    // item's device with the item's caption.
    void chooseDevice(int index);

private:
    void addItem(QAction* item);

    QMenu& menu_;
    MidiOutput& synth_;
    std::vector<QAction*> items_;
};

} // namespace lumeko
