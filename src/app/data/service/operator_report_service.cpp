/*
 * Sends the operator report's GET requests: the contracts, the reports of one contract, one
 * report, and its drill-down for a date. The two lists keep the standard answer limit, while the
 * report and the drill-down use the report limit.
 */
#include "app/data/service/operator_report_service.h"

#include <boost/json.hpp>

QCoro::Task<ApiResponse> OperatorReportService::getOperatorContractListProvider()
{
    return getData(QStringLiteral("/operator-contract-list"));
}

QCoro::Task<ApiResponse> OperatorReportService::getOperatorContractReportListProvider(qint64 contractId)
{
    return getData(QStringLiteral("/operator-report-list"), {{"contract_id", contractId}});
}

QCoro::Task<ApiResponse> OperatorReportService::getOperatorReportProvider(qint64 contractId, qint64 reportId,
                                                                          QString yearMonth)
{
    boost::json::object query{{"contract_id", contractId}, {"report_tab_id", reportId}};
    // An empty month leaves the key out, so the query then holds the contract and report ids
    // alone.
    if (!yearMonth.isEmpty())
        query["year_month"] = yearMonth.toStdString();
    return getData(QStringLiteral("/operator-report"), std::move(query), answer_limits::reports);
}

// Unlike the month in getOperatorReportProvider, the date is sent even when it is empty.
QCoro::Task<ApiResponse> OperatorReportService::getOperatorDateReportProvider(qint64 contractId,
                                                                              qint64 reportId, QString date)
{
    return getData(QStringLiteral("/report-drill-down"),
                   {{"contract_id", contractId}, {"report_tab_id", reportId}, {"date", date.toStdString()}},
                   answer_limits::reports);
}
