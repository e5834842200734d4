#pragma once

// The view-tab groups of the menu tree for the current server, keyed by group
// id, with the current group selection and the favourite flags.

#include "app/data/model/home_modules/menu_tree_box.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

class ReservationViewTabGroupModelBox : public MenuTreeBox<ReservationViewTabGroupModel> {
public:
    static inline const QString kBoxPrefix = QStringLiteral("ReservationViewTabGroupBoxV3_");

    explicit ReservationViewTabGroupModelBox(std::shared_ptr<MySharedPreferences> preferences);

    // Selects the container's visible group with the smallest id and returns
    // that id; 0 (nothing selected) when the container has none.
    int selectModuleWithId(int containerId);
    // The smallest visible group id of the container; 0 when none.
    int getFirstGroupId(int containerId) const;
    // The title of the visible group; throws std::out_of_range when there is none.
    QString getGroupTitle(int groupId) const;
    // Stores the row as it is; the caller has toggled isFavourite.
    void selectFavourite(std::shared_ptr<ReservationViewTabGroupModel> row);
};
