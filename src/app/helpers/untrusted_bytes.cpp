/*
 * Decodes Base64 texts and picture bytes under a size limit and scales pictures down to the box
 * they are drawn in. decodeBase64Image passes through fromBase64 into decodeImage, which asks
 * fittedSize for the target before and after reading and leaves any remaining scaling to scaledTo.
 * A refusal is an empty optional, with the reason written through the pointer when one is given.
 */
#include "app/helpers/untrusted_bytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QtMath>

#include <algorithm>

Q_LOGGING_CATEGORY(lcUntrusted, "brevalo.untrusted")

namespace untrusted_bytes {

std::optional<QByteArray> fromBase64(QStringView text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        // Checked before the cast to char, which would cut U+0141 down to 0x41, a valid "A".
        if (c.unicode() > 127)
            return std::nullopt;
        compact.append(char(c.unicode()));
    }
    // The decoder accepts empty input, so a text that is empty or only whitespace is refused here.
    if (compact.isEmpty())
        return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(result.decoded);
}

QSize fittedSize(QSize picture, const Box &box)
{
    if (picture.isEmpty() || box.isWhole())
        return picture;
    // -1 marks a side without a limit. For 4000 x 3000, a box 300 wide with free height gives
    // 0.075 and -1, so the larger value is used: 300 x 225. In a 300 x 300 box, containing takes
    // 0.075, while covering takes 0.1 and gives 400 x 300.
    const qreal across = box.width > 0 ? qreal(box.width) / picture.width() : -1;
    const qreal down = box.height > 0 ? qreal(box.height) / picture.height() : -1;
    qreal scale = 1;
    if (across < 0 || down < 0)
        scale = std::max(across, down); // the one side that is limited
    else
        scale = box.cover ? std::max(across, down) : std::min(across, down);
    if (scale >= 1)
        return picture;
    int width = qRound(picture.width() * scale);
    int height = qRound(picture.height() * scale);
    // Rounding never takes a contained picture past its box, nor leaves a
    // covering one short of it.
    if (box.width > 0)
        width = box.cover ? std::max(width, box.width) : std::min(width, box.width);
    if (box.height > 0)
        height = box.cover ? std::max(height, box.height) : std::min(height, box.height);
    // A very thin picture can round to 0: 5000 x 1 at 100 wide gets a height of 0.02, raised to 1
    // here.
    return {std::clamp(width, 1, picture.width()), std::clamp(height, 1, picture.height())};
}

QSize pictureSize(const QByteArray &bytes)
{
    QBuffer buffer;
    // The data is set before opening, because QBuffer does not take new data while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

QImage scaledTo(QImage image, QSize size)
{
    if (image.isNull() || image.size() == size)
        return image;
    // The colour table decides the format, so transparency survives the conversion.
    if (image.colorCount() > 0)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> decodeImage(const QByteArray &bytes, Refusal *why, const Box &box)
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
    // Four bytes are counted per pixel, in 64 bits because 30000 x 30000 x 4 overflows an int.
    // 8192 x 8192 equals the limit exactly and passes. A header without a size skips this test and
    // leaves the reader's own allocation limit to act.
    if (size.isValid() &&
        qint64(size.width()) * size.height() * 4 > qint64(kImageAllocationLimitMb) * 1024 * 1024) {
        qCWarning(lcUntrusted) << "Picture refused: too large" << size;
        return refuse(Refusal::tooLarge);
    }
    const QSize wanted = fittedSize(size, box);
    // A JPEG is read at a fraction of its size; a format that cannot do that
    // is decoded whole and scaled below, and so is a palette picture, which
    // the readers would scale in its palette (two colours: dithered black
    // and white).
    const QImage::Format format = reader.imageFormat();
    const bool palette = format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
                         format == QImage::Format_Indexed8;
    const bool readScaled =
        size.isValid() && wanted != size && !palette && reader.supportsOption(QImageIOHandler::ScaledSize);
    if (readScaled)
        reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcUntrusted) << "Picture refused:" << reader.errorString();
        return refuse(Refusal::unreadable);
    }
    // Measured again on the decoded picture, since the reader may have decoded it whole or the
    // header gave no size. A picture already read at the wanted size comes out unchanged.
    const QSize drawn = fittedSize(image.size(), box);
    if (drawn == image.size())
        return image;
    return scaledTo(std::move(image), drawn);
}

std::optional<QImage> decodeBase64Image(QStringView text, Refusal *why, const Box &box)
{
    const std::optional<QByteArray> bytes = fromBase64(text);
    // decodeImage is not reached on this path, so the reason is set here.
    if (!bytes) {
        if (why)
            *why = Refusal::unreadable;
        return std::nullopt;
    }
    return decodeImage(*bytes, why, box);
}

bool hasPdfSignature(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-");
}

} // namespace untrusted_bytes
