#include "binary_reader.h"

#include "adapter_registry.h"
#include "box_error.h"
#include "value_tag.h"

#include <QUtf8StringView>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace boxstore {

namespace {

// Whether every byte is below 0x80, eight at a time.
bool isAscii(const char *bytes, qsizetype size)
{
    constexpr quint64 highBits = 0x8080808080808080ULL;
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        seen |= word;
    }
    for (; i < size; ++i)
        seen |= static_cast<quint8>(bytes[i]);
    return (seen & highBits) == 0;
}

void checkUtf8(const char *bytes, qsizetype size)
{
    if (!isAscii(bytes, size) && !QUtf8StringView(bytes, size).isValidUtf8())
        throw BoxError(QStringLiteral("Text is not valid UTF-8."));
}

} // namespace

BinaryReader::BinaryReader(const char *data, qsizetype size, const AdapterRegistry *registry)
    : _data(data), _size(size), _registry(registry)
{
}

BinaryReader::Nested::Nested(BinaryReader &reader) : _reader(reader)
{
    if (++_reader._depth > kMaxNesting) {
        --_reader._depth;
        throw BoxError(QStringLiteral("Values are nested too deeply."));
    }
}

void BinaryReader::throwShort()
{
    throw BoxError(QStringLiteral("Not enough bytes available."));
}

double BinaryReader::readDouble()
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(take(8)));
}

qint64 BinaryReader::readInteger()
{
    const double number = readDouble();
    // Out-of-range doubles would make the cast undefined: clamp them.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(number))
        return 0;
    if (number >= limit)
        return std::numeric_limits<qint64>::max();
    if (number < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(number);
}

QString BinaryReader::readUtf8(qsizetype byteCount)
{
    const char *bytes = take(byteCount);
    // Mostly plain ASCII: widened in one pass, no separate check.
    if (isAscii(bytes, byteCount))
        return QString::fromLatin1(bytes, byteCount);
    if (!QUtf8StringView(bytes, byteCount).isValidUtf8())
        throw BoxError(QStringLiteral("Text is not valid UTF-8."));
    return QString::fromUtf8(bytes, byteCount);
}

void BinaryReader::skipUtf8(qsizetype byteCount)
{
    checkUtf8(take(byteCount), byteCount);
}

QString BinaryReader::readText()
{
    return readUtf8(readCount(1));
}

QByteArray BinaryReader::readBytes(qsizetype count)
{
    return QByteArray(take(count), count);
}

const TypeAdapter &BinaryReader::adapterFor(int tag) const
{
    const TypeAdapter *adapter = _registry ? _registry->forTag(tag) : nullptr;
    if (!adapter)
        throw BoxError(
            QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
                .arg(tag));
    return *adapter;
}

Value BinaryReader::readValue()
{
    return readPayload(readByte());
}

Value BinaryReader::readPayload(quint8 tag)
{
    switch (tag) {
    case NullTag:
        return Value();
    case IntTag:
        return Value(readInteger());
    case RealTag:
        return Value(readDouble());
    case BoolTag:
        return Value(readBool());
    case TextTag:
        return Value(readText());
    case BytesTag:
        return Value(readBytes(readCount(1)));
    case IntListTag: {
        IntList list(readCount(8));
        for (qint64 &item : list)
            item = readInteger();
        return Value(list);
    }
    case RealListTag: {
        RealList list(readCount(8));
        for (double &item : list)
            item = readDouble();
        return Value(list);
    }
    case BoolListTag: {
        BoolList list(readCount(1));
        for (bool &item : list)
            item = readBool();
        return Value(list);
    }
    case TextListTag: {
        const qsizetype count = readCount(4);
        QStringList list;
        list.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            list.append(readText());
        return Value(list);
    }
    case ListTag: {
        const Nested nested(*this);
        const qsizetype count = readCount(1);
        ValueList list;
        list.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            list.push_back(readValue());
        return Value(std::move(list));
    }
    case MapTag: {
        const Nested nested(*this);
        const qsizetype count = readCount(2);
        ValueMap map;
        map.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            Value key = readValue();
            map.push_back(MapEntry{std::move(key), readValue()});
        }
        return Value(std::move(map));
    }
    default: {
        const TypeAdapter &adapter = adapterFor(tag);
        const Nested nested(*this);
        return Value(adapter.readObject(*this));
    }
    }
}

void BinaryReader::skipValue()
{
    skipPayload(readByte());
}

void BinaryReader::skipPayload(quint8 tag)
{
    switch (tag) {
    case NullTag:
        return;
    case IntTag:
    case RealTag:
        take(8);
        return;
    case BoolTag:
        take(1);
        return;
    case TextTag:
        skipUtf8(readCount(1));
        return;
    case BytesTag:
    case BoolListTag:
        take(readCount(1));
        return;
    case IntListTag:
    case RealListTag:
        take(readCount(8) * 8);
        return;
    case TextListTag: {
        const qsizetype count = readCount(4);
        for (qsizetype i = 0; i < count; ++i)
            skipUtf8(readCount(1));
        return;
    }
    case ListTag: {
        const Nested nested(*this);
        const qsizetype count = readCount(1);
        for (qsizetype i = 0; i < count; ++i)
            skipValue();
        return;
    }
    case MapTag: {
        const Nested nested(*this);
        const qsizetype count = readCount(2);
        for (qsizetype i = 0; i < count; ++i) {
            skipValue();
            skipValue();
        }
        return;
    }
    default: {
        const TypeAdapter &adapter = adapterFor(tag);
        const Nested nested(*this);
        adapter.skipObject(*this);
        return;
    }
    }
}

StoredValue BinaryReader::readStored()
{
    const quint8 tag = readByte();
    const qsizetype start = _position;
    // The kinds most fields hold, checked here without the general walk.
    switch (tag) {
    case IntTag:
    case RealTag:
        take(8);
        break;
    case TextTag: {
        const qsizetype count = readCount(1);
        const char *bytes = take(count);
        if (!isAscii(bytes, count))
            checkUtf8(bytes, count);
        break;
    }
    default:
        skipPayload(tag);
    }
    return StoredValue(tag, _data + start, _position - start, _registry);
}

FieldTable BinaryReader::readFields()
{
    FieldTable fields;
    const int count = readByte();
    fields.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int number = readByte();
        fields.set(number, readValue());
    }
    return fields;
}

void BinaryReader::readStoredFields(StoredFields &fields)
{
    const int count = readByte();
    for (int i = 0; i < count; ++i) {
        const quint8 number = readByte();
        fields.set(number, readStored());
    }
}

} // namespace boxstore
