#pragma once

// What the power usage controllers share: the number of a chosen filter item
// and the screen state that outlives a rebuild of the screen.

#include "app/controller/load_status.h"
#include "app/core/observable.h"
#include "app/data/model/report_rows.h"

#include <QString>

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
        status.set(Status::error(load_status::kStatusFailed));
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

// The screen's own state, kept by its controller so that it survives a
// rebuild or an orientation change.
struct ScreenState {
    QString searchText;
    QList<ReportRow> filteredData;
    bool isGridView = false;
    bool isFilterExpanded = false;
};

} // namespace power_usage
