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

#include <array>
#include <atomic>
#include <bit>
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
    // Whether decode() would succeed for a stored value other than null
    // whose tag byte has been read, told while its payload is checked and
    // taken, without building it (record_layout::check).
    bool (*check)(boxstore::BinaryReader &reader, quint8 tag);
    // Whether a missing or null field reads (as the fallback) rather than
    // failing the record.
    bool nullAllowed;
    // What check() says of the plain kinds without looking (null aside).
    PlainKinds plain;
    // Writes the member's tagged value; false when it would not read back.
    // Empty for codecs without a direct write: then encode() and a decode
    // of the result.
    std::function<bool(boxstore::BinaryWriter &, const T &)> write = {};
    // Computed from the record's other fields when written, and never read
    // back (derived()).
    bool derived = false;
};

// How a field reaches its value in the record: a data member (M T::*), or,
// for a record that keeps its values in a form of its own, a getter and a
// setter (accessor()). A member is read and assigned in place.
template <class T, class M, class Get> struct Accessor {
    Get get; // M (T::*)() const, or const M &(T::*)() const
    void (T::*set)(M);
};

template <class T, class M, class Get> constexpr Accessor<T, M, Get> accessor(Get get, void (T::*set)(M))
{
    return {get, set};
}

template <class T, class M> const M &valueOf(const T &record, M T::*member)
{
    return record.*member;
}
template <class T, class M, class Get>
decltype(auto) valueOf(const T &record, const Accessor<T, M, Get> &access)
{
    return (record.*access.get)();
}
template <class T, class M, class V> void assign(T &record, M T::*member, V &&value)
{
    record.*member = std::forward<V>(value);
}
template <class T, class M, class Get, class V>
void assign(T &record, const Accessor<T, M, Get> &access, V &&value)
{
    (record.*access.set)(std::forward<V>(value));
}

// The field's direct writer, when its codec has one. nullAllowed: whether
// a null reads back (as the fallback) rather than failing the record.
template <class T, class M, class C, class A>
std::function<bool(boxstore::BinaryWriter &, const T &)> directWriter(A access, bool nullAllowed)
{
    if constexpr (WritesDirectly<C, M>)
        return [access, nullAllowed](boxstore::BinaryWriter &writer, const T &record) {
            return C::write(writer, valueOf(record, access), nullAllowed);
        };
    else
        return {};
}

// Missing or null fails the reading. access: the member, or an Accessor.
template <class T, class M, class C = Codec<M>, class A = M T::*>
Field<T> required(int number, A access, C = {})
{
    return {number,
            [access](const T &record) { return C::encode(valueOf(record, access)); },
            [access](T &record, const Value *stored) {
                if (!stored || stored->isNull())
                    return false;
                std::optional<M> decoded = C::decode(*stored);
                if (!decoded)
                    return false;
                assign(record, access, std::move(*decoded));
                return true;
            },
            &record_layout::check<C>,
            false,
            plainKinds<C>(),
            directWriter<T, M, C>(access, false)};
}

// Missing or null reads as the fallback; a value of another type fails.
template <class T, class M, class C = Codec<M>, class A = M T::*>
Field<T> orDefault(int number, A access, M fallback, C = {})
{
    return {number,
            [access](const T &record) { return C::encode(valueOf(record, access)); },
            [access, fallback = std::move(fallback)](T &record, const Value *stored) {
                if (!stored || stored->isNull()) {
                    assign(record, access, fallback);
                    return true;
                }
                std::optional<M> decoded = C::decode(*stored);
                if (!decoded)
                    return false;
                assign(record, access, std::move(*decoded));
                return true;
            },
            &record_layout::check<C>,
            true,
            plainKinds<C>(),
            directWriter<T, M, C>(access, true)};
}

// Missing or null reads as absent (the member's empty value).
template <class T, class M, class C = Codec<M>, class A = M T::*>
Field<T> absentable(int number, A access, C codec = {})
{
    return orDefault<T, M, C>(number, access, M{}, codec);
}

// A value the record computes from its other fields (compute), stored so
// that the stored form keeps it, but never read back: the record computes it
// again when asked, and its reading skips the stored bytes. A stored value
// is still checked as the codec's when the box is opened, so what opened
// before opens now.
template <class T, class M, class C = Codec<M>> Field<T> derived(int number, M (*compute)(const T &), C = {})
{
    Field<T> field{number,
                   [compute](const T &record) { return C::encode(compute(record)); },
                   [](T &, const Value *stored) {
                       return !stored || stored->isNull() || C::decode(*stored).has_value();
                   },
                   &record_layout::check<C>,
                   true,
                   plainKinds<C>()};
    if constexpr (WritesDirectly<C, M>)
        field.write = [compute](boxstore::BinaryWriter &writer, const T &record) {
            return C::write(writer, compute(record), true);
        };
    field.derived = true;
    return field;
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
        const Checks &checks = this->checks();
        // Derived fields are only checked: the record computes them.
        quint64 refused = 0;
        const boxstore::FieldTable table = checks.derived
                                               ? reader.readFields(checks.byNumber, checks.derived, refused)
                                               : reader.readFields();
        T record{};
        for (const Field<T> &field : fields()) {
            if (field.derived) {
                if (refused >> field.number & 1)
                    throwUnreadable(field.number);
                continue;
            }
            if (!field.decode(record, table.find(field.number)))
                throwUnreadable(field.number);
        }
        return record;
    }

    // Fails where read() fails, from the stored bytes alone, walking them
    // once: each field is checked as it comes. A field whose value is
    // refused fails the record only when no later field of its number
    // replaces it, and a damaged value fails at once, as in read().
    void skipObject(boxstore::BinaryReader &reader) const final
    {
        const Checks &checks = this->checks();
        // By field number: whether it came, and whether its last value was refused.
        quint64 came = 0;
        quint64 refused = 0;
        reader.checkFields(checks.byNumber, came, refused);
        // The first failing field in number order, as read() finds it.
        if (const quint64 failing = (refused & checks.known) | (checks.required & ~came))
            throwUnreadable(std::countr_zero(failing));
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

    // The fields' checks by number for skipObject(); null by the field's rule.
    struct Checks {
        boxstore::BinaryReader::FieldChecks byNumber{};
        quint64 known = 0;    // the numbers the record has, by the bit 1 << number
        quint64 required = 0; // ... of which missing or null fails the record
        quint64 derived = 0;  // ... of which reading skips the value
    };

    const std::vector<Field<T>> &fields() const
    {
        // Once built, no call_once per record: a box checks every record.
        if (!_ready.load(std::memory_order_acquire)) {
            std::call_once(_built, [this] {
                _fields = _makeFields();
                constexpr quint8 null = quint8(1u << boxstore::NullTag);
                for (const Field<T> &field : _fields) {
                    // record::describe() numbers the fields from 0, at most 64.
                    Q_ASSERT(field.number >= 0 && field.number < 64);
                    const quint64 bit = quint64(1) << field.number;
                    _checks.byNumber[size_t(field.number)] = boxstore::BinaryReader::FieldCheck{
                        field.check, quint8((field.plain.takes & ~null) | (field.nullAllowed ? null : 0)),
                        quint8(field.plain.looks & ~null)};
                    _checks.known |= bit;
                    if (!field.nullAllowed)
                        _checks.required |= bit;
                    if (field.derived)
                        _checks.derived |= bit;
                }
                _ready.store(true, std::memory_order_release);
            });
        }
        return _fields;
    }
    const Checks &checks() const
    {
        fields();
        return _checks;
    }

    int _typeId;
    const char *_recordName;
    std::function<std::vector<Field<T>>()> _makeFields;
    mutable std::once_flag _built;
    mutable std::vector<Field<T>> _fields;
    mutable Checks _checks;
    mutable std::atomic<bool> _ready{false};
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
