#pragma once

// The card-reader report's data: the period lists, the device lists and the
// charts, read from the server on every call (nothing is cached).
//
// The period lists pass a failed request on unchanged (no sign-out); the
// device list and the chart turn one into the ApiExceptions of
// exceptionHandler (signing out on status 401). An answer of the wrong shape
// throws record::JsonError.

#include "app/data/model/access_reporting/access_reporting_model.h"
#include "app/data/repository/base_repository.h"
#include "app/data/service/access_reporting/access_reporting_service.h"

#include <memory>

class AccessReportingRepository : public BaseRepository {
public:
    explicit AccessReportingRepository(std::shared_ptr<AccessReportingService> service);

    QCoro::Task<YearPeriodFilterModel> getYearPeriodFilter();
    QCoro::Task<MonthPeriodFilterModel> getMonthPeriodFilter();
    QCoro::Task<AccessReportingModel> getCardReaderChart(CardReaderQuery query);
    QCoro::Task<CardSwipeSpaceDevice> getCardSwipeDeviceList(qint64 id, SpaceType level);

private:
    std::shared_ptr<AccessReportingService> _service;
};
