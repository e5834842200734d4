#include "app/helpers/untrusted_bytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUntrusted, "brevalo.untrusted")

namespace untrusted_bytes {

std::optional<QByteArray> fromBase64(QStringView text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c.unicode() > 127)
            return std::nullopt;
        compact.append(char(c.unicode()));
    }
    if (compact.isEmpty())
        return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(result.decoded);
}

std::optional<QImage> decodeImage(const QByteArray &bytes, Refusal *why)
{
    const auto refuse = [why](Refusal refusal) -> std::optional<QImage> {
        if (why)
            *why = refusal;
        return std::nullopt;
    };
    if (bytes.isEmpty())
        return refuse(Refusal::unreadable);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kImageAllocationLimitMb);
    // The header's size first: refuse before the decoder reserves anything.
    const QSize size = reader.size();
    if (size.isValid() &&
        qint64(size.width()) * size.height() * 4 > qint64(kImageAllocationLimitMb) * 1024 * 1024) {
        qCWarning(lcUntrusted) << "Picture refused: too large" << size;
        return refuse(Refusal::tooLarge);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcUntrusted) << "Picture refused:" << reader.errorString();
        return refuse(Refusal::unreadable);
    }
    return image;
}

std::optional<QImage> decodeBase64Image(QStringView text, Refusal *why)
{
    const std::optional<QByteArray> bytes = fromBase64(text);
    if (!bytes) {
        if (why)
            *why = Refusal::unreadable;
        return std::nullopt;
    }
    return decodeImage(*bytes, why);
}

bool hasPdfSignature(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-");
}

} // namespace untrusted_bytes
