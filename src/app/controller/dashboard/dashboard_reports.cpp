// The seven energy reports of the dashboard; the filters they follow are in
// dashboard_controller.cpp.

#include "app/controller/dashboard/dashboard_controller.h"

#include "app/controller/dashboard/dashboard_request.h"
#include "app/data/repository/location/building_map_repository.h"

#include <array>

namespace {

using dashboard_detail::request;
using dashboard_detail::share;

} // namespace

// The selected id is optional text. If the clock says 2025, a missing id gives 2025, "2023" gives
// 2023, and "abc" or an empty text fails the parse and gives 2025 again.
qint64 DashboardController::reportYear() const
{
    const QDate today = _clock();
    const QString text = selectedYear()->id.value_or(QString::number(today.year()));
    bool ok = false;
    const qint64 year = text.toLongLong(&ok, 10);
    return ok ? year : today.year();
}

// Reads the selections at the moment of the call; a level that is not chosen goes out with id 0.
// The loads copy the result into their fetch, so a filter changed afterwards does not alter a
// request under way.
EnergyReportQuery DashboardController::reportQuery() const
{
    EnergyReportQuery query;
    query.buildingId = selectedBuilding()->buildingId;
    query.year = reportYear();
    query.towerId = selectedTower()->towerId;
    query.floorId = selectedFloor()->floorId;
    query.propertyId = selectedProperty()->propertyId;
    query.roomId = selectedRoom()->roomId;
    query.buildingPartId = selectedBuildingPart()->purposeId;
    query.generalDistributionId = selectedGeneralDistribution()->purposeId;
    return query;
}

void DashboardController::onSubmit()
{
    // Stops before any load takes a ticket, so without a building the reports on show stay and
    // answers still on their way remain current.
    if (selectedBuilding()->buildingId == 0)
        return;
    // No load waits for another: their answers may arrive in any order, and each has its own guard
    // and field.
    getMetersPeriodReport();
    getAnnualEnergyReport();
    getThreeYearReport(1);
    getThreeYearReport(2);
    getThreeYearReport(3);
    getDistributionEnergyReport();
    getDistributionGeneralReport();
}

// Leaves the building check to the single loads. Without a building each of them still takes a
// ticket, which drops older answers; the meter and distribution reports turn empty, while the
// annual and three-year ones keep what they show.
void DashboardController::loadReports()
{
    getAnnualEnergyReport();
    getMetersPeriodReport();
    getDistributionEnergyReport();
    getDistributionGeneralReport();
    getThreeYearReport(1);
    getThreeYearReport(2);
    getThreeYearReport(3);
}

// Does not set loading: the report on show stays until an answer with sample data or an error
// replaces it.
void DashboardController::getAnnualEnergyReport()
{
    // A newer load drops the answer of an older one, also when it stops here.
    const auto ticket = _reportLoads[annualLoad].next();
    if (selectedBuilding()->buildingId == 0)
        return;
    // The fetch gets its own copies of the repository pointer and the query, so it reads nothing
    // from the controller while it runs.
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    // The callbacks may hold this because request runs them only while the controller lives and
    // the ticket is current.
    request<AnnualEnergyReportModel>(
        this, QStringLiteral("the annual energy report"),
        [repository, query] { return repository->getAnnualEnergyReport(query); }, &_reportLoads[annualLoad],
        ticket,
        [this](AnnualEnergyReportModel answer) {
            // An answer without sample data changes nothing, so an earlier report or error stays
            // on show.
            if (!answer.chartSampleData.empty())
                annualEnergyReport.set(Report<AnnualEnergyReportModel>::success(share(std::move(answer))));
        },
        [this](const QString &message) {
            annualEnergyReport.set(Report<AnnualEnergyReportModel>::error(message));
        });
}

// Clears the report before asking, unlike the annual one, so old totals do not stand beside newly
// chosen filters.
void DashboardController::getMetersPeriodReport()
{
    const auto ticket = _reportLoads[metersLoad].next();
    if (selectedBuilding()->buildingId == 0) {
        metersPeriodReport.set(Report<MeterUsageData>::empty());
        return;
    }
    metersPeriodReport.set(Report<MeterUsageData>::loading());
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    request<MeterUsageData>(
        this, QStringLiteral("the meter totals"),
        [repository, query] { return repository->getMetersPeriodReport(query); }, &_reportLoads[metersLoad],
        ticket,
        [this](MeterUsageData answer) {
            // The condition reads status before the chosen branch moves the answer away; keep that
            // order.
            metersPeriodReport.set(answer.status ? Report<MeterUsageData>::success(share(std::move(answer)))
                                                 : Report<MeterUsageData>::empty());
        },
        [this](const QString &message) { metersPeriodReport.set(Report<MeterUsageData>::error(message)); });
}

void DashboardController::getDistributionEnergyReport()
{
    getDistributionReport(distributionEnergyReport, distributionEnergyLoad,
                          QStringLiteral("the distribution energy report"),
                          &BuildingMapRepository::getDistributionEnergyReport);
}

void DashboardController::getDistributionGeneralReport()
{
    getDistributionReport(distributionGeneralReport, distributionGeneralLoad,
                          QStringLiteral("the distribution general report"),
                          &BuildingMapRepository::getDistributionGeneralReport);
}

// The common path of both distribution reports. Field, load and call must belong to the same
// report: with another report's load number, a new request would drop that report's answer instead
// of its own older one.
void DashboardController::getDistributionReport(
    core::Observable<Report<DistributionEnergyReportModel>> &field, int load, const QString &what,
    DistributionCall call)
{
    using Model = DistributionEnergyReportModel;
    auto *guard = &_reportLoads[size_t(load)];
    const auto ticket = guard->next();
    if (selectedBuilding()->buildingId == 0) {
        field.set(Report<Model>::empty());
        return;
    }
    field.set(Report<Model>::loading());
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    request<Model>(
        this, what, [repository, query, call] { return ((*repository).*call)(query); }, guard, ticket,
        [target = &field](Model answer) {
            // Kept only when its widget reports success.
            const bool kept = !answer.chartData.empty() && answer.chartData.front()->status;
            // kept was worked out first because the move empties the answer. Its emptiness test
            // also comes before front(), which needs at least one element.
            target->set(kept ? Report<Model>::success(share(std::move(answer))) : Report<Model>::empty());
        },
        [target = &field](const QString &message) { target->set(Report<Model>::error(message)); });
}

// which must be 1, 2 or 3, as nothing checks it. For 3 the index is 2, which gives purpose "3,4",
// the field threeYearReport3 and the guard threeYear3Load.
void DashboardController::getThreeYearReport(int which)
{
    using Model = ThreeYearReportModel;
    static const std::array<QString, 3> kPurposes{QStringLiteral("1"), QStringLiteral("2"),
                                                  QStringLiteral("3,4")};
    const std::array<core::Observable<Report<Model>> *, 3> fields{&threeYearReport1, &threeYearReport2,
                                                                  &threeYearReport3};
    const size_t index = size_t(which - 1);
    // Counts on the three-year entries of ReportLoad standing next to each other in this order.
    auto *guard = &_reportLoads[size_t(threeYear1Load) + index];
    const auto ticket = guard->next();
    // The ticket is already taken, so an older answer is dropped, yet the report on show stays.
    if (selectedBuilding()->buildingId == 0)
        return;
    auto repository = _repository;
    const EnergyReportQuery query = reportQuery();
    const QString purpose = kPurposes[index];
    auto *field = fields[index];
    request<Model>(
        this, QStringLiteral("the three-year report %1").arg(purpose),
        [repository, purpose, query] { return repository->getThreeYearReport(purpose, query); }, guard,
        ticket,
        [field](Model answer) {
            // Both sample data and a true status are needed; otherwise the earlier report stays,
            // as no loading state replaced it.
            if (!answer.chartSampleData.empty() && answer.status)
                field->set(Report<Model>::success(share(std::move(answer))));
        },
        [field](const QString &message) { field->set(Report<Model>::error(message)); });
}
