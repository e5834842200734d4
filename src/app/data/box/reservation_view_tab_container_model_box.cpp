/*
 * Looks up and selects view-tab containers by module, giving MenuTreeBox the member to match and
 * leaving the search to it.
 */
#include "app/data/box/reservation_view_tab_container_model_box.h"

#include <stdexcept>
#include <string>

ReservationViewTabContainerModelBox::ReservationViewTabContainerModelBox(
    std::shared_ptr<MySharedPreferences> preferences)
    : MenuTreeBox(std::move(preferences), kBoxPrefix, &ReservationViewTabContainerModel::containerId)
{
}

int ReservationViewTabContainerModelBox::selectModuleWithId(int moduleId)
{
    return selectFirstChild(&ReservationViewTabContainerModel::moduleId, moduleId);
}

int ReservationViewTabContainerModelBox::getFirstContainerId(int moduleId) const
{
    const auto row = firstChild(&ReservationViewTabContainerModel::moduleId, moduleId);
    // A caller can't tell a row whose id is 0 from no match.
    return row ? row->containerId : 0;
}

QString ReservationViewTabContainerModelBox::getContainerName(int containerId) const
{
    const auto row = visibleRow(containerId);
    // Tested before the dereference below; unlike the lookup above, a miss here throws.
    if (!row)
        throw std::out_of_range("No visible view-tab container " + std::to_string(containerId));
    return row->title;
}
