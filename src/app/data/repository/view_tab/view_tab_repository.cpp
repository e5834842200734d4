/*
 * Fetches the tab groups and the tab containers with two independent requests and reads each
 * answer into shared records.
 */
#include "app/data/repository/view_tab/view_tab_repository.h"

#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/service/view_tab/view_tab_service.h"

ViewTabRepository::ViewTabRepository(std::shared_ptr<ViewTabService> service) : _service(std::move(service))
{
}

QCoro::Task<std::vector<std::shared_ptr<ReservationViewTabGroupModel>>>
ViewTabRepository::getReservationViewTabGroupList()
{
    const ApiResponse response = co_await handled(_service->getReservationViewTabGroupList());
    // Reading stays outside handled(), so a malformed answer leaves as its own error. The list's
    // pointers are returned without copying the records; the container list works the same way.
    co_return json_list_reader::readList<ReservationViewTabGroupModel>(response.data);
}

QCoro::Task<std::vector<std::shared_ptr<ReservationViewTabContainerModel>>>
ViewTabRepository::getReservationViewTabContainerList()
{
    const ApiResponse response = co_await handled(_service->getReservationViewTabContainerList());
    co_return json_list_reader::readList<ReservationViewTabContainerModel>(response.data);
}
