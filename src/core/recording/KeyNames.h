#pragma once

#include "core/keyboard/KeyAction.h"

#include <QString>
#include <QStringView>

#include <optional>

// The names that recording files give to key actions: the note name of a white key ("C" ..
// "g2"), "#" and the name of the white key below for a black key's press, "抬起" for a
// release.
namespace lumeko::keynames {

inline const QString ReleaseName = QStringLiteral("抬起");

// The name the writer gives a key action; empty for a press of a key outside 0..43.
QString nameOf(KeyAction action);

// The key action the reader takes for a name, compared exactly: the press of a white key
// by its name, of the key above it by "#" and its name (the top key staying itself), or a
// release for any name containing "抬起". Nothing for other names.
std::optional<KeyAction> actionOf(QStringView name);

} // namespace lumeko::keynames
