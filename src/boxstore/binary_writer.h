#pragma once

#include "frame.h"
#include "value.h"
#include "value_tag.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>
#include <QtEndian>

#include <algorithm>
#include <bit>

namespace boxstore {

class AdapterRegistry;

// Encodes values and frames into a growing buffer (little-endian throughout).
// Record adapters use it to write their fields.
class BinaryWriter {
public:
    static constexpr qsizetype kInitialCapacity = 4096;

    explicit BinaryWriter(const AdapterRegistry *registry = nullptr, qsizetype capacity = kInitialCapacity);
    // One owner of the buffer (the write pointer points into it).
    BinaryWriter(const BinaryWriter &) = delete;
    BinaryWriter &operator=(const BinaryWriter &) = delete;

    void writeByte(quint8 value) { *reserve(1) = static_cast<char>(value); }
    void writeBool(bool value) { writeByte(value ? 1 : 0); }
    void writeUint32(quint32 value) { qToLittleEndian(value, reserve(4)); }
    void writeInt32(qint32 value) { qToLittleEndian(value, reserve(4)); }
    void writeDouble(double value) { qToLittleEndian(std::bit_cast<quint64>(value), reserve(8)); }
    // Integers are stored as doubles.
    void writeInteger(qint64 value) { writeDouble(static_cast<double>(value)); }
    // Byte count, then UTF-8.
    void writeText(QStringView text);
    void writeRaw(const char *data, qsizetype size);

    // One tag byte and its payload; records go through their adapter.
    void writeValue(const Value &value);

    // The tagged forms writeValue() gives the values of these kinds, written
    // straight from C++ values: typed records write their fields with these
    // and need no Value in between.
    void writeNullValue() { writeByte(NullTag); }
    void writeIntValue(qint64 value)
    {
        writeByte(IntTag);
        writeInteger(value);
    }
    void writeRealValue(double value)
    {
        writeByte(RealTag);
        writeDouble(value);
    }
    void writeBoolValue(bool value)
    {
        writeByte(BoolTag);
        writeBool(value);
    }
    void writeTextValue(QStringView text);
    void writeMapValue(const ValueMap &map);

private:
    // One nesting level (a list, map or record) while the guard lasts: the
    // writer refuses values nested deeper than the reader reads them.
    class Nested {
    public:
        explicit Nested(BinaryWriter &writer);
        ~Nested() { --_writer._depth; }
        Nested(const Nested &) = delete;
        Nested &operator=(const Nested &) = delete;

    protected:
        BinaryWriter &_writer;
    };

public:
    // A generic list of count items, which the caller writes next. The list
    // counts as one nesting level until the scope ends, as in writeValue().
    class ListScope : Nested {
    public:
        ListScope(BinaryWriter &writer, quint32 count);
    };

    // The field-numbered record layout: the field count, then per field its
    // number and its tagged value.
    void writeFieldCount(int count);
    void writeField(int number, const Value &value);

    // A whole frame with its length and CRC; returns the frame's length.
    quint32 writeFrame(const Frame &frame);
    // The same for a key and its value, or a deletion when value is null.
    quint32 writeFrame(const Key &key, const Value *value);

    // Starts again at the beginning of the buffer, keeping its room.
    void clear() { _size = 0; }
    // Drops what was written after the first size bytes.
    void cutTo(qsizetype size) { _size = std::min(size, _size); }
    // The bytes written, handed over without a copy; the writer starts again
    // with a new buffer of the given room.
    QByteArray takeBytes(qsizetype capacity = kInitialCapacity);

    const char *data() const { return _data; }
    qsizetype size() const { return _size; }
    qsizetype capacity() const { return _capacity; }
    // A copy of the bytes written: the buffer is never shared, so _data stays valid.
    QByteArray toByteArray() const { return QByteArray(_data, _size); }

private:
    // Room for needed bytes at the end; the pointer is valid until the next reserve().
    char *reserve(qsizetype needed)
    {
        if (needed > _capacity - _size)
            grow(needed);
        char *at = _data + _size;
        _size += needed;
        return at;
    }
    void grow(qsizetype needed);
    // The tag and entries of a map whose nesting level is counted already.
    void writeMapEntries(const ValueMap &map);
    void writeKey(const Key &key);

    QByteArray _buffer;
    char *_data = nullptr;
    qsizetype _capacity = 0;
    qsizetype _size = 0;
    const AdapterRegistry *_registry;
    QStringEncoder _utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    int _depth = 0;
};

} // namespace boxstore
