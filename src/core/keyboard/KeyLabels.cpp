/*
 * Builds the white keys' captions from three display switches and flips those switches. KeyLabels
 * only stores the flags and hands them to keyCaption together with a key index.
 */
#include "core/keyboard/KeyLabels.h"

#include "core/keyboard/KeyMap.h"

namespace lumeko {

namespace {
const QString LineBreak = QStringLiteral("\r\n");
constexpr int LeadingLineBreaks = 8;
} // namespace

QString keyCaption(int index, const DisplaySwitches& switches) {
    // An index outside the keyboard is treated like a black key and gets an empty caption.
    if (!keymap::isValidKey(index) || keymap::isBlackKey(index))
        return {};
    QString caption = LineBreak.repeated(LeadingLineBreaks);
    if (switches[static_cast<std::size_t>(LabelKind::Numbered)])
        caption += keymap::numberedLabel(index) + LineBreak;
    if (switches[static_cast<std::size_t>(LabelKind::NoteName)])
        caption += keymap::noteNameLabel(index) + LineBreak;
    if (switches[static_cast<std::size_t>(LabelKind::PcKey)])
        caption += keymap::pcKeyLabel(index) + LineBreak;
    return caption;
}

void KeyLabels::toggle(LabelKind kind) {
    // This is a reference into switches_, so the flip below changes the stored switch.
    auto& on = switches_[static_cast<std::size_t>(kind)];
    on = !on;
}

} // namespace lumeko
