/*
 * Drives the operator report from choice to chart: the contract list leads to a report list, and
 * the chosen report leads to the record that the status and chart show. After the first contract,
 * the steps are linked by the listeners on the two selections rather than by direct calls, so
 * setting a selection is what starts the next load. Loads overlap freely: each kind takes a ticket
 * from its own guard, and an answer whose ticket is no longer current is dropped.
 */
#include "app/controller/operator/operator_report_controller.h"

#include "app/controller/chart_share.h"
#include "app/controller/step_runner.h"
#include "app/data/repository/operator_report_repository.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcOperator, "brevalo.operator_report")
}

OperatorReportController::OperatorReportController(std::shared_ptr<OperatorReportRepository> repository)
    : _repository(std::move(repository))
{
}

void OperatorReportController::onInit()
{
    BaseController::onInit();
    start();
}

QCoro::Task<> OperatorReportController::start()
{
    // The controller may be destroyed while a request is pending, so after each wait self is
    // checked before any member is touched.
    QPointer self(this);
    const bool listed = co_await getContract();
    if (!self || !listed)
        co_return;
    // The first contract was chosen before these listen: it is not announced.
    selectedContract.watch(this, [this](const Contract &) { onContract(); });
    // getContract does not wait for the report list it requests; when that answer chooses a report
    // after this point, this listener loads it.
    selectedReport.watch(this, [this](const Report &) { loadData(true); });
}

QCoro::Task<bool> OperatorReportController::getContract()
{
    QPointer self(this);
    // The copy keeps the repository alive for the request even if the controller goes.
    auto repository = _repository;
    OperatorContractListModel answer;
    try {
        answer = co_await repository->getOperatorContractList();
    } catch (const std::exception &error) {
        qCWarning(lcOperator) << "Contract list failed:" << error.what();
        if (self)
            status.set(Status::error(StepRunner::messageOf(error)));
        co_return false;
    }
    if (!self)
        co_return false;
    if (answer.contractList.empty()) {
        status.set(Status::empty());
        co_return true;
    }
    std::vector<Contract> entries = contracts();
    entries.insert(entries.end(), answer.contractList.begin(), answer.contractList.end());
    contracts.set(entries);
    selectedContract.set(answer.contractList.front());
    // onContract is not listening yet, so the first contract's reports are requested directly.
    getReport(answer.contractList.front()->contractsId);
    co_return true;
}

QCoro::Task<> OperatorReportController::getReport(qint64 contractId)
{
    const auto ticket = _reportLists.next();
    QPointer self(this);
    auto repository = _repository;
    OperatorContractReportListModel answer;
    try {
        answer = co_await repository->getOperatorContractReportList(contractId);
    } catch (const std::exception &error) {
        qCWarning(lcOperator) << "Report list failed:" << error.what();
        if (self && _reportLists.isCurrent(ticket))
            status.set(Status::error(StepRunner::messageOf(error)));
        co_return;
    }
    if (!self || !_reportLists.isCurrent(ticket))
        co_return;
    if (answer.reportList.empty()) {
        status.set(Status::empty());
        co_return;
    }
    // onContract has emptied the list before a later contract's reports are appended, so contracts
    // do not mix.
    std::vector<Report> entries = reports();
    entries.insert(entries.end(), answer.reportList.begin(), answer.reportList.end());
    reports.set(entries);
    selectedReport.set(answer.reportList.front());
}

void OperatorReportController::onContract()
{
    reports.set({});
    // Clearing the choice also reaches loadData through its listener: it takes a new ticket and
    // returns at report id 0, so a pending answer for the former contract's report is dropped.
    selectedReport.set(nullptr);
    getReport(contractId());
}

qint64 OperatorReportController::contractId() const
{
    // 0 stands for no choice; loadData sends nothing for it.
    return selectedContract() ? selectedContract()->contractsId : 0;
}

qint64 OperatorReportController::reportId() const
{
    return selectedReport() ? selectedReport()->reportId : 0;
}

QCoro::Task<> OperatorReportController::loadData(bool useCache)
{
    // Any load before this one is for a choice that is no longer shown.
    const auto ticket = _loads.next();
    // The ticket is taken before this check, so a missing choice still supersedes a running load.
    const qint64 contract = contractId();
    const qint64 report = reportId();
    if (contract == 0 || report == 0)
        co_return;
    status.set(Status::loading());
    QPointer self(this);
    auto repository = _repository;
    std::shared_ptr<OperatorReportModel> record;
    try {
        record = co_await repository->getOperatorReport(contract, report, useCache);
    } catch (const std::exception &error) {
        qCWarning(lcOperator) << "Report failed:" << error.what();
        // A superseded load's failure is logged but leaves the newer load's status alone.
        if (self && _loads.isCurrent(ticket))
            status.set(Status::error(StepRunner::messageOf(error)));
        co_return;
    }
    if (!self || !_loads.isCurrent(ticket))
        co_return;
    if (record && !record->chartSampleData.empty()) {
        // Set before the status, so a listener reacting to success finds the new record here.
        reportModel.set(record);
        status.set(Status::success(record));
    } else {
        status.set(Status::empty());
    }
}

QCoro::Task<> OperatorReportController::loadMonthlyData(bool useCache, QString yearMonth)
{
    // A separate guard lets a month load run without cancelling the load over months or a date
    // load.
    const auto ticket = _monthLoads.next();
    QPointer self(this);
    auto repository = _repository;
    const auto record = co_await repository->getOperatorReport(contractId(), reportId(), useCache, yearMonth);
    if (!self || !_monthLoads.isCurrent(ticket))
        co_return;
    // Without rows the month shows nothing rather than an earlier month.
    monthReportModel.set(record && record->points() && !record->points()->empty() ? record : nullptr);
}

QCoro::Task<> OperatorReportController::loadDateData(QString date, bool useCache)
{
    const auto ticket = _dateLoads.next();
    QPointer self(this);
    auto repository = _repository;
    const auto record = co_await repository->getOperatorDateReport(contractId(), reportId(), date, useCache);
    if (!self || !_dateLoads.isCurrent(ticket))
        co_return;
    // A missing record or an empty table clears the model, so an earlier date's rows do not stay.
    drillDownModel.set(record && !record->tableData.empty() ? record : nullptr);
}

QString OperatorReportController::shareFilePlusChart(const QByteArray &png, const QSize &screen)
{
    return chart_share::shareChartPng(png, screen);
}
