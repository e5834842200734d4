/*
 * Keeps module privilege rows in a typed box named after the code preference, and filters reads by
 * the userId preference. openBox has to finish before rows are read or written, because both go
 * through box().
 */
#include "app/data/box/user_module_privilege_model_box.h"

#include "app/core/registry.h"
#include "app/data/shared/my_shared_preferences.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"

UserModulePrivilegeModelBox::UserModulePrivilegeModelBox(std::shared_ptr<MySharedPreferences> preferences)
    : _preferences(std::move(preferences))
{
}

QString UserModulePrivilegeModelBox::getBoxName() const
{
    return kBoxPrefix + QString::number(_preferences->get(pref_keys::code));
}

QCoro::Task<> UserModulePrivilegeModelBox::openBox()
{
    _box = core::Registry::find<boxstore::BoxStore>().openTypedBox<UserModulePrivilegeModel>(getBoxName());
    co_return;
}

bool UserModulePrivilegeModelBox::isOpen() const
{
    return _box.isValid() && _box.box().isOpen();
}

std::vector<std::shared_ptr<UserModulePrivilegeModel>> UserModulePrivilegeModelBox::getIterable() const
{
    const int userId = _preferences->get(pref_keys::userId);
    std::vector<std::shared_ptr<UserModulePrivilegeModel>> rows;
    for (std::shared_ptr<UserModulePrivilegeModel> &row : box().values()) {
        // The box name carries no user, so the user is matched row by row.
        if (row && row->userId == userId)
            rows.push_back(std::move(row));
    }
    return rows;
}

void UserModulePrivilegeModelBox::putData(std::shared_ptr<UserModulePrivilegeModel> row)
{
    // Read before the call: arguments are evaluated in no fixed order, so the move could empty row
    // first.
    const int moduleId = row->moduleId;
    box().put(moduleId, std::move(row));
}

boxstore::TypedBox<UserModulePrivilegeModel> UserModulePrivilegeModelBox::box() const
{
    // Catches only a missing handle; isOpen also asks the box itself.
    if (!_box.isValid())
        throw boxstore::BoxError(QStringLiteral("The box %1 is not open.").arg(getBoxName()));
    return _box;
}
