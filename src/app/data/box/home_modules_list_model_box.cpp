/*
 * Answers two questions about the current server's menu rows: the selected row's name, and whether
 * a privilege row held in another box covers one of them.
 */
#include "app/data/box/home_modules_list_model_box.h"

#include "app/data/box/user_module_privilege_model_box.h"

#include <QList>

HomeModulesListModelBox::HomeModulesListModelBox(std::shared_ptr<MySharedPreferences> preferences)
    : MenuTreeBox(std::move(preferences), kBoxPrefix, &HomeModulesListModel::id)
{
}

QString HomeModulesListModelBox::getSelectedModuleName() const
{
    const std::shared_ptr<HomeModulesListModel> row = selectedRow();
    return row ? row->name : QString();
}

// Stops at the first match; with no module rows the answer is false, even though 0 is in the list.
bool HomeModulesListModelBox::isUserGrantedPrivileges() const
{
    QList<int> granted{0};
    for (const auto &privilege : core::Registry::find<UserModulePrivilegeModelBox>().getIterable())
        granted.append(privilege->moduleId);
    for (const auto &module : getIterable()) {
        if (granted.contains(module->id))
            return true;
    }
    return false;
}
