/*
 * Builds the body of a tab group update, posts it and reads the reply, leaving failures to the
 * caller.
 */
#include "app/data/repository/view_tab/tab_repository.h"

#include "app/data/record/json_codec.h"
#include "app/data/service/view_tab/tab_service.h"

TabRepository::TabRepository(std::shared_ptr<TabService> service) : _service(std::move(service)) {}

boost::json::object TabRepository::updateBody(TabUpdateType type, int groupId, int favouriteOrder, bool value)
{
    // Boost.JSON keeps insertion order, so these assignments fix the order of the keys. A selected
    // update of group 7 with order 2 and value true gives {"group_id": 7, "is_selected": true,
    // "favourite_order": 2}.
    boost::json::object body;
    body["group_id"] = groupId;
    if (type == TabUpdateType::selected)
        body["is_selected"] = value;
    else
        body["is_favourite"] = value;
    body["favourite_order"] = favouriteOrder;
    return body;
}

QCoro::Task<ReservationViewTabGroupResponseModel>
TabRepository::updateReservationViewTab(TabUpdateType type, int groupId, int favouriteOrder, bool value)
{
    const ApiResponse response =
        co_await _service->updateReservationViewTabProvider(updateBody(type, groupId, favouriteOrder, value));
    if (!response.data.is_object())
        throw record::JsonError("The answer is not a JSON object");
    co_return ReservationViewTabGroupResponseModel::fromJson(response.data.get_object());
}
