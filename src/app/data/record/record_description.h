#pragma once

// One field list per record, written once, from which come the record's JSON
// reader, its JSON writer (keys in list order) and its box adapter (fields in
// number order, through the record_layout codecs).
//
// Adding a record: copy this shape into the record's .cpp (see
// app/data/model/home_modules/home_modules_list_model.cpp for a whole one).
//
//   // my_thing_model.h
//   struct MyThingModel {
//       qint64 id = 0;
//       QString name = QStringLiteral("Unknown");
//       std::vector<std::shared_ptr<OtherModel>> items;
//       bool isOpen = false; // screen state, in no list
//
//       static MyThingModel fromJson(const boost::json::object &json); // throws record::JsonError
//       boost::json::object toJson() const;
//   };
//   class MyThingModelAdapter final : public record_layout::RecordAdapter<MyThingModel> {
//   public:
//       MyThingModelAdapter();
//   };
//
//   // my_thing_model.cpp
//   namespace {
//   using M = MyThingModel;
//   using namespace record;
//   constexpr auto kFields = describe<M>("MyThingModel",
//       //    member     JSON key  box no.  JSON rule                   stored rule
//       field(&M::id,    "id",     0,       json::required(),           box::required()),
//       field(&M::name,  "name",   1,       json::orDefault("Unknown"), box::orDefault("Unknown")),
//       field(&M::items, "items",  2,       json::orEmpty(),            box::orEmpty()));
//   } // namespace
//   MyThingModel MyThingModel::fromJson(const boost::json::object &json) { return kFields.fromJson(json); }
//   boost::json::object MyThingModel::toJson() const { return kFields.toJson(*this); }
//   MyThingModelAdapter::MyThingModelAdapter() : RecordAdapter(42, kFields) {}
//
// Rules, for JSON and for the stored form alike (missing and null are one):
//   required()      missing or null fails the record, naming record and key
//   orEmpty()       missing or null gives the empty value: "", 0, false, an
//                   empty list, null, an absent optional
//   orDefault(v)    missing or null gives v (a literal, or a function that
//                   returns the member's value)
// A present value of the wrong type always fails the record. The member type
// picks the codec (int/qint64 integers only, double any number, QString,
// bool, boxstore::Value any value as sent, ValueList, ValueMap, nested
// records with their own fromJson/toJson or adapter, vectors and optionals of
// these); a rule may name another one: json::orEmpty<json::DecimalText>(),
// json::orDefault<json::NumberOrText<>>(0.0), box::orEmpty<record_layout::NumberCodec>().
// See json_codec.h for the JSON codecs. A list that may be absent (not sent)
// rather than empty is a std::optional<std::vector<...>>.
//
// jsonField(member, key, rule) is a field that is never stored; boxField(member,
// number, rule) one that has no JSON key; derivedBoxField(compute, number) a
// value the record computes from its other fields, stored for whoever reads
// the file but never read back. A member in no list (screen state,
// derived values) keeps its initial value; a record that computes something
// from what it read does so in its fromJson after kFields.fromJson. A record
// that keeps its values in a form of its own names a getter and a setter
// instead of the member: field(record_layout::accessor(&M::name, &M::setName),
// ...); the rules and codecs are the same.
//
// describe() checks at compile time that the JSON keys are distinct and that
// the box numbers are exactly 0 .. count-1, each once, at most 64 of them.

#include "app/data/box/record_layout.h"
#include "app/data/record/json_codec.h"

#include <boost/json/object.hpp>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace record {

namespace detail {

struct NoDefault {};

// The member's value from a rule's literal default.
template <class M, class V> M toMember(const V &v)
{
    if constexpr (std::is_invocable_v<V>)
        return M(v());
    else if constexpr (std::is_convertible_v<V, const char *> &&
                       (std::is_same_v<M, QString> || std::is_same_v<M, boxstore::Value>))
        return M(QString::fromUtf8(v));
    else
        return M(v);
}

enum class Need { required, orEmpty, orDefault };

} // namespace detail

// A rule: what a missing or null value gives, and which codec reads a
// present one. Codec = json::ByType / record_layout default: by member type.
template <detail::Need N, class Codec, class V = detail::NoDefault> struct Rule {
    V fallback{};
    using codec = Codec;
    static constexpr detail::Need need = N;
};

namespace json {
template <class C = ByType> constexpr Rule<detail::Need::required, C> required() { return {}; }
template <class C = ByType> constexpr Rule<detail::Need::orEmpty, C> orEmpty() { return {}; }
template <class C = ByType, class V> constexpr Rule<detail::Need::orDefault, C, V> orDefault(V v) { return {v}; }
} // namespace json

namespace box {
struct ByType {};
template <class C = ByType> constexpr Rule<detail::Need::required, C> required() { return {}; }
template <class C = ByType> constexpr Rule<detail::Need::orEmpty, C> orEmpty() { return {}; }
template <class C = ByType, class V> constexpr Rule<detail::Need::orDefault, C, V> orDefault(V v) { return {v}; }
// Not stored.
struct None {};
constexpr None none() { return {}; }
} // namespace box

namespace detail {
struct NoJson {};
} // namespace detail

inline constexpr int kNotStored = -1;

// Access: how the field reaches its value, the data member or a
// record_layout::Accessor.
template <class T, class M, class JsonRule, class BoxRule, class Access = M T::*> struct Field {
    using Record = T;
    using Member = M;
    Access member;
    const char *key; // nullptr: not in JSON
    int number;      // kNotStored: not in the box
    JsonRule json;
    BoxRule box;
    std::size_t keyLength = key ? std::char_traits<char>::length(key) : 0;

    std::string_view jsonKey() const { return {key, keyLength}; }
};

template <class T, class M, class JR, class BR>
constexpr Field<T, M, JR, BR> field(M T::*member, const char *key, int number, JR jsonRule, BR boxRule)
{
    return {member, key, number, jsonRule, boxRule};
}

// A field reached through a getter and a setter (see the top of this file).
template <class T, class M, class G, class JR, class BR>
constexpr Field<T, M, JR, BR, record_layout::Accessor<T, M, G>>
field(record_layout::Accessor<T, M, G> access, const char *key, int number, JR jsonRule, BR boxRule)
{
    return {access, key, number, jsonRule, boxRule};
}

template <class T, class M, class JR> constexpr auto jsonField(M T::*member, const char *key, JR jsonRule)
{
    return Field<T, M, JR, box::None>{member, key, kNotStored, jsonRule, {}};
}

template <class T, class M, class BR> constexpr auto boxField(M T::*member, int number, BR boxRule)
{
    return Field<T, M, detail::NoJson, BR>{member, nullptr, number, {}, boxRule};
}

namespace box {
// Stored from what the record computes, never read back
// (record_layout::derived).
template <class T, class M> struct Derived {
    M (*compute)(const T &);
};
} // namespace box

// A stored value the record computes from its other fields: written as
// compute(record) and skipped on reading, as the record computes it again
// when asked. Not in JSON.
template <class T, class M> struct DerivedField {
    using Record = T;
    using Member = M;
    const char *key = nullptr;
    int number;
    detail::NoJson json;
    box::Derived<T, M> box;
};

template <class T, class M> constexpr auto derivedBoxField(M (*compute)(const T &), int number)
{
    return DerivedField<T, M>{nullptr, number, {}, {compute}};
}

template <class T, class... Fs> class Description {
public:
    consteval Description(const char *name, Fs... fields) : _name(name), _fields(fields...)
    {
        // A failed check is a throw, which no constant evaluation allows: the
        // record does not compile.
        std::array<std::string_view, sizeof...(Fs)> keys{};
        std::array<int, sizeof...(Fs)> numbers{};
        size_t keyCount = 0, numberCount = 0;
        std::apply(
            [&](const auto &...f) {
                ((f.key ? void(keys[keyCount++] = f.key) : void()), ...);
                ((f.number != kNotStored ? void(numbers[numberCount++] = f.number) : void()), ...);
            },
            _fields);
        for (size_t i = 0; i < keyCount; ++i)
            for (size_t j = i + 1; j < keyCount; ++j)
                if (keys[i] == keys[j])
                    throw "two fields have the same JSON key";
        // Opening a box checks a record's fields by one bit per number.
        if (numberCount > 64)
            throw "a record stores at most 64 fields";
        for (size_t n = 0; n < numberCount; ++n) {
            size_t seen = 0;
            for (size_t i = 0; i < numberCount; ++i)
                seen += numbers[i] == int(n) ? 1 : 0;
            if (seen != 1)
                throw "box field numbers must be 0 .. count-1, each once";
        }
    }

    const char *name() const { return _name; }

    // Throws JsonError naming the record and the key.
    T fromJson(const boost::json::object &json) const
    {
        T record{};
        readJson(json, record);
        return record;
    }

    // Reads the listed keys into a record whose other members are set already.
    void readJson(const boost::json::object &json, T &record) const
    {
        KeyCursor cursor{json.begin(), json.end()};
        std::apply([&](const auto &...f) { (readField(f, json, cursor, record), ...); }, _fields);
    }

    boost::json::object toJson(const T &record) const
    {
        boost::json::object json;
        std::apply([&](const auto &...f) { (writeField(f, record, json), ...); }, _fields);
        return json;
    }

    // The stored fields for record_layout::RecordAdapter, by number.
    std::vector<record_layout::Field<T>> storedFields() const
    {
        std::vector<record_layout::Field<T>> stored;
        std::apply([&](const auto &...f) { (addStored(f, stored), ...); }, _fields);
        std::sort(stored.begin(), stored.end(), [](const auto &a, const auto &b) { return a.number < b.number; });
        return stored;
    }

    [[noreturn]] void fail(const char *key, const std::string &problem) const
    {
        throw JsonError(std::string(_name) + ": \"" + key + "\" " + problem);
    }

private:
    // Where the next key is looked for first. Servers send an object's keys
    // in one order, which the field list follows, so the key after the last
    // one found is mostly the one wanted: one comparison instead of a hash
    // lookup. Any other order is found by lookup and reads the same.
    struct KeyCursor {
        boost::json::object::const_iterator at;
        boost::json::object::const_iterator end;

        const boost::json::value *find(const boost::json::object &json, std::string_view key)
        {
            if (at != end && at->key() == key)
                return &(at++)->value();
            const auto found = json.find(key);
            if (found == end)
                return nullptr;
            at = std::next(found);
            return &found->value();
        }
    };

    template <class F>
    void readField(const F &f, const boost::json::object &json, KeyCursor &cursor, T &record) const
    {
        using M = typename F::Member;
        if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(f.json)>, detail::NoJson>) {
            using JR = std::remove_cvref_t<decltype(f.json)>;
            using C = typename JR::codec;
            const boost::json::value *value = cursor.find(json, f.jsonKey());
            json::Outcome outcome = json::Outcome::missing;
            if (value && !value->is_null()) {
                M read{};
                try {
                    outcome = C::read(*value, read);
                } catch (const JsonError &nested) {
                    fail(f.key, std::string("holds ") + nested.what());
                }
                if (outcome == json::Outcome::value)
                    record_layout::assign(record, f.member, std::move(read));
            }
            if (outcome == json::Outcome::wrong)
                fail(f.key, std::string("is not ") + C::template expected<M>());
            if (outcome == json::Outcome::missing) {
                if constexpr (JR::need == detail::Need::required)
                    fail(f.key, "is required");
                else if constexpr (JR::need == detail::Need::orEmpty)
                    record_layout::assign(record, f.member, M{});
                else
                    record_layout::assign(record, f.member, detail::toMember<M>(f.json.fallback));
            }
        }
    }

    template <class F> static void writeField(const F &f, const T &record, boost::json::object &json)
    {
        if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(f.json)>, detail::NoJson>) {
            using C = typename std::remove_cvref_t<decltype(f.json)>::codec;
            json[f.key] = C::write(record_layout::valueOf(record, f.member));
        }
    }

    template <class F> static void addStored(const F &f, std::vector<record_layout::Field<T>> &stored)
    {
        using M = typename F::Member;
        using BR = std::remove_cvref_t<decltype(f.box)>;
        if constexpr (std::is_same_v<BR, box::Derived<T, M>>) {
            stored.push_back(record_layout::derived<T, M>(f.number, f.box.compute));
        } else if constexpr (!std::is_same_v<BR, box::None>) {
            using C = std::conditional_t<std::is_same_v<typename BR::codec, box::ByType>,
                                         record_layout::Codec<M>, typename BR::codec>;
            if constexpr (BR::need == detail::Need::required)
                stored.push_back(record_layout::required<T, M, C>(f.number, f.member));
            else if constexpr (BR::need == detail::Need::orEmpty)
                stored.push_back(record_layout::absentable<T, M, C>(f.number, f.member));
            else
                stored.push_back(
                    record_layout::orDefault<T, M, C>(f.number, f.member, detail::toMember<M>(f.box.fallback)));
        }
    }

    const char *_name;
    std::tuple<Fs...> _fields;
};

// The field list of record T; see the top of this file.
template <class T, class... Fs> consteval Description<T, Fs...> describe(const char *name, Fs... fields)
{
    return Description<T, Fs...>(name, fields...);
}

} // namespace record
