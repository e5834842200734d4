/*
 * Requests the home module list without a query, under the standard answer limit.
 */
#include "app/data/service/home_modules/home_module_service.h"

QCoro::Task<ApiResponse> HomeModuleService::getHomeModuleList()
{
    return getData(QStringLiteral("/home-modules"));
}
