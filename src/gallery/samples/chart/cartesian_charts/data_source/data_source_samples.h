#pragma once

#include "gallery/model/sample_view.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <vector>

// The data source samples: two products' prices by year in one line chart, fed
// from a JSON asset or from a list built in code.

// "local_json_data": the points come from "assets/chart_data.json", read once
// when the sample starts; every build makes the chart anew, so the lines draw
// in again once the rows are there. A bad row stops the reading there: the rows
// before it are shown and the failure is reported over the chart.
class JsonData : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "local_list_data": the same chart over a list of twelve years.
class LocalData : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace json_data {

// One row of the sales data: the date and the prices of Product A and Product B.
struct _SampleData {
    QDateTime x;
    double y1 = 0;
    double y2 = 0;

    // From {"x": "2005-01-01", "y1": 76, "y2": 72}: "x" an ISO 8601 date (or date
    // and time), "y1" and "y2" numbers. Throws std::runtime_error naming what is
    // wrong when the value is not such an object.
    static _SampleData fromJson(const QJsonValue &element);
};

// The rows of a sales data text in file order. Reading stops at the first
// element that is not a row; the rows before it are kept and error says what
// was wrong (also when the text is not a JSON array: no rows then).
struct SalesDataRead {
    std::vector<_SampleData> rows;
    QString error; // empty when every element was read
};
SalesDataRead readSalesData(const QByteArray &text);

} // namespace json_data
