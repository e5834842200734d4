/*
 * Each operation awaits one service request through the shared handler, checks that the parsed
 * answer is an object and builds its model from it. No state is kept between calls except the
 * shared service.
 */
#include "app/data/repository/location/annual_power_usage_repository.h"

#include "app/data/record/json_codec.h"

namespace {

// Returns a reference into response.data, so the response must outlive its use; callers hold it in
// a local until fromJson returns. The check has to come first because get_object() does not test
// the kind itself.
const boost::json::object &answerObject(const ApiResponse &response)
{
    if (!response.data.is_object())
        throw record::JsonError("The power usage answer is not a JSON object");
    return response.data.get_object();
}

} // namespace

AnnualPowerUsageRepository::AnnualPowerUsageRepository(std::shared_ptr<AnnualPowerUsageService> service)
    : _service(std::move(service))
{
}

QCoro::Task<AnnualPowerUsageFilterModel> AnnualPowerUsageRepository::getAnnualPowerUsageFilter()
{
    const ApiResponse response = co_await handled(_service->getAnnualPowerUsageFilterProvider());
    co_return AnnualPowerUsageFilterModel::fromJson(answerObject(response));
}

QCoro::Task<AnnualPowerUsageModel> AnnualPowerUsageRepository::getAnnualPowerUsage(qint64 building,
                                                                                   qint64 valueType, qint64 year)
{
    const ApiResponse response = co_await handled(_service->getAnnualPowerUsageProvider(building, valueType, year));
    co_return AnnualPowerUsageModel::fromJson(answerObject(response));
}

QCoro::Task<MonthlyPowerUsageFilterModel> AnnualPowerUsageRepository::getMonthlyPowerUsageFilter()
{
    const ApiResponse response = co_await handled(_service->getMonthlyPowerUsageFilterProvider());
    co_return MonthlyPowerUsageFilterModel::fromJson(answerObject(response));
}

// The query is taken by value so that the coroutine owns its copy while it is suspended.
QCoro::Task<MonthlyPowerUsageModel> AnnualPowerUsageRepository::getMonthlyPowerUsage(MonthlyPowerUsageQuery query)
{
    const ApiResponse response = co_await handled(_service->getMonthlyPowerUsageProvider(query));
    co_return MonthlyPowerUsageModel::fromJson(answerObject(response));
}
