/*
 * Reads single typed fields out of a JSON object. present() folds a missing key and a JSON null
 * into one case, which the public readers answer with a failure or the fallback; a value that is
 * there is checked for type before it is converted. Failures are thrown as JsonFieldError with the
 * key in the text, and toJsonText() goes the other way, from QString to JSON text.
 */
#include "app/data/model/home_modules/menu_json_fields.h"

#include <limits>
#include <string>

namespace menu_json {

namespace {

// Being noreturn lets toInt() end in a call to it without returning a value.
[[noreturn]] void fail(std::string_view key, const char *problem)
{
    throw JsonFieldError("\"" + std::string(key) + "\" " + problem);
}

// The value of a key, or null when it is missing or JSON null.
const boost::json::value *present(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *value = json.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

int toInt(const boost::json::value &value, std::string_view key)
{
    // Boost.JSON keeps signed and unsigned integers as separate kinds, so both are tried. A double
    // is refused even when it is whole, as 3.0 is.
    if (value.is_int64()) {
        const std::int64_t number = value.get_int64();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            fail(key, "is out of range");
        return static_cast<int>(number);
    }
    if (value.is_uint64()) {
        // Compared as unsigned, so no large value can turn negative before the check; 2147483648
        // is the first one refused.
        if (value.get_uint64() > std::uint64_t(std::numeric_limits<int>::max()))
            fail(key, "is out of range");
        return static_cast<int>(value.get_uint64());
    }
    fail(key, "is not an integer");
}

QString toText(const boost::json::value &value, std::string_view key)
{
    if (!value.is_string())
        fail(key, "is not a text");
    const boost::json::string &text = value.get_string();
    // The length is passed along, so a text with a null character inside is not cut short.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

int requiredInt(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *value = present(json, key);
    if (!value)
        fail(key, "is required");
    return toInt(*value, key);
}

int intOr(const boost::json::object &json, std::string_view key, int fallback)
{
    const boost::json::value *value = present(json, key);
    return value ? toInt(*value, key) : fallback;
}

QString requiredText(const boost::json::object &json, std::string_view key)
{
    const boost::json::value *value = present(json, key);
    if (!value)
        fail(key, "is required");
    return toText(*value, key);
}

QString textOr(const boost::json::object &json, std::string_view key, const QString &fallback)
{
    const boost::json::value *value = present(json, key);
    return value ? toText(*value, key) : fallback;
}

bool boolOr(const boost::json::object &json, std::string_view key, bool fallback)
{
    const boost::json::value *value = present(json, key);
    if (!value)
        return fallback;
    // The numbers 0 and 1 do not count as booleans and fail here.
    if (!value->is_bool())
        fail(key, "is not a boolean");
    return value->get_bool();
}

boost::json::string toJsonText(const QString &text)
{
    // The byte array must live until the JSON string has copied the bytes the view points at.
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace menu_json
