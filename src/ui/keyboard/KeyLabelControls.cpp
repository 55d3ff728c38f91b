/*
 * Connects each switch's menu item and check box to toggle. That flips the switch in KeyLabels,
 * writes the new state back into both controls and sends fresh captions to the white keys through
 * the callback. A null slot in either array is skipped.
 */
#include "ui/keyboard/KeyLabelControls.h"

#include "core/keyboard/KeyMap.h"

#include <QAbstractButton>
#include <QAction>

namespace lumeko {

KeyLabelControls::KeyLabelControls(const MenuItems& menuItems, const CheckBoxes& checkBoxes,
                                   SetCaption setCaption, QObject* parent)
    : QObject(parent)
    , menuItems_(menuItems)
    , checkBoxes_(checkBoxes)
    , setCaption_(std::move(setCaption)) {
    for (int i = 0; i < LabelKindCount; ++i) {
        const auto kind = static_cast<LabelKind>(i);
        // triggered and clicked come from the user only: putting a control into step from
        // here (setChecked) emits neither, so a switch is never toggled back.
        if (QAction* item = menuItems_[static_cast<std::size_t>(i)]) {
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, kind] { toggle(kind); });
        }
        if (QAbstractButton* box = checkBoxes_[static_cast<std::size_t>(i)])
            connect(box, &QAbstractButton::clicked, this, [this, kind] { toggle(kind); });
    }
    // Puts the controls in step with the initial switches, but leaves the keys' captions as they
    // are.
    showSwitches();
}

void KeyLabelControls::toggle(LabelKind kind) {
    labels_.toggle(kind);
    showSwitches();
    relabel();
}

void KeyLabelControls::showSwitches() {
    for (std::size_t i = 0; i < LabelKindCount; ++i) {
        const bool on = labels_.switches()[i];
        if (menuItems_[i])
            menuItems_[i]->setChecked(on);
        if (checkBoxes_[i])
            checkBoxes_[i]->setChecked(on);
    }
}

void KeyLabelControls::relabel() {
    // Without a callback the switches still change, but no key is relabelled.
    if (!setCaption_)
        return;
    for (int index = 0; index < keymap::KeyCount; ++index) {
        // Only white keys get captions; black keys keep whatever they had.
        if (!keymap::isBlackKey(index))
            setCaption_(index, labels_.caption(index));
    }
}

} // namespace lumeko
