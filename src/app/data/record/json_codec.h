#pragma once

// How one field's C++ value is read from and written to a Boost.JSON value.
// A codec answers value, missing (the field's rule then decides: required
// fails, a default is taken) or wrong (the record fails). Codecs are chosen by
// member type; a field names another codec for the shapes the server sends
// besides the plain ones (numbers as texts, integers in texts, ...).

#include "boxstore/value.h"

#include <QList>
#include <QString>

#include <boost/json/value.hpp>

#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace record {

// A JSON object that cannot be read as the record; the text names the record
// and the key.
class JsonError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

namespace json {

enum class Outcome { value, missing, wrong };

// A short text read again shares the copy read before it, mostly.
QString toQString(const boost::json::string &text);
boost::json::string toJsonString(const QString &text);

// Any JSON value as a box value: integers stay integers, reals stay reals,
// objects become maps with text keys in the order sent.
boxstore::Value toValue(const boost::json::value &json);
// The reverse; a value JSON cannot hold (bytes, a stored record) is null.
boost::json::value fromValue(const boxstore::Value &value);

// A decimal number written as a text; nothing when it does not parse.
// keepIntegers: "12" gives the integer 12 instead of the real 12.0.
std::optional<boxstore::Value> parseNumberText(const QString &text, bool keepIntegers);

// Records read and write themselves: R::fromJson(object), r.toJson().
template <class R>
concept JsonRecord = requires(const boost::json::object &object, const R &record)
{
    {
        R::fromJson(object)
        } -> std::convertible_to<R>;
};

// The codec of a member type. Specialise it for an enumeration or a value
// type of your own.
template <class M, class Enable = void> struct Codec;

template <std::integral I>
requires(!std::same_as<I, bool>) struct Codec<I> {
    static constexpr const char *expected = "an integer";
    static Outcome read(const boost::json::value &json, I &out)
    {
        if (json.is_int64()) {
            const std::int64_t v = json.get_int64();
            if (v < std::int64_t(std::numeric_limits<I>::min()) ||
                v > std::int64_t(std::numeric_limits<I>::max()))
                return Outcome::wrong;
            out = static_cast<I>(v);
            return Outcome::value;
        }
        if (json.is_uint64() && json.get_uint64() <= std::uint64_t(std::numeric_limits<I>::max())) {
            out = static_cast<I>(json.get_uint64());
            return Outcome::value;
        }
        return Outcome::wrong;
    }
    static boost::json::value write(I v) { return boost::json::value(std::int64_t(v)); }
};

template <> struct Codec<bool> {
    static constexpr const char *expected = "a boolean";
    static Outcome read(const boost::json::value &json, bool &out)
    {
        if (!json.is_bool())
            return Outcome::wrong;
        out = json.get_bool();
        return Outcome::value;
    }
    static boost::json::value write(bool v) { return boost::json::value(v); }
};

// An integer or a real, taken as a real.
template <> struct Codec<double> {
    static constexpr const char *expected = "a number";
    static Outcome read(const boost::json::value &json, double &out)
    {
        if (!json.is_number())
            return Outcome::wrong;
        out = json.to_number<double>();
        return Outcome::value;
    }
    static boost::json::value write(double v) { return boost::json::value(v); }
};

template <> struct Codec<QString> {
    static constexpr const char *expected = "a text";
    static Outcome read(const boost::json::value &json, QString &out)
    {
        if (!json.is_string())
            return Outcome::wrong;
        out = toQString(json.get_string());
        return Outcome::value;
    }
    static boost::json::value write(const QString &v) { return toJsonString(v); }
};

// Any value, as sent.
template <> struct Codec<boxstore::Value> {
    static constexpr const char *expected = "a value";
    static Outcome read(const boost::json::value &json, boxstore::Value &out)
    {
        out = toValue(json);
        return Outcome::value;
    }
    static boost::json::value write(const boxstore::Value &v) { return fromValue(v); }
};

// A list of any values, as sent.
template <> struct Codec<boxstore::ValueList> {
    static constexpr const char *expected = "a list";
    static Outcome read(const boost::json::value &json, boxstore::ValueList &out)
    {
        if (!json.is_array())
            return Outcome::wrong;
        out = toValue(json).toList();
        return Outcome::value;
    }
    static boost::json::value write(const boxstore::ValueList &v) { return fromValue(boxstore::Value(v)); }
};

// An object with any values, keys in the order sent.
template <> struct Codec<boxstore::ValueMap> {
    static constexpr const char *expected = "an object";
    static Outcome read(const boost::json::value &json, boxstore::ValueMap &out)
    {
        if (!json.is_object())
            return Outcome::wrong;
        out = toValue(json).toMap();
        return Outcome::value;
    }
    static boost::json::value write(const boxstore::ValueMap &v) { return fromValue(boxstore::Value(v)); }
};

// A nested record: a JSON object read by the record's own fromJson.
template <JsonRecord R> struct Codec<R> {
    static constexpr const char *expected = "an object";
    static Outcome read(const boost::json::value &json, R &out)
    {
        if (!json.is_object())
            return Outcome::wrong;
        out = R::fromJson(json.get_object());
        return Outcome::value;
    }
    static boost::json::value write(const R &v) { return v.toJson(); }
};

template <JsonRecord R> struct Codec<std::shared_ptr<R>> {
    static constexpr const char *expected = "an object";
    static Outcome read(const boost::json::value &json, std::shared_ptr<R> &out)
    {
        if (!json.is_object())
            return Outcome::wrong;
        out = std::make_shared<R>(R::fromJson(json.get_object()));
        return Outcome::value;
    }
    static boost::json::value write(const std::shared_ptr<R> &v)
    {
        return v ? boost::json::value(v->toJson()) : boost::json::value();
    }
};

// A list whose every element is read by the element's codec; one element of
// another type fails the list.
template <class X> struct Codec<std::vector<X>> {
    static constexpr const char *expected = "a list";
    static Outcome read(const boost::json::value &json, std::vector<X> &out)
    {
        if (!json.is_array())
            return Outcome::wrong;
        std::vector<X> items;
        items.reserve(json.get_array().size());
        for (const boost::json::value &element : json.get_array()) {
            X item{};
            if (element.is_null() || Codec<X>::read(element, item) != Outcome::value)
                return Outcome::wrong;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return Outcome::value;
    }
    static boost::json::value write(const std::vector<X> &v)
    {
        boost::json::array items;
        items.reserve(v.size());
        for (const X &item : v)
            items.push_back(Codec<X>::write(item));
        return items;
    }
};

template <class X> struct Codec<QList<X>> {
    static constexpr const char *expected = "a list";
    static Outcome read(const boost::json::value &json, QList<X> &out)
    {
        std::vector<X> items;
        const Outcome outcome = Codec<std::vector<X>>::read(json, items);
        if (outcome == Outcome::value)
            out = QList<X>(items.begin(), items.end());
        return outcome;
    }
    static boost::json::value write(const QList<X> &v)
    {
        return Codec<std::vector<X>>::write(std::vector<X>(v.begin(), v.end()));
    }
};

// Null is absent; anything else must be an X.
template <class X> struct Codec<std::optional<X>> {
    static constexpr const char *expected = Codec<X>::expected;
    static Outcome read(const boost::json::value &json, std::optional<X> &out)
    {
        if (json.is_null()) {
            out.reset();
            return Outcome::value;
        }
        X value{};
        const Outcome outcome = Codec<X>::read(json, value);
        if (outcome == Outcome::value)
            out = std::move(value);
        return outcome;
    }
    static boost::json::value write(const std::optional<X> &v)
    {
        return v ? Codec<X>::write(*v) : boost::json::value();
    }
};

// ---- Codecs a field names for the server's other shapes -------------------

// The member's own codec (the default).
struct ByType {
    template <class M> static constexpr const char *expected() { return Codec<M>::expected; }
    template <class M> static Outcome read(const boost::json::value &json, M &out)
    {
        return Codec<M>::read(json, out);
    }
    template <class M> static boost::json::value write(const M &v) { return Codec<M>::write(v); }
};

// A text that holds a decimal integer ("12"), for an integer member; written
// back as such a text.
struct DecimalText {
    template <class M> static constexpr const char *expected() { return "a text holding a decimal integer"; }
    template <std::integral M> static Outcome read(const boost::json::value &json, M &out)
    {
        if (!json.is_string())
            return Outcome::wrong;
        bool ok = false;
        const qlonglong v = toQString(json.get_string()).toLongLong(&ok, 10);
        if (!ok || v < qlonglong(std::numeric_limits<M>::min()) ||
            v > qlonglong(std::numeric_limits<M>::max()))
            return Outcome::wrong;
        out = static_cast<M>(v);
        return Outcome::value;
    }
    template <std::integral M> static boost::json::value write(M v)
    {
        return boost::json::string(std::to_string(v));
    }
};

// An integer or a real for a box value member, each kept as what it is.
struct Number {
    template <class M> static constexpr const char *expected() { return "a number"; }
    static Outcome read(const boost::json::value &json, boxstore::Value &out)
    {
        if (!json.is_number())
            return Outcome::wrong;
        out = toValue(json);
        return Outcome::value;
    }
    static boost::json::value write(const boxstore::Value &v) { return fromValue(v); }
};

// A number as sent, or a text holding a decimal number, which gives a real.
// With EmptyIsMissing the empty text counts as a missing key.
template <bool EmptyIsMissing = true> struct NumberOrText {
    template <class M> static constexpr const char *expected() { return "a number or a numeric text"; }
    static Outcome read(const boost::json::value &json, boxstore::Value &out)
    {
        if (json.is_number()) {
            out = toValue(json);
            return Outcome::value;
        }
        if (!json.is_string())
            return Outcome::wrong;
        const QString text = toQString(json.get_string());
        if (EmptyIsMissing && text.isEmpty())
            return Outcome::missing;
        std::optional<boxstore::Value> number = parseNumberText(text, false);
        if (!number)
            return Outcome::wrong;
        out = std::move(*number);
        return Outcome::value;
    }
    static boost::json::value write(const boxstore::Value &v) { return fromValue(v); }
};

// Any value as sent, except that an integer becomes its decimal text.
struct IntegerAsText {
    template <class M> static constexpr const char *expected() { return "a value"; }
    static Outcome read(const boost::json::value &json, boxstore::Value &out)
    {
        if (json.is_int64())
            out = boxstore::Value(QString::number(json.get_int64()));
        else if (json.is_uint64())
            out = boxstore::Value(QString::number(json.get_uint64()));
        else
            out = toValue(json);
        return Outcome::value;
    }
    static boost::json::value write(const boxstore::Value &v) { return fromValue(v); }
};

// A list as sent; any other value counts as missing.
struct ListOrMissing {
    template <class M> static constexpr const char *expected() { return "a list"; }
    static Outcome read(const boost::json::value &json, boxstore::ValueList &out)
    {
        if (!json.is_array())
            return Outcome::missing;
        out = toValue(json).toList();
        return Outcome::value;
    }
    static boost::json::value write(const boxstore::ValueList &v) { return fromValue(boxstore::Value(v)); }
};

// A list of records of which only the object elements are read; other
// elements are skipped and a value that is no list counts as missing.
struct ObjectsOnly {
    template <class M> static constexpr const char *expected() { return "a list"; }
    template <JsonRecord R>
    static Outcome read(const boost::json::value &json, std::vector<std::shared_ptr<R>> &out)
    {
        if (!json.is_array())
            return Outcome::missing;
        std::vector<std::shared_ptr<R>> items;
        for (const boost::json::value &element : json.get_array()) {
            if (element.is_object())
                items.push_back(std::make_shared<R>(R::fromJson(element.get_object())));
        }
        out = std::move(items);
        return Outcome::value;
    }
    template <class R> static boost::json::value write(const std::vector<std::shared_ptr<R>> &v)
    {
        return Codec<std::vector<std::shared_ptr<R>>>::write(v);
    }
};

} // namespace json
} // namespace record
