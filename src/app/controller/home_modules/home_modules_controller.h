#pragma once

// The modules page's state: the user's modules, granted ones first and the
// others faded, and the move into a module's first container and group.

#include "app/controller/base_controller.h"
#include "app/data/model/home_modules/home_modules_list_model.h"

#include <QList>

#include <memory>
#include <vector>

class HomeModulesController : public BaseController {
    Q_OBJECT
public:
    enum class ListState { loading, success, empty };

    using BaseController::BaseController;

    void onInit() override;

    ListState state() const { return _state; }
    // The modules shown. They are copies: the fading of a module that is not
    // granted is not written into the stored rows.
    const std::vector<std::shared_ptr<HomeModulesListModel>> &modules() const { return _modules; }
    const QList<int> &grantedModules() const { return _granted; }

    // Selects the module, its first container and that container's first
    // group, deletes the page's feature controller where needed, and opens
    // the page in place of the whole navigation stack. Does nothing for a
    // faded module.
    void navigation(const HomeModulesListModel &module);

    // Asks for confirmation, then signs out.
    void logout();

signals:
    void stateChanged(HomeModulesController::ListState state);

private:
    void getLocalModules();
    void getHomeModules();
    void setState(ListState state);

    ListState _state = ListState::loading;
    std::vector<std::shared_ptr<HomeModulesListModel>> _modules;
    QList<int> _granted{0};
};
