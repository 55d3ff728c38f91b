#include "core/recording/GbkText.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

namespace lumeko::gbk {

#ifdef Q_OS_WIN

// Qt's GBK converter needs ICU, which the Windows build leaves out; Windows has the code page
// itself.
namespace {
constexpr UINT CodePage = 936;

// One character of `bytes`, or nothing when the bytes are not one valid GBK character.
std::optional<QString> strictDecode(QByteArrayView bytes) {
    const int size = static_cast<int>(bytes.size());
    const int length =
        MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                        reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

bool isTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}
} // namespace

std::optional<QString> decode(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString();
    if (auto text = strictDecode(bytes))
        return text;
    // Invalid bytes somewhere: character by character, U+FFFD for each invalid sequence as
    // Qt's converter does. A lead byte before a byte that cannot follow it is invalid on its
    // own, and that byte is read afresh.
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        qsizetype length = 1;
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < bytes.size() &&
            isTrailByte(static_cast<unsigned char>(bytes[i + 1])))
            length = 2;
        if (byte < 0x80)
            text += QChar(byte);
        else if (const auto character = strictDecode(bytes.sliced(i, length)))
            text += *character;
        else
            text += QChar(QChar::ReplacementCharacter);
        i += length;
    }
    return text;
}

std::optional<QByteArray> encode(QStringView text) {
    if (text.isEmpty())
        return QByteArray();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CodePage, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::nullopt;
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(CodePage, 0, wide, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

#else

namespace {
// Qt finds "GBK" through ICU, which also covers the Windows additions of code page 936.
constexpr const char* CodecName = "GBK";
} // namespace

std::optional<QString> decode(QByteArrayView bytes) {
    QStringDecoder decoder(CodecName, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    return decoder.decode(bytes);
}

std::optional<QByteArray> encode(QStringView text) {
    QStringEncoder encoder(CodecName, QStringEncoder::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    return QByteArray(encoder.encode(text));
}

#endif

QString unavailableReason() {
    return QStringLiteral("this Qt has no GBK text converter (it was built without ICU)");
}

} // namespace lumeko::gbk
