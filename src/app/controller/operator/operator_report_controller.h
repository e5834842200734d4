#pragma once

// The operator report's state: the contract and report choices, the status
// and chart of the chosen report over months, the month and date
// drill-downs, and the date drill-down's search and view mode.
//
// At start the contracts load; the first is chosen (without running the
// contract listener) and its reports load; the first report is chosen and
// loaded from the store first. Choosing another contract empties the
// reports and loads its own; choosing a report loads it from the store
// first. Refresh buttons load without the store.
//
// An answer of a load that a newer load or another choice has superseded is
// dropped. A failed contract or report list shows the error status with its
// message; a failed report load too. A drill-down without rows leaves its
// record empty, so its view shows "No Records". Nothing here throws but the
// drill-down loads, whose failures go to their views.

#include "app/controller/base_controller.h"
#include "app/controller/report_status.h"
#include "app/core/observable.h"
#include "app/data/model/operator/operator_contract_list_model.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"

#include <QByteArray>
#include <QSize>

#include <memory>
#include <vector>

class OperatorReportRepository;

class OperatorReportController : public BaseController {
    Q_OBJECT
public:
    using Status = ReportStatus<OperatorReportModel>;
    using Contract = std::shared_ptr<const ContractList>;
    using Report = std::shared_ptr<const ReportList>;

    explicit OperatorReportController(std::shared_ptr<OperatorReportRepository> repository);

    void onInit() override;

    core::Observable<Status> status;
    core::Observable<std::shared_ptr<const OperatorReportModel>> reportModel;
    core::Observable<std::shared_ptr<const OperatorReportModel>> monthReportModel;
    core::Observable<std::shared_ptr<const ReportDrillDownModel>> drillDownModel;
    core::Observable<std::vector<Contract>> contracts;
    core::Observable<Contract> selectedContract;
    core::Observable<std::vector<Report>> reports;
    core::Observable<Report> selectedReport;
    // The date drill-down's search text and mode; they outlive its dialog.
    core::Observable<QString> searchText;
    core::Observable<bool> isGridView{false};

    // Loads the chosen report over months into reportModel and the status;
    // nothing while a contract or report is missing.
    QCoro::Task<> loadData(bool useCache);
    // The chosen report of one month (yearMonth) into monthReportModel.
    // Throws what the load throws.
    QCoro::Task<> loadMonthlyData(bool useCache, QString yearMonth);
    // The chosen report's table of one date into drillDownModel. Throws what the load throws.
    QCoro::Task<> loadDateData(QString date, bool useCache);

    // Writes the chart picture and opens the share sheet; the path, or empty.
    QString shareFilePlusChart(const QByteArray &png, const QSize &screen);

private:
    QCoro::Task<> start();
    QCoro::Task<bool> getContract();
    QCoro::Task<> getReport(qint64 contractId);
    void onContract();
    qint64 contractId() const;
    qint64 reportId() const;

    std::shared_ptr<OperatorReportRepository> _repository;
    core::GenerationGuard _reportLists;
    core::GenerationGuard _loads;
    core::GenerationGuard _monthLoads;
    core::GenerationGuard _dateLoads;
};
