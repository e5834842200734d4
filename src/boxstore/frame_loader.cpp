#include "frame_loader.h"

#include "binary_reader.h"
#include "box_error.h"
#include "crc32.h"

#include <QtEndian>

namespace boxstore {

namespace {

bool frameCrcMatches(const char *frame, quint32 length)
{
    return boxstore::crc32(frame, length - kFrameCrcBytes) ==
           qFromLittleEndian<quint32>(frame + length - kFrameCrcBytes);
}

} // namespace

Value FrameBody::decodeValue(const AdapterRegistry &registry) const
{
    BinaryReader reader(value, valueSize, &registry);
    return reader.readValue();
}

FrameBody readFrameBody(const char *data, qsizetype size, const AdapterRegistry &registry)
{
    BinaryReader reader(data, size, &registry);
    const quint8 kind = reader.readByte();
    FrameBody body;
    if (kind == IntKeyKind)
        body.key = Key(reader.readUint32());
    else if (kind == TextKeyKind)
        body.key = Key(reader.readUtf8(reader.readByte()));
    else
        throw BoxError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
    if (reader.remaining() == 0)
        return body;
    const qsizetype start = reader.position();
    reader.skipValue();
    body.value = data + start;
    body.valueSize = static_cast<quint32>(reader.position() - start);
    return body;
}

qint64 loadFrames(QByteArrayView file, const AdapterRegistry &registry,
                  const std::function<void(LoadedFrame &&)> &apply)
{
    const char *data = file.data();
    const qint64 size = file.size();
    qint64 offset = 0;
    // One CRC per frame: for frames of a few hundred bytes this costs less
    // than one CRC over many frames joined with crc32_combine.
    while (size - offset >= kFrameLengthBytes) {
        const quint32 length = qFromLittleEndian<quint32>(data + offset);
        if (length < kMinFrameLength || size - offset < qint64(length))
            return offset; // an impossible length or a short frame
        if (!frameCrcMatches(data + offset, length))
            return offset;
        FrameBody body;
        try {
            body = readFrameBody(data + offset + kFrameLengthBytes, length - kMinFrameLength, registry);
        } catch (const BoxError &) {
            // A frame with a good CRC that does not decode is damage like a
            // bad CRC: the file ends before it.
            return offset;
        }
        apply(LoadedFrame{std::move(body), offset, length});
        offset += length;
    }
    return offset;
}

} // namespace boxstore
