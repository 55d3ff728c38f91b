#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Recording files are GBK text (code page 936), whatever the system's own encoding is.
// Every conversion of their text goes through this pair of functions.
namespace lumeko::gbk {

// On Windows the system's code page 936 converts. Elsewhere Qt's converter does; both give
// nothing when this Qt has none (a build without ICU): the program then cannot read or write
// recording files and says so, instead of writing empty files.
// Bytes that are not valid GBK decode to U+FFFD; characters that GBK cannot hold are
// replaced by the converter's substitute.
std::optional<QString> decode(QByteArrayView bytes);
std::optional<QByteArray> encode(QStringView text);

// The reason given when the converter is missing.
QString unavailableReason();

} // namespace lumeko::gbk
