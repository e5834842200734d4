#pragma once

// The view-tab containers of the menu tree for the current server, keyed by
// container id, with the current container selection.

#include "app/data/model/home_modules/menu_tree_box.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"

class ReservationViewTabContainerModelBox : public MenuTreeBox<ReservationViewTabContainerModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("ReservationViewTabContainerBoxV3_");

    explicit ReservationViewTabContainerModelBox(std::shared_ptr<MySharedPreferences> preferences);

    // Selects the module's visible container with the smallest id and returns
    // that id; 0 (nothing selected) when the module has none.
    int selectModuleWithId(int moduleId);
    // The smallest visible container id of the module; 0 when none.
    int getFirstContainerId(int moduleId) const;
    // The title of the visible container; throws std::out_of_range when there is none.
    QString getContainerName(int containerId) const;
};
