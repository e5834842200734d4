#pragma once

// The water-leakage report's requests, both POST with a JSON body that
// starts with "user_id" (the stored user, 0 when none).

#include "app/data/service/base_service.h"

#include <QString>

class AdvancedReportService : public BaseService {
public:
    using BaseService::BaseService;

    // The selections of the levels above the device ("0": none).
    struct Selections {
        QString bvoValueType = QStringLiteral("0");
        QString company = QStringLiteral("0");
        QString building = QStringLiteral("0");
        QString tower = QStringLiteral("0");
        QString floor = QStringLiteral("0");
        QString office = QStringLiteral("0");
    };

    // POST "/water-leakage-options": "user_id", the six "selected_..." keys
    // each left out when "0", then "filter_type" left out when empty.
    QCoro::Task<ApiResponse> getWaterLeakageOptionsProvider(QString filterType, Selections selections);
    // POST "/water-leakage-average-comparision-report" (the server's
    // spelling): "user_id" and all seven keys.
    QCoro::Task<ApiResponse> getWaterLeakageAverageComparisionReportProvider(Selections selections,
                                                                             QString device);

    static boost::json::object optionsBody(int userId, const QString &filterType,
                                           const Selections &selections);
    static boost::json::object reportBody(int userId, const Selections &selections, const QString &device);
};
