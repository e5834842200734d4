/*
 * Turns an operator report answer into a record of at most one widget and one point list, together
 * with the request that produced it. The field table serves storage only; fromJson fills the
 * members itself, because the ids and the month come from the caller and the points are derived
 * from the widget's rows.
 */
#include "app/data/model/operator/operator_report_model.h"

#include "app/data/record/record_description.h"

#include <boost/json.hpp>

namespace {

using namespace record;
using M = OperatorReportModel;

constexpr auto kFields = describe<M>(
    "OperatorReportModel", boxField(&M::chartData, 0, box::orEmpty()),
    boxField(&M::chartSampleData, 1, box::orEmpty()), boxField(&M::contractsId, 2, box::orEmpty()),
    boxField(&M::reportId, 3, box::orEmpty()), boxField(&M::yearMonth, 4, box::orEmpty()));

// A number 0 counts as given; only null and an empty text do not.
bool isGiven(const boxstore::Value &value)
{
    return !value.isNull() && !(value.kind() == boxstore::Value::Kind::Text && value.toText().isEmpty());
}

// When neither is given, the preferred one is returned, so the result can still be null or empty.
// With year_month null and date "2024-05-03", a report over months takes the date. The result
// refers to one of the arguments and must be copied while they live.
const boxstore::Value &firstGiven(const boxstore::Value &preferred, const boxstore::Value &otherwise)
{
    return isGiven(preferred) || !isGiven(otherwise) ? preferred : otherwise;
}

} // namespace

OperatorReportModelAdapter::OperatorReportModelAdapter() : RecordAdapter(30, kFields) {}

OperatorReportModel OperatorReportModel::fromJson(const boost::json::object &json, qint64 contractsId,
                                                  qint64 reportId, const QString &yearMonth)
{
    OperatorReportModel model;
    const boost::json::value *chartData = json.if_contains("chart_data");
    // An empty text is a report without data; no report at all is an answer
    // that cannot be read, not "No Records".
    if (!chartData || chartData->is_null())
        throw record::JsonError("OperatorReportModel: \"chart_data\" is required");
    // Returns before the ids and month are set, so this record does not show which request it
    // answers.
    if (chartData->is_string() && chartData->get_string().empty())
        return model;
    // The widget is read from the whole answer, not from the "chart_data" value tested above.
    auto widget = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(json));
    std::vector<std::shared_ptr<ChartDynamicSampleData>> points;
    if (widget->basicWidgetId == BasicWidgetId::chart8) {
        // The report over months is by month, a month's drill-down by date;
        // a report "by date" sends no month, so its rows are dated.
        for (const auto &row : widget->data)
            points.push_back(std::make_shared<ChartDynamicSampleData>(
                ChartDynamicSampleData{yearMonth.isEmpty() ? firstGiven(row->yearMonth(), row->date())
                                                           : firstGiven(row->date(), row->yearMonth()),
                                       boxstore::Value(row->valI())}));
    }
    model.chartData.push_back(std::move(widget));
    // Pushed even when empty, so each widget has its list at the same index.
    model.chartSampleData.push_back(std::move(points));
    model.contractsId = contractsId;
    model.reportId = reportId;
    model.yearMonth = yearMonth;
    return model;
}

// Null means a record without a widget; a widget of another kind than chart8 gives a pointer to an
// empty list. The pointer goes into this record and must not outlive it.
const std::vector<std::shared_ptr<ChartDynamicSampleData>> *OperatorReportModel::points() const
{
    return chartSampleData.empty() ? nullptr : &chartSampleData.front();
}
