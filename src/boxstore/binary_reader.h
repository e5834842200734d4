#pragma once

#include "field_table.h"
#include "stored_value.h"
#include "value.h"
#include "value_tag.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

namespace boxstore {

class AdapterRegistry;

// Decodes values from a byte range; reading past its end fails with
// "Not enough bytes available.". Record adapters use it to read their fields.
// Values nested deeper than kMaxNesting fail.
class BinaryReader {
public:
    BinaryReader(const char *data, qsizetype size, const AdapterRegistry *registry = nullptr);

    qsizetype position() const { return _position; }
    qsizetype remaining() const { return _size - _position; }
    void skip(qsizetype count) { take(count); }

    quint8 readByte() { return static_cast<quint8>(*take(1)); }
    // Any non-zero byte is true.
    bool readBool() { return readByte() != 0; }
    quint32 readUint32() { return qFromLittleEndian<quint32>(take(4)); }
    qint32 readInt32() { return qFromLittleEndian<qint32>(take(4)); }
    double readDouble();
    // A stored double, truncated toward zero.
    qint64 readInteger();
    // Byte count, then UTF-8.
    QString readText();
    QString readUtf8(qsizetype byteCount);
    QByteArray readBytes(qsizetype count);

    Value readValue();
    // The field-numbered record layout written by BinaryWriter::writeField.
    FieldTable readFields();

    // Checking without building: these fail exactly where readValue() and
    // readFields() would (records through TypeAdapter::skipObject) and
    // allocate nothing for the values they pass.
    void skipValue();
    StoredValue readStored();
    // Into an empty table.
    void readStoredFields(StoredFields &fields);

    // The payload of a value whose tag byte has been read.
    Value readPayload(quint8 tag);
    void skipPayload(quint8 tag);

private:
    const char *take(qsizetype count)
    {
        if (count < 0 || count > remaining()) [[unlikely]]
            throwShort();
        const char *at = _data + _position;
        _position += count;
        return at;
    }
    [[noreturn]] static void throwShort();
    // A stored count whose items take at least itemBytes each; checked
    // before anything is allocated for the items.
    qsizetype readCount(qsizetype itemBytes)
    {
        const qsizetype count = readUint32();
        if (count > remaining() / itemBytes) [[unlikely]]
            throwShort();
        return count;
    }
    const TypeAdapter &adapterFor(int tag) const;
    // Bytes of UTF-8 that are checked but not kept.
    void skipUtf8(qsizetype byteCount);

    // Counts the nesting of lists, maps and records while one is read.
    class Nested {
    public:
        explicit Nested(BinaryReader &reader);
        ~Nested() { --_reader._depth; }
        Nested(const Nested &) = delete;
        Nested &operator=(const Nested &) = delete;

    private:
        BinaryReader &_reader;
    };

    const char *_data;
    qsizetype _size;
    qsizetype _position = 0;
    const AdapterRegistry *_registry;
    int _depth = 0;
};

} // namespace boxstore
