#pragma once

// What the dashboard controller's sources share (the filters and devices in
// dashboard_controller.cpp, the reports in dashboard_reports.cpp): the
// request helper and the sharing of an answer as a record.

#include "app/controller/step_runner.h"
#include "app/core/observable.h"

#include <QLoggingCategory>

#include <functional>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcDashboard)

namespace dashboard_detail {

inline constexpr const char *kCategory = "brevalo.dashboard";

template <class T> std::shared_ptr<const T> share(T value)
{
    return std::make_shared<const T>(std::move(value));
}

// One request on the controller's behalf: apply gets the answer while the
// ticket is current (always without a guard); failed gets the failure's
// message while it is. Nothing is touched once the owner went away.
template <class T>
QCoro::Task<> request(QObject *owner, QString what, std::function<QCoro::Task<T>()> fetch,
                      core::GenerationGuard *guard, core::GenerationGuard::Ticket ticket,
                      std::function<void(T)> apply, std::function<void(const QString &)> failed = {})
{
    auto loading = fetchOne<T>(owner, what, std::move(fetch), kCategory);
    FetchResult<T> fetched = co_await std::move(loading);
    // Gone or signed out: touch nothing. Superseded: the newer load decides.
    if (fetched.stopped)
        co_return;
    if (guard && !guard->isCurrent(ticket)) {
        qCDebug(lcDashboard) << "Dropped the answer for" << what << "of a superseded selection";
        co_return;
    }
    if (!fetched.value) {
        if (failed)
            failed(fetched.message);
        co_return;
    }
    apply(std::move(*fetched.value));
}

} // namespace dashboard_detail
