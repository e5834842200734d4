#pragma once

// The water-leakage report's data, read from the server at every call. A
// failed request throws the ApiExceptions of exceptionHandler (signing out
// on status 401); an answer that cannot be read throws record::JsonError.

#include "app/data/model/advanced_reporting/water_leakage_options_model.h"
#include "app/data/repository/base_repository.h"
#include "app/data/service/advanced_report_service.h"

#include <memory>

class AdvancedReportRepository : public BaseRepository {
public:
    explicit AdvancedReportRepository(std::shared_ptr<AdvancedReportService> service);

    // The options of the levels for a filter type (named so, although it
    // serves the water-leakage options).
    QCoro::Task<WaterLeakageOptionsModel>
    getOperatorContractReportList(QString filterType, AdvancedReportService::Selections selections);
    QCoro::Task<WaterLeakageAverageComparisionReportModel>
    getWaterLeakageAverageComparisionReport(AdvancedReportService::Selections selections, QString device);

private:
    std::shared_ptr<AdvancedReportService> _service;
};
