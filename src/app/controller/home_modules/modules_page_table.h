#pragma once

// The page the modules page opens for a module and the container and group
// it has just selected, and the feature controller it deletes first so that
// the page starts with a fresh one.

#include "app/navigation/menu_page.h"

#include <functional>

struct ModuleChoice {
    enum class FreshController {
        none,
        onDemandList,
        ticketList,
        accessReporting,
        operatorReport,
        advancedReporting,
        buildingMap,
        annualPowerUsage,
        monthlyPowerUsage,
        dashboard,
    };

    MenuPage page;
    FreshController fresh = FreshController::none;

    friend bool operator==(const ModuleChoice &, const ModuleChoice &) = default;
};

namespace modules_page_table {

using NameOf = std::function<QString(int)>;

// containerName and groupTitle give the title of a container or group id;
// they are asked only for ids the choice needs.
ModuleChoice choose(int moduleId, const QString &moduleName, int containerId, int groupId,
                    const NameOf &containerName, const NameOf &groupTitle);

// Deletes the controller from the registry; the next lookup builds it anew.
void deleteController(ModuleChoice::FreshController fresh);

} // namespace modules_page_table
