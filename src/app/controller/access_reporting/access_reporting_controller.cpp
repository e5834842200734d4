/*
 * Drives the filter and the two charts of the card-reader report. Selections are observables
 * watched from onInit(), so setting one is what starts the work: a structure level resets the
 * levels below it and loads the next list and the devices, while a year or month fetches the month
 * report. Level, device and report loads take a ticket before they wait and write their answer
 * only if it is still current, so a slow answer to an earlier choice cannot overwrite a later one.
 * After each wait the controller may be gone, which is checked before any member is touched.
 */
#include "app/controller/access_reporting/access_reporting_controller.h"

#include "app/controller/failure_snackbar.h"
#include "app/controller/step_runner.h"
#include "app/data/repository/access_reporting_repository.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcAccess, "brevalo.access_reporting")

using Level = AccessReportingController::Level;

// Relies on the levels being numbered from 0 at the building down to the room, so that adding 1
// gives the next lower level.
constexpr int index(Level level)
{
    return static_cast<int>(level);
}

// The devices of a chosen level: a complex, a property, or a space (tower,
// floor, room).
SpaceType deviceLevel(Level level)
{
    switch (level) {
    case Level::building:
        return SpaceType::complex;
    case Level::property:
        return SpaceType::property;
    default:
        return SpaceType::space;
    }
}

// The integer of an optional id text, or the fallback.
qint64 integerOr(const std::optional<QString> &id, qint64 fallback)
{
    // Stays false when there is no id, and toLongLong() sets it to false for text that is not a
    // number. "2023" gives 2023; a missing id or "abc" gives the fallback.
    bool ok = false;
    const qint64 value = id ? id->toLongLong(&ok, 10) : 0;
    return ok ? value : fallback;
}

} // namespace

AccessReportingController::AccessReportingController(std::shared_ptr<AccessReportingRepository> repository,
                                                     std::shared_ptr<BuildingStructureSource> structure,
                                                     Clock clock)
    : _repository(std::move(repository)), _structure(std::move(structure)), _clock(std::move(clock))
{
    // currentQuery() calls the clock without checking it, so it must not stay empty.
    if (!_clock)
        _clock = [] { return QDate::currentDate(); };
}

core::Observable<AccessReportingController::Items> &AccessReportingController::list(Level level)
{
    switch (level) {
    case Level::building:
        return buildingList;
    case Level::property:
        return propertyList;
    case Level::tower:
        return towerList;
    case Level::floor:
        return floorList;
    case Level::room:
        break;
    }
    return roomList;
}

core::Observable<AccessReportingController::Item> &AccessReportingController::selection(Level level)
{
    switch (level) {
    case Level::building:
        return selectedBuilding;
    case Level::property:
        return selectedProperty;
    case Level::tower:
        return selectedTower;
    case Level::floor:
        return selectedFloor;
    case Level::room:
        break;
    }
    return selectedRoom;
}

QString AccessReportingController::placeholderName(Level level)
{
    switch (level) {
    case Level::building:
        return QStringLiteral("Select Complex");
    case Level::property:
        return QStringLiteral("Select Property");
    case Level::tower:
        return QStringLiteral("Select Tower");
    case Level::floor:
        return QStringLiteral("Select Floor");
    case Level::room:
        break;
    }
    return QStringLiteral("Select Room");
}

AccessReportingController::Item AccessReportingController::emptyItem()
{
    // An item and not a null pointer, because the queries read the id of each selection without a
    // null check.
    return std::make_shared<const StructureItem>();
}

void AccessReportingController::onInit()
{
    BaseController::onInit();
    // The watchers are in place before start() sets the first values, so these pass through the
    // same handlers as a user's choice.
    for (int i = 0; i < kLevelCount; ++i) {
        const auto level = static_cast<Level>(i);
        selection(level).watch(this, [this, level](const Item &item) { onSelection(level, item); });
    }
    selectedYear.watch(this, [this](const Year &) { getCardReaderReport(); });
    selectedMonth.watch(this, [this](const Month &) { getCardReaderReport(); });
    start();
}

QCoro::Task<> AccessReportingController::start()
{
    // Becomes null if the controller is deleted during the wait. The local copy of the source
    // beside it keeps that object alive until the request has ended.
    QPointer self(this);
    auto structure = _structure;
    StructureItems buildings;
    try {
        buildings = co_await structure->buildings(1);
    } catch (const std::exception &error) {
        if (self)
            listFailed("Building list", error);
        co_return;
    }
    if (!self)
        co_return;
    // An empty answer only raises the notice; the list is still set, with the placeholder alone,
    // and years and months are still loaded.
    if (buildings.empty())
        notice.set(Notice{Notice::Kind::noRecords, {}});
    // The placeholder with id 0 comes first and means that nothing is chosen: three buildings make
    // a list of four entries.
    Items items{std::make_shared<const StructureItem>(StructureItem{0, placeholderName(Level::building)})};
    items.insert(items.end(), buildings.begin(), buildings.end());
    buildingList.set(items);
    selectedBuilding.set(items.front());
    // Neither call is awaited, so the two requests overlap and either may finish first. Both are
    // skipped when the buildings could not be loaded.
    getYears();
    getMonths();
}

QCoro::Task<> AccessReportingController::getYears()
{
    QPointer self(this);
    auto repository = _repository;
    YearPeriodFilterModel answer;
    try {
        answer = co_await repository->getYearPeriodFilter();
    } catch (const std::exception &error) {
        if (self)
            listFailed("Year list", error);
        co_return;
    }
    if (!self || answer.yearList.empty())
        co_return;
    yearList.set(answer.yearList);
    // Preselects the last year of the list, while getMonths() takes the first month. Either
    // assignment asks for the month report, which does nothing as long as the building is the
    // placeholder.
    selectedYear.set(answer.yearList.back());
}

QCoro::Task<> AccessReportingController::getMonths()
{
    QPointer self(this);
    auto repository = _repository;
    MonthPeriodFilterModel answer;
    try {
        answer = co_await repository->getMonthPeriodFilter();
    } catch (const std::exception &error) {
        if (self)
            listFailed("Month list", error);
        co_return;
    }
    if (!self || answer.monthList.empty())
        co_return;
    monthList.set(answer.monthList);
    selectedMonth.set(answer.monthList.front());
}

// Choosing a property, for example, empties tower, floor and room, then asks for the towers and
// for the devices of that property.
void AccessReportingController::onSelection(Level level, const Item &item)
{
    // Every lower level starts over; each reset runs that level's own
    // handler with id 0, which resets the levels below it.
    for (int lower = index(level) + 1; lower < kLevelCount; ++lower) {
        list(static_cast<Level>(lower)).set({});
        selection(static_cast<Level>(lower)).set(emptyItem());
    }
    const bool hasNext = level != Level::room;
    const auto next = static_cast<Level>(index(level) + 1);
    // Done before the id check, so going back to the placeholder also drops a list still on its
    // way for the earlier choice.
    if (hasNext)
        _listLoads[index(next)].invalidate();
    if (!item || item->id == 0)
        return;
    if (hasNext)
        getLevel(next, _listLoads[index(next)].next());
    deviceList.set({});
    // All levels share one device guard, so only the latest selection fills the device list,
    // whichever level it was made on.
    getDevices(item->id, deviceLevel(level), _deviceLoads.next());
}

QCoro::Task<> AccessReportingController::getLevel(Level level, core::GenerationGuard::Ticket ticket)
{
    QPointer self(this);
    auto structure = _structure;
    // The ids are read before the first wait, so the request matches the selection its ticket was
    // taken for.
    const qint64 building = selectedBuilding()->id;
    const qint64 property = selectedProperty()->id;
    const qint64 tower = selectedTower()->id;
    const qint64 floor = selectedFloor()->id;
    StructureItems answer;
    try {
        switch (level) {
        case Level::property:
            answer = co_await structure->properties(building);
            break;
        case Level::tower:
            answer = co_await structure->towers(building, property);
            break;
        case Level::floor:
            answer = co_await structure->floors(building, tower, property);
            break;
        case Level::room:
            answer = co_await structure->rooms(building, tower, floor, property);
            break;
        case Level::building:
            // Not reached from onSelection(), which asks for the level after the chosen one;
            // buildings come from start().
            co_return;
        }
    } catch (const std::exception &error) {
        if (self && _listLoads[index(level)].isCurrent(ticket))
            listFailed("A level list", error);
        co_return;
    }
    if (!self || !_listLoads[index(level)].isCurrent(ticket))
        co_return;
    Items items{std::make_shared<const StructureItem>(StructureItem{0, placeholderName(level)})};
    items.insert(items.end(), answer.begin(), answer.end());
    list(level).set(items);
    // Selecting the placeholder runs onSelection() with id 0, which clears the levels below but
    // loads nothing, so the cascade stops here until the user chooses.
    selection(level).set(items.front());
}

QCoro::Task<> AccessReportingController::getDevices(qint64 id, SpaceType type,
                                                    core::GenerationGuard::Ticket ticket)
{
    QPointer self(this);
    auto repository = _repository;
    Devices devices;
    try {
        devices = (co_await repository->getCardSwipeDeviceList(id, type)).devices;
    } catch (const std::exception &error) {
        if (self && _deviceLoads.isCurrent(ticket))
            listFailed("Device list", error);
    }
    // A failed request does not return in the handler above: devices is still empty then, so the
    // device list and the chosen devices both end up empty.
    if (!self || !_deviceLoads.isCurrent(ticket))
        co_return;
    deviceList.set(devices);
    // Chosen devices that this list lacks belong to an earlier selection.
    QStringList chosen;
    for (const Device &device : selectedDevices())
        chosen << device->dpId;
    // With A and B chosen and a new list of B and C, only B stays chosen.
    chooseDevices(chosen);
}

void AccessReportingController::chooseDevices(const QStringList &ids)
{
    Devices chosen;
    // Walks the list and not the ids, so the result has the list's order and its objects, and
    // unknown ids are dropped. A device with an empty id cannot be chosen.
    for (const Device &device : deviceList())
        if (!device->dpId.isEmpty() && ids.contains(device->dpId))
            chosen.push_back(device);
    selectedDevices.set(chosen);
}

CardReaderQuery AccessReportingController::currentQuery(qint64 day) const
{
    // Read once, so that a fallback year and month come from the same date even around midnight.
    const QDate today = _clock();
    QStringList datapoints;
    for (const Device &device : selectedDevices())
        datapoints << device->dpId;
    CardReaderQuery query;
    query.building = selectedBuilding()->id;
    query.property = selectedProperty()->id;
    query.tower = selectedTower()->id;
    query.floor = selectedFloor()->id;
    query.room = selectedRoom()->id;
    // 0 asks for the whole month, as getCardReaderReport() does; the drill-down passes the day.
    query.day = day;
    query.datapoints = datapoints.join(QLatin1Char(','));
    query.year = integerOr(selectedYear()->id, today.year());
    query.month = integerOr(selectedMonth()->id, today.month());
    return query;
}

void AccessReportingController::reportFailure(const std::exception &error)
{
    qCWarning(lcAccess) << "Report request failed:" << error.what();
    const QString message = StepRunner::messageOf(error);
    notice.set(Notice{Notice::Kind::failed, message});
    // Only report requests show a snackbar as well; a failed list goes through listFailed(), which
    // logs it and sets the notice.
    failure_snackbar::show(message);
}

void AccessReportingController::listFailed(const char *what, const std::exception &error)
{
    qCWarning(lcAccess) << what << "failed:" << error.what();
    notice.set(Notice{Notice::Kind::failed, StepRunner::messageOf(error)});
}

QCoro::Task<> AccessReportingController::getCardReaderReport()
{
    if (selectedBuilding()->id == 0)
        co_return;
    const auto ticket = _monthLoads.next();
    QPointer self(this);
    auto repository = _repository;
    AccessReportingModel answer;
    try {
        answer = co_await repository->getCardReaderChart(currentQuery(0));
    } catch (const std::exception &error) {
        if (self && _monthLoads.isCurrent(ticket))
            reportFailure(error);
        co_return;
    }
    if (!self || !_monthLoads.isCurrent(ticket))
        co_return;
    if (answer.status && !answer.chartSampleData.empty()) {
        monthReport.set(std::make_shared<const AccessReportingModel>(std::move(answer)));
        notice.set(Notice{});
    } else {
        // The previous monthReport stays in place; only the notice tells that this answer had no
        // data.
        notice.set(Notice{Notice::Kind::noRecords, {}});
    }
}

QCoro::Task<> AccessReportingController::getCardReaderDrillDownReport(qint64 day)
{
    dayReport.set(nullptr);
    // Taken before the building check, so an earlier day's answer still on its way is dropped even
    // when this call asks for nothing.
    const auto ticket = _dayLoads.next();
    if (selectedBuilding()->id == 0)
        co_return;
    QPointer self(this);
    auto repository = _repository;
    AccessReportingModel answer;
    try {
        answer = co_await repository->getCardReaderChart(currentQuery(day));
    } catch (const std::exception &error) {
        if (self && _dayLoads.isCurrent(ticket))
            reportFailure(error);
        co_return;
    }
    if (!self || !_dayLoads.isCurrent(ticket))
        co_return;
    // An answer without grouped data leaves dayReport null, as it was set at the start, and raises
    // no notice.
    if (answer.status && !answer.groupedChartSampleData.empty())
        dayReport.set(std::make_shared<const AccessReportingModel>(std::move(answer)));
}
