#pragma once

// What the power usage controllers share: the number of a chosen filter item
// and the screen state that outlives a rebuild of the screen.

#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/report_rows.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

#include <memory>
#include <optional>
#include <stdexcept>

namespace power_usage {

// A filter item id that is not a decimal number.
class InvalidId : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The decimal value of an item's id: 0 when nothing is chosen, the id "0"
// when the item has none. Throws InvalidId for any other text.
qint64 idNumber(const std::optional<QString> &id, bool chosen = true);

template <class Item, class Id> qint64 chosenId(const std::shared_ptr<Item> &item, Id Item::*id)
{
    return item ? idNumber((*item).*id) : 0;
}

// The same, but 0 for an id that does not parse (the chart button's rule).
qint64 lenientNumber(const QString &text);

// Applies a report answer: "Status Failed" for status false, the empty
// status without rows, else the answer becomes the shown report and the
// status a success. Returns whether it was a success.
template <class Model>
bool applyReport(core::Observable<LoadStatus<std::shared_ptr<Model>>> &status,
                 core::Observable<std::shared_ptr<Model>> &shown, std::shared_ptr<Model> answer, bool hasRows)
{
    using Status = LoadStatus<std::shared_ptr<Model>>;
    if (!answer->status) {
        status.set(Status::error(QStringLiteral("Status Failed")));
        return false;
    }
    if (!hasRows) {
        status.set(Status::empty());
        return false;
    }
    shown.set(answer);
    status.set(Status::success(answer));
    return true;
}

// What a filter load changes on its controller: the status it shows, the
// guard that drops answers for a selection the user has left, and the flag
// that a retry must load the filters again.
template <class Status> struct FilterLoad {
    QObject *owner;
    core::Observable<Status> &status;
    core::GenerationGuard &loads;
    bool &failed;
    // The filter record's name, for the message of a missing list.
    QString recordName;
    const QLoggingCategory &(*category)();
};

// Loads the filters: shows loading, then the error status with the
// failure's message, or returns the answer when it is still wanted (none for
// a failure or an answer the user no longer waits for).
template <class Status, class Filter>
QCoro::Task<std::optional<Filter>> loadFilter(FilterLoad<Status> load,
                                              std::function<QCoro::Task<Filter>()> fetch)
{
    QPointer<QObject> self(load.owner);
    const auto ticket = load.loads.next();
    load.failed = false;
    load.status.set(Status::loading());
    Filter filter;
    try {
        filter = co_await fetch();
    } catch (const std::exception &error) {
        qCWarning(load.category) << "Filters failed:" << error.what();
        if (self && load.loads.isCurrent(ticket)) {
            load.failed = true;
            load.status.set(Status::error(load_status::messageOf(error)));
        }
        co_return std::nullopt;
    }
    if (!self || !load.loads.isCurrent(ticket))
        co_return std::nullopt;
    co_return filter;
}

// A list the server did not send stops the choices there, as a failure:
// false with the error status. A sent list is handed to `apply` when it is
// not empty.
template <class Status, class List>
bool applyFilterList(FilterLoad<Status> &load, const std::optional<List> &list, const char *key,
                     const std::function<void(const List &)> &apply)
{
    if (!list) {
        load.failed = true;
        load.status.set(Status::error(
            QStringLiteral("%1: \"%2\" is missing").arg(load.recordName, QString::fromLatin1(key))));
        return false;
    }
    if (!list->empty())
        apply(*list);
    return true;
}

// The screen's own state, kept by its controller so that it survives a
// rebuild or an orientation change.
struct ScreenState {
    QString searchText;
    QList<ReportRow> filteredData;
    bool isGridView = false;
    bool isFilterExpanded = false;
};

} // namespace power_usage
