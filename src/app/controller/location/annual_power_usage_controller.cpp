/*
 * Turns three choices into one report request and keeps the status in step with it. getFilter
 * fills the lists and makes the first choices, and each choice runs loadData through its watcher.
 * loadData returns early until all three ids are there. Both share the _loads guard and the
 * status, and _filtersFailed tells sync which of the two to repeat.
 */
#include "app/controller/location/annual_power_usage_controller.h"

#include "app/controller/location/power_usage_loads.h"
#include "app/data/repository/location/annual_power_usage_repository.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcAnnual, "brevalo.location.annual")
}

AnnualPowerUsageController::AnnualPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository)
    : _repository(std::move(repository))
{
}

void AnnualPowerUsageController::onInit()
{
    // The watchers are registered before getFilter starts, because its first choices reach
    // loadData through them alone.
    selectedUserBuilding.watch(this, [this](const auto &) { loadData(); });
    selectedValueType.watch(this, [this](const auto &) { loadData(); });
    selectedYear.watch(this, [this](const auto &) { loadData(); });
    getFilter();
}

QCoro::Task<> AnnualPowerUsageController::getFilter()
{
    // The request lambda holds its own reference to the repository, so it does not reach through
    // the controller.
    auto repository = _repository;
    auto fetching = power_usage::fetchFilter<AnnualPowerUsageFilterModel>(
        this, _loads, _filtersFailed, status,
        [repository] { return repository->getAnnualPowerUsageFilter(); }, lcAnnual);
    std::optional<AnnualPowerUsageFilterModel> fetched = co_await std::move(fetching);
    if (!fetched)
        co_return;
    const AnnualPowerUsageFilterModel &filter = *fetched;
    const auto missing = [this](const char *key) {
        power_usage::reportMissing(status, _filtersFailed, "AnnualPowerUsageFilterModel", key, lcAnnual);
    };
    // An absent list is reported and ends the setup, while an empty one is passed over and leaves
    // its choice unset, so loadData then has nothing to ask for. Lists set before an absent one
    // keep their contents.
    if (!filter.userBuildingsList)
        co_return missing("user_buildings_list");
    if (!filter.userBuildingsList->empty()) {
        userBuildingsList.set(*filter.userBuildingsList);
        selectedUserBuilding.set(filter.userBuildingsList->front());
    }
    if (!filter.valueTypesList)
        co_return missing("value_types_list");
    if (!filter.valueTypesList->empty()) {
        valueTypesList.set(*filter.valueTypesList);
        selectedValueType.set(filter.valueTypesList->front());
    }
    if (!filter.yearList)
        co_return missing("year_list");
    if (!filter.yearList->empty()) {
        yearList.set(*filter.yearList);
        // With the other two already chosen, this is the set that carries loadData past its zero
        // check.
        selectedYear.set(filter.yearList->back());
    }
}

QCoro::Task<> AnnualPowerUsageController::loadData()
{
    qint64 building = 0, valueType = 0, year = 0;
    try {
        building = power_usage::chosenId(selectedUserBuilding(), &UserBuildingsList::buildingId);
        valueType = power_usage::chosenId(selectedValueType(), &ValueTypesList::id);
        year = power_usage::chosenId(selectedYear(), &YearList::id);
    } catch (const std::exception &error) {
        // The guard is invalidated before the error is shown, so that an earlier load's answer
        // does not count as the current one.
        _loads.invalidate();
        status.set(Status::error(load_status::messageOf(error)));
        co_return;
    }
    // Zero means no id. With building 7 and value type 2 chosen but no year yet, year is 0 and the
    // method ends quietly; the same zero with three items chosen is an error.
    if (building == 0 || valueType == 0 || year == 0) {
        // Chosen items without ids (nulls in the answer) would leave the
        // spinner running for ever: the filters cannot be used.
        if (selectedUserBuilding() && selectedValueType() && selectedYear()) {
            _loads.invalidate();
            qCWarning(lcAnnual) << "A chosen filter item has no id:" << building << valueType << year;
            status.set(Status::error(BaseRepository::kUnreadableAnswer));
        }
        co_return;
    }
    auto repository = _repository;
    // Started in a statement of its own: see fetchOne (step_runner.h).
    auto loading = power_usage::loadReport<AnnualPowerUsageModel>(
        this, _loads, status, annualPowerUsageModel,
        [repository, building, valueType, year] {
            return repository->getAnnualPowerUsage(building, valueType, year);
        },
        lcAnnual, "Report failed:");
    co_await std::move(loading);
}

QCoro::Task<> AnnualPowerUsageController::sync()
{
    // This is a plain function, not a coroutine: the flag is read at the call, and the chosen task
    // goes straight to the caller.
    if (_filtersFailed)
        return getFilter();
    return loadData();
}
