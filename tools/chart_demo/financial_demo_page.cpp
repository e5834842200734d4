/*
 * Fills one demo tab with ten technical indicators over the same generated prices, a column chart
 * with a fitted trend and a spline with a forecast, in rows of four. Prices come from a fixed
 * pseudo-random walk, so each chart that asks for them gets identical data. Indicators are tied to
 * their price series, and where needed to a y axis of their own, by name. The column chart sends
 * its fit back through a callback into an annotation that draws it as text.
 */
#include "demo_pages.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/derived_series.h"
#include "charts/core/chart_annotation.h"
#include "charts/core/tooltip_behavior.h"

#include <QDate>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cmath>

using namespace charts;

namespace {

// 52 weekly bars of 2016 from a fixed walk, so every run shows the same chart.
PriceColumns weeklyBars()
{
    PriceColumns p;
    // A linear congruential generator whose state wraps at 32 bits, as unsigned arithmetic does.
    // The low 8 bits are dropped and the other 24 divided by 2^24, so the result can be 0 but
    // stays below 1.
    quint32 state = 2016;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24); // 0..1
    };
    double close = 97;
    for (int i = 0; i < 52; ++i) {
        // A week opens within 1.5 of the last close. The close then moves by -2.7 to 3.3, which
        // averages +0.3 and gives the walk a slight rise. The calls to next must keep their order,
        // as an added or moved call changes all later prices.
        const double open = close + (next() - 0.5) * 3;
        close = open + (next() - 0.45) * 6;
        p.x.push_back(SeriesData::fromDateTime(QDate(2016, 1, 4).addDays(7 * i).startOfDay()));
        p.open.push_back(open);
        p.close.push_back(close);
        // Starting from the larger of open and close keeps the high at or above both, and the low
        // mirrors this from the smaller one.
        p.high.push_back(std::max(open, close) + next() * 3);
        p.low.push_back(std::min(open, close) - next() * 3);
        p.volume.push_back(84e6 + next() * 300e6);
    }
    return p;
}

// A missing limit is passed on as unset, as the MACD chart does for both ends. Axis line and grid
// are switched off so that this second scale adds no lines over those of the price axis.
ChartAxis opposedAxis(const QString &name, std::optional<double> minimum, std::optional<double> maximum)
{
    ChartAxis axis;
    axis.name = name;
    axis.opposedPosition = true;
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.axisLineWidth = 0;
    axis.majorGridWidth = 0;
    return axis;
}

CartesianChart *styled(const chart_demo::DemoStyle &style)
{
    auto *chart = new CartesianChart;
    chart->setTheme(style.dark ? ChartTheme::dark() : ChartTheme::light());
    chart->setLayoutDirection(style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    chart->setMinimumSize(300, 200);
    chart->addBehavior(std::make_shared<TooltipBehavior>());
    return chart;
}

// The closes of the weekly bars with one indicator over them.
CartesianChart *indicatorChart(const chart_demo::DemoStyle &style, const QString &title,
                               TechnicalIndicator indicator, std::optional<ChartAxis> ownAxis)
{
    // The indicator is taken by value, so it can be completed with names here without changing the
    // caller's object.
    CartesianChartDescription d;
    d.title = title;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
    d.primaryXAxis.dateFormat = QStringLiteral("MMM");
    d.primaryYAxis.minimum = 70;
    d.primaryYAxis.maximum = 130;
    d.primaryYAxis.interval = 20;
    // The dollar sign is plain text in front of the {value} placeholder, so 70 reads $70.
    d.primaryYAxis.labelFormat = QStringLiteral("${value}");
    auto prices = std::make_shared<PriceLineSeries>();
    prices->name = QStringLiteral("AAPL");
    prices->opacity = 0.7;
    prices->width = 1;
    prices->color = QColor(0x4B, 0x87, 0xB9);
    prices->setPrices(weeklyBars());
    d.series.push_back(prices);
    // The indicator finds its data by this name, so it has to equal the name of the series added
    // above.
    indicator.seriesName = prices->name;
    // Indicators in price units, such as the moving averages, pass no axis and share the price
    // scale of 70 to 130. The others need their own, and the name set here must match that of the
    // axis added.
    if (ownAxis) {
        indicator.yAxisName = ownAxis->name;
        d.axes.push_back(*ownAxis);
    }
    d.indicators.push_back(indicator);
    auto *chart = styled(style);
    chart->setDescription(d);
    return chart;
}

TechnicalIndicator indicatorOf(IndicatorKind kind)
{
    TechnicalIndicator indicator;
    indicator.kind = kind;
    return indicator;
}

// The fit of a trend line, written in the top corner of the plot.
class FitText : public ChartAnnotation {
public:
    QString text;
    void paint(QPainter &painter, const ChartView &view) const override
    {
        // Keeps the text 8 units off the sides and 4 off the top of the plot.
        const QRectF plot = view.plotArea().adjusted(8, 4, -8, 0);
        painter.setPen(view.theme().text);
        painter.setFont(TextStyle(9).font());
        // The text stays in the corner where reading starts, so it moves to the right in
        // right-to-left layout.
        painter.drawText(plot, Qt::AlignTop | (view.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft), text);
    }
};

CartesianChart *visitorsTrend(const chart_demo::DemoStyle &style, TrendlineType type, const QString &title)
{
    auto *chart = styled(style);
    // Shared by the chart and the callback below. Its text is empty until a fit arrives.
    auto fitText = std::make_shared<FitText>();
    chart->addAnnotation(fitText);
    CartesianChartDescription d;
    d.title = title;
    d.primaryYAxis.maximum = 40000;
    d.primaryYAxis.interval = 10000;
    auto visitors = std::make_shared<ColumnSeries>();
    visitors->name = QStringLiteral("Visitors count");
    visitors->data.categories = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    visitors->data.y = {12500, 14000, 22000, 26000, 19000, 28000, 32000};
    Trendline trend;
    trend.type = type;
    trend.color = QColor(0xC0, 0x6C, 0x84);
    trend.width = 3;
    trend.dashArray = {15, 3, 3, 3};
    // The callback is stored in the chart's own description. A QPointer turns null when the chart
    // is destroyed, so a late call cannot reach a dead widget.
    QPointer<CartesianChart> guard(chart);
    // A polynomial fit has several slopes, so they are joined into one list. The three texts go
    // into a single arg call, which replaces the markers in one pass.
    trend.onRenderDetailUpdate = [fitText, guard](const TrendlineFit &fit) {
        QStringList slopes;
        for (double s : fit.slope)
            slopes << QString::number(s, 'g', 4);
        fitText->text = QStringLiteral("slope %1, intercept %2\nR² = %3")
                            .arg(slopes.join(QStringLiteral(", ")), QString::number(fit.intercept, 'g', 6),
                                 QString::number(fit.rSquared, 'f', 4));
        if (guard)
            guard->update();
    };
    visitors->trendlines.push_back(trend);
    d.series.push_back(visitors);
    chart->setDescription(d);
    return chart;
}

CartesianChart *exchangeForecast(const chart_demo::DemoStyle &style)
{
    const std::vector<double> rates{1.2,  1.07, 0.92, 0.9,  0.94, 1.13, 1.24, 1.25, 1.26, 1.37, 1.47,
                                    1.39, 1.33, 1.39, 1.29, 1.33, 1.33, 1.11, 1.11, 1.13, 1.18};
    CartesianChartDescription d;
    d.title = QStringLiteral("Exchange rate, forecast 2 back and 3 ahead");
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    d.primaryXAxis.interval = 4;
    d.primaryYAxis.minimum = 0.8;
    d.primaryYAxis.maximum = 1.8;
    d.primaryYAxis.interval = 0.2;
    d.primaryYAxis.labelFormat = QStringLiteral("${value}");
    auto rate = std::make_shared<SplineSeries>();
    rate->name = QStringLiteral("Exchange rate");
    rate->color = QColor(0xC0, 0x6C, 0x84);
    rate->markerSettings.isVisible = true;
    for (size_t i = 0; i < rates.size(); ++i) {
        // The 21 rates become the years 1999 to 2019.
        rate->data.x.push_back(1999 + double(i));
        rate->data.y.push_back(rates[i]);
    }
    Trendline trend;
    trend.name = QStringLiteral("Linear");
    trend.color = QColor(0x21, 0x96, 0xF3);
    trend.width = 3;
    trend.dashArray = {10, 10};
    // Counted in x units, which are years here: the line reaches from 1997 to 2022, beyond the
    // data at both ends. The trend type is left at its default.
    trend.forwardForecast = 3;
    trend.backwardForecast = 2;
    rate->trendlines.push_back(trend);
    d.series.push_back(rate);
    auto *chart = styled(style);
    chart->setDescription(d);
    return chart;
}

QWidget *buildFinancialPage(const chart_demo::DemoStyle &style)
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    TechnicalIndicator bollinger = indicatorOf(IndicatorKind::BollingerBands);
    bollinger.standardDeviation = 1;
    // MACD is the difference between a fast and a slow average, so the short period has to stay
    // below the long one.
    TechnicalIndicator macd = indicatorOf(IndicatorKind::Macd);
    macd.shortPeriod = 2;
    macd.longPeriod = 5;
    TechnicalIndicator stochastic = indicatorOf(IndicatorKind::Stochastic);
    // The order of this list is the order in the grid. The widgets have no parent until the layout
    // takes them below.
    const std::vector<QWidget *> charts{
        indicatorChart(style, QStringLiteral("Accumulation/distribution"),
                       indicatorOf(IndicatorKind::AccumulationDistribution),
                       opposedAxis(QStringLiteral("yaxes"), -5e9, 5e9)),
        indicatorChart(style, QStringLiteral("Average true range"),
                       indicatorOf(IndicatorKind::AverageTrueRange),
                       opposedAxis(QStringLiteral("yaxes"), 2, 10)),
        indicatorChart(style, QStringLiteral("Bollinger bands"), bollinger, std::nullopt),
        indicatorChart(style, QStringLiteral("EMA"), indicatorOf(IndicatorKind::ExponentialMovingAverage),
                       std::nullopt),
        indicatorChart(style, QStringLiteral("MACD"), macd, opposedAxis(QStringLiteral("agybrd"), {}, {})),
        indicatorChart(style, QStringLiteral("Momentum"), indicatorOf(IndicatorKind::Momentum),
                       opposedAxis(QStringLiteral("yaxes"), 50, 150)),
        indicatorChart(style, QStringLiteral("RSI"), indicatorOf(IndicatorKind::RelativeStrengthIndex),
                       opposedAxis(QStringLiteral("yaxes"), 10, 110)),
        indicatorChart(style, QStringLiteral("SMA"), indicatorOf(IndicatorKind::SimpleMovingAverage),
                       std::nullopt),
        indicatorChart(style, QStringLiteral("Stochastic"), stochastic,
                       opposedAxis(QStringLiteral("yaxes"), 10, 110)),
        indicatorChart(style, QStringLiteral("TMA"), indicatorOf(IndicatorKind::TriangularMovingAverage),
                       std::nullopt),
        visitorsTrend(style, TrendlineType::Polynomial, QStringLiteral("Visitors, polynomial trend")),
        exchangeForecast(style),
    };
    // Index 5 goes to row 1, column 1; the twelve charts fill three rows.
    for (size_t i = 0; i < charts.size(); ++i)
        grid->addWidget(charts[i], int(i / 4), int(i % 4));
    return page;
}

const chart_demo::DemoPageRegistration registration(QStringLiteral("Indicators and trend lines"),
                                                    buildFinancialPage);

} // namespace
