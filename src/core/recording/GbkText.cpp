#include "core/recording/GbkText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace lumeko::gbk {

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

QString unavailableReason() {
    return QStringLiteral("this Qt has no GBK text converter (it was built without ICU)");
}

} // namespace lumeko::gbk
