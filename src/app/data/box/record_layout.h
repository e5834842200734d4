#pragma once

// The stored form shared by every record adapter: a field count, then per
// field its number and its tagged value. Adapters only list their fields;
// reading, defaults and type checks live here once.

#include "app/data/box/record_codec.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_error.h"
#include "boxstore/type_adapter.h"
#include "boxstore/value.h"

#include <QColor>
#include <QString>

#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace record_layout {

// One numbered field of record type T.
template <class T> struct Field {
    int number;
    std::function<Value(const T &)> encode;
    // Sets the member from the stored value (null when the field is missing);
    // returns false when the record cannot be read.
    std::function<bool(T &, const Value *)> decode;
    // Whether decode() would succeed, told from the stored bytes (null when
    // the field is missing) without building the value.
    std::function<bool(const StoredValue *)> accepts;
    // Writes the member's tagged value; false when it would not read back.
    // Empty for codecs without a direct write: then encode() and a decode
    // of the result.
    std::function<bool(boxstore::BinaryWriter &, const T &)> write = {};
};

// The field's direct writer, when its codec has one. nullAllowed: whether
// a null reads back (as the fallback) rather than failing the record.
template <class T, class M, class C>
std::function<bool(boxstore::BinaryWriter &, const T &)> directWriter(M T::*member, bool nullAllowed)
{
    if constexpr (WritesDirectly<C, M>)
        return [member, nullAllowed](boxstore::BinaryWriter &writer, const T &record) {
            return C::write(writer, record.*member, nullAllowed);
        };
    else
        return {};
}

// Missing or null fails the reading.
template <class T, class M, class C = Codec<M>> Field<T> required(int number, M T::*member, C = {})
{
    return {number, [member](const T &record) { return C::encode(record.*member); },
            [member](T &record, const Value *stored) {
                if (!stored || stored->isNull())
                    return false;
                std::optional<M> decoded = C::decode(*stored);
                if (!decoded)
                    return false;
                record.*member = std::move(*decoded);
                return true;
            },
            [](const StoredValue *stored) {
                return stored && !stored->isNull() && record_layout::accepts<C>(*stored);
            },
            directWriter<T, M, C>(member, false)};
}

// Missing or null reads as the fallback; a value of another type fails.
template <class T, class M, class C = Codec<M>>
Field<T> orDefault(int number, M T::*member, M fallback, C = {})
{
    return {number, [member](const T &record) { return C::encode(record.*member); },
            [member, fallback = std::move(fallback)](T &record, const Value *stored) {
                if (!stored || stored->isNull()) {
                    record.*member = fallback;
                    return true;
                }
                std::optional<M> decoded = C::decode(*stored);
                if (!decoded)
                    return false;
                record.*member = std::move(*decoded);
                return true;
            },
            [](const StoredValue *stored) {
                return !stored || stored->isNull() || record_layout::accepts<C>(*stored);
            },
            directWriter<T, M, C>(member, true)};
}

// Missing or null reads as absent (the member's empty value).
template <class T, class M, class C = Codec<M>> Field<T> absentable(int number, M T::*member, C codec = {})
{
    return orDefault<T, M, C>(number, member, M{}, codec);
}

// Adapter of a record in the field-numbered layout. The field list fixes the
// count written and the numbers read; other numbers are skipped on reading.
template <class T> class RecordAdapter : public boxstore::TypeAdapterFor<T> {
public:
    int typeId() const final { return _typeId; }

    // A field that could not be read back (a null record in a list, a text
    // where a number belongs, ...) fails the write, so the store never holds
    // a value that would keep its box from opening.
    void write(boxstore::BinaryWriter &writer, const T &record) const final
    {
        const std::vector<Field<T>> &fields = this->fields();
        writer.writeFieldCount(static_cast<int>(fields.size()));
        std::optional<T> readBack;
        for (const Field<T> &field : fields) {
            if (field.write) {
                writer.writeByte(static_cast<quint8>(field.number));
                if (!field.write(writer, record))
                    throwUnwritable(field.number);
                continue;
            }
            const Value value = field.encode(record);
            if (!readBack)
                readBack.emplace();
            if (!field.decode(*readBack, &value))
                throwUnwritable(field.number);
            writer.writeField(field.number, value);
        }
    }

    T read(boxstore::BinaryReader &reader) const final
    {
        const boxstore::FieldTable table = reader.readFields();
        T record{};
        for (const Field<T> &field : fields()) {
            if (!field.decode(record, table.find(field.number)))
                throwUnreadable(field.number);
        }
        return record;
    }

    // Fails where read() fails, from the stored bytes alone.
    void skipObject(boxstore::BinaryReader &reader) const final
    {
        boxstore::StoredFields table;
        reader.readStoredFields(table);
        for (const Field<T> &field : fields()) {
            if (!field.accepts(table.find(field.number)))
                throwUnreadable(field.number);
        }
    }

protected:
    // From a record's field list (record::describe), one with static storage
    // duration: its stored fields are made at the first read or write, so
    // registering the adapters at start-up makes none.
    template <class Description>
    RecordAdapter(int typeId, const Description &description)
        : _typeId(typeId), _recordName(description.name()),
          _makeFields([&description] { return description.storedFields(); })
    {
    }

private:
    [[noreturn]] void throwUnwritable(int number) const
    {
        throw boxstore::BoxError(QStringLiteral("Cannot write %1: field %2 holds a value of the wrong type.")
                                     .arg(QLatin1String(_recordName))
                                     .arg(number));
    }
    [[noreturn]] void throwUnreadable(int number) const
    {
        throw boxstore::BoxError(QStringLiteral("Cannot read %1: field %2 is missing or of the wrong type.")
                                     .arg(QLatin1String(_recordName))
                                     .arg(number));
    }

    const std::vector<Field<T>> &fields() const
    {
        std::call_once(_built, [this] { _fields = _makeFields(); });
        return _fields;
    }

    int _typeId;
    const char *_recordName;
    std::function<std::vector<Field<T>>()> _makeFields;
    mutable std::once_flag _built;
    mutable std::vector<Field<T>> _fields;
};

// The one-byte enumeration form: the member's position; a byte that matches
// no member reads as the first one.
template <class E> class EnumByteAdapter : public boxstore::TypeAdapterFor<E> {
public:
    int typeId() const final { return _typeId; }
    void write(boxstore::BinaryWriter &writer, const E &value) const final
    {
        writer.writeByte(static_cast<quint8>(value));
    }
    E read(boxstore::BinaryReader &reader) const final
    {
        const int position = reader.readByte();
        return position < _memberCount ? static_cast<E>(position) : static_cast<E>(0);
    }
    // Every byte reads as some member.
    void skipObject(boxstore::BinaryReader &reader) const final { reader.readByte(); }

protected:
    EnumByteAdapter(int typeId, int memberCount) : _typeId(typeId), _memberCount(memberCount) {}

private:
    int _typeId;
    int _memberCount;
};

} // namespace record_layout
