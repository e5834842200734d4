/*
 * Awaits one service request per call and turns its answer into a model through fromJson. The
 * period getters await the service directly and pass response.data on as it is, while the chart
 * and device getters go through handled() and objectBody(). Calls share only the service.
 */
#include "app/data/repository/access_reporting_repository.h"

#include "app/data/record/json_codec.h"

#include <boost/json.hpp>

AccessReportingRepository::AccessReportingRepository(std::shared_ptr<AccessReportingService> service)
    : _service(std::move(service))
{
}

QCoro::Task<YearPeriodFilterModel> AccessReportingRepository::getYearPeriodFilter()
{
    // One service call serves both period lists, so this argument and the model read below must
    // change together.
    const ApiResponse response = co_await _service->getPeriodFilter(PeriodFilter::year);
    co_return YearPeriodFilterModel::fromJson(response.data);
}

QCoro::Task<MonthPeriodFilterModel> AccessReportingRepository::getMonthPeriodFilter()
{
    const ApiResponse response = co_await _service->getPeriodFilter(PeriodFilter::month);
    co_return MonthPeriodFilterModel::fromJson(response.data);
}

QCoro::Task<AccessReportingModel> AccessReportingRepository::getCardReaderChart(CardReaderQuery query)
{
    // The query is a by-value parameter held by the coroutine, so it can be moved on.
    const ApiResponse response = co_await handled(_service->getCardReaderChart(std::move(query)));
    co_return AccessReportingModel::fromJson(objectBody(response, "AccessReportingModel"));
}

QCoro::Task<CardSwipeSpaceDevice> AccessReportingRepository::getCardSwipeDeviceList(qint64 id,
                                                                                    SpaceType level)
{
    const ApiResponse response = co_await handled(_service->getCardSwipeDeviceList(id, level));
    co_return CardSwipeSpaceDevice::fromJson(objectBody(response, "CardSwipeSpaceDevice"));
}
