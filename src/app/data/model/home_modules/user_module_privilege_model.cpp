/*
 * Converts the privilege record between JSON and its stored form through one field table, shared
 * by fromJson(), toJson() and the box adapter, so an edit to a row there can reach all three. The
 * two privilege lists stay JSON text inside the record; appPrivilegeGroupIds() decodes one of them
 * anew on each call.
 */
#include "app/data/model/home_modules/user_module_privilege_model.h"

#include "app/data/record/record_description.h"

#include <boost/json/parse.hpp>

#include <system_error>

namespace {

using M = UserModulePrivilegeModel;
using namespace record;

// The box column is the field's number in the stored form, so renumbering a field would no longer
// match rows already stored.
constexpr auto kFields = describe<M>(
    "UserModulePrivilegeModel",
    //    member                    JSON key                 box  JSON rule              stored rule
    field(&M::userModulePrivilege,  "user_module_privilege", 0,   json::required(),      box::required()),
    field(&M::userId,               "user_id",               1,   json::orEmpty(),       box::required()),
    field(&M::moduleId,             "module_id",             2,   json::orEmpty(),       box::required()),
    field(&M::tabPrivileges,        "tab_privileges",        3,   json::orDefault("[]"), box::required()),
    field(&M::appPrivileges,        "app_privileges",        4,   json::orDefault("[]"), box::orDefault("[]")));

} // namespace

UserModulePrivilegeModel UserModulePrivilegeModel::fromJson(const boost::json::object &json)
{
    return kFields.fromJson(json);
}

boost::json::object UserModulePrivilegeModel::toJson() const
{
    return kFields.toJson(*this);
}

QList<int> UserModulePrivilegeModel::appPrivilegeGroupIds() const
{
    // Kept in a named variable because the string_view given to parse() points into these bytes.
    const QByteArray utf8 = appPrivileges.toUtf8();
    std::error_code error;
    const boost::json::value decoded =
        boost::json::parse(std::string_view(utf8.constData(), size_t(utf8.size())), error);
    // The empty text fails to parse and so throws too; "[]" passes and gives an empty list.
    if (error || !decoded.is_array())
        throw record::JsonError("\"app_privileges\" is not a JSON array");
    QList<int> groupIds;
    for (const boost::json::value &element : decoded.get_array()) {
        // A bare number is refused: ["3","12"] gives 3 and 12, while [3] throws.
        if (!element.is_string())
            throw record::JsonError("\"app_privileges\" holds an element that is not a string");
        const boost::json::string &text = element.get_string();
        bool ok = false;
        const int groupId = QString::fromUtf8(text.data(), qsizetype(text.size())).toInt(&ok);
        if (!ok)
            throw record::JsonError("\"app_privileges\" holds an element that is not an integer");
        groupIds.append(groupId);
    }
    return groupIds;
}

UserModulePrivilegeModelAdapter::UserModulePrivilegeModelAdapter() : RecordAdapter(kTypeId, kFields) {}
