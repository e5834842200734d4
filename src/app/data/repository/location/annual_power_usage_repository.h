#pragma once

// Power usage answers as records. Nothing is stored: every call asks the
// server. A failed request leaves as ApiExceptions (status 401 signs out
// first); an answer that is no JSON object, or holds a value of the wrong
// type, leaves as record::JsonError.

#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/power_usage_filter_model.h"
#include "app/data/repository/base_repository.h"
#include "app/data/service/location/annual_power_usage_service.h"

#include <memory>

class AnnualPowerUsageRepository : public BaseRepository {
public:
    explicit AnnualPowerUsageRepository(std::shared_ptr<AnnualPowerUsageService> service);

    QCoro::Task<AnnualPowerUsageFilterModel> getAnnualPowerUsageFilter();
    QCoro::Task<AnnualPowerUsageModel> getAnnualPowerUsage(qint64 building, qint64 valueType, qint64 year);
    QCoro::Task<MonthlyPowerUsageFilterModel> getMonthlyPowerUsageFilter();
    QCoro::Task<MonthlyPowerUsageModel> getMonthlyPowerUsage(MonthlyPowerUsageQuery query);

private:
    std::shared_ptr<AnnualPowerUsageService> _service;
};
