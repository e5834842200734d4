#pragma once

// The user's privilege on one module, as "/user-module-privilege" sends it,
// and its stored form (type id 0).

#include "app/data/box/record_layout.h"

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

class UserModulePrivilegeModel {
public:
    int userModulePrivilege = 0;
    int userId = 0;
    int moduleId = 0;
    // JSON texts: arrays of decimal strings, each a view-tab group number.
    QString tabPrivileges = QStringLiteral("[]");
    QString appPrivileges = QStringLiteral("[]");

    // Throws record::JsonError for a missing "user_module_privilege"
    // or a value of the wrong JSON type.
    static UserModulePrivilegeModel fromJson(const boost::json::object &json);
    boost::json::object toJson() const;

    // The group numbers of appPrivileges. Throws record::JsonError
    // unless the text is a JSON array of strings that each hold an integer.
    QList<int> appPrivilegeGroupIds() const;

    friend bool operator==(const UserModulePrivilegeModel &, const UserModulePrivilegeModel &) = default;
};

class UserModulePrivilegeModelAdapter final : public record_layout::RecordAdapter<UserModulePrivilegeModel> {
public:
    static constexpr int kTypeId = 0;

    UserModulePrivilegeModelAdapter();
};
