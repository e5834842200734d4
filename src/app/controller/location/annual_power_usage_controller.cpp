#include "app/controller/location/annual_power_usage_controller.h"

#include "app/data/repository/location/annual_power_usage_repository.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcAnnual, "brevalo.location.annual")
}

AnnualPowerUsageController::AnnualPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository)
    : _repository(std::move(repository))
{
}

void AnnualPowerUsageController::onInit()
{
    selectedUserBuilding.watch(this, [this](const auto &) { loadData(); });
    selectedValueType.watch(this, [this](const auto &) { loadData(); });
    selectedYear.watch(this, [this](const auto &) { loadData(); });
    getFilter();
}

QCoro::Task<> AnnualPowerUsageController::getFilter()
{
    power_usage::FilterLoad<Status> load{
        this, status, _loads, _filtersFailed, QStringLiteral("AnnualPowerUsageFilterModel"), &lcAnnual};
    const auto filter = co_await power_usage::loadFilter<Status, AnnualPowerUsageFilterModel>(
        load, [repository = _repository] { return repository->getAnnualPowerUsageFilter(); });
    if (!filter)
        co_return;
    using Buildings = std::vector<std::shared_ptr<UserBuildingsList>>;
    using ValueTypes = std::vector<std::shared_ptr<ValueTypesList>>;
    using Years = std::vector<std::shared_ptr<YearList>>;
    power_usage::applyFilterList<Status, Buildings>(load, filter->userBuildingsList, "user_buildings_list",
                                                    [this](const Buildings &list) {
                                                        userBuildingsList.set(list);
                                                        selectedUserBuilding.set(list.front());
                                                    }) &&
        power_usage::applyFilterList<Status, ValueTypes>(load, filter->valueTypesList, "value_types_list",
                                                         [this](const ValueTypes &list) {
                                                             valueTypesList.set(list);
                                                             selectedValueType.set(list.front());
                                                         }) &&
        power_usage::applyFilterList<Status, Years>(load, filter->yearList, "year_list",
                                                    [this](const Years &list) {
                                                        yearList.set(list);
                                                        selectedYear.set(list.back());
                                                    });
}

QCoro::Task<> AnnualPowerUsageController::loadData()
{
    QPointer self(this);
    qint64 building = 0, valueType = 0, year = 0;
    try {
        building = power_usage::chosenId(selectedUserBuilding(), &UserBuildingsList::buildingId);
        valueType = power_usage::chosenId(selectedValueType(), &ValueTypesList::id);
        year = power_usage::chosenId(selectedYear(), &YearList::id);
    } catch (const std::exception &error) {
        _loads.invalidate();
        status.set(Status::error(load_status::messageOf(error)));
        co_return;
    }
    if (building == 0 || valueType == 0 || year == 0)
        co_return;
    const auto ticket = _loads.next();
    status.set(Status::loading());
    setBusy(true);
    try {
        auto answer = std::make_shared<AnnualPowerUsageModel>(
            co_await _repository->getAnnualPowerUsage(building, valueType, year));
        if (!self || !_loads.isCurrent(ticket))
            co_return;
        if (power_usage::applyReport(status, annualPowerUsageModel, answer, !answer->tableData.empty()))
            setBusy(false);
    } catch (const std::exception &error) {
        qCWarning(lcAnnual) << "Report failed:" << error.what();
        if (self && _loads.isCurrent(ticket))
            status.set(Status::error(load_status::messageOf(error)));
    }
}

QCoro::Task<> AnnualPowerUsageController::sync()
{
    if (_filtersFailed)
        return getFilter();
    return loadData();
}
