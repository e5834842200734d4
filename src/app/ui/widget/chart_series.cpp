// The series lists of the cartesian frame: the column family and the two
// spline areas, with the drill-down double taps of chart8, chart30 and chart31.

#include "app/data/model/demo_usage/widget_points.h"
#include "app/helpers/colors_funciton.h"
#include "app/helpers/string_functions.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/widget/chart_parts.h"

#include "charts/cartesian/area_series.h"
#include "charts/cartesian/column_series.h"

#include <QDate>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

Q_LOGGING_CATEGORY(lcChartDrillDown, "brevalo.charts.drilldown")

// The two compared periods: how strong each area's wash is, and its line.
constexpr float kComparisonWash = 0.35f;
constexpr double kComparisonLineWidth = 2;

// A "value" entry of y0 or y1: a map with "value"; a bare number is taken as it is.
double entryValue(const boxstore::Value &entries, size_t index)
{
    if (entries.kind() != boxstore::Value::Kind::List || index >= entries.toList().size())
        return kEmpty;
    const boxstore::Value &entry = entries.toList()[index];
    if (entry.kind() == boxstore::Value::Kind::Map) {
        for (const boxstore::MapEntry &e : entry.toMap()) {
            if (e.key.kind() == boxstore::Value::Kind::Text && e.key.toText() == QLatin1String("value"))
                return chartNumber(e.value);
        }
        return kEmpty;
    }
    return chartNumber(entry);
}

size_t entryCount(const boxstore::Value &entries)
{
    return entries.kind() == boxstore::Value::Kind::List ? entries.toList().size() : 0;
}

template <class Series, class Points, class YOf>
std::shared_ptr<Series> seriesOver(const Points &points, YOf yOf)
{
    auto series = std::make_shared<Series>();
    for (const auto &p : points) {
        series->data.categories << (p ? chartCategory(p->x) : QString());
        series->data.y.push_back(p ? yOf(*p) : kEmpty);
    }
    series->animationDuration = 1500;
    series->emptyPointSettings.mode = EmptyPointMode::Gap;
    return series;
}

std::shared_ptr<ColumnSeries> columns(const SamplePoints &points, boxstore::Value ChartSampleData::*field)
{
    return seriesOver<ColumnSeries>(points,
                                    [field](const ChartSampleData &p) { return chartNumber(p.*field); });
}

// The row a tapped point stands for (the callers build one point per row).
std::shared_ptr<DemoUsageModelData> rowAt(const std::vector<std::shared_ptr<DemoUsageModelData>> &rows,
                                          int index)
{
    return index >= 0 && size_t(index) < rows.size() ? rows[size_t(index)] : nullptr;
}

// A whole number read from a row value ("12", 12, 12.0); none otherwise.
std::optional<qint64> wholeNumber(const boxstore::Value &value)
{
    switch (value.kind()) {
    case boxstore::Value::Kind::Int:
        return value.toInt();
    case boxstore::Value::Kind::Real: {
        const double v = value.toReal();
        if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 9e15)
            return qint64(v);
        return std::nullopt;
    }
    case boxstore::Value::Kind::Text: {
        bool ok = false;
        const qint64 v = value.toText().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(v) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// chart31: the card-reader report of the tapped row's day.
std::function<void(const PointTapArgs &)> dayDrillDown(const DemoUsageModel &widget)
{
    return [rows = widget.data, title = widget.title](const PointTapArgs &tap) {
        const auto row = rowAt(rows, tap.pointIndex);
        if (!row)
            return;
        const auto day = wholeNumber(row->xaxisTitle());
        if (!day || *day <= 0)
            return;
        const auto &build = drillDownTargets().cardReaderDayView;
        if (!build) {
            qCDebug(lcChartDrillDown) << "no card-reader day view registered";
            return;
        }
        openInDrillDownDialog(build(*day, title));
    };
}

// chart8: the operator report of the tapped row's month, else of its date.
std::function<void(const PointTapArgs &)> operatorDrillDown(const DemoUsageModel &widget)
{
    return [rows = widget.data, title = widget.title](const PointTapArgs &tap) {
        const auto row = rowAt(rows, tap.pointIndex);
        if (!row)
            return;
        const QString yearMonth = chartCategory(row->yearMonth());
        const QString date = chartCategory(row->date());
        const auto &targets = drillDownTargets();
        if (!yearMonth.isEmpty()) {
            if (targets.operatorMonthView)
                openInDrillDownDialog(targets.operatorMonthView(yearMonth));
        } else if (!date.isEmpty()) {
            if (targets.operatorDateView)
                openInDrillDownDialog(targets.operatorDateView(date, title));
        }
    };
}

// chart30: the comparison of the tapped day, from a comparison of whole months only.
std::function<void(const PointTapArgs &)> dayComparison(const DemoUsageModel &widget,
                                                        const std::optional<QMap<QString, qint64>> &mapData,
                                                        qint64 notificationAlertId,
                                                        QString (DemoUsageModelData::*name)() const)
{
    return [rows = widget.data, mapData, notificationAlertId, name](const PointTapArgs &tap) {
        if (!mapData || !mapData->contains(QStringLiteral("day")) ||
            mapData->value(QStringLiteral("day")) != 0)
            return;
        const auto row = rowAt(rows, tap.pointIndex);
        if (!row)
            return;
        const QString text = ((*row).*name)();
        if (text.isEmpty())
            return;
        QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (!date.isValid()) {
            qCDebug(lcChartDrillDown) << "no date in the tapped row";
            return;
        }
        DailyComparisonArgs args;
        args.building = mapData->value(QStringLiteral("building"));
        args.month1 = mapData->value(QStringLiteral("month1"));
        args.year1 = mapData->value(QStringLiteral("year1"));
        args.month2 = mapData->value(QStringLiteral("month2"));
        args.year2 = mapData->value(QStringLiteral("year2"));
        args.deviceId = mapData->value(QStringLiteral("deviceId"));
        args.notificationAlertId = notificationAlertId;
        args.day = date.day();
        openDailyComparison(args);
    };
}

// The colour of dynamic series b: "ja" and "nee" have fixed colours, the others
// the palette by position and, past its end, a colour near a palette colour.
QColor dynamicSeriesColor(const QString &title, int b)
{
    const QString lower = title.toLower();
    if (lower == QLatin1String("ja"))
        return colors_funciton::hexToColor(QStringLiteral("#3366CC"));
    if (lower == QLatin1String("nee"))
        return colors_funciton::hexToColor(QStringLiteral("#DC3912"));
    if (b < string_functions::colorPalette.size())
        return colors_funciton::hexToColor(string_functions::colorPalette.at(b));
    return colors_funciton::hexToColor(string_functions::randomColorHexString());
}

std::shared_ptr<GraphsData> descriptor(const DemoUsageModel &widget, size_t index)
{
    return index < widget.graphs.size() ? widget.graphs[index] : nullptr;
}

// The descriptors of whole groups of the in and out stacks: none while the
// record describes every series on its own.
struct GroupDescriptors {
    std::shared_ptr<GraphsData> in;
    std::shared_ptr<GraphsData> out;
};

GroupDescriptors groupDescriptors(const DemoUsageModel &widget, size_t inCount, size_t outCount)
{
    GroupDescriptors groups;
    if (widget.graphs.size() >= inCount + outCount)
        return groups;
    for (const auto &graph : widget.graphs) {
        if (!graph)
            continue;
        if (graph->valueField == QLatin1String("value_in"))
            groups.in = graph;
        else if (graph->valueField == QLatin1String("value_out"))
            groups.out = graph;
    }
    // Two descriptors for two groups of several series each describe the groups.
    if (!groups.in && !groups.out && widget.graphs.size() == 2 && inCount > 0 && outCount > 0) {
        groups.in = widget.graphs[0];
        groups.out = widget.graphs[1];
    }
    return groups;
}

QString seriesName(const QString &own, const DemoUsageModel &widget, size_t index)
{
    if (!own.isEmpty())
        return own;
    const auto graph = descriptor(widget, index);
    return graph ? graph->title : QString();
}

} // namespace

SeriesList _getDefaultColumnSeries(const SamplePoints &points)
{
    auto series = columns(points, &ChartSampleData::y);
    series->color = kBlue;
    series->columnWidth = 0.7;
    series->spacing = 0;
    return {series};
}

SeriesList _getSeriesColumn(const SamplePoints &points, const ChartContext &context)
{
    auto usage = columns(points, &ChartSampleData::y);
    usage->name = context.texts->usage();
    usage->color = kBlue;
    auto average = columns(points, &ChartSampleData::secondSeriesYValue);
    average->name = context.texts->average();
    average->color = kRed;
    for (auto *s : {usage.get(), average.get()}) {
        s->columnWidth = 0.8;
        s->spacing = 0.2;
    }
    return {usage, average};
}

SeriesList _getStackedColumnSeries(const SamplePoints &points, const ChartContext &context)
{
    auto day = columns(points, &ChartSampleData::y);
    day->name = context.texts->day();
    day->color = kBlue;
    auto night = columns(points, &ChartSampleData::yValue);
    night->name = context.texts->night();
    night->color = kRed;
    for (auto *s : {day.get(), night.get()})
        s->stacking = StackingMode::Stacked;
    return {day, night};
}

SeriesList _getThreeSeriesColumn(const DemoUsageModel &widget, const SamplePoints &points,
                                 const ChartContext &, bool isDrillDown)
{
    static constexpr boxstore::Value ChartSampleData::*kFields[] = {&ChartSampleData::y, &ChartSampleData::y1,
                                                                    &ChartSampleData::y2};
    SeriesList list;
    for (size_t i = 0; i < std::min<size_t>(3, widget.graphs.size()); ++i) {
        const auto graph = descriptor(widget, i);
        auto series = columns(points, kFields[i]);
        series->name = graph ? graph->title : QString();
        series->color = graph ? colors_funciton::hexToColor(graph->color) : QColor();
        series->columnWidth = 0.8;
        series->spacing = 0.2;
        if (isDrillDown)
            series->onPointDoubleTap = dayDrillDown(widget);
        list.push_back(series);
    }
    return list;
}

SeriesList _getDynamicStackedColumnSeries(const DemoUsageModel &widget, const DynamicPoints &points,
                                          const ChartContext &, bool isDrillDown)
{
    if (points.empty() || !points.front())
        return {};
    const size_t n = entryCount(points.front()->y0);
    SeriesList list;
    for (size_t b = 0; b < n; ++b) {
        const auto graph = descriptor(widget, b);
        auto series = seriesOver<ColumnSeries>(
            points, [b](const ChartDynamicSampleData &p) { return entryValue(p.y0, b); });
        // Without a descriptor the series keeps no name and takes its palette colour.
        series->name = graph ? graph->title : QString();
        series->color = dynamicSeriesColor(series->name, int(b));
        series->stacking = StackingMode::Stacked;
        if (isDrillDown)
            series->onPointDoubleTap = operatorDrillDown(widget);
        list.push_back(series);
    }
    return list;
}

SeriesList _getGroupedStackedColumnSeries(const DemoUsageModel &widget, const GroupedPoints &points)
{
    if (points.empty() || !points.front())
        return {};
    SeriesList list;
    const size_t k = entryCount(points.front()->y0);
    const size_t m = entryCount(points.front()->y1);
    const GroupDescriptors groups = groupDescriptors(widget, k, m);
    auto stacked = [&](const QString &name, const QColor &color, const QString &group, auto yOf) {
        auto series = seriesOver<ColumnSeries>(points, yOf);
        series->name = name;
        series->color = color;
        series->stacking = StackingMode::Stacked;
        series->groupName = group;
        list.push_back(series);
    };
    // Group B's descriptors follow group A's. A record that describes each
    // group once ("value_in", "value_out") names the series of a group after
    // it, numbered, in shades of its colour.
    auto look = [&](const std::shared_ptr<GraphsData> &group, size_t perSeries, size_t index, size_t count) {
        if (group) {
            const QColor base = colors_funciton::hexToColor(group->color);
            const QString name =
                count > 1 ? group->title + QLatin1Char(' ') + QString::number(index + 1) : group->title;
            return std::pair{name, base.isValid() ? base.lighter(100 + int(index) * 35) : QColor()};
        }
        const auto graph = descriptor(widget, perSeries);
        return std::pair{graph ? graph->title : QString(),
                         graph ? colors_funciton::hexToColor(graph->color) : QColor()};
    };
    const bool ownDescriptors = widget.graphs.size() >= k + m;
    for (size_t b = 0; b < k; ++b) {
        const auto [name, color] = look(groups.in, b, b, k);
        stacked(name, color, QStringLiteral("Group A"),
                [b](const GroupedChartDynamicSampleData &p) { return entryValue(p.y0, b); });
    }
    for (size_t c = 0; c < m; ++c) {
        const auto [name, color] = look(groups.out, ownDescriptors ? k + c : c, c, m);
        stacked(name, color, QStringLiteral("Group B"),
                [c](const GroupedChartDynamicSampleData &p) { return entryValue(p.y1, c); });
    }
    return list;
}

SeriesList _getSplineAreaSeries(const DemoUsageModel &widget, const SamplePoints &points,
                                const std::optional<QMap<QString, qint64>> &mapData,
                                qint64 notificationAlertId, const ChartContext &context)
{
    // A day the shorter month does not have comes without its date (and a null value, read as 0):
    // that series ends at its last day instead of dropping to 0. Readings of one day carry no
    // dates at all and keep every point.
    const auto datedOnly = [&points](std::optional<QString> ChartSampleData::*date) {
        const bool dated = std::any_of(points.begin(), points.end(), [date](const auto &p) {
            return p && !((*p).*date).value_or(QString()).isEmpty();
        });
        return [dated, date](const ChartSampleData &p, const boxstore::Value &value) {
            return dated && (p.*date).value_or(QString()).isEmpty() ? kEmpty : chartNumber(value);
        };
    };
    const auto firstValue = datedOnly(&ChartSampleData::name1);
    const auto secondValue = datedOnly(&ChartSampleData::name2);
    auto first =
        seriesOver<SplineAreaSeries>(points, [&](const ChartSampleData &p) { return firstValue(p, p.y); });
    // A comparison of two months is named after them. Readings of one period
    // by day and by night carry no month names: the application names them,
    // in the screen's language, as it names the stacked day and night
    // columns. Other readings take the series the server describes.
    const bool dayAndNight = widget_points::readsDayAndNight(widget);
    const auto name = [&](const QString &month, QString (AppLocalizations::*own)() const, size_t index) {
        return month.isEmpty() && dayAndNight ? (context.texts->*own)() : seriesName(month, widget, index);
    };
    first->name = name(widget.month1, &AppLocalizations::day, 0);
    first->color = kBlue;
    auto second = seriesOver<SplineAreaSeries>(
        points, [&](const ChartSampleData &p) { return secondValue(p, p.secondSeriesYValue); });
    second->name = name(widget.month2, &AppLocalizations::night, 1);
    second->color = kGreen;
    // Both months read where they overlap: each area is a light wash of its
    // colour under a line in its full legend colour, so the first month's
    // line shows through the second month's area.
    for (auto *s : {first.get(), second.get()}) {
        s->splineType = SplineType::Natural;
        s->opacity = 1;
        s->borderWidth = kComparisonLineWidth;
        QColor wash = s->color;
        wash.setAlphaF(kComparisonWash);
        s->onCreateShader = [wash](const QRectF &) { return QBrush(wash); };
    }
    // One tap on a day opens it; the other drill-downs wait for a double tap.
    first->onPointTap = dayComparison(widget, mapData, notificationAlertId, &DemoUsageModelData::name1);
    second->onPointTap = dayComparison(widget, mapData, notificationAlertId, &DemoUsageModelData::name2);
    return {first, second};
}

SeriesList selectChart(BasicWidgetId kind, const DemoUsageModel &widget, const ChartPointList &points,
                       const ChartContext &context, bool isDrillDown,
                       const std::optional<QMap<QString, qint64>> &mapData, qint64 notificationAlertId)
{
    static const SamplePoints noSamples;
    const SamplePoints *samples = std::get_if<SamplePoints>(&points);
    const SamplePoints &sample = samples ? *samples : noSamples;
    switch (kind) {
    case BasicWidgetId::chart1:
    case BasicWidgetId::chart2:
        return _getStackedColumnSeries(sample, context);
    case BasicWidgetId::chart3:
    case BasicWidgetId::chart4:
    case BasicWidgetId::chart5:
    case BasicWidgetId::chart6:
    case BasicWidgetId::chart29:
        return _getDefaultColumnSeries(sample);
    case BasicWidgetId::chart7:
        return _getSeriesColumn(sample, context);
    case BasicWidgetId::chart8: {
        // Records that keep one plain point list per widget (dashboards,
        // snapshots, alerts) leave the stacks to the widget's own rows.
        if (const auto *dynamic = std::get_if<DynamicPoints>(&points))
            return _getDynamicStackedColumnSeries(widget, *dynamic, context, isDrillDown);
        return _getDynamicStackedColumnSeries(widget, widget_points::dynamicPointsOf(widget), context,
                                              isDrillDown);
    }
    case BasicWidgetId::chart30:
        return _getSplineAreaSeries(widget, sample, mapData, notificationAlertId, context);
    case BasicWidgetId::chart31:
        return _getThreeSeriesColumn(widget, sample, context, isDrillDown);
    case BasicWidgetId::chart33: {
        if (const auto *grouped = std::get_if<GroupedPoints>(&points))
            return _getGroupedStackedColumnSeries(widget, *grouped);
        return _getGroupedStackedColumnSeries(widget, widget_points::groupedPointsOf(widget));
    }
    default:
        return {};
    }
}

} // namespace charts
