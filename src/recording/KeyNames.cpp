/*
 * Converts between key values and the names used in recordings: a white key goes by its key-map
 * name without the prefix, the key one above it by '#' plus that name, and ReleaseAllKeys by
 * ReleaseName. The white-name table is built once, on first use, from the key map's lists.
 */
#include "recording/KeyNames.h"

#include "keyboard/KeyMap.h"
#include "recording/Recording.h"

#include <array>

namespace lumeko::keynames {

namespace {

struct WhiteName {
    QString name;
    int index;
};

// The names of the white keys in ascending key index, taken from the key map's lists.
const std::array<WhiteName, keymap::WhiteKeyCount>& whiteNames() {
    // A function-local static, so the table is filled only on the first call.
    static const auto names = [] {
        std::array<WhiteName, keymap::WhiteKeyCount> result;
        const auto& lists = keymap::whiteKeyLists();
        for (std::size_t k = 0; k < result.size(); ++k) {
            QString name = lists.names.at(static_cast<qsizetype>(k));
            // Names lacking the prefix are kept as they are.
            if (name.startsWith(keymap::WhiteKeyNamePrefix))
                name.remove(0, keymap::WhiteKeyNamePrefix.size());
            result[k] = {name, lists.indexes.at(k)};
        }
        return result;
    }();
    return names;
}

std::optional<int> whiteIndexOf(QStringView name) {
    for (const auto& white : whiteNames()) {
        if (white.name == name)
            return white.index;
    }
    return std::nullopt;
}

} // namespace

QString nameOf(int keyValue) {
    if (keyValue == ReleaseAllKeys)
        return ReleaseName;
    if (!keymap::isValidKey(keyValue))
        return {};
    for (const auto& white : whiteNames()) {
        if (white.index == keyValue)
            return white.name;
    }
    for (const auto& white : whiteNames()) {
        // A value one above a white key is that key's sharp; a valid key matching neither loop
        // gets an empty name.
        if (white.index + 1 == keyValue)
            return QLatin1Char('#') + white.name;
    }
    return {};
}

std::optional<int> keyValueOf(QStringView name) {
    if (const auto index = whiteIndexOf(name))
        return index;
    if (name.startsWith(QLatin1Char('#'))) {
        if (const auto index = whiteIndexOf(name.mid(1)))
            return *index == keymap::KeyCount - 1 ? *index : *index + 1;
    }
    // Any name containing ReleaseName counts, checked only after the key names fail to match.
    if (name.contains(ReleaseName))
        return ReleaseAllKeys;
    return std::nullopt;
}

} // namespace lumeko::keynames
