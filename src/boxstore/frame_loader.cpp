#include "frame_loader.h"

#include "binary_reader.h"
#include "box_error.h"

#include <QtEndian>

#include <array>
#include <optional>
#include <vector>

#include <zlib.h>

namespace boxstore {

namespace {

// The CRC-32 of any bytes followed by their own CRC-32 (little-endian).
constexpr uLong kCrcResidue = 0x2144DF1C;

uLong crcOf(const char *data, qint64 size)
{
    return crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data), z_size_t(size));
}

bool frameCrcMatches(const char *frame, quint32 length)
{
    return static_cast<quint32>(crcOf(frame, length - kFrameCrcBytes)) ==
           qFromLittleEndian<quint32>(frame + length - kFrameCrcBytes);
}

// Frames are checked and decoded in groups of about this many bytes, so
// that the bytes are still in the cache when they are decoded.
constexpr qint64 kGroupBytes = 64 * 1024;

// The lengths of the frames from `offset` on, up to about kGroupBytes, ending
// early before a frame that is short or has an impossible length.
void delimitGroup(const char *data, qint64 size, qint64 offset, std::vector<quint32> &lengths)
{
    lengths.clear();
    const qint64 start = offset;
    while (size - offset >= kFrameLengthBytes && offset - start < kGroupBytes) {
        const quint32 length = qFromLittleEndian<quint32>(data + offset);
        if (length < kMinFrameLength || size - offset < qint64(length))
            break;
        lengths.push_back(length);
        offset += length;
    }
}

// Whether every frame carries its correct CRC, checked with one pass over
// all of them: the CRC of whole frames, each followed by its own CRC, is the
// CRC of that many residues joined by the frames' lengths. Calling crc32 per
// frame costs several times more for frames of a few hundred bytes.
bool allCrcsMatch(const char *data, qint64 size, const std::vector<quint32> &lengths)
{
    struct CachedOp {
        quint32 length = 0;
        uLong op = 0;
    };
    std::array<CachedOp, 256> ops{};
    uLong expected = crc32(0L, Z_NULL, 0);
    for (quint32 length : lengths) {
        CachedOp &cached = ops[length & 0xFF];
        if (cached.length != length)
            cached = CachedOp{length, crc32_combine_gen(z_off_t(length))};
        expected = crc32_combine_op(expected, kCrcResidue, cached.op);
    }
    return crcOf(data, size) == expected;
}

} // namespace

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
    std::vector<quint32> lengths;
    qint64 offset = 0;
    while (offset < size) {
        delimitGroup(data, size, offset, lengths);
        if (lengths.empty())
            return offset; // a short frame or an impossible length
        qint64 groupBytes = 0;
        for (quint32 length : lengths)
            groupBytes += length;
        const bool intact = allCrcsMatch(data + offset, groupBytes, lengths);
        for (quint32 length : lengths) {
            // Some frame of the group is damaged: the file ends before the first one.
            if (!intact && !frameCrcMatches(data + offset, length))
                return offset;
            std::optional<Frame> frame;
            try {
                frame =
                    decodeFrameBody(data + offset + kFrameLengthBytes, length - kMinFrameLength, registry);
            } catch (const BoxError &) {
                // A frame with a good CRC that does not decode is damage like a
                // bad CRC: the file ends before it.
                return offset;
            }
            apply(LoadedFrame{std::move(*frame), offset, length});
            offset += length;
        }
    }
    return offset;
}

} // namespace boxstore
