/*
 * Fills the input group of a menu with checkable actions and keeps their check mark in step with
 * the open MIDI input port. addInputItems must run before clicks or port changes have any item to
 * mark. Both a click and the MidiInput's openPortChanged signal end in showOpenPort, which works
 * out the checked item from the port actually open.
 */
#include "ui/dialogs/MidiInputMenu.h"

#include "core/keyboard/MidiInput.h"

#include <QAction>
#include <QMenu>

namespace lumeko {

MidiInputMenu::MidiInputMenu(QMenu& menu, MidiInput& input, QObject* parent)
    : QObject(parent)
    , menu_(menu)
    , input_(input) {
    connect(&input_, &MidiInput::openPortChanged, this, &MidiInputMenu::showOpenPort);
}

void MidiInputMenu::addInputItems() {
    menu_.addSeparator();
    menu_.addAction(tr("MIDI输入"))->setEnabled(false);
    items_.push_back(menu_.addAction(tr("无")));
    // Ports are counted only when this runs; a port that turns up later gets no item.
    for (int port = 0; port < input_.portCount(); ++port) {
        // A port's name is shown whole: an "&" in it is no access key.
        QString caption = input_.portName(port);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        items_.push_back(menu_.addAction(caption));
    }
    // Each lambda captures its own item index, so item 0 closes the input and item k + 1 opens
    // port k.
    for (int index = 0; index < itemCount(); ++index) {
        QAction* item = items_[static_cast<std::size_t>(index)];
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, index] { chooseInput(index); });
    }
    showOpenPort();
}

QAction* MidiInputMenu::inputAction(int index) const {
    return index >= 0 && index < itemCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

void MidiInputMenu::chooseInput(int index) {
    if (!inputAction(index))
        return;
    if (index == 0)
        input_.close();
    else
        input_.open(index - 1);
    // A click on the checked item unchecks it; the mark follows the open port.
    showOpenPort();
}

bool MidiInputMenu::chooseInputContaining(const QString& part) {
    const auto port = input_.findPort(part);
    if (!port)
        return false;
    // Port k is item k + 1 because item 0 is 无.
    chooseInput(*port + 1);
    return true;
}

void MidiInputMenu::showOpenPort() {
    // An open port 2 checks item 3; no open port checks item 0.
    const int checked = input_.openPort() ? *input_.openPort() + 1 : 0;
    for (int index = 0; index < itemCount(); ++index)
        items_[static_cast<std::size_t>(index)]->setChecked(index == checked);
}

} // namespace lumeko
