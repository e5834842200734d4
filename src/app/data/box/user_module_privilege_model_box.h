#pragma once

// The user's module privileges of the current server, keyed by module.

#include "app/data/box/box_holder.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"
#include "boxstore/typed_box.h"

#include <memory>
#include <vector>

class MySharedPreferences;

class UserModulePrivilegeModelBox : public BoxHolder {
public:
    static inline const QString kBoxPrefix = QStringLiteral("UserModulePrivilegeBoxV3_");

    explicit UserModulePrivilegeModelBox(std::shared_ptr<MySharedPreferences> preferences);

    QString getBoxName() const override;
    QCoro::Task<> openBox() override;
    bool isOpen() const override;

    // The current user's rows, in ascending module order.
    std::vector<std::shared_ptr<UserModulePrivilegeModel>> getIterable() const;
    // Stores the row under its moduleId.
    void putData(std::shared_ptr<UserModulePrivilegeModel> row);

private:
    boxstore::TypedBox<UserModulePrivilegeModel> box() const;

    std::shared_ptr<MySharedPreferences> _preferences;
    boxstore::TypedBox<UserModulePrivilegeModel> _box;
};
