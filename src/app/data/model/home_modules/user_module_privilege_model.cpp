#include "app/data/model/home_modules/user_module_privilege_model.h"

#include "app/data/model/home_modules/menu_json_fields.h"
#include "app/data/model/home_modules/menu_stored_fields.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"

#include <boost/json/parse.hpp>

#include <system_error>

using namespace menu_json;

UserModulePrivilegeModel UserModulePrivilegeModel::fromJson(const boost::json::object &json)
{
    UserModulePrivilegeModel model;
    model.userModulePrivilege = requiredInt(json, "user_module_privilege");
    model.userId = intOr(json, "user_id", 0);
    model.moduleId = intOr(json, "module_id", 0);
    model.tabPrivileges = textOr(json, "tab_privileges", QStringLiteral("[]"));
    model.appPrivileges = textOr(json, "app_privileges", QStringLiteral("[]"));
    return model;
}

boost::json::object UserModulePrivilegeModel::toJson() const
{
    return {{"user_module_privilege", userModulePrivilege},
            {"user_id", userId},
            {"module_id", moduleId},
            {"tab_privileges", toJsonText(tabPrivileges)},
            {"app_privileges", toJsonText(appPrivileges)}};
}

QList<int> UserModulePrivilegeModel::appPrivilegeGroupIds() const
{
    const QByteArray utf8 = appPrivileges.toUtf8();
    std::error_code error;
    const boost::json::value decoded =
        boost::json::parse(std::string_view(utf8.constData(), size_t(utf8.size())), error);
    if (error || !decoded.is_array())
        throw JsonFieldError("\"app_privileges\" is not a JSON array");
    QList<int> groupIds;
    for (const boost::json::value &element : decoded.get_array()) {
        if (!element.is_string())
            throw JsonFieldError("\"app_privileges\" holds an element that is not a string");
        const boost::json::string &text = element.get_string();
        bool ok = false;
        const int groupId = QString::fromUtf8(text.data(), qsizetype(text.size())).toInt(&ok);
        if (!ok)
            throw JsonFieldError("\"app_privileges\" holds an element that is not an integer");
        groupIds.append(groupId);
    }
    return groupIds;
}

void UserModulePrivilegeModelAdapter::write(boxstore::BinaryWriter &writer,
                                            const UserModulePrivilegeModel &value) const
{
    writer.writeFieldCount(kFieldCount);
    writer.writeField(0, value.userModulePrivilege);
    writer.writeField(1, value.userId);
    writer.writeField(2, value.moduleId);
    writer.writeField(3, value.tabPrivileges);
    writer.writeField(4, value.appPrivileges);
}

UserModulePrivilegeModel UserModulePrivilegeModelAdapter::read(boxstore::BinaryReader &reader) const
{
    const boxstore::FieldTable fields = reader.readFields();
    UserModulePrivilegeModel model;
    model.userModulePrivilege = menu_stored::requiredInt(fields, 0);
    model.userId = menu_stored::requiredInt(fields, 1);
    model.moduleId = menu_stored::requiredInt(fields, 2);
    model.tabPrivileges = menu_stored::requiredText(fields, 3);
    model.appPrivileges = menu_stored::textOr(fields, 4, QStringLiteral("[]"));
    return model;
}
