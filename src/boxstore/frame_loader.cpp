#include "frame_loader.h"

#include "binary_reader.h"
#include "box_error.h"

#include <QtEndian>

#include <zlib.h>

namespace boxstore {

Frame decodeFrameBody(const char *data, qsizetype size, const AdapterRegistry &registry)
{
    BinaryReader reader(data, size, &registry);
    const quint8 kind = reader.readByte();
    std::optional<Key> key;
    if (kind == IntKeyKind)
        key.emplace(reader.readUint32());
    else if (kind == TextKeyKind)
        key.emplace(reader.readUtf8(reader.readByte()));
    else
        throw BoxError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
    if (reader.remaining() == 0)
        return Frame{std::move(*key), std::nullopt};
    return Frame{std::move(*key), reader.readValue()};
}

qint64 loadFrames(QByteArrayView file, const AdapterRegistry &registry,
                  const std::function<void(LoadedFrame &&)> &apply)
{
    const char *data = file.data();
    const qint64 size = file.size();
    qint64 offset = 0;
    while (offset < size) {
        const qint64 left = size - offset;
        if (left < kFrameLengthBytes)
            return offset;
        const quint32 length = qFromLittleEndian<quint32>(data + offset);
        if (length < kMinFrameLength || left - kFrameLengthBytes < qint64(length) - kFrameLengthBytes)
            return offset;
        const auto *bytes = reinterpret_cast<const Bytef *>(data + offset);
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes, length - kFrameCrcBytes);
        if (static_cast<quint32>(crc) != qFromLittleEndian<quint32>(data + offset + length - kFrameCrcBytes))
            return offset;
        Frame frame = decodeFrameBody(data + offset + kFrameLengthBytes, length - kMinFrameLength, registry);
        apply(LoadedFrame{std::move(frame), offset, length});
        offset += length;
    }
    return offset;
}

} // namespace boxstore
