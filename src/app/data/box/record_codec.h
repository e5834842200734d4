#pragma once

// How a record field's C++ value is stored and read back: one codec per
// member type (numbers, text, colours, enumerations, records, lists and
// optionals), with the checks that tell a readable stored value without
// building it. record_layout.h builds the adapters' fields on them.
//
// A box checks every stored value when it is opened, and a record's fields
// are checked while its bytes are walked once (a codec's check()): a list of
// lists of records is walked once, not once for each level it sits in, so a
// record holding chart points costs its bytes, whatever its depth.

#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/type_adapter.h"
#include "boxstore/value.h"

#include <QColor>
#include <QString>

#include <concepts>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace record_layout {

using boxstore::BinaryReader;
using boxstore::StoredValue;
using boxstore::Value;

// Whether codec C would decode a stored value, found without building it
// where C can tell (a static accepts()); otherwise by decoding it.
template <class C> bool accepts(const StoredValue &stored)
{
    if constexpr (requires { C::accepts(stored); })
        return C::accepts(stored);
    else
        return C::decode(stored.decode()).has_value();
}

// Whether codec C would decode the value whose tag byte has been read,
// told while its payload is checked (BinaryReader::skipPayload() fails alike)
// and taken: C::check() where C has one, which walks the payload once;
// otherwise the payload is checked, then asked about.
template <class C> bool check(BinaryReader &reader, quint8 tag)
{
    if constexpr (requires { C::check(reader, tag); })
        return C::check(reader, tag);
    else
        return record_layout::accepts<C>(reader.readStoredPayload(tag));
}

// The plain kinds of value (tags 0 to 4: null, integer, real, boolean,
// text) that a codec answers for without its check(): those it takes,
// whatever the value, and those it must look at (an int's range); it refuses
// the others. A record's check handles these at once, without a call per
// field; null stands for the field's own rule there. A codec that says
// nothing (no kPlain) looks at every one.
struct PlainKinds {
    quint8 takes = 0;
    quint8 looks = 0;
};
inline constexpr quint8 kLastPlainTag = boxstore::TextTag;
constexpr quint8 plain(std::initializer_list<boxstore::ValueTag> tags)
{
    quint8 bits = 0;
    for (const boxstore::ValueTag tag : tags)
        bits |= quint8(1u << tag);
    return bits;
}
template <class C> constexpr PlainKinds plainKinds()
{
    if constexpr (requires { C::kPlain; })
        return C::kPlain;
    else
        return PlainKinds{0, plain({boxstore::NullTag, boxstore::IntTag, boxstore::RealTag, boxstore::BoolTag,
                                    boxstore::TextTag})};
}

// Takes a payload that the codec refuses.
inline bool refuse(BinaryReader &reader, quint8 tag)
{
    reader.skipPayload(tag);
    return false;
}

// Whether a stored record decodes as an R: its adapter's type is R, or (a
// base class of the stored type) the built value says so.
template <class R> bool acceptsObjectOf(const StoredValue &stored)
{
    const boxstore::TypeAdapter *adapter = stored.adapter();
    if (!adapter)
        return false;
    if (adapter->valueType() == typeid(R))
        return true;
    return stored.decode().template as<R>() != nullptr;
}

// The same, as a check: a record of type R is checked by its adapter alone.
template <class R> bool checkObjectOf(BinaryReader &reader, quint8 tag)
{
    const boxstore::TypeAdapter *adapter = reader.recordAdapter(tag);
    if (adapter && adapter->valueType() == typeid(R)) {
        reader.skipRecordPayload(*adapter);
        return true;
    }
    return acceptsObjectOf<R>(reader.readStoredPayload(tag));
}

// Converts a field's C++ value to a box value and back. decode() gives no
// value when the stored value is of another type.
//
// A codec may also write the value straight into the writer, in the form
// writeValue(encode(v)) takes: write(writer, v, nullAllowed) returns false
// where decode() would refuse what it wrote (a null record, a null where the
// field needs a value), and the record's write then fails. Codecs without it
// are written through encode() and checked by decoding the result.
template <class M, class Enable = void> struct Codec;

template <class C, class M>
concept WritesDirectly = requires(boxstore::BinaryWriter &writer, const M &value)
{
    {
        C::write(writer, value, true)
        } -> std::same_as<bool>;
};

template <> struct Codec<qint64> {
    static constexpr PlainKinds kPlain{plain({boxstore::IntTag}), 0};
    static bool accepts(const StoredValue &v) { return v.kind() == Value::Kind::Int; }
    static bool check(BinaryReader &r, quint8 tag)
    {
        if (tag != boxstore::IntTag)
            return refuse(r, tag);
        r.skip(8);
        return true;
    }
    static Value encode(qint64 v) { return Value(v); }
    static bool write(boxstore::BinaryWriter &w, qint64 v, bool)
    {
        w.writeIntValue(v);
        return true;
    }
    static std::optional<qint64> decode(const Value &v)
    {
        if (v.kind() != Value::Kind::Int)
            return std::nullopt;
        return v.toInt();
    }
};

// An int member: a stored integer within its range.
template <> struct Codec<int> {
    static constexpr PlainKinds kPlain{0, plain({boxstore::IntTag})};
    static bool accepts(const StoredValue &v)
    {
        return v.kind() == Value::Kind::Int && v.toInt() >= std::numeric_limits<int>::min() &&
               v.toInt() <= std::numeric_limits<int>::max();
    }
    static bool check(BinaryReader &r, quint8 tag)
    {
        if (tag != boxstore::IntTag)
            return refuse(r, tag);
        const qint64 v = r.readInteger();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    static Value encode(int v) { return Value(qint64(v)); }
    static bool write(boxstore::BinaryWriter &w, int v, bool)
    {
        w.writeIntValue(v);
        return true;
    }
    static std::optional<int> decode(const Value &v)
    {
        if (v.kind() != Value::Kind::Int || v.toInt() < std::numeric_limits<int>::min() ||
            v.toInt() > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(v.toInt());
    }
};

template <> struct Codec<double> {
    static constexpr PlainKinds kPlain{plain({boxstore::IntTag, boxstore::RealTag}), 0};
    static bool accepts(const StoredValue &v)
    {
        return v.kind() == Value::Kind::Int || v.kind() == Value::Kind::Real;
    }
    static bool check(BinaryReader &r, quint8 tag)
    {
        if (tag != boxstore::IntTag && tag != boxstore::RealTag)
            return refuse(r, tag);
        r.skip(8);
        return true;
    }
    static Value encode(double v) { return Value(v); }
    static bool write(boxstore::BinaryWriter &w, double v, bool)
    {
        w.writeRealValue(v);
        return true;
    }
    static std::optional<double> decode(const Value &v)
    {
        if (v.kind() == Value::Kind::Int)
            return static_cast<double>(v.toInt());
        if (v.kind() == Value::Kind::Real)
            return v.toReal();
        return std::nullopt;
    }
};

template <> struct Codec<bool> {
    static constexpr PlainKinds kPlain{plain({boxstore::BoolTag}), 0};
    static bool accepts(const StoredValue &v) { return v.kind() == Value::Kind::Bool; }
    static bool check(BinaryReader &r, quint8 tag)
    {
        if (tag != boxstore::BoolTag)
            return refuse(r, tag);
        r.skip(1);
        return true;
    }
    static Value encode(bool v) { return Value(v); }
    static bool write(boxstore::BinaryWriter &w, bool v, bool)
    {
        w.writeBoolValue(v);
        return true;
    }
    static std::optional<bool> decode(const Value &v)
    {
        if (v.kind() != Value::Kind::Bool)
            return std::nullopt;
        return v.toBool();
    }
};

template <> struct Codec<QString> {
    static constexpr PlainKinds kPlain{plain({boxstore::TextTag}), 0};
    static bool accepts(const StoredValue &v) { return v.kind() == Value::Kind::Text; }
    static bool check(BinaryReader &r, quint8 tag)
    {
        r.skipPayload(tag);
        return tag == boxstore::TextTag;
    }
    static Value encode(const QString &v) { return Value(v); }
    static bool write(boxstore::BinaryWriter &w, const QString &v, bool)
    {
        w.writeTextValue(v);
        return true;
    }
    static std::optional<QString> decode(const Value &v)
    {
        if (v.kind() != Value::Kind::Text)
            return std::nullopt;
        return v.toText();
    }
};

// A field of any type keeps whatever it holds, null included.
template <> struct Codec<Value> {
    static constexpr PlainKinds kPlain{
        plain({boxstore::NullTag, boxstore::IntTag, boxstore::RealTag, boxstore::BoolTag, boxstore::TextTag}),
        0};
    static bool accepts(const StoredValue &) { return true; }
    static bool check(BinaryReader &r, quint8 tag)
    {
        r.skipPayload(tag);
        return true;
    }
    static Value encode(const Value &v) { return v; }
    static bool write(boxstore::BinaryWriter &w, const Value &v, bool nullAllowed)
    {
        if (v.isNull() && !nullAllowed)
            return false;
        w.writeValue(v);
        return true;
    }
    static std::optional<Value> decode(const Value &v) { return v; }
};

// A list in any of the store's list forms, as a generic list.
std::optional<boxstore::ValueList> asList(const Value &v);
// Whether asList() gives a list for the stored value.
bool isListForm(const StoredValue &v);

// A map whose keys are all texts.
template <> struct Codec<boxstore::ValueMap> {
    static constexpr PlainKinds kPlain{};
    static bool accepts(const StoredValue &v);
    static bool check(BinaryReader &r, quint8 tag);
    static Value encode(const boxstore::ValueMap &v) { return Value(v); }
    static bool write(boxstore::BinaryWriter &w, const boxstore::ValueMap &v, bool);
    static std::optional<boxstore::ValueMap> decode(const Value &v);
};

template <class X> struct Codec<std::vector<X>> {
    static constexpr PlainKinds kPlain{};
    static bool accepts(const StoredValue &v)
    {
        return isListForm(v) &&
               v.allElements([](const StoredValue &item) { return record_layout::accepts<Codec<X>>(item); });
    }
    // A generic list is walked once, each item checked by its own codec as
    // it comes; the typed list forms hold plain values only.
    static bool check(BinaryReader &r, quint8 tag)
    {
        if (tag != boxstore::ListTag)
            return accepts(r.readStoredPayload(tag));
        bool all = true;
        r.checkListItems([&](quint8 itemTag) {
            if (!record_layout::check<Codec<X>>(r, itemTag))
                all = false;
        });
        return all;
    }
    static Value encode(const std::vector<X> &list)
    {
        boxstore::ValueList items;
        items.reserve(list.size());
        for (const X &item : list)
            items.push_back(Codec<X>::encode(item));
        return Value(std::move(items));
    }
    // Items may be null where their own codec reads null.
    static bool write(boxstore::BinaryWriter &w, const std::vector<X> &list,
                      bool) requires WritesDirectly<Codec<X>, X>
    {
        const boxstore::BinaryWriter::ListScope scope(w, static_cast<quint32>(list.size()));
        for (const X &item : list)
            if (!Codec<X>::write(w, item, true))
                return false;
        return true;
    }
    static std::optional<std::vector<X>> decode(const Value &v)
    {
        const std::optional<boxstore::ValueList> items = asList(v);
        if (!items)
            return std::nullopt;
        std::vector<X> result;
        result.reserve(items->size());
        for (const Value &item : *items) {
            std::optional<X> decoded = Codec<X>::decode(item);
            if (!decoded)
                return std::nullopt;
            result.push_back(std::move(*decoded));
        }
        return result;
    }
};

// A nested record; a null pointer is written as null and never read back.
template <class R> struct Codec<std::shared_ptr<R>> {
    static constexpr PlainKinds kPlain{};
    static bool accepts(const StoredValue &v) { return acceptsObjectOf<R>(v); }
    static bool check(BinaryReader &r, quint8 tag) { return checkObjectOf<R>(r, tag); }
    static Value encode(const std::shared_ptr<R> &v) { return Value(v); }
    static bool write(boxstore::BinaryWriter &w, const std::shared_ptr<R> &v, bool)
    {
        if (!v)
            return false;
        w.writeValue(Value(v));
        return true;
    }
    static std::optional<std::shared_ptr<R>> decode(const Value &v)
    {
        std::shared_ptr<R> record = v.as<R>();
        if (!record)
            return std::nullopt;
        return record;
    }
};

// Enumerations and colours are stored as values of their own adapters.
template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr PlainKinds kPlain{};
    static bool accepts(const StoredValue &v) { return acceptsObjectOf<E>(v); }
    static bool check(BinaryReader &r, quint8 tag) { return checkObjectOf<E>(r, tag); }
    static Value encode(E v) { return Value(std::make_shared<E>(v)); }
    static bool write(boxstore::BinaryWriter &w, E v, bool)
    {
        w.writeValue(encode(v));
        return true;
    }
    static std::optional<E> decode(const Value &v)
    {
        const std::shared_ptr<E> value = v.as<E>();
        if (!value)
            return std::nullopt;
        return *value;
    }
};

template <> struct Codec<QColor> {
    static constexpr PlainKinds kPlain{};
    static bool accepts(const StoredValue &v) { return acceptsObjectOf<QColor>(v); }
    static bool check(BinaryReader &r, quint8 tag) { return checkObjectOf<QColor>(r, tag); }
    static Value encode(const QColor &v) { return Value(std::make_shared<QColor>(v)); }
    static bool write(boxstore::BinaryWriter &w, const QColor &v, bool)
    {
        w.writeValue(encode(v));
        return true;
    }
    static std::optional<QColor> decode(const Value &v)
    {
        const std::shared_ptr<QColor> value = v.as<QColor>();
        if (!value)
            return std::nullopt;
        return *value;
    }
};

// Absent is written as null; null reads back as absent.
template <class X> struct Codec<std::optional<X>> {
    static constexpr PlainKinds kPlain{quint8(plain({boxstore::NullTag}) | plainKinds<Codec<X>>().takes),
                                       plainKinds<Codec<X>>().looks};
    static bool accepts(const StoredValue &v) { return v.isNull() || record_layout::accepts<Codec<X>>(v); }
    static bool check(BinaryReader &r, quint8 tag)
    {
        return tag == boxstore::NullTag || record_layout::check<Codec<X>>(r, tag);
    }
    static Value encode(const std::optional<X> &v) { return v ? Codec<X>::encode(*v) : Value(); }
    static bool write(boxstore::BinaryWriter &w, const std::optional<X> &v,
                      bool nullAllowed) requires WritesDirectly<Codec<X>, X>
    {
        if (!v) {
            if (!nullAllowed)
                return false;
            w.writeNullValue();
            return true;
        }
        // Null inside reads back as absent, which the field holds.
        return Codec<X>::write(w, *v, true);
    }
    static std::optional<std::optional<X>> decode(const Value &v)
    {
        if (v.isNull())
            return std::optional<X>();
        std::optional<X> decoded = Codec<X>::decode(v);
        if (!decoded)
            return std::nullopt;
        return decoded;
    }
};

// A number field that may be absent: an integer, a real, or null.
struct NumberCodec {
    static constexpr PlainKinds kPlain{plain({boxstore::NullTag, boxstore::IntTag, boxstore::RealTag}), 0};
    static bool accepts(const StoredValue &v)
    {
        const Value::Kind kind = v.kind();
        return kind == Value::Kind::Null || kind == Value::Kind::Int || kind == Value::Kind::Real;
    }
    static bool check(BinaryReader &r, quint8 tag)
    {
        r.skipPayload(tag);
        return tag == boxstore::NullTag || tag == boxstore::IntTag || tag == boxstore::RealTag;
    }
    static Value encode(const Value &v) { return v; }
    static bool write(boxstore::BinaryWriter &w, const Value &v, bool nullAllowed)
    {
        const Value::Kind kind = v.kind();
        if (kind == Value::Kind::Null ? !nullAllowed : kind != Value::Kind::Int && kind != Value::Kind::Real)
            return false;
        w.writeValue(v);
        return true;
    }
    static std::optional<Value> decode(const Value &v)
    {
        const Value::Kind kind = v.kind();
        if (kind == Value::Kind::Null || kind == Value::Kind::Int || kind == Value::Kind::Real)
            return v;
        return std::nullopt;
    }
};

} // namespace record_layout
