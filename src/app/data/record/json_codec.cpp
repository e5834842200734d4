/*
 * Converts between Boost.JSON values, Qt texts and box values. toValue and fromValue walk a tree
 * recursively, one case per kind, and are the pair that the header's codecs for untyped members
 * rest on. Texts on the way in go through toQString, which shares repeated short ones from a table
 * owned by the calling thread, so no lock is needed. parseNumberText stands apart and serves
 * numbers sent as texts.
 */
#include "app/data/record/json_codec.h"

#include "boxstore/utf8_text.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace record::json {

using boxstore::Value;

namespace {

// Short texts repeat across the records of an answer: the dates of chart
// rows, names, units, times. Each thread keeps the last short text read in
// each slot of a small table, found by its bytes' hash, so that a repeated
// text shares that one copy instead of taking its own (300,000 chart rows
// of 30 dates hold 30 texts, not 300,000).
class ShortTexts {
public:
    // Bounds the copy into Slot::bytes and must fit the quint8 size; toQString keeps longer texts
    // away from the table.
    static constexpr std::size_t longest = 23;

    QString text(const char *bytes, std::size_t size)
    {
        // Different texts can land in the same slot, so size and bytes are compared before the
        // copy is shared. On a mismatch the newer text replaces the older, whose QString stays
        // valid for those already holding it.
        Slot &slot = _slots[hash(bytes, size) % _slots.size()];
        if (slot.size != size || std::memcmp(slot.bytes, bytes, size) != 0) {
            slot.text = boxstore::textOfUtf8(bytes, qsizetype(size));
            std::memcpy(slot.bytes, bytes, size);
            slot.size = quint8(size);
        }
        return slot.text;
    }

private:
    struct Slot {
        quint8 size = 0; // 0: empty (an empty text is not kept)
        char bytes[longest];
        QString text;
    };

    static std::size_t hash(const char *bytes, std::size_t size)
    {
        std::size_t h = 14695981039346656037ull;
        for (std::size_t i = 0; i < size; ++i)
            h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
        return h;
    }

    std::array<Slot, 1024> _slots;
};

} // namespace

QString toQString(const boost::json::string &text)
{
    // An empty text must not reach the table: its size of 0 would match an unused slot.
    if (text.empty() || text.size() > ShortTexts::longest)
        return boxstore::textOfUtf8(text.data(), qsizetype(text.size()));
    // The table is built on the heap at a thread's first short text, so the thread's own storage
    // holds just a pointer.
    thread_local const std::unique_ptr<ShortTexts> shortTexts = std::make_unique<ShortTexts>();
    return shortTexts->text(text.data(), text.size());
}

boost::json::string toJsonString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

Value toValue(const boost::json::value &json)
{
    switch (json.kind()) {
    case boost::json::kind::null:
        return Value();
    case boost::json::kind::bool_:
        return Value(json.get_bool());
    case boost::json::kind::int64:
        return Value(qint64(json.get_int64()));
    case boost::json::kind::uint64:
        // Beyond the signed range only a real can hold it.
        if (json.get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return Value(qint64(json.get_uint64()));
        // The conversion may round: 18446744073709551615 becomes 18446744073709551616.0.
        return Value(double(json.get_uint64()));
    case boost::json::kind::double_:
        return Value(json.get_double());
    case boost::json::kind::string:
        return Value(toQString(json.get_string()));
    case boost::json::kind::array: {
        boxstore::ValueList items;
        items.reserve(json.get_array().size());
        for (const boost::json::value &element : json.get_array())
            items.push_back(toValue(element));
        return Value(std::move(items));
    }
    case boost::json::kind::object: {
        boxstore::ValueMap entries;
        entries.reserve(json.get_object().size());
        // Keys are converted directly, without the short-text table, and appended one by one,
        // which keeps the order sent.
        for (const auto &entry : json.get_object())
            entries.push_back({Value(boxstore::textOfUtf8(entry.key().data(), qsizetype(entry.key().size()))),
                               toValue(entry.value())});
        return Value(std::move(entries));
    }
    }
    return Value();
}

namespace {

// Wraps each item in a Value and calls fromValue on it, so typed lists and nested mixed lists
// share one path. An empty list gives an empty array, not null.
template <class List> boost::json::value arrayOf(const List &items)
{
    boost::json::array array;
    array.reserve(size_t(items.size()));
    for (const auto &item : items)
        array.push_back(fromValue(Value(item)));
    return array;
}

} // namespace

boost::json::value fromValue(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return nullptr;
    case Value::Kind::Int:
        return std::int64_t(value.toInt());
    case Value::Kind::Real:
        return value.toReal();
    case Value::Kind::Bool:
        return value.toBool();
    case Value::Kind::Text:
        return toJsonString(value.toText());
    case Value::Kind::IntList:
        return arrayOf(value.toIntList());
    case Value::Kind::RealList:
        return arrayOf(value.toRealList());
    case Value::Kind::BoolList:
        return arrayOf(value.toBoolList());
    case Value::Kind::TextList:
        return arrayOf(value.toTextList());
    case Value::Kind::List:
        return arrayOf(value.toList());
    case Value::Kind::Map: {
        boost::json::object object;
        for (const boxstore::MapEntry &entry : value.toMap()) {
            const QByteArray key = entry.key.toText().toUtf8();
            // operator[] finds or inserts the key, so of two entries with equal key text the later
            // value wins, at the earlier one's position.
            object[std::string_view(key.constData(), size_t(key.size()))] = fromValue(entry.value);
        }
        return object;
    }
    // These kinds leave the switch and become null, also inside a list or map, where the element
    // or key stays present.
    case Value::Kind::Bytes:
    case Value::Kind::Object:
        break;
    }
    return nullptr;
}

// With keepIntegers, "1.5" fails as an integer and is then read as a real; so is
// "99999999999999999999", which overflows qint64.
std::optional<Value> parseNumberText(const QString &text, bool keepIntegers)
{
    bool ok = false;
    if (keepIntegers) {
        const qlonglong integer = text.toLongLong(&ok, 10);
        if (ok)
            return Value(qint64(integer));
    }
    const double real = text.toDouble(&ok);
    if (!ok || !std::isfinite(real))
        return std::nullopt;
    return Value(real);
}

} // namespace record::json
