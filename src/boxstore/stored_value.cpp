/*
 * Reads tagged values in place, from a pointer, a size and a tag, and owns none of the bytes: the
 * buffer and the registry have to outlive the values. Scalars are decoded anew at each call, while
 * lists and maps are walked by next(), which moves a position that its callers start behind the
 * four-byte count. StoredFields gathers such values by field number, with a bit set that answers
 * for absent numbers without a search.
 */
#include "stored_value.h"

#include "adapter_registry.h"
#include "binary_reader.h"
#include "value_tag.h"

#include <QtEndian>

namespace boxstore {

Value::Kind StoredValue::kind() const
{
    if (_tag >= FirstRecordTag)
        return Value::Kind::Object;
    switch (_tag) {
    case NullTag:
        return Value::Kind::Null;
    case IntTag:
        return Value::Kind::Int;
    case RealTag:
        return Value::Kind::Real;
    case BoolTag:
        return Value::Kind::Bool;
    case TextTag:
        return Value::Kind::Text;
    case BytesTag:
        return Value::Kind::Bytes;
    case IntListTag:
        return Value::Kind::IntList;
    case RealListTag:
        return Value::Kind::RealList;
    case BoolListTag:
        return Value::Kind::BoolList;
    case TextListTag:
        return Value::Kind::TextList;
    case ListTag:
        return Value::Kind::List;
    case MapTag:
        return Value::Kind::Map;
    default:
        return Value::Kind::Null; // reserved tags never pass readStored()
    }
}

qint64 StoredValue::toInt() const
{
    if (_tag != IntTag)
        return 0;
    BinaryReader reader(_payload, _size);
    return reader.readInteger();
}

double StoredValue::toReal() const
{
    if (_tag != RealTag)
        return 0.0;
    BinaryReader reader(_payload, _size);
    return reader.readDouble();
}

bool StoredValue::toBool() const
{
    return _tag == BoolTag && _size > 0 && _payload[0] != 0;
}

const TypeAdapter *StoredValue::adapter() const
{
    return _tag >= FirstRecordTag && _registry ? _registry->forTag(_tag) : nullptr;
}

Value StoredValue::decode() const
{
    // The payload starts after the tag, so the tag is passed in. The registry goes along for the
    // records the value may hold.
    BinaryReader reader(_payload, _size, _registry);
    return reader.readPayload(_tag);
}

qsizetype StoredValue::count() const
{
    switch (_tag) {
    case IntListTag:
    case RealListTag:
    case BoolListTag:
    case TextListTag:
    case ListTag:
    case MapTag:
        // The count is the first four bytes, lowest first: 03 00 00 00 gives 3. A payload too
        // short for it counts as empty.
        return _size >= 4 ? qsizetype(qFromLittleEndian<quint32>(_payload)) : 0;
    default:
        return 0;
    }
}

// Does not test for the end itself, so callers go by count(). In a list of two integers the items
// start at 4 and 12, and position ends at 20.
StoredValue StoredValue::next(qsizetype &position) const
{
    BinaryReader reader(_payload + position, _size - position, _registry);
    quint8 tag = 0;
    switch (_tag) {
    case IntListTag:
        tag = IntTag;
        reader.skip(8);
        break;
    case RealListTag:
        tag = RealTag;
        reader.skip(8);
        break;
    case BoolListTag:
        tag = BoolTag;
        reader.skip(1);
        break;
    case TextListTag:
        tag = TextTag;
        reader.skipPayload(TextTag);
        break;
    default: { // list and map items carry their own tags
        tag = reader.readByte();
        // The item's payload begins after its tag byte. With position 4 and a payload of 8 bytes,
        // start is 5, the size 13 - 5 = 8, and the next item begins at 13.
        const qsizetype start = position + reader.position();
        reader.skipPayload(tag);
        const StoredValue item(tag, _payload + start, position + reader.position() - start, _registry);
        position += reader.position();
        return item;
    }
    }
    // Items of a typed list have no tag, so the payload starts at position itself, and what the
    // reader skipped is its size. The item must be made before position moves on.
    const StoredValue item(tag, _payload + position, reader.position(), _registry);
    position += reader.position();
    return item;
}

void StoredFields::set(quint8 number, const StoredValue &value)
{
    // Number 70 falls in word 1, bit 6.
    quint64 &word = _seen[number / 64];
    const quint64 bit = quint64(1) << (number % 64);
    // A set bit means the number has an entry already. Its value is replaced in place, so the
    // count stays the same.
    if (word & bit) {
        for (int i = 0; i < _count; ++i) {
            if (at(i)->number == number) {
                at(i)->value = value;
                return;
            }
        }
    }
    word |= bit;
    // The first 48 fields need no allocation. at() relies on this order: index 48 is the first in
    // _more.
    if (_count < kInline)
        _inline[_count] = Field{number, value};
    else
        _more.push_back(Field{number, value});
    ++_count;
}

const StoredValue *StoredFields::find(int number) const
{
    // The range is tested before _seen is indexed; 255 falls in the last word, 3. The pointer
    // returned may dangle once a later set() grows _more.
    if (number < 0 || number > 255 || !(_seen[number / 64] & (quint64(1) << (number % 64))))
        return nullptr;
    for (int i = 0; i < _count; ++i) {
        if (at(i)->number == number)
            return &at(i)->value;
    }
    return nullptr;
}

} // namespace boxstore
