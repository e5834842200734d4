/*
 * Fetches tab groups and their containers as two independent reads, without parameters and under
 * the default answer limit.
 */
#include "app/data/service/view_tab/view_tab_service.h"

QCoro::Task<ApiResponse> ViewTabService::getReservationViewTabGroupList()
{
    return getData(QStringLiteral("/reservation-view-tab-group"));
}

QCoro::Task<ApiResponse> ViewTabService::getReservationViewTabContainerList()
{
    return getData(QStringLiteral("/reservation-view-tab-container"));
}
