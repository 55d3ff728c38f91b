/*
 * Maps key actions to and from their names in recording files. White-key names are built once from
 * the key map's lists, with the prefix stripped. nameOf searches them linearly. actionOf goes
 * through a table built on first use, indexed by a name's first character and optional octave
 * digit. A black key is named after the white key one index below it.
 */
#include "core/recording/KeyNames.h"

#include "core/keyboard/KeyMap.h"

#include <array>
#include <utility>

namespace lumeko::keynames {

namespace {

struct WhiteName {
    QString name;
    int index;
};

// The names of the white keys in ascending key index, taken from the key map's lists.
const std::array<WhiteName, keymap::WhiteKeyCount>& whiteNames() {
    // Built on first use; a function-local static is initialised once, even with several threads.
    static const auto names = [] {
        std::array<WhiteName, keymap::WhiteKeyCount> result;
        const auto& lists = keymap::whiteKeyLists();
        for (std::size_t k = 0; k < result.size(); ++k) {
            QString name = lists.names.at(static_cast<qsizetype>(k));
            if (name.startsWith(keymap::WhiteKeyNamePrefix))
                name.remove(0, keymap::WhiteKeyNamePrefix.size());
            result[k] = {name, lists.indexes.at(k)};
        }
        return result;
    }();
    return names;
}

// White-key names are one ASCII letter and an optional octave digit: looked up in a table
// instead of compared one by one, since the reader looks up every item of a file.
class WhiteIndexTable {
public:
    WhiteIndexTable() {
        // A -1 marks a slot that no white-key name fills.
        for (auto& row : table_)
            row.fill(-1);
        for (const auto& white : whiteNames()) {
            const auto slot = slotOf(white.name);
            // Every white-key name must fit a slot: one ASCII character and at most one digit from
            // 1 to 9.
            Q_ASSERT(slot);
            table_[slot->first][slot->second] = static_cast<signed char>(white.index);
        }
    }

    std::optional<int> operator()(QStringView name) const {
        const auto slot = slotOf(name);
        if (!slot || table_[slot->first][slot->second] < 0)
            return std::nullopt;
        return table_[slot->first][slot->second];
    }

private:
    static constexpr std::size_t Octaves = 10;

    static std::optional<std::pair<std::size_t, std::size_t>> slotOf(QStringView name) {
        // A single-character name gets octave 0, so "C" lands at (67, 0) and "g2" at (103, 2);
        // digit 0 is rejected, keeping column 0 for names without a digit.
        if (name.isEmpty() || name.size() > 2 || name[0].unicode() >= 128)
            return std::nullopt;
        std::size_t octave = 0;
        if (name.size() == 2) {
            const char16_t digit = name[1].unicode();
            if (digit < u'1' || digit > u'9')
                return std::nullopt;
            octave = static_cast<std::size_t>(digit - u'0');
        }
        return std::pair{static_cast<std::size_t>(name[0].unicode()), octave};
    }

    // Rows by first character, columns by octave; a signed char holds any index up to 43.
    std::array<std::array<signed char, Octaves>, 128> table_{};
};

std::optional<int> whiteIndexOf(QStringView name) {
    static const WhiteIndexTable table;
    return table(name);
}

} // namespace

QString nameOf(KeyAction action) {
    if (action.isReleaseAll())
        return ReleaseName;
    const int key = action.key;
    if (!keymap::isValidKey(key))
        return {};
    // White keys are matched first; only a key that is no white key's index is then taken as a
    // black key.
    for (const auto& white : whiteNames()) {
        if (white.index == key)
            return white.name;
    }
    for (const auto& white : whiteNames()) {
        if (white.index + 1 == key)
            return QLatin1Char('#') + white.name;
    }
    return {};
}

std::optional<KeyAction> actionOf(QStringView name) {
    if (const auto index = whiteIndexOf(name))
        return KeyAction::press(*index);
    if (name.startsWith(QLatin1Char('#'))) {
        if (const auto index = whiteIndexOf(name.mid(1)))
            return KeyAction::press(*index == keymap::KeyCount - 1 ? *index : *index + 1);
    }
    // This is checked after the key names, so those win; any name merely containing the release
    // name counts as a release.
    if (name == ReleaseName || name.contains(ReleaseName))
        return KeyAction::releaseAll();
    return std::nullopt;
}

} // namespace lumeko::keynames
