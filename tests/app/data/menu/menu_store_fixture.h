/*
 * Builds the environment the menu tests run in and makes the rows they store. Constructing
 * MenuStores creates a store over the given folder, registers the adapters before a box is opened,
 * and puts the store and the holders into the registry. openAll has to follow before rows are read
 * or written, since a holder that is not open throws. The holders share one preferences object, so
 * a changed user id or server code reaches them without building them again. The row helpers
 * default to user 1 and, where the row has it, mobile access 1, which makes it visible to that
 * user.
 */
#pragma once

// A box store in a temporary folder with the four menu adapters, the
// preferences holder, and the four menu holders opened and registered by
// type, as start-up leaves them.

#include "app/core/registry.h"
#include "app/data/box/home_modules_list_model_box.h"
#include "app/data/box/reservation_view_tab_container_model_box.h"
#include "app/data/box/reservation_view_tab_group_model_box.h"
#include "app/data/box/user_module_privilege_model_box.h"
#include "app/data/shared/my_shared_preferences.h"
#include "boxstore/box_store.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <memory>

namespace menutest {

// Adapters are registered with one store object, so a restart, which makes a new store, has to
// register them again.
inline void registerMenuAdapters(boxstore::BoxStore &store)
{
    store.registerAdapter(std::make_shared<UserModulePrivilegeModelAdapter>());
    store.registerAdapter(std::make_shared<HomeModulesListModelAdapter>());
    store.registerAdapter(std::make_shared<ReservationViewTabContainerModelAdapter>());
    store.registerAdapter(std::make_shared<ReservationViewTabGroupModelAdapter>());
}

class MenuStores {
public:
    // The preferences are kept by the caller so that they outlive a restart.
    explicit MenuStores(std::shared_ptr<MySharedPreferences> preferences, const QString &folder)
        : prefs(std::move(preferences))
    {
        store = std::make_shared<boxstore::BoxStore>(folder);
        registerMenuAdapters(*store);
        core::Registry::replace<boxstore::BoxStore>(store);
        // Preferences registered earlier stay in place, while the holders below use the ones
        // passed in; a caller handing over another object must reset the registry first, or the
        // two differ.
        if (!core::Registry::isRegistered<MySharedPreferences>())
            core::Registry::put<MySharedPreferences>(prefs);
        privileges = std::make_shared<UserModulePrivilegeModelBox>(prefs);
        modules = std::make_shared<HomeModulesListModelBox>(prefs);
        containers = std::make_shared<ReservationViewTabContainerModelBox>(prefs);
        groups = std::make_shared<ReservationViewTabGroupModelBox>(prefs);
        core::Registry::replace<UserModulePrivilegeModelBox>(privileges);
        core::Registry::replace<HomeModulesListModelBox>(modules);
        core::Registry::replace<ReservationViewTabContainerModelBox>(containers);
        core::Registry::replace<ReservationViewTabGroupModelBox>(groups);
    }

    // Waits for each box in turn. waitFor runs an event loop, so an application object must exist.
    void openAll()
    {
        QCoro::waitFor(modules->openBox());
        QCoro::waitFor(containers->openBox());
        QCoro::waitFor(groups->openBox());
        QCoro::waitFor(privileges->openBox());
    }

    std::shared_ptr<MySharedPreferences> prefs;
    std::shared_ptr<boxstore::BoxStore> store;
    std::shared_ptr<UserModulePrivilegeModelBox> privileges;
    std::shared_ptr<HomeModulesListModelBox> modules;
    std::shared_ptr<ReservationViewTabContainerModelBox> containers;
    std::shared_ptr<ReservationViewTabGroupModelBox> groups;
};

inline std::shared_ptr<HomeModulesListModel> module(int id, int userId = 1, int mobileAccess = 1,
                                                    const QString &name = QStringLiteral("Module"))
{
    auto row = std::make_shared<HomeModulesListModel>();
    row->id = id;
    row->name = name;
    row->userId = userId;
    row->mobileAccess = mobileAccess;
    return row;
}

// The row's own id comes before its parent's: container(140, 12) is container 140 under module 12,
// titled "Container 140".
inline std::shared_ptr<ReservationViewTabContainerModel>
container(int containerId, int moduleId, int userId = 1, int mobileAccess = 1, int order = 1)
{
    auto row = std::make_shared<ReservationViewTabContainerModel>();
    row->show = 1;
    row->order = order;
    row->title = QStringLiteral("Container %1").arg(containerId);
    row->moduleId = moduleId;
    row->containerId = containerId;
    row->userId = userId;
    row->mobileAccess = mobileAccess;
    return row;
}

// Same argument order as container: group(543, 142) is group 543 under container 142.
inline std::shared_ptr<ReservationViewTabGroupModel> group(int groupId, int containerId, int userId = 1,
                                                           int mobileAccess = 1, int order = 1)
{
    auto row = std::make_shared<ReservationViewTabGroupModel>();
    row->show = 1;
    row->order = order;
    row->title = QStringLiteral("Group %1").arg(groupId);
    row->groupId = groupId;
    row->containerId = containerId;
    row->userId = userId;
    row->mobileAccess = mobileAccess;
    return row;
}

inline std::shared_ptr<UserModulePrivilegeModel> privilege(int moduleId, int userId = 1)
{
    auto row = std::make_shared<UserModulePrivilegeModel>();
    // Kept apart from the module id: module 5 gets 105, so code that confuses the two ids does not
    // pass by chance.
    row->userModulePrivilege = 100 + moduleId;
    row->userId = userId;
    row->moduleId = moduleId;
    return row;
}

} // namespace menutest
