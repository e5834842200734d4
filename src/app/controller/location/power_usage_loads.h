#pragma once

// The requests both power usage screens make the same way: the filter lists
// and the report (or table). Each starts a new load of the controller's
// generation guard, so an answer for a load since superseded is dropped, and
// touches nothing once the controller has gone.
//
// \code
//   auto fetching = power_usage::fetchFilter<AnnualPowerUsageFilterModel>(
//       this, _loads, _filtersFailed, status, [repository] { return repository->getAnnualPowerUsageFilter();
//       }, lcAnnual);
//   std::optional<AnnualPowerUsageFilterModel> filter = co_await std::move(fetching);
//   if (!filter) co_return; // failed (status shows it), superseded or gone
// \endcode

#include "app/controller/base_controller.h"
#include "app/controller/load_status.h"
#include "app/controller/location/power_usage_selection.h"
#include "app/core/observable.h"
#include "app/data/repository/base_repository.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace power_usage {

template <class Model> using ReportStatus = core::Observable<LoadStatus<std::shared_ptr<Model>>>;
using LogCategory = const QLoggingCategory &(*)();

// The filter lists: clears filtersFailed and shows loading; a failure shows
// its message and sets filtersFailed. Gives the answer, or nothing when the
// request failed, a newer load started meanwhile or the owner went away.
template <class Filter, class Model>
QCoro::Task<std::optional<Filter>>
fetchFilter(QObject *owner, core::GenerationGuard &loads, bool &filtersFailed, ReportStatus<Model> &status,
            std::function<QCoro::Task<Filter>()> fetch, LogCategory category)
{
    using Status = LoadStatus<std::shared_ptr<Model>>;
    QPointer<QObject> self(owner);
    const auto ticket = loads.next();
    filtersFailed = false;
    status.set(Status::loading());
    std::optional<Filter> filter;
    try {
        filter = co_await fetch();
    } catch (const std::exception &error) {
        qCWarning(category) << "Filters failed:" << error.what();
        if (self && loads.isCurrent(ticket)) {
            filtersFailed = true;
            status.set(Status::error(load_status::messageOf(error)));
        }
        co_return std::nullopt;
    }
    if (!self || !loads.isCurrent(ticket))
        co_return std::nullopt;
    co_return filter;
}

// A filter list the server did not send: the choices stop there, as a
// failure that says the answer could not be read; the log names the list
// ("<filterModel>: "<key>" is missing").
template <class Model>
void reportMissing(ReportStatus<Model> &status, bool &filtersFailed, const char *filterModel, const char *key,
                   LogCategory category)
{
    qCWarning(category) << filterModel << ": \"" << key << "\" is missing";
    filtersFailed = true;
    status.set(LoadStatus<std::shared_ptr<Model>>::error(BaseRepository::kUnreadableAnswer));
}

// The report: shows loading and sets the owner busy; the answer is applied
// (applyReport, by its table rows) and clears busy when it is a success. A
// failure is logged after failureText and, while its load is current, runs
// failed and shows its message.
template <class Model>
QCoro::Task<> loadReport(BaseController *owner, core::GenerationGuard &loads, ReportStatus<Model> &status,
                         core::Observable<std::shared_ptr<Model>> &shown,
                         std::function<QCoro::Task<Model>()> fetch, LogCategory category,
                         const char *failureText, std::function<void()> failed = {})
{
    using Status = LoadStatus<std::shared_ptr<Model>>;
    QPointer<BaseController> self(owner);
    const auto ticket = loads.next();
    status.set(Status::loading());
    owner->setBusy(true);
    try {
        auto answer = std::make_shared<Model>(co_await fetch());
        if (!self || !loads.isCurrent(ticket))
            co_return;
        if (applyReport(status, shown, answer, !answer->tableData.empty()))
            owner->setBusy(false);
    } catch (const std::exception &error) {
        qCWarning(category) << failureText << error.what();
        if (self && loads.isCurrent(ticket)) {
            if (failed)
                failed();
            status.set(Status::error(load_status::messageOf(error)));
        }
    }
}

} // namespace power_usage
