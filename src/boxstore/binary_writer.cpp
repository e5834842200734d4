/*
 * Encodes values, keys and whole frames into a growing buffer. The buffer is kept larger than its
 * content: _size counts the bytes written, and reserve() hands out the next ones, with grow()
 * enlarging the block. Because that can move the block, code that returns to an earlier place
 * remembers an offset instead of a pointer. Lengths known only afterwards are filled in that way,
 * for texts as well as frames.
 */
#include "binary_writer.h"

#include "adapter_registry.h"
#include "box_error.h"
#include "crc32.h"
#include "value_tag.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

namespace boxstore {

BinaryWriter::BinaryWriter(const AdapterRegistry *registry, qsizetype capacity)
    : _buffer(capacity, Qt::Uninitialized), _data(_buffer.data()), _capacity(_buffer.size()),
      _registry(registry)
{
}

void BinaryWriter::grow(qsizetype needed)
{
    // Half again as much each time, reserved exactly: resize() alone would
    // round the block up to the next power of two on top, so a batch of
    // 186 MB held a gigabyte.
    const qsizetype grown = std::max(_size + needed, _capacity + _capacity / 2);
    // With 100 bytes of capacity and 90 used, a need of 30 grows to 150, while a need of 100 grows
    // to 190, since half again would not be enough.
    _buffer.reserve(grown);
    _buffer.resize(grown);
    _data = _buffer.data();
    _capacity = _buffer.size();
}

QByteArray BinaryWriter::takeBytes(qsizetype capacity)
{
    // Cuts off the unused tail, so the caller receives only written bytes. The writer then starts
    // over on a new block, and _data must be pointed at it before the next write.
    _buffer.truncate(_size);
    QByteArray bytes = std::exchange(_buffer, QByteArray(capacity, Qt::Uninitialized));
    _data = _buffer.data();
    _capacity = _buffer.size();
    _size = 0;
    return bytes;
}

namespace {

// Writes text that is all ASCII as its bytes, four characters at a time;
// returns false, with some bytes written, at the first character that is not.
bool narrowAscii(const char16_t *text, qsizetype size, char *into)
{
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 four;
        std::memcpy(&four, text + i, 8);
        // The mask covers bits 7 to 15 of each 16-bit unit. For U+00E9 it leaves 0x80, so the text
        // is not ASCII; the test works in either byte order.
        if (four & 0xFF80FF80FF80FF80ULL)
            return false;
        into[i] = char(text[i]);
        into[i + 1] = char(text[i + 1]);
        into[i + 2] = char(text[i + 2]);
        into[i + 3] = char(text[i + 3]);
    }
    for (; i < size; ++i) {
        if (text[i] >= 0x80)
            return false;
        into[i] = char(text[i]);
    }
    return true;
}

} // namespace

void BinaryWriter::writeText(QStringView text)
{
    const qsizetype start = _size;
    // Mostly plain ASCII: one pass, with nothing to check or encode.
    {
        // One byte per character is enough for ASCII, plus 4 for the length, which is filled in
        // once the text proves to be ASCII.
        char *payload = reserve(4 + text.size()) + 4;
        if (narrowAscii(text.utf16(), text.size(), payload)) {
            qToLittleEndian(static_cast<quint32>(text.size()), _data + start);
            return;
        }
        // Gives back the reserved space, so the attempts below overwrite whatever was narrowed so
        // far.
        _size = start;
    }
    // A lone surrogate keeps the form stored files have always held ('?',
    // as toUtf8() writes it; the encoder would write U+FFFD).
    if (!text.isValidUtf16()) {
        const QByteArray utf8 = text.toUtf8();
        writeUint32(static_cast<quint32>(utf8.size()));
        writeRaw(utf8.constData(), utf8.size());
        return;
    }
    // Encoded in place: room for the most bytes the text can take, then the
    // unused tail is given back.
    const qsizetype most = _utf8.requiredSpace(text.size());
    char *payload = reserve(4 + most) + 4;
    const qsizetype length = _utf8.appendToBuffer(payload, text) - payload;
    // For a single U+00E9 the length is 2, so the size ends at start + 6 whatever was reserved.
    _size = start + 4 + length;
    qToLittleEndian(static_cast<quint32>(length), _data + start);
}

void BinaryWriter::writeRaw(const char *data, qsizetype size)
{
    if (size > 0)
        std::memcpy(reserve(size), data, static_cast<size_t>(size));
}

BinaryWriter::Nested::Nested(BinaryWriter &writer) : _writer(writer)
{
    // Tested before counting, so a throw leaves the depth unchanged. Like the reader, this allows
    // exactly kMaxNesting open levels.
    if (_writer._depth >= kMaxNesting)
        throw BoxError(QStringLiteral("Values are nested too deeply."));
    ++_writer._depth;
}

void BinaryWriter::writeValue(const Value &value)
{
    // Lists, maps and records count one level each, as the reader counts them.
    const Value::Kind kind = value.kind();
    // Lives until the function returns, so the level stays open while the items are written. The
    // other kinds leave it empty and count nothing.
    std::optional<Nested> level;
    if (kind == Value::Kind::List || kind == Value::Kind::Map || kind == Value::Kind::Object)
        level.emplace(*this);
    switch (kind) {
    case Value::Kind::Null:
        writeByte(NullTag);
        break;
    case Value::Kind::Int:
        writeByte(IntTag);
        writeInteger(value.toInt());
        break;
    case Value::Kind::Real:
        writeByte(RealTag);
        writeDouble(value.toReal());
        break;
    case Value::Kind::Bool:
        writeByte(BoolTag);
        writeBool(value.toBool());
        break;
    case Value::Kind::Text:
        writeByte(TextTag);
        writeText(value.toText());
        break;
    case Value::Kind::Bytes: {
        const QByteArray bytes = value.toBytes();
        writeByte(BytesTag);
        writeUint32(static_cast<quint32>(bytes.size()));
        writeRaw(bytes.constData(), bytes.size());
        break;
    }
    case Value::Kind::IntList: {
        const IntList list = value.toIntList();
        writeByte(IntListTag);
        writeUint32(static_cast<quint32>(list.size()));
        for (qint64 item : list)
            writeInteger(item);
        break;
    }
    case Value::Kind::RealList: {
        const RealList list = value.toRealList();
        writeByte(RealListTag);
        writeUint32(static_cast<quint32>(list.size()));
        for (double item : list)
            writeDouble(item);
        break;
    }
    case Value::Kind::BoolList: {
        const BoolList list = value.toBoolList();
        writeByte(BoolListTag);
        writeUint32(static_cast<quint32>(list.size()));
        for (bool item : list)
            writeBool(item);
        break;
    }
    case Value::Kind::TextList: {
        const QStringList list = value.toTextList();
        writeByte(TextListTag);
        writeUint32(static_cast<quint32>(list.size()));
        for (const QString &item : list)
            writeText(item);
        break;
    }
    case Value::Kind::List: {
        const ValueList &list = value.toList();
        writeByte(ListTag);
        writeUint32(static_cast<quint32>(list.size()));
        for (const Value &item : list)
            writeValue(item);
        break;
    }
    case Value::Kind::Map:
        // The level is already counted above, which is why this calls writeMapEntries() and not
        // writeMapValue(), which would count it twice.
        writeMapEntries(value.toMap());
        break;
    case Value::Kind::Object: {
        const ObjectRef object = value.toObject();
        // A missing registry is treated like a missing adapter. The error comes before the
        // record's tag is written, but bytes of an enclosing list or map stay in the buffer.
        const TypeAdapter *adapter = _registry ? _registry->forObject(object) : nullptr;
        if (!adapter)
            throw BoxError(
                QStringLiteral("Cannot write, unknown type: %1. Did you forget to register an adapter?")
                    .arg(object.typeName()));
        // An adapter with id 8 writes tag 40. The highest id, 223, gives 255, the last value a
        // byte can hold.
        writeByte(static_cast<quint8>(adapter->typeId() + FirstRecordTag));
        adapter->writeObject(*this, object);
        break;
    }
    }
}

void BinaryWriter::writeTextValue(QStringView text)
{
    writeByte(TextTag);
    writeText(text);
}

void BinaryWriter::writeMapValue(const ValueMap &map)
{
    // Called directly rather than through writeValue(), so it has to count the map's level itself.
    const Nested level(*this);
    writeMapEntries(map);
}

void BinaryWriter::writeMapEntries(const ValueMap &map)
{
    writeByte(MapTag);
    writeUint32(static_cast<quint32>(map.size()));
    for (const MapEntry &entry : map) {
        writeValue(entry.key);
        writeValue(entry.value);
    }
}

BinaryWriter::ListScope::ListScope(BinaryWriter &writer, quint32 count) : Nested(writer)
{
    // The base class has checked the depth by now, so a list nested too deeply writes nothing. The
    // count goes out before the items, so the caller must write exactly that many values
    // afterwards.
    _writer.writeByte(ListTag);
    _writer.writeUint32(count);
}

void BinaryWriter::writeFieldCount(int count)
{
    // One byte, so the count must be at most 255, and as many writeField() calls must follow,
    // because readFields() loops on this number.
    writeByte(static_cast<quint8>(count));
}

void BinaryWriter::writeField(int number, const Value &value)
{
    writeByte(static_cast<quint8>(number));
    writeValue(value);
}

void BinaryWriter::writeKey(const Key &key)
{
    if (key.isInt()) {
        writeByte(IntKeyKind);
        writeUint32(key.toInt());
        return;
    }
    const QByteArray utf8 = key.toText().toUtf8();
    // The limit applies to encoded bytes, not characters: 200 times U+00E9 makes 400 bytes and
    // fails. The length is stored in one byte, and the test comes before any byte of the key is
    // written.
    if (utf8.size() > kMaxTextKeyBytes)
        throw BoxError(QStringLiteral("Text keys hold at most 255 UTF-8 bytes."));
    writeByte(TextKeyKind);
    writeByte(static_cast<quint8>(utf8.size()));
    writeRaw(utf8.constData(), utf8.size());
}

quint32 BinaryWriter::writeFrame(const Frame &frame)
{
    // A frame without a value passes null, and the frame then holds only its key.
    return writeFrame(frame.key, frame.value ? &*frame.value : nullptr);
}

quint32 BinaryWriter::writeFrame(const Key &key, const Value *value)
{
    const qsizetype start = _size;
    // Leaves room for the length, which is known only after the key and the value are written.
    reserve(kFrameLengthBytes);
    writeKey(key);
    if (value)
        writeValue(*value);
    // Counts the whole frame, including the length itself and the checksum still to come: an
    // integer key without a value gives 4 + 1 + 4 + 4 = 13.
    const auto length = static_cast<quint32>(_size - start + kFrameCrcBytes);
    // Must be in place before the next line, because the checksum covers the length as well as the
    // key and value.
    qToLittleEndian(length, _data + start);
    writeUint32(boxstore::crc32(_data + start, std::size_t(_size - start)));
    return length;
}

} // namespace boxstore
