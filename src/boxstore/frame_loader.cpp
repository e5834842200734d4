#include "frame_loader.h"

#include "binary_reader.h"
#include "box_error.h"
#include "crc32.h"

#include <QtEndian>

#include <zlib.h>

namespace boxstore {

namespace {

bool frameCrcMatches(const char *frame, quint32 length)
{
    return boxstore::crc32(frame, length - kFrameCrcBytes) ==
           qFromLittleEndian<quint32>(frame + length - kFrameCrcBytes);
}

// The body of a frame whose CRC is good. Such a frame was written whole, so
// one that does not decode holds what this version cannot read, not damage:
// cutting it would lose another version's data.
FrameBody checkedFrameBody(const char *frame, quint32 length, qint64 offset, const AdapterRegistry &registry)
{
    try {
        return readFrameBody(frame + kFrameLengthBytes, length - kMinFrameLength, registry);
    } catch (const BoxError &error) {
        throw BoxError(QStringLiteral("The frame at offset %1 cannot be read by this version: %2")
                           .arg(offset)
                           .arg(error.message()),
                       BoxError::Kind::unreadable);
    }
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
        FrameBody body = checkedFrameBody(data + offset, length, offset, registry);
        if (body.value)
            body.valueAt = quint32(body.value - (data + offset));
        apply(LoadedFrame{std::move(body), offset, length});
        offset += length;
    }
    return offset;
}

namespace {

// A window of a file read in pieces, for the frame walk.
class PieceReader {
public:
    PieceReader(QIODevice &file, qint64 size) : _file(file), _size(size) {}

    // The bytes [from, from + count) of the file; they stay valid until the next call.
    const char *bytes(qint64 from, qint64 count)
    {
        if (from >= _start && from + count <= _start + _buffer.size())
            return _buffer.constData() + (from - _start);
        const qint64 want = qMin(_size - from, qMax(count, kLoadPieceBytes));
        if (want < count)
            throw BoxError(QStringLiteral("Unexpected end of the box file."));
        // A large frame's buffer is not kept for the pieces after it.
        if (_buffer.capacity() > 2 * want)
            _buffer = QByteArray();
        _buffer.resize(want);
        readAt(from, _buffer.data(), want);
        _start = from;
        return _buffer.constData();
    }

    // The CRC check of a frame larger than a piece, reading it piece by
    // piece: a damaged length that claims most of the file costs no memory.
    bool crcMatches(qint64 offset, quint32 length)
    {
        QByteArray piece(qMin<qint64>(kLoadPieceBytes, length), Qt::Uninitialized);
        uLong crc = ::crc32(0L, Z_NULL, 0);
        qint64 done = 0;
        const qint64 covered = qint64(length) - kFrameCrcBytes;
        while (done < covered) {
            const qint64 n = qMin<qint64>(piece.size(), covered - done);
            readAt(offset + done, piece.data(), n);
            crc = ::crc32_z(crc, reinterpret_cast<const Bytef *>(piece.constData()), size_t(n));
            done += n;
        }
        char stored[kFrameCrcBytes];
        readAt(offset + covered, stored, kFrameCrcBytes);
        return quint32(crc) == qFromLittleEndian<quint32>(stored);
    }

private:
    void readAt(qint64 from, char *into, qint64 count)
    {
        if (!_file.seek(from))
            throw BoxError(QStringLiteral("Could not read the box file: %1").arg(_file.errorString()));
        qint64 got = 0;
        while (got < count) {
            const qint64 n = _file.read(into + got, count - got);
            if (n <= 0)
                throw BoxError(QStringLiteral("Could not read the box file: %1").arg(_file.errorString()));
            got += n;
        }
    }

    QIODevice &_file;
    qint64 _size;
    QByteArray _buffer;
    qint64 _start = 0;
};

} // namespace

qint64 loadFramesFrom(QIODevice &file, qint64 size, const AdapterRegistry &registry,
                      const std::function<void(LoadedFrame &&)> &apply)
{
    PieceReader reader(file, size);
    qint64 offset = 0;
    while (size - offset >= kFrameLengthBytes) {
        const quint32 length = qFromLittleEndian<quint32>(reader.bytes(offset, kFrameLengthBytes));
        if (length < kMinFrameLength || size - offset < qint64(length))
            return offset;
        if (length > kLoadPieceBytes && !reader.crcMatches(offset, length))
            return offset;
        const char *frame = reader.bytes(offset, length);
        if (length <= kLoadPieceBytes && !frameCrcMatches(frame, length))
            return offset;
        FrameBody body = checkedFrameBody(frame, length, offset, registry);
        if (body.value)
            body.valueAt = quint32(body.value - frame);
        apply(LoadedFrame{std::move(body), offset, length});
        offset += length;
    }
    return offset;
}

} // namespace boxstore
