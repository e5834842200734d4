#pragma once

// The pieces of the chart builder (charts.h): the renderers per kind and the
// look they share. Only the builder and its tests include this header.

#include "app/ui/widget/charts.h"

#include "charts/cartesian/cartesian_series.h"
#include "charts/core/chart_theme.h"
#include "charts/core/legend.h"

#include <QColor>
#include <QList>

class AppLocalizations;
class QWidget;

namespace charts {

class ChartView;
class CartesianChart;
class CircularChart;
class RadialGauge;

// What the builder reads of the view it draws for, once per call.
struct ChartContext {
    QWidget *view = nullptr;
    const AppLocalizations *texts = nullptr;
    bool rightToLeft = false;
    bool dark = false;
    QColor background;   // the colour scheme's background
    QColor onBackground; // text and lines on it
    QColor primary;
    ChartTheme chartTheme;
};

ChartContext chartContext(QWidget *view);

// The chart palette that series without a colour of their own take in order.
const QList<QColor> &chartPalette();

// Named series colours (Material 500 shades).
inline const QColor kBlue = QColor::fromRgba(0xFF2196F3);
inline const QColor kRed = QColor::fromRgba(0xFFF44336);
inline const QColor kGreen = QColor::fromRgba(0xFF4CAF50);

// Look and behaviour every builder chart shares: theme, background, margin 10,
// palette, direction, key, and a tooltip made from the caller's settings whose
// text passes through the user's number format.
void applyCommonLook(ChartView &chart, const ChartContext &context, const QString &chartKey);
void attachTooltip(ChartView &chart, const TooltipBehavior *settings);
// The tooltip text with its value in the user's number format (either order of
// label and value, as a right-to-left tooltip puts them).
QString tooltipText(const QString &text, bool rightToLeft);

// The legend at a side, centred, wrapping, text size 10; right becomes left in
// right-to-left layouts (the engine mirrors it).
LegendSettings sideLegend(LegendPosition position);

// A point value as a chart number: integers and reals; anything else is an empty point.
double chartNumber(const boxstore::Value &value);
// A point's x as a category text ("" when absent).
QString chartCategory(const boxstore::Value &value);

// The series of the cartesian frame by kind (empty for every other kind).
SeriesList selectChart(BasicWidgetId kind, const DemoUsageModel &widget, const ChartPointList &points,
                       const ChartContext &context, bool isDrillDown,
                       const std::optional<QMap<QString, qint64>> &mapData, qint64 notificationAlertId);

using SamplePoints = std::vector<std::shared_ptr<ChartSampleData>>;
using DynamicPoints = std::vector<std::shared_ptr<ChartDynamicSampleData>>;
using GroupedPoints = std::vector<std::shared_ptr<GroupedChartDynamicSampleData>>;

SeriesList _getStackedColumnSeries(const SamplePoints &points, const ChartContext &context);
SeriesList _getDefaultColumnSeries(const SamplePoints &points);
SeriesList _getSeriesColumn(const SamplePoints &points, const ChartContext &context);
SeriesList _getDynamicStackedColumnSeries(const DemoUsageModel &widget, const DynamicPoints &points,
                                          const ChartContext &context, bool isDrillDown);
SeriesList _getSplineAreaSeries(const DemoUsageModel &widget, const SamplePoints &points,
                                const std::optional<QMap<QString, qint64>> &mapData, qint64 notificationAlertId,
                                const ChartContext &context);
SeriesList _getThreeSeriesColumn(const DemoUsageModel &widget, const SamplePoints &points,
                                 const ChartContext &context, bool isDrillDown);
SeriesList _getGroupedStackedColumnSeries(const DemoUsageModel &widget, const GroupedPoints &points);

// Whole charts of their own.
CartesianChart *_buildDefaultBarChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                                      const ChartContext &context, const QString &chartKey);
CartesianChart *_buildDefaultLineChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                                       const ChartContext &context, const QString &chartKey, bool isFullScreen);
CircularChart *_buildDefaultPieChart(const DemoUsageModel &widget, const ChartContext &context,
                                     const QString &chartKey, bool isFullScreen);
CircularChart *_buildDefaultDoughnutChart(const TooltipBehavior *tooltip, const DemoUsageModel &widget,
                                          const ChartContext &context, const QString &chartKey);
RadialGauge *buildRadialGauge(const DemoUsageModel &widget, const ChartContext &context, const QString &chartKey,
                              bool isFullScreen);

// The HTML block of the text, picture and widget kinds.
QWidget *buildHTML(const DemoUsageModel &widget, const QString &chartKey, bool isFullScreen);
QWidget *getContent(const DemoUsageModel &widget);
QWidget *buildText(const DemoUsageModel &widget);
QWidget *buildPicture(const DemoUsageModel &widget);
QWidget *buildWidget(const DemoUsageModel &widget);

// Drill-downs: open what the registered targets build, through the navigator.
void openDailyComparison(const DailyComparisonArgs &args);
void openInDrillDownDialog(QWidget *view);

} // namespace charts
