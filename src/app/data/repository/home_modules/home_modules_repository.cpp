/*
 * Fetches the home module list through the service and turns the parsed answer into shared
 * records, in order; an element that is not an object fails the whole call.
 */
#include "app/data/repository/home_modules/home_modules_repository.h"

#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/service/home_modules/home_module_service.h"

HomeModulesRepository::HomeModulesRepository(std::shared_ptr<HomeModuleService> service)
    : _service(std::move(service))
{
}

QCoro::Task<std::vector<std::shared_ptr<HomeModulesListModel>>> HomeModulesRepository::getHomeModulesList()
{
    const ApiResponse response = co_await handled(_service->getHomeModuleList());
    co_return json_list_reader::readList<HomeModulesListModel>(response.data);
}
