/*
 * Turns five choices, or one alert id, into a query for the monthly comparison table. onInit picks
 * the mode; in filter mode it registers the watchers before calling getFilter, whose setting of
 * the selections then drives loadData. loadData and loadDataNotification both end in load. Filter
 * and table requests draw on the same _loads guard, so starting one drops the answer of another
 * still under way, while _filtersFailed and _alertFailed tell sync what to repeat.
 */
#include "app/controller/location/monthly_power_usage_controller.h"

#include "app/controller/location/power_usage_loads.h"
#include "app/data/repository/location/annual_power_usage_repository.h"

#include <QLocale>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcMonthly, "brevalo.location.monthly")

QString englishMonth(int month)
{
    return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat);
}

// Gives the first match, else the last item, so a default the server does not list still yields a
// choice. items must not be empty, as back() needs an element; getFilter checks that before its
// calls.
template <class T>
std::shared_ptr<T> firstOrLast(const std::vector<std::shared_ptr<T>> &items,
                               const std::function<bool(const T &)> &matches)
{
    for (const auto &item : items)
        if (matches(*item))
            return item;
    return items.back();
}

} // namespace

MonthlyPowerUsageController::MonthlyPowerUsageController(
    std::shared_ptr<AnnualPowerUsageRepository> repository, QVariantMap arguments, Clock clock)
    : _repository(std::move(repository)), _arguments(std::move(arguments)), _clock(std::move(clock))
{
}

void MonthlyPowerUsageController::onInit()
{
    const QVariant alert = _arguments.value(QStringLiteral("notificationAlertId"));
    if (alert.isValid() && !alert.isNull()) {
        // Only integers pass: the text "12" ends in the error, with no watcher set and nothing
        // requested. An absent or null argument skips this block, leaving the id 0 and so filter
        // mode.
        if (alert.typeId() != QMetaType::Int && alert.typeId() != QMetaType::LongLong) {
            status.set(Status::error(kInvalidAlertId));
            return;
        }
        notificationAlertId = alert.toLongLong();
    }
    if (isAlertMode()) {
        loadDataNotification();
        return;
    }
    calculateMonthsAndYearsFromCurrentDate();
    const auto reload = [this](const auto &) { loadData(); };
    selectedUserBuilding.watch(this, reload);
    selectedMonth1.watch(this, reload);
    selectedYear1.watch(this, reload);
    selectedMonth2.watch(this, reload);
    selectedYear2.watch(this, reload);
    getFilter();
}

void MonthlyPowerUsageController::calculateMonthsAndYearsFromCurrentDate()
{
    const QDate today = _clock();
    const QString year = QString::number(today.year());
    const QString previousYear = QString::number(today.year() - 1);
    const int month = today.month();
    // Both earlier months lie in the previous year: 15 January 2024 gives December and November
    // 2023.
    if (month == 1) {
        defaultMonth1 = QStringLiteral("December");
        defaultYear1 = previousYear;
        defaultMonth2 = QStringLiteral("November");
        defaultYear2 = previousYear;
        return;
    }
    defaultMonth1 = englishMonth(month - 1);
    defaultYear1 = year;
    // month - 2 would be 0 here: February 2024 gives January 2024 and December 2023.
    if (month == 2) {
        defaultMonth2 = QStringLiteral("December");
        defaultYear2 = previousYear;
    } else {
        defaultMonth2 = englishMonth(month - 2);
        defaultYear2 = year;
    }
}

QCoro::Task<> MonthlyPowerUsageController::getFilter()
{
    auto repository = _repository;
    auto fetching = power_usage::fetchFilter<MonthlyPowerUsageFilterModel>(
        this, _loads, _filtersFailed, status,
        [repository] { return repository->getMonthlyPowerUsageFilter(); }, lcMonthly);
    // No value can mean the controller is gone, so no member may be touched before the check
    // below.
    std::optional<MonthlyPowerUsageFilterModel> fetched = co_await std::move(fetching);
    if (!fetched)
        co_return;
    const MonthlyPowerUsageFilterModel &filter = *fetched;
    const auto missing = [this](const char *key) {
        power_usage::reportMissing(status, _filtersFailed, "MonthlyPowerUsageFilterModel", key, lcMonthly);
    };
    if (!filter.userBuildingsList)
        co_return missing("user_buildings_list");
    // An empty list, unlike a missing one, is no failure: the selection stays as it was and the
    // next list is still read.
    if (!filter.userBuildingsList->empty()) {
        userBuildingsList.set(*filter.userBuildingsList);
        selectedUserBuilding.set(filter.userBuildingsList->front());
    }
    if (!filter.monthList)
        co_return missing("month_list");
    if (!filter.monthList->empty()) {
        const auto &months = *filter.monthList;
        monthList1.set(months);
        monthList2.set(months);
        // Wrapped in std::function because firstOrLast deduces T from this argument too, which a
        // bare lambda would not allow.
        const auto named = [](const QString &name) {
            return std::function<bool(const MonthList &)>(
                [name](const MonthList &month) { return month.name == name; });
        };
        selectedMonth1.set(firstOrLast(months, named(defaultMonth1)));
        selectedMonth2.set(firstOrLast(months, named(defaultMonth2)));
    }
    if (!filter.yearList)
        co_return missing("year_list");
    if (!filter.yearList->empty()) {
        const auto &years = *filter.yearList;
        yearList1.set(years);
        yearList2.set(years);
        const auto withId = [](const QString &id) {
            return std::function<bool(const YearList &)>(
                [id](const YearList &year) { return year.id == id; });
        };
        selectedYear1.set(firstOrLast(years, withId(defaultYear1)));
        // On a first fetch this is the last choice still null, so the earlier sets stop at
        // loadData's zero check and only this one can request the table.
        selectedYear2.set(firstOrLast(years, withId(defaultYear2)));
    }
}

QCoro::Task<> MonthlyPowerUsageController::loadData()
{
    MonthlyPowerUsageQuery query;
    try {
        query.building = power_usage::chosenId(selectedUserBuilding(), &UserBuildingsList::buildingId);
        query.month1 = power_usage::chosenId(selectedMonth1(), &MonthList::id);
        query.year1 = power_usage::chosenId(selectedYear1(), &YearList::id);
        query.month2 = power_usage::chosenId(selectedMonth2(), &MonthList::id);
        query.year2 = power_usage::chosenId(selectedYear2(), &YearList::id);
    } catch (const std::exception &error) {
        // An answer still under way would otherwise replace this error when it arrived.
        _loads.invalidate();
        status.set(Status::error(load_status::messageOf(error)));
        co_return;
    }
    // 0 stands for no choice, but a chosen item with no id or the id "0" stops the request as
    // well.
    if (query.building == 0 || query.month1 == 0 || query.year1 == 0 || query.month2 == 0 || query.year2 == 0)
        co_return;
    co_await load(query);
}

QCoro::Task<> MonthlyPowerUsageController::loadDataNotification()
{
    MonthlyPowerUsageQuery query;
    query.notificationAlertId = notificationAlertId;
    _alertFailed = false;
    co_await load(query);
}

QCoro::Task<> MonthlyPowerUsageController::load(MonthlyPowerUsageQuery query)
{
    auto repository = _repository;
    // Started in a statement of its own: see fetchOne (step_runner.h).
    auto loading = power_usage::loadReport<MonthlyPowerUsageModel>(
        this, _loads, status, monthlyPowerUsageModel,
        [repository, query] { return repository->getMonthlyPowerUsage(query); }, lcMonthly,
        "Table failed:", [this] { _alertFailed = isAlertMode(); });
    co_await std::move(loading);
}

QCoro::Task<> MonthlyPowerUsageController::sync()
{
    // In alert mode without a failure, loadData finds no choices, reads five zeros and returns
    // without a request.
    if (isAlertMode())
        return _alertFailed ? loadDataNotification() : loadData();
    if (_filtersFailed)
        return getFilter();
    return loadData();
}
