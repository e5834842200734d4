#pragma once

// Field readers for the menu tree's server JSON. A key with a default gives
// that default when it is missing or null; a required key must be present
// and non-null. A present value of the wrong JSON type is always an error,
// so a malformed answer fails as a whole instead of storing half-read rows.

#include <QString>

#include <boost/json/object.hpp>

#include <stdexcept>
#include <string_view>

namespace menu_json {

// The type error a record's fromJson throws.
class JsonFieldError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

int requiredInt(const boost::json::object &json, std::string_view key);
int intOr(const boost::json::object &json, std::string_view key, int fallback);

QString requiredText(const boost::json::object &json, std::string_view key);
QString textOr(const boost::json::object &json, std::string_view key, const QString &fallback);

bool boolOr(const boost::json::object &json, std::string_view key, bool fallback);

boost::json::string toJsonText(const QString &text);

} // namespace menu_json
