/*
 * Forwards one prepared body through postData, neither checking nor completing it.
 */
#include "app/data/service/view_tab/tab_service.h"

QCoro::Task<ApiResponse> TabService::updateReservationViewTabProvider(boost::json::object body)
{
    return postData(QStringLiteral("/reservation-view-tab-group"), std::move(body));
}
