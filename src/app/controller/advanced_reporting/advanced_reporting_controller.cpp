/*
 * Walks the water-leakage filter cascade one server answer at a time and loads the report once a
 * device is selected. The cycle runs through watchers: initOptions() sends a request, apply()
 * fills a list and sets its selection, and the selection's watcher calls onSelection(), which
 * moves _filterType on and sends the next request. Options and report loads each take tickets from
 * their own guard, so an answer counts only while its ticket is the latest. After an await,
 * members are touched only if the QPointer shows that the controller still exists.
 */
#include "app/controller/advanced_reporting/advanced_reporting_controller.h"

#include "app/controller/chart_share.h"
#include "app/controller/step_runner.h"
#include "app/data/repository/advanced_report_repository.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

Q_LOGGING_CATEGORY(lcWaterLeakage, "brevalo.water_leakage")

using Level = water_leakage::Level;

QString idOr0(const water_leakage::Item &item)
{
    return item ? item->id : QStringLiteral("0");
}

} // namespace

AdvancedReportingController::AdvancedReportingController(std::shared_ptr<AdvancedReportRepository> repository)
    : _repository(std::move(repository))
{
}

QString AdvancedReportingController::fillValue(Level level)
{
    switch (level) {
    case Level::valueType:
        return QStringLiteral("init");
    case Level::company:
        return QStringLiteral("company");
    case Level::building:
        return QStringLiteral("buildings");
    case Level::tower:
        return QStringLiteral("towers");
    case Level::floor:
        return QStringLiteral("floors");
    case Level::office:
        return QStringLiteral("offices");
    case Level::device:
        // The device level takes the value after the switch, which also gives the function a
        // return on every path.
        break;
    }
    return QStringLiteral("datapoints");
}

QString AdvancedReportingController::nextValue(Level level) const
{
    // Uses the flag of the latest applied answer: with the company level off, a value type moves
    // "init" straight to "buildings"; with it on, to "company".
    if (level == Level::valueType)
        return _companyDropdown ? fillValue(Level::company) : fillValue(Level::building);
    if (level == Level::device)
        return QString();
    // Relies on Level numbering the levels in cascade order. The device, the last one, has
    // returned above, so the cast stays in range.
    return fillValue(static_cast<Level>(int(level) + 1));
}

void AdvancedReportingController::onInit()
{
    BaseController::onInit();
    // Must come before start(): the first answer selects a value type, and this watcher turns that
    // selection into the next request.
    watchLevel(Level::valueType);
    start();
}

QCoro::Task<> AdvancedReportingController::start()
{
    QPointer self(this);
    try {
        co_await initOptions();
    } catch (const std::exception &error) {
        if (self)
            optionsFailed(error);
        co_return;
    }
    if (!self)
        co_return;
    // The lower levels are watched only after the first options request has been answered; until
    // then, only a value type moves the cascade.
    for (int i = int(Level::company); i < water_leakage::kLevelCount; ++i)
        watchLevel(static_cast<Level>(i));
}

void AdvancedReportingController::watchLevel(Level level)
{
    selection(level).watch(this, [this, level](const Item &item) {
        // A null item is ignored, so clearing a selection neither moves the filter type nor sends
        // a request.
        if (item)
            onSelection(level);
    });
}

void AdvancedReportingController::onSelection(Level level)
{
    _filterType = nextValue(level);
    if (level == Level::device) {
        loadData();
        return;
    }
    // selection() is public, so a choice can arrive without apply(); the lower lists are therefore
    // emptied here too. Choosing a tower empties floor, office and device.
    for (int lower = int(level) + 1; lower < water_leakage::kLevelCount; ++lower)
        list(static_cast<Level>(lower)).set({});
    askForOptions();
}

void AdvancedReportingController::askForOptions()
{
    // The controller is passed as a parameter, not captured: parameters live in the coroutine's
    // frame, while captures would die with this temporary lambda. Nothing awaits the task, so
    // failures are caught inside it.
    [](QPointer<AdvancedReportingController> self) -> QCoro::Task<> {
        try {
            co_await self->initOptions();
        } catch (const std::exception &error) {
            if (self)
                self->optionsFailed(error);
        }
    }(this);
}

void AdvancedReportingController::optionsFailed(const std::exception &error)
{
    qCWarning(lcWaterLeakage) << "Options failed:" << error.what();
    // Before any report, the area would otherwise wait for ever.
    if (status().kind == Status::Kind::loading && !report())
        status.set(Status::error(StepRunner::messageOf(error)));
}

AdvancedReportService::Selections AdvancedReportingController::selections() const
{
    // The device is left out: loadData() sends it separately, through deviceSelection().
    AdvancedReportService::Selections out;
    out.bvoValueType = idOr0(_selections[size_t(Level::valueType)]());
    out.company = idOr0(_selections[size_t(Level::company)]());
    out.building = idOr0(_selections[size_t(Level::building)]());
    out.tower = idOr0(_selections[size_t(Level::tower)]());
    out.floor = idOr0(_selections[size_t(Level::floor)]());
    out.office = idOr0(_selections[size_t(Level::office)]());
    return out;
}

QString AdvancedReportingController::deviceSelection() const
{
    return idOr0(_selections[size_t(Level::device)]());
}

QCoro::Task<> AdvancedReportingController::initOptions()
{
    // Taken before the request goes out, so a later call makes this answer stale. The local
    // repository pointer keeps the repository alive through the await even if the controller is
    // deleted.
    const auto ticket = _options.next();
    QPointer self(this);
    auto repository = _repository;
    const WaterLeakageOptionsModel answer =
        co_await repository->getOperatorContractReportList(_filterType, selections());
    if (!self || !_options.isCurrent(ticket))
        co_return;
    if (!apply(answer))
        cascadeStopped();
}

// loadData() shows loading as well; _reportAsked tells that wait, which ends with the report's own
// outcome, from the wait for the cascade.
void AdvancedReportingController::cascadeStopped()
{
    // The cascade ends here without a device, so no report will come: before
    // the first report the area would otherwise show its loading bar for ever.
    if (status().kind == Status::Kind::loading && !report() && !_reportAsked) {
        qCInfo(lcWaterLeakage) << "No options for" << _filterType << "- nothing to report";
        status.set(Status::empty());
    }
}

bool AdvancedReportingController::apply(const WaterLeakageOptionsModel &answer)
{
    bool filled = false;
    // Stored before the loop, because selecting a value type inside it leads to nextValue(), which
    // reads this flag.
    _companyDropdown = answer.companyDropdown;
    for (int i = 0; i < water_leakage::kLevelCount; ++i) {
        const auto level = static_cast<Level>(i);
        const Items &entries = answer.list(level);
        // Read at this moment: a fill above may have moved it on.
        if (entries.empty() || _filterType != fillValue(level))
            continue;
        if (level == Level::company && !_companyDropdown)
            continue;
        for (int lower = i + 1; lower < water_leakage::kLevelCount; ++lower)
            list(static_cast<Level>(lower)).set({});
        // The list goes in before its selection, so whoever reacts to the selection already finds
        // the entry in the list.
        list(level).set(entries);
        filled = true;
        selection(level).set(entries.front());
    }
    return filled;
}

// Only an answer with chart samples replaces the kept report; an empty or failed load changes the
// status and leaves report as it was.
QCoro::Task<> AdvancedReportingController::loadData()
{
    const auto ticket = _loads.next();
    _reportAsked = true;
    status.set(Status::loading());
    QPointer self(this);
    auto repository = _repository;
    Report answer;
    try {
        answer =
            co_await repository->getWaterLeakageAverageComparisionReport(selections(), deviceSelection());
    } catch (const std::exception &error) {
        qCWarning(lcWaterLeakage) << "Report failed:" << error.what();
        if (self && _loads.isCurrent(ticket))
            status.set(Status::error(StepRunner::messageOf(error)));
        co_return;
    }
    if (!self || !_loads.isCurrent(ticket))
        co_return;
    if (answer.chartSampleData.empty()) {
        status.set(Status::empty());
        co_return;
    }
    auto kept = std::make_shared<const Report>(std::move(answer));
    // Set before the status, so a watcher reacting to success already finds the new report. Both
    // hold the same object.
    report.set(kept);
    status.set(Status::success(kept));
}

QString AdvancedReportingController::shareFilePlusChart(const QByteArray &png, const QSize &screen)
{
    return chart_share::shareChartPng(png, screen);
}
