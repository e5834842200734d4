#include "app/data/repository/operator_report_repository.h"

#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/report_drill_down_model_box.h"
#include "app/data/record/json_codec.h"
#include "app/data/service/operator_report_service.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace {

Q_LOGGING_CATEGORY(lcOperator, "brevalo.operator_report")

const boost::json::object &objectBody(const ApiResponse &response, const char *what)
{
    if (!response.data.is_object())
        throw record::JsonError(std::string(what) + ": the answer is not an object");
    return response.data.get_object();
}

// The stored copy is a convenience: a failed write keeps the answer.
template <class Holder, class Record> void store(Holder &holder, const std::shared_ptr<Record> &record)
{
    try {
        holder.putData(record);
    } catch (const std::exception &error) {
        qCWarning(lcOperator) << "Report not stored:" << error.what();
    }
}

} // namespace

OperatorReportRepository::OperatorReportRepository(std::shared_ptr<OperatorReportService> service)
    : _service(std::move(service))
{
}

QCoro::Task<OperatorContractListModel> OperatorReportRepository::getOperatorContractList()
{
    const ApiResponse response = co_await handled(_service->getOperatorContractListProvider());
    co_return OperatorContractListModel::fromJson(objectBody(response, "OperatorContractListModel"));
}

QCoro::Task<OperatorContractReportListModel> OperatorReportRepository::getOperatorContractReportList(qint64 contractId)
{
    const ApiResponse response = co_await handled(_service->getOperatorContractReportListProvider(contractId));
    co_return OperatorContractReportListModel::fromJson(objectBody(response, "OperatorContractReportListModel"));
}

QCoro::Task<std::shared_ptr<OperatorReportModel>>
OperatorReportRepository::getOperatorReport(qint64 contractId, qint64 reportId, bool useCache, QString yearMonth)
{
    if (useCache) {
        auto &stored = holder<OperatorReportModelBox>();
        if (stored.isOpen() && stored.isExist(contractId, reportId, yearMonth))
            co_return stored.getData(contractId, reportId, yearMonth);
    }
    co_return co_await getOperatorReportFromServer(contractId, reportId, yearMonth);
}

QCoro::Task<std::shared_ptr<OperatorReportModel>>
OperatorReportRepository::getOperatorReportFromServer(qint64 contractId, qint64 reportId, QString yearMonth)
{
    const ApiResponse response =
        co_await handled(_service->getOperatorReportProvider(contractId, reportId, yearMonth));
    auto record = std::make_shared<OperatorReportModel>(OperatorReportModel::fromJson(
        objectBody(response, "OperatorReportModel"), contractId, reportId, yearMonth));
    store(holder<OperatorReportModelBox>(), record);
    co_return record;
}

QCoro::Task<std::shared_ptr<ReportDrillDownModel>>
OperatorReportRepository::getOperatorDateReport(qint64 contractId, qint64 reportId, QString date, bool useCache)
{
    if (useCache) {
        auto &stored = holder<ReportDrillDownModelBox>();
        if (stored.isOpen() && stored.isExist(contractId, reportId, date))
            co_return stored.getData(contractId, reportId, date);
    }
    co_return co_await getOperatorDateReportFromServer(contractId, reportId, date);
}

QCoro::Task<std::shared_ptr<ReportDrillDownModel>>
OperatorReportRepository::getOperatorDateReportFromServer(qint64 contractId, qint64 reportId, QString date)
{
    const ApiResponse response = co_await handled(_service->getOperatorDateReportProvider(contractId, reportId, date));
    auto record = std::make_shared<ReportDrillDownModel>(
        ReportDrillDownModel::fromJson(objectBody(response, "ReportDrillDownModel"), contractId, reportId));
    store(holder<ReportDrillDownModelBox>(), record);
    co_return record;
}
