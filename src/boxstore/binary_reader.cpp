/*
 * Decodes tagged values from a byte range through one advancing cursor. Reading a value takes its
 * tag byte and then its payload, recursing for lists, maps and records, whose depth is counted by
 * Nested. The skip and check paths walk the same layout without building values, so a change to
 * how one kind is read must be made in its skipping counterpart too. Record payloads are handed to
 * the adapter found in the registry, which reads on from the same cursor.
 */
#include "binary_reader.h"

#include "adapter_registry.h"
#include "box_error.h"
#include "utf8_text.h"
#include "value_tag.h"

#include <QUtf8StringView>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace boxstore {

void BinaryReader::checkNonAscii(const char *bytes, qsizetype size)
{
    if (!QUtf8StringView(bytes, size).isValidUtf8())
        throw BoxError(QStringLiteral("Text is not valid UTF-8."));
}

BinaryReader::BinaryReader(const char *data, qsizetype size, const AdapterRegistry *registry)
    : _data(data), _size(size), _registry(registry)
{
}

BinaryReader::Nested::Nested(BinaryReader &reader) : _reader(reader)
{
    // A constructor that throws gets no destructor call, so the level is taken back by hand before
    // the exception leaves.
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
    // The eight bytes are assembled as a little-endian integer first, so the result is the same on
    // hosts of either byte order.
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
    // Exactly -2^63 fits the type and goes on to the cast, while +2^63 does not and is caught
    // above. NaN would pass both range tests, hence its own test first.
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
    return textOfUtf8(bytes, byteCount);
}

QString BinaryReader::readText()
{
    // The smallest possible item is one byte, so a length larger than the rest of the data fails
    // here.
    return readUtf8(readCount(1));
}

QByteArray BinaryReader::readBytes(qsizetype count)
{
    return QByteArray(take(count), count);
}

const TypeAdapter &BinaryReader::adapterFor(int tag) const
{
    // A reader built without a registry can still read every built-in kind; a record tag then
    // fails like an unknown one.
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
        // The count is checked against the bytes left before the list is allocated: with 30 bytes
        // left at most 3 integers fit, so a stored count of 5 fails at once.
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
        // Each text takes at least its 4-byte length, even when empty, which bounds the count and
        // the reserve below.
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
        // An entry is at least two tag bytes, a null key and a null value.
        const qsizetype count = readCount(2);
        ValueMap map;
        map.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i) {
            // The key comes before its value in the data, so it has to be read first.
            Value key = readValue();
            map.push_back(MapEntry{std::move(key), readValue()});
        }
        return Value(std::move(map));
    }
    default: {
        // The adapter is looked up before the level is counted, in the same order as in
        // skipOtherPayload(), so both paths report the same error when both conditions hold.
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

void BinaryReader::skipOtherPayload(quint8 tag)
{
    // The counts use the same minimum item sizes as readPayload(), which keeps the two failing on
    // the same input.
    switch (tag) {
    case BytesTag:
    case BoolListTag:
        // Any byte is a valid boolean, so a boolean list can be passed over as one block, like raw
        // bytes.
        take(readCount(1));
        return;
    case IntListTag:
    case RealListTag:
        take(readCount(8) * 8);
        return;
    case TextListTag: {
        const qsizetype count = readCount(4);
        // Texts are walked one by one because each has its own length and must still be checked as
        // UTF-8.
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

const TypeAdapter *BinaryReader::recordAdapter(quint8 tag) const
{
    return tag >= FirstRecordTag && _registry ? _registry->forTag(tag) : nullptr;
}

void BinaryReader::skipRecordPayload(const TypeAdapter &adapter)
{
    const Nested nested(*this);
    adapter.skipObject(*this);
}

BinaryReader::CheckedField BinaryReader::checkOtherField(const FieldCheck &field, quint8 tag, const char *at)
{
    // The caller's cursor is local, so it is stored in the reader before the check, which reads
    // through the reader, and the new position is handed back afterwards.
    _position = at - _data;
    bool accepted = true;
    if (field.check)
        accepted = field.check(*this, tag);
    else
        skipPayload(tag);
    return CheckedField{_data + _position, accepted};
}

void BinaryReader::checkFields(const FieldChecks &checks, quint64 &cameOut, quint64 &refusedOut)
{
    // A record of chart points is mostly plain fields of a few bytes: they
    // are walked here, on a local cursor, without a call per field. Where
    // each field starts depends on the one before it, so its payload size
    // is worked out from its tag without a load: one nibble per tag (null
    // 0, integer 8, real 8, boolean 1).
    constexpr unsigned kPlainBytes = 0x1880;
    const char *const end = _data + _size;
    const char *at = _data + _position;
    if (at == end) [[unlikely]]
        throwShort();
    int left = quint8(*at++);
    quint64 came = 0;
    quint64 refused = 0;
    for (; left > 0; --left) {
        if (end - at < 2) [[unlikely]]
            throwShort();
        // The number and the tag are taken together, since even a null field has both bytes.
        const unsigned number = quint8(at[0]);
        const unsigned tag = quint8(at[1]);
        at += 2;
        // Numbers from 64 on are ones the record lacks: no bit.
        const quint64 bit = quint64(number < 64) << (number & 63);
        // A number of 64 or more has a zero bit, so it leaves both masks unchanged, though its
        // payload is still checked and passed.
        came |= bit;
        const FieldCheck &field = checks[number];
        // Tags above text get no bit, which makes the test below false and sends them to
        // checkOtherField().
        const unsigned tagBit = tag <= TextTag ? 1u << tag : 0u;
        bool accepted;
        if (tagBit & ~unsigned(field.looks)) {
            if (tag == TextTag) {
                if (end - at < 4) [[unlikely]]
                    throwShort();
                const qsizetype bytes = qFromLittleEndian<quint32>(at);
                at += 4;
                if (bytes > end - at) [[unlikely]]
                    throwShort();
                if (!isAscii(at, bytes))
                    checkNonAscii(at, bytes);
                at += bytes;
            } else {
                // For a real, tag 2, the shift by 8 leaves 0x18 and the mask gives 8 bytes; for a
                // boolean, tag 3, the shift by 12 leaves 1.
                const qsizetype bytes = (kPlainBytes >> (tag * 4)) & 0xF;
                if (end - at < bytes) [[unlikely]]
                    throwShort();
                at += bytes;
            }
            // A kind the field refuses has still had its payload walked, so the next field starts
            // at the right byte.
            accepted = (field.takes & tagBit) != 0;
        } else {
            const CheckedField checked = checkOtherField(field, quint8(tag), at);
            at = checked.end;
            accepted = checked.accepted;
        }
        // The last occurrence decides: if field 5 comes first refused and then accepted, its bit
        // ends up clear.
        refused = accepted ? refused & ~bit : refused | bit;
    }
    // The position and both results are written only after the last field, so a failure leaves the
    // caller's masks as they were.
    _position = at - _data;
    cameOut = came;
    refusedOut = refused;
}

StoredValue BinaryReader::readStored()
{
    return readStoredPayload(readByte());
}

StoredValue BinaryReader::readStoredPayload(quint8 tag)
{
    const qsizetype start = _position;
    // Skipping both checks the payload and finds its length, which is the distance the cursor
    // moved from start.
    skipPayload(tag);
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

FieldTable BinaryReader::readFields(const FieldChecks &checks, quint64 checkedOnly, quint64 &refused)
{
    FieldTable fields;
    const int count = readByte();
    fields.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int number = readByte();
        // Shifting a 64-bit value by 64 or more is undefined, so such numbers get no bit and are
        // always read into the table.
        const quint64 bit = number < 64 ? quint64(1) << number : 0;
        if (!(checkedOnly & bit)) {
            fields.set(number, readValue());
            continue;
        }
        // The tag is read only on this branch; readValue() above takes its own tag byte.
        const FieldCheck &field = checks[size_t(number)];
        const quint8 tag = readByte();
        const unsigned tagBit = tag <= TextTag ? 1u << tag : 0u;
        bool accepted;
        if (tagBit & ~unsigned(field.looks)) {
            skipPayload(tag);
            accepted = (field.takes & tagBit) != 0;
        } else {
            accepted = checkOtherField(field, tag, _data + _position).accepted;
        }
        // Only the bits of checked fields are touched and nothing is cleared at the start, so the
        // caller supplies the initial mask.
        refused = accepted ? refused & ~bit : refused | bit;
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
