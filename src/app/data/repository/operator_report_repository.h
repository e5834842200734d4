#pragma once

// The operator report's data. The contract and report lists are read from
// the server at every call. The report charts and the date tables are read
// from the device's store first when useCache is true; otherwise, or when
// none is stored, from the server, and the answer is stored under its own
// key (contract/report/month or contract/report/date) without waiting for
// the write. The stores are shared by the users of the server.
//
// A failed request throws the ApiExceptions of exceptionHandler (signing
// out on status 401); an answer that cannot be read throws record::JsonError.

#include "app/data/model/operator/operator_contract_list_model.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"
#include "app/data/repository/base_repository.h"

#include <memory>

class OperatorReportService;

class OperatorReportRepository : public BaseRepository {
public:
    explicit OperatorReportRepository(std::shared_ptr<OperatorReportService> service);

    QCoro::Task<OperatorContractListModel> getOperatorContractList();
    QCoro::Task<OperatorContractReportListModel> getOperatorContractReportList(qint64 contractId);

    QCoro::Task<std::shared_ptr<OperatorReportModel>>
    getOperatorReport(qint64 contractId, qint64 reportId, bool useCache, QString yearMonth = {});
    QCoro::Task<std::shared_ptr<OperatorReportModel>>
    getOperatorReportFromServer(qint64 contractId, qint64 reportId, QString yearMonth);

    QCoro::Task<std::shared_ptr<ReportDrillDownModel>>
    getOperatorDateReport(qint64 contractId, qint64 reportId, QString date, bool useCache);
    QCoro::Task<std::shared_ptr<ReportDrillDownModel>>
    getOperatorDateReportFromServer(qint64 contractId, qint64 reportId, QString date);

private:
    std::shared_ptr<OperatorReportService> _service;
};
