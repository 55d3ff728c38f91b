/*
 * Converts between Qt strings and filesystem paths without losing the name's bytes. On Windows
 * this goes through wide strings. Elsewhere, Qt's file-name encoding is used one way, and UTF-8
 * with a GBK fallback the other way for display. The MIDI-name checks go through that display
 * form.
 */
#include "core/recording/FileNames.h"

#include "core/recording/GbkText.h"

#include <QFile>
#include <QStringDecoder>

namespace lumeko::filenames {

std::filesystem::path pathOf(const QString& name) {
#ifdef Q_OS_WIN
    return std::filesystem::path(name.toStdWString());
#else
    const QByteArray bytes = QFile::encodeName(name);
    return std::filesystem::path(std::string(bytes.constData(), std::size_t(bytes.size())));
#endif
}

QString displayName(const std::filesystem::path& name) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(name.native());
#else
    const std::string& bytes = name.native();
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(view);
    // Valid UTF-8 wins. Otherwise GBK is tried, and when no GBK converter exists the UTF-8
    // decoding, with its replacement characters, is returned.
    if (!utf8.hasError())
        return text;
    if (auto gbkText = gbk::decode(view))
        return *gbkText;
    return text;
#endif
}

bool isMidiFileName(const QString& fileName) {
    for (const char* suffix : {".mid", ".midi", ".kar"})
        if (fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isMidiFileName(const std::filesystem::path& path) {
    // Only the last component is tested, so a folder named like a MIDI file does not count.
    return isMidiFileName(displayName(path.filename()));
}

} // namespace lumeko::filenames
