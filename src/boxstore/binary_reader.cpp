#include "binary_reader.h"

#include "adapter_registry.h"
#include "box_error.h"
#include "value_tag.h"

#include <QUtf8StringView>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>

namespace boxstore {

BinaryReader::BinaryReader(const char *data, qsizetype size, const AdapterRegistry *registry)
    : _data(data), _size(size), _registry(registry)
{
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
    if (!QUtf8StringView(bytes, byteCount).isValidUtf8())
        throw BoxError(QStringLiteral("Text is not valid UTF-8."));
    return QString::fromUtf8(bytes, byteCount);
}

QString BinaryReader::readText()
{
    return readUtf8(readCount(1));
}

QByteArray BinaryReader::readBytes(qsizetype count)
{
    return QByteArray(take(count), count);
}

qsizetype BinaryReader::readCount(qsizetype itemBytes)
{
    const qsizetype count = readUint32();
    // Checked before anything is allocated for the items.
    if (count > remaining() / itemBytes)
        throwShort();
    return count;
}

Value BinaryReader::readValue()
{
    const int tag = readByte();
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
        const qsizetype count = readCount(1);
        ValueList list;
        list.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            list.push_back(readValue());
        return Value(std::move(list));
    }
    case MapTag: {
        const qsizetype count = readCount(2);
        ValueMap map;
        map.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            Value key = readValue();
            map.push_back(MapEntry{std::move(key), readValue()});
        }
        return Value(std::move(map));
    }
    default:
        return readRecord(tag);
    }
}

Value BinaryReader::readRecord(int tag)
{
    const TypeAdapter *adapter = _registry ? _registry->forTag(tag) : nullptr;
    if (!adapter)
        throw BoxError(
            QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
                .arg(tag));
    return Value(adapter->readObject(*this));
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

} // namespace boxstore
