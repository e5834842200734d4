#pragma once

// The operator report's requests, all GET with the bearer header. The
// report's id travels as "report_tab_id".

#include "app/data/service/base_service.h"

class OperatorReportService : public BaseService {
public:
    using BaseService::BaseService;

    // "/operator-contract-list".
    QCoro::Task<ApiResponse> getOperatorContractListProvider();
    // "/operator-report-list" with "contract_id".
    QCoro::Task<ApiResponse> getOperatorContractReportListProvider(qint64 contractId);
    // "/operator-report" with "contract_id", "report_tab_id" and, when not
    // empty, "year_month".
    QCoro::Task<ApiResponse> getOperatorReportProvider(qint64 contractId, qint64 reportId, QString yearMonth);
    // "/report-drill-down" with "contract_id", "report_tab_id", "date".
    QCoro::Task<ApiResponse> getOperatorDateReportProvider(qint64 contractId, qint64 reportId, QString date);
};
