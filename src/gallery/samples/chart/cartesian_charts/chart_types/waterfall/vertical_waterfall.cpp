/*
 * Lays three transposed waterfall charts side by side, each over the same eight categories and the
 * same fixed amount scale, so bar lengths compare across them. initState makes one tooltip per
 * chart before build hands them out by index. The row builder then makes all three charts before
 * it wires them, because each chart's touch behaviour needs pointers to the other two. A press or
 * tap goes through that behaviour, which hides the neighbours' tooltips and returns false rather
 * than claiming the event. The state keeps its tooltips across rebuilds, while every build makes
 * new charts.
 */
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/waterfall/waterfall_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include "charts/cartesian/waterfall_series.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <array>

namespace {

// A touch going down on its chart hides the tooltips of the other charts.
class _HideOthersOnTouch : public charts::ChartBehavior {
public:
    // The chart is held weakly: the QPointer reads null once the widget is deleted, so a neighbour
    // that is already gone is skipped. The tooltip is held by shared pointer, so an entry keeps it
    // alive.
    std::vector<std::pair<QPointer<charts::ChartView>, std::shared_ptr<charts::TooltipBehavior>>> others;

    bool handlePointer(charts::ChartView &, const charts::PointerEvent &event) override
    {
        if (event.type == charts::PointerEvent::Type::Press || event.type == charts::PointerEvent::Type::Tap) {
            for (auto &[chart, tooltip] : others) {
                if (chart && tooltip)
                    tooltip->hide(*chart);
            }
        }
        return false;
    }
    void paintOverlay(QPainter &, const charts::ChartView &) const override {}
};

class _VerticalWaterFallState : public SampleViewState {
public:
    void initState() override
    {
        for (auto &tooltip : _tooltips)
            tooltip = ChartSampleDefaults::gallery().makeTooltip();
        SampleViewState::initState();
    }

    // An empty heading above the row of three charts.
    QWidget *build() override
    {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *heading = new QLabel(QString());
        heading->setTextFormat(Qt::PlainText);
        QFont font(QStringLiteral("Segoe UI"));
        // QFont refuses a pixel size of zero, so 1 is the smallest that works. The fixed height of
        // 0 is what keeps the heading from taking any room.
        font.setPixelSize(1);
        heading->setFont(font);
        heading->setFixedHeight(0);
        column->addWidget(heading);
        column->addWidget(_getVerticalWaterfallChart(), 1);
        return page;
    }

private:
    QWidget *_getVerticalWaterfallChart()
    {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // One index ties everything together: chart i gets series[i], flex[i] and _tooltips[i], in
        // the order 2015, 2016, 2017.
        const charts::SeriesList series[3] = {{_getWaterFallSeries()}, {_getWaterFallSecondSeries()},
                                              {_getWaterFallThirdSeries()}};
        // Stretch factors: a row 1000 pixels wide splits into about 400, 300 and 300, the wider
        // share going to the chart that has to fit the category names.
        const int flex[3] = {40, 30, 30};
        std::array<charts::CartesianChart *, 3> charts{};
        for (int i = 0; i < 3; ++i) {
            charts[size_t(i)] = _chart(i, series[i]);
            layout->addWidget(charts[size_t(i)], flex[i]);
        }
        // A second loop, because the pointers in charts must all be set first. For i = 1 the
        // behaviour receives charts 0 and 2 with their tooltips, and never its own.
        for (int i = 0; i < 3; ++i) {
            auto touch = std::make_shared<_HideOthersOnTouch>();
            for (int j = 0; j < 3; ++j) {
                if (j != i)
                    touch->others.push_back({charts[size_t(j)], _tooltips[size_t(j)]});
            }
            charts[size_t(i)]->addBehavior(touch);
            charts[size_t(i)]->addBehavior(_tooltips[size_t(i)]);
        }
        return row;
    }

    // The first chart names the categories; the other two hide theirs.
    charts::CartesianChart *_chart(int index, charts::SeriesList series) const
    {
        auto d = cartesian_sample::description(charts::AxisKind::Category);
        // Transposing turns the axes: the x axis settings below shape the categories, which now
        // run vertically, and the y axis settings the amounts, which run horizontally.
        d.isTransposed = true;
        d.primaryXAxis.axisLineWidth = 1;
        d.primaryXAxis.axisLineColor = QColor::fromRgba(0x7FB5B5B5);
        d.primaryXAxis.majorTickWidth = 0;
        d.primaryYAxis.isVisible = false;
        // The same range for all three charts is what makes them comparable. The highest running
        // total is 51, the first bar of 2017, so every bar fits below 60.
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 60;
        d.primaryYAxis.interval = 30;
        d.primaryYAxis.name = QStringLiteral("Expenditure");
        if (index > 0) {
            d.primaryXAxis.name = QStringLiteral("XAxis");
            d.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Wrap;
            // Blank label texts, not a hidden axis, so the axis line set above is still drawn
            // beside the bars.
            d.primaryXAxis.labelFormatter = [](double, const QString &) { return QString(); };
            d.primaryYAxis.labelFormatter = [](double, const QString &text) { return text; };
            for (charts::ChartAxis *axis : {&d.primaryXAxis, &d.primaryYAxis}) {
                axis->labelStyle.fontFamily = QStringLiteral("Roboto");
                axis->labelStyle.fontSize = 12;
            }
        }
        d.series = std::move(series);
        auto *chart = cartesian_sample::newChart(std::move(d));
        // Charts after the first have no left margin, so the gap between neighbours is just the
        // right margin of 10 of the chart before.
        chart->setChartMargins(index == 0 ? QMarginsF(10, 10, 10, 10) : QMarginsF(0, 10, 10, 10));
        return chart;
    }

    // Spreads six amounts over eight rows: v[0] to v[3] come before the Balance row, v[4] and v[5]
    // after it, and the 0 of the two sum rows is not used. For 2015, 46 - 14 - 9 + 15 gives 38 at
    // Balance, and taking off 13 and 8 leaves 17 at Profit.
    static std::shared_ptr<charts::WaterfallSeries> _year(const QString &name, std::array<double, 6> v)
    {
        return waterfall_sample::series(name, {{"Income", v[0]},
                                               {"Sales", v[1]},
                                               {"Research", v[2]},
                                               {"Revenue", v[3]},
                                               {"Balance", 0, true, false},
                                               {"Expense", v[4]},
                                               {"Tax", v[5]},
                                               {"Profit", 0, false, true}});
    }
    static std::shared_ptr<charts::WaterfallSeries> _getWaterFallSeries()
    {
        return _year(QStringLiteral("2015"), {46, -14, -9, 15, -13, -8});
    }
    static std::shared_ptr<charts::WaterfallSeries> _getWaterFallSecondSeries()
    {
        return _year(QStringLiteral("2016"), {47, -15, -8, 10, -14, -9});
    }
    static std::shared_ptr<charts::WaterfallSeries> _getWaterFallThirdSeries()
    {
        return _year(QStringLiteral("2017"), {51, -16, -11, 19, -15, -9});
    }

    std::array<std::shared_ptr<charts::TooltipBehavior>, 3> _tooltips;
};

} // namespace

std::unique_ptr<ViewState> VerticalWaterFall::createState() const
{
    return std::make_unique<_VerticalWaterFallState>();
}
