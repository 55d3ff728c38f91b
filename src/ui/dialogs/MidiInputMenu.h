#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;

namespace lumeko {

class MidiInput;

// The input group of the menu MIDI设备(&D), below the output devices after a separator: the
// disabled heading MIDI输入, then 无 (no input) and one item per input port found at start,
// by its full name. The check mark is on the item of the open port, on 无 when none is open.
class MidiInputMenu : public QObject {
    Q_OBJECT

public:
    MidiInputMenu(QMenu& menu, MidiInput& input, QObject* parent = nullptr);

    // Adds the separator, the heading, 无 and the port items.
    void addInputItems();
    // 无 is item 0, port k is item k + 1; nullptr for any other index.
    QAction* inputAction(int index) const;
    int itemCount() const { return static_cast<int>(items_.size()); }

    // The click on item `index`: closes the open input and opens the item's port.
    void chooseInput(int index);
    // Chooses the first port whose name contains `part` (case-sensitive); false when no
    // port's name does.
    bool chooseInputContaining(const QString& part);

private:
    void showOpenPort();

    QMenu& menu_;
    MidiInput& input_;
    std::vector<QAction*> items_;
};

} // namespace lumeko
