#pragma once

#include "core/keyboard/KeyLabels.h"

#include <QObject>

#include <array>
#include <functional>

class QAbstractButton;
class QAction;

namespace lumeko {

// Keeps the 显示 menu items and the check boxes of the frame 显示 as two
// views of the same three switches, and writes the captions onto the white keys. Each
// user action on either control toggles exactly one switch exactly once.
class KeyLabelControls : public QObject {
    Q_OBJECT

public:
    using MenuItems = std::array<QAction*, LabelKindCount>;
    using CheckBoxes = std::array<QAbstractButton*, LabelKindCount>;
    // Writes a caption onto key button `index` (0..43).
    using SetCaption = std::function<void(int index, const QString& caption)>;

    KeyLabelControls(const MenuItems& menuItems, const CheckBoxes& checkBoxes,
                     SetCaption setCaption, QObject* parent = nullptr);

    // Toggles switch `kind` once, brings both controls of every switch into step and
    // relabels the keys.
    void toggle(LabelKind kind);

    const KeyLabels& labels() const { return labels_; }

private:
    void showSwitches();
    void relabel();

    MenuItems menuItems_;
    CheckBoxes checkBoxes_;
    SetCaption setCaption_;
    KeyLabels labels_;
};

} // namespace lumeko
