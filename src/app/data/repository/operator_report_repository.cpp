/*
 * Fetches operator contracts, their report lists, report charts and date tables through the
 * service and turns the JSON answers into models. Each request is awaited through handled() before
 * its body is read. For charts and date tables, one method looks in the box and, on a miss, hands
 * over to its FromServer counterpart, which passes the new record to store(). Calling a FromServer
 * method directly skips the lookup but still stores the answer.
 */
#include "app/data/repository/operator_report_repository.h"

#include "app/data/box/operator_report_model_box.h"
#include "app/data/box/report_drill_down_model_box.h"
#include "app/data/record/json_codec.h"
#include "app/data/service/operator_report_service.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

namespace {

Q_LOGGING_CATEGORY(lcOperator, "brevalo.operator_report")

// The stored record with these fields, when the cache may answer and has it.
template <class Holder>
auto storedRecord(Holder &holder, bool useCache, qint64 contractId, qint64 reportId, const QString &third)
    -> decltype(holder.getData(contractId, reportId, third))
{
    // The tests run from left to right, so the holder is asked about a key only when the cache may
    // answer and the box is open. A null result tells the caller to ask the server.
    if (!useCache || !holder.isOpen() || !holder.isExist(contractId, reportId, third))
        return nullptr;
    return holder.getData(contractId, reportId, third);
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

// An answer without its list ({} or null) says nothing: it is an error, not
// a list without entries (which comes as []).
void requireList(const boost::json::object &body, const char *record, const char *key)
{
    // if_contains gives a null pointer for an absent key, so that test must come before is_null().
    // The value's type is not checked here: a text under the key would pass on to the model's
    // fromJson.
    const boost::json::value *list = body.if_contains(key);
    if (!list || list->is_null())
        throw record::JsonError(std::string(record) + ": \"" + key + "\" is missing");
}

} // namespace

OperatorReportRepository::OperatorReportRepository(std::shared_ptr<OperatorReportService> service)
    : _service(std::move(service))
{
}

QCoro::Task<OperatorContractListModel> OperatorReportRepository::getOperatorContractList()
{
    const ApiResponse response = co_await handled(_service->getOperatorContractListProvider());
    const boost::json::object &body = objectBody(response, "OperatorContractListModel");
    // Runs before fromJson, so a body without the list fails here, with the model and the key
    // named in the message.
    requireList(body, "OperatorContractListModel", "contract_list");
    co_return OperatorContractListModel::fromJson(body);
}

QCoro::Task<OperatorContractReportListModel>
OperatorReportRepository::getOperatorContractReportList(qint64 contractId)
{
    const ApiResponse response =
        co_await handled(_service->getOperatorContractReportListProvider(contractId));
    const boost::json::object &body = objectBody(response, "OperatorContractReportListModel");
    requireList(body, "OperatorContractReportListModel", "report_list");
    co_return OperatorContractReportListModel::fromJson(body);
}

QCoro::Task<std::shared_ptr<OperatorReportModel>>
OperatorReportRepository::getOperatorReport(qint64 contractId, qint64 reportId, bool useCache,
                                            QString yearMonth)
{
    // A null pointer from the lookup, whether for useCache false, a closed box or a missing
    // record, falls through to the request below.
    if (auto stored =
            storedRecord(holder<OperatorReportModelBox>(), useCache, contractId, reportId, yearMonth))
        co_return stored;
    co_return co_await getOperatorReportFromServer(contractId, reportId, yearMonth);
}

QCoro::Task<std::shared_ptr<OperatorReportModel>>
OperatorReportRepository::getOperatorReportFromServer(qint64 contractId, qint64 reportId, QString yearMonth)
{
    const ApiResponse response =
        co_await handled(_service->getOperatorReportProvider(contractId, reportId, yearMonth));
    // fromJson gets the request's ids and month besides the body, because putData later receives
    // nothing but the record and must find its key there.
    auto record = std::make_shared<OperatorReportModel>(OperatorReportModel::fromJson(
        objectBody(response, "OperatorReportModel"), contractId, reportId, yearMonth));
    store(holder<OperatorReportModelBox>(), record);
    co_return record;
}

QCoro::Task<std::shared_ptr<ReportDrillDownModel>>
OperatorReportRepository::getOperatorDateReport(qint64 contractId, qint64 reportId, QString date,
                                                bool useCache)
{
    if (auto stored = storedRecord(holder<ReportDrillDownModelBox>(), useCache, contractId, reportId, date))
        co_return stored;
    co_return co_await getOperatorDateReportFromServer(contractId, reportId, date);
}

QCoro::Task<std::shared_ptr<ReportDrillDownModel>>
OperatorReportRepository::getOperatorDateReportFromServer(qint64 contractId, qint64 reportId, QString date)
{
    const ApiResponse response =
        co_await handled(_service->getOperatorDateReportProvider(contractId, reportId, date));
    // Unlike the month report, the date is not passed to fromJson, so the date part of the stored
    // key has to come from the answer, while getOperatorDateReport looks the table up by the date
    // asked for.
    auto record = std::make_shared<ReportDrillDownModel>(
        ReportDrillDownModel::fromJson(objectBody(response, "ReportDrillDownModel"), contractId, reportId));
    store(holder<ReportDrillDownModelBox>(), record);
    co_return record;
}
