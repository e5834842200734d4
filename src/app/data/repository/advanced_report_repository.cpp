/*
 * Forwards the caller's choices to the service and builds a water-leakage model from the answer.
 * Both requests take the same path: handled() around the service call, then objectBody(), then
 * fromJson.
 */
#include "app/data/repository/advanced_report_repository.h"

#include "app/data/record/json_codec.h"

#include <boost/json.hpp>

AdvancedReportRepository::AdvancedReportRepository(std::shared_ptr<AdvancedReportService> service)
    : _service(std::move(service))
{
}

QCoro::Task<WaterLeakageOptionsModel>
AdvancedReportRepository::getOperatorContractReportList(QString filterType,
                                                        AdvancedReportService::Selections selections)
{
    // Both parameters are moved from here, so nothing after this may read them.
    const ApiResponse response = co_await handled(
        _service->getWaterLeakageOptionsProvider(std::move(filterType), std::move(selections)));
    co_return WaterLeakageOptionsModel::fromJson(objectBody(response, "WaterLeakageOptionsModel"));
}

QCoro::Task<WaterLeakageAverageComparisionReportModel>
AdvancedReportRepository::getWaterLeakageAverageComparisionReport(
    AdvancedReportService::Selections selections, QString device)
{
    const ApiResponse response = co_await handled(
        _service->getWaterLeakageAverageComparisionReportProvider(std::move(selections), std::move(device)));
    // The name is a plain string the compiler does not tie to the type: rename both together.
    co_return WaterLeakageAverageComparisionReportModel::fromJson(
        objectBody(response, "WaterLeakageAverageComparisionReportModel"));
}
