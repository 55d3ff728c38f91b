#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The names that recording files give to key values: the note name of a white key ("C" ..
// "g2"), "#" and the name of the white key below for a black key, "抬起" for a release.
namespace lumeko::keynames {

inline const QString ReleaseName = QStringLiteral("抬起");

// The name the writer gives a key value; empty for a value that is neither a key index
// (0..43) nor ReleaseAllKeys.
QString nameOf(int keyValue);

// The key value the reader takes for a name, compared exactly: a white key's name, "#" and
// a white key's name (one key higher, the top key staying itself), or any name containing
// "抬起". Nothing for other names.
std::optional<int> keyValueOf(QStringView name);

} // namespace lumeko::keynames
