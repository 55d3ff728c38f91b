#include "ui/dialogs/DeviceMenu.h"

#include "core/midi/MidiOutput.h"

#include <QAction>
#include <QMenu>

namespace lumeko {

DeviceMenu::DeviceMenu(QMenu& menu, QAction& mapper, MidiOutput& synth, QObject* parent)
    : QObject(parent)
    , menu_(menu)
    , synth_(synth) {
    addItem(&mapper);
}

void DeviceMenu::addItem(QAction* item) {
    const int index = static_cast<int>(items_.size());
    // Check marks, not the round marks of an exclusive group: the click moves the mark.
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, index] { chooseDevice(index); });
    items_.push_back(item);
}

void DeviceMenu::addDeviceItems() {
    // The count taken at start; devices attached later are not offered.
    for (int device = 0; device < synth_.deviceCount(); ++device)
        addItem(menu_.addAction(synth_.deviceName(device)));
    items_.front()->setChecked(true);
}

QAction* DeviceMenu::deviceAction(int index) const {
    return index >= 0 && index < itemCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

void DeviceMenu::chooseDevice(int index) {
    QAction* item = deviceAction(index);
    if (!item)
        return;
    for (QAction* each : items_)
        each->setChecked(false);
    item->setChecked(true);
    synth_.switchMidiOut(index, item->text());
}

} // namespace lumeko
