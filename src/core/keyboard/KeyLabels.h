#pragma once

#include <QString>

#include <array>

namespace lumeko {

// The three kinds of text a white key can show; the index is also the position of the
// menu item in 显示 and of the check box in the frame 显示.
enum class LabelKind { Numbered = 0, NoteName = 1, PcKey = 2 };
inline constexpr int LabelKindCount = 3;

using DisplaySwitches = std::array<bool, LabelKindCount>;

// The caption of key `index` for these switches. White keys get eight line breaks (which
// push the labels towards the lower end of the tall key), then the switched-on labels
// each followed by a line break, always in the order numbered notation, note name, PC
// key. Black keys never carry a caption: their text is empty.
QString keyCaption(int index, const DisplaySwitches& switches);

// The display switches, all off at start-up and never saved.
class KeyLabels {
public:
    bool isOn(LabelKind kind) const { return switches_[static_cast<std::size_t>(kind)]; }
    const DisplaySwitches& switches() const { return switches_; }
    void toggle(LabelKind kind);

    QString caption(int index) const { return keyCaption(index, switches_); }

private:
    DisplaySwitches switches_{};
};

} // namespace lumeko
