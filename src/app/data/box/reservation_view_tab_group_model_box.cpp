/*
 * Looks up and selects view-tab groups by their container, through the searches of MenuTreeBox,
 * and stores changed rows.
 */
#include "app/data/box/reservation_view_tab_group_model_box.h"

#include <stdexcept>
#include <string>

ReservationViewTabGroupModelBox::ReservationViewTabGroupModelBox(
    std::shared_ptr<MySharedPreferences> preferences)
    : MenuTreeBox(std::move(preferences), kBoxPrefix, &ReservationViewTabGroupModel::groupId)
{
}

// Despite the name this takes a container id, such as the one
// ReservationViewTabContainerModelBox::selectModuleWithId returns, not a module id.
int ReservationViewTabGroupModelBox::selectModuleWithId(int containerId)
{
    return selectFirstChild(&ReservationViewTabGroupModel::containerId, containerId);
}

int ReservationViewTabGroupModelBox::getFirstGroupId(int containerId) const
{
    const auto row = firstChild(&ReservationViewTabGroupModel::containerId, containerId);
    return row ? row->groupId : 0;
}

QString ReservationViewTabGroupModelBox::getGroupTitle(int groupId) const
{
    const auto row = visibleRow(groupId);
    if (!row)
        throw std::out_of_range("No visible view-tab group " + std::to_string(groupId));
    return row->title;
}

void ReservationViewTabGroupModelBox::selectFavourite(std::shared_ptr<ReservationViewTabGroupModel> row)
{
    // No flag is flipped here, so a second call with the same row doesn't undo the first.
    store(std::move(row));
}
