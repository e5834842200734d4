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
    QPointer self(this);
    const auto ticket = _loads.next();
    _filtersFailed = false;
    status.set(Status::loading());
    AnnualPowerUsageFilterModel filter;
    try {
        filter = co_await _repository->getAnnualPowerUsageFilter();
    } catch (const std::exception &error) {
        qCWarning(lcAnnual) << "Filters failed:" << error.what();
        if (self && _loads.isCurrent(ticket)) {
            _filtersFailed = true;
            status.set(Status::error(load_status::messageOf(error)));
        }
        co_return;
    }
    if (!self || !_loads.isCurrent(ticket))
        co_return;
    // A list the server did not send stops the choices there, as a failure.
    const auto missing = [this](const char *key) {
        _filtersFailed = true;
        status.set(Status::error(QStringLiteral("AnnualPowerUsageFilterModel: \"%1\" is missing")
                                     .arg(QString::fromLatin1(key))));
    };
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
        selectedYear.set(filter.yearList->back());
    }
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
