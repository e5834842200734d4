#pragma once

#include "field_table.h"
#include "stored_value.h"
#include "value.h"
#include "value_tag.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstring>

namespace boxstore {

class AdapterRegistry;
class TypeAdapter;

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
    // The next count bytes, taken.
    const char *readRaw(qsizetype count) { return take(count); }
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
    // The kinds most fields hold are taken here, the others by skipOtherPayload().
    void skipPayload(quint8 tag)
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
        default:
            skipOtherPayload(tag);
        }
    }
    StoredValue readStoredPayload(quint8 tag);

    // One-pass checks for record adapters, whose fields are told readable
    // while they are walked once: each fails exactly where readPayload()
    // would, nesting included. The items of a generic list (tag 10) whose
    // tag byte has been read: item(tag) is called after each item's tag
    // byte and must take its payload.
    template <class F> void checkListItems(F &&item)
    {
        const Nested nested(*this);
        const qsizetype count = readCount(1);
        for (qsizetype i = 0; i < count; ++i)
            item(readByte());
    }
    // The entries of a map (tag 11) whose tag byte has been read:
    // entry(keyTag) takes the key's payload, then the value is checked.
    template <class F> void checkMapEntries(F &&entry)
    {
        const Nested nested(*this);
        const qsizetype count = readCount(2);
        for (qsizetype i = 0; i < count; ++i) {
            entry(readByte());
            skipValue();
        }
    }
    // The adapter of a record tag (32 or more), or null (also for any other tag).
    const TypeAdapter *recordAdapter(quint8 tag) const;
    // Checks the payload of a record through its adapter (recordAdapter(tag)).
    void skipRecordPayload(const TypeAdapter &adapter);

    // How a field of a record is checked (checkFields()), by its number.
    struct FieldCheck {
        // Whether the value whose tag byte has been read would be read as
        // the field, its payload checked and taken; null: any value is
        // checked and taken (a number the record lacks).
        bool (*check)(BinaryReader &reader, quint8 tag) = nullptr;
        // The plain kinds (tags 0 to 4: null, integer, real, boolean, text),
        // by the bit 1 << tag, that the field takes whatever their value,
        // and those that check() must look at; it refuses the others.
        quint8 takes = 0x1F;
        quint8 looks = 0;
    };
    // By field number; a record checked this way has its fields numbered
    // below 64 (numbers from 64 on are ones it lacks).
    using FieldChecks = std::array<FieldCheck, 256>;
    // Reads a record in the field-numbered layout (readFields()), checking
    // each field as it comes: plain kinds here, others by their check. Sets
    // the bit 1 << number of the numbers below 64 that came, and of those
    // whose last value was refused. Fails where readFields() would.
    void checkFields(const FieldChecks &checks, quint64 &came, quint64 &refused);
    // readFields() with the fields whose bit 1 << number is set in
    // checkedOnly checked as checkFields() checks them and left out of the
    // table; their bits are set in refused where their last value was refused.
    FieldTable readFields(const FieldChecks &checks, quint64 checkedOnly, quint64 &refused);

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
    void skipOtherPayload(quint8 tag);
    // A field of checkFields() that is not plain, its payload from at on:
    // where it ends, and whether it was accepted. (The cursor is passed and
    // returned, not referred to, so that it stays in a register.)
    struct CheckedField {
        const char *end;
        bool accepted;
    };
    Q_NEVER_INLINE CheckedField checkOtherField(const FieldCheck &field, quint8 tag, const char *at);
    // Bytes of UTF-8 that are checked but not kept.
    void skipUtf8(qsizetype byteCount)
    {
        const char *bytes = take(byteCount);
        if (!isAscii(bytes, byteCount))
            checkNonAscii(bytes, byteCount);
    }
    // Whether every byte is below 0x80, eight at a time.
    static bool isAscii(const char *bytes, qsizetype size)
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
    static void checkNonAscii(const char *bytes, qsizetype size);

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
