/*
 * Draws the heights of five buildings as bars and answers a tap on an axis label, a data label or
 * a bar with a short message and the building's page. The three tap handlers meet in _tapped,
 * which queues the message and passes a text to launchHyperLink, where a table lookup picks the
 * address. Taps on data labels are found by the text that _metres makes, so the data, the order of
 * the table and the label format have to change together. One host widget is kept across builds
 * and carries both the chart and the messages.
 */
#include "charts/cartesian/column_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/events/event_samples.h"
#include "gallery/samples/chart/cartesian_charts/user_interactions/events/message_host.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

#include <QPointer>

#include <array>

namespace navigation_with_events {

// The page of each building: compared with the tapped bar's index or its data
// label as drawn, never built from what was tapped.
struct _BuildingPage {
    // The bar's position in the data as decimal text, the form QString::number gives a tapped
    // index.
    const char *indexKey;
    // Has to equal what _metres returns for the same bar, down to the space: a height of 632 gives
    // "632 m".
    const char *labelKey;
    const char *address;
};
// The rows keep the order of the categories in initState: key "3" stands for the fourth category,
// Shanghai Tower, whose height is 632.
constexpr std::array<_BuildingPage, 5> kBuildingPages{{
    {"0", "597 m", "https://en.wikipedia.org/wiki/Goldin_Finance_117"},
    {"1", "599 m", "https://en.wikipedia.org/wiki/Ping_An_Finance_Center"},
    {"2", "601 m", "https://en.wikipedia.org/wiki/Abraj_Al_Bait"},
    {"3", "632 m", "https://en.wikipedia.org/wiki/Shanghai_Tower"},
    {"4", "828 m", "https://en.wikipedia.org/wiki/Burj_Khalifa"},
}};

// How long each message stays.
constexpr int kMessageMs = 2000;

class _NavigationWithEventsState : public CartesianSampleState {
public:
    void initState() override
    {
        _typeList = {QStringLiteral("Maximum label width"), QStringLiteral("Labels extent")};
        _chartData =
            sample_data::categories({"Goldin\nFinance 117", "Ping An\nFinance Center",
                                     "Makkah Clock\nRoyal Tower", "Shanghai\nTower", "Burj\nKhalifa"},
                                    {597, 599, 601, 632, 828});
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBareTooltip();
        _tooltipBehavior->activationMode = charts::ActivationMode::LongPress;
        // For point 3 the text is the category, " : " and "632 m"; the line break inside the
        // category name stays in it.
        _tooltipBehavior->onTooltipRender = [this](charts::TooltipRenderArgs &args) {
            args.text = _chartData.categories.value(args.pointIndex) + QStringLiteral(" : ") +
                        _metres(args.pointIndex);
        };
        SampleViewState::initState();
    }
    QWidget *build() override
    {
        // The QPointer turns null when the host is deleted, so a later build makes a new one;
        // otherwise the same host is returned each time.
        if (!_scaffoldKey)
            _scaffoldKey = new MessageHost;
        _scaffoldKey->setBody(showChart(_buildmaximumLabelWidthChart(), _tooltipBehavior));
        return _scaffoldKey;
    }
    void dispose() override
    {
        _typeList.clear();
        _chartData = {};
        SampleViewState::dispose();
    }

    // Opens the page of the building that text names (its index or its data label);
    // any other text opens nothing.
    void launchHyperLink(const QString &text) const
    {
        for (const _BuildingPage &page : kBuildingPages) {
            if (text == QLatin1String(page.indexKey) || text == QString::fromUtf8(page.labelKey)) {
                event_samples::openPage(QUrl(QString::fromLatin1(page.address)));
                return;
            }
        }
    }

private:
    // The height of building i and " m".
    QString _metres(int i) const
    {
        // A whole height prints without decimals, 828 as "828 m", which is the form of the page
        // table's label keys.
        return QString::number(charts::SeriesData::at(_chartData.y, i)) + QStringLiteral(" m");
    }

    void _tapped(const QString &message, const QString &link)
    {
        // The host may already be gone when a tap arrives; the message is then dropped, but the
        // page still opens.
        if (_scaffoldKey)
            _scaffoldKey->messages()->queueMessage(message, kMessageMs);
        launchHyperLink(link);
    }

    charts::CartesianChartDescription _buildmaximumLabelWidthChart()
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis = charts::ChartAxis::usualX(charts::AxisKind::Category);
        chart.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::MultipleRows;
        // The fixed range leaves room around the data, which runs from 597 to 828; a height
        // outside 500 to 900 needs new limits here.
        chart.primaryYAxis.minimum = 500;
        chart.primaryYAxis.maximum = 900;
        chart.primaryYAxis.interval = 100;
        chart.primaryYAxis.title = QString();
        chart.primaryYAxis.axisLineWidth = 0;
        chart.primaryYAxis.majorTickSize = 0;
        // The label's value is its position on the category axis, rounded to a whole number so
        // that the text is a plain index: 2.0 gives "2", the third building.
        chart.onAxisLabelTapped = [this](const charts::AxisLabelTapArgs &args) {
            _tapped(QStringLiteral("Axis label tapped/clicked. Navigating to the link."),
                    QString::number(qRound64(args.value)));
        };
        chart.series = _getDefaultSortingSeries();
        return chart;
    }

    charts::SeriesList _getDefaultSortingSeries()
    {
        const auto &look = ChartSampleDefaults::gallery();
        auto bar = look.cartesianSeries<charts::BarSeries>();
        bar->data = _chartData;
        bar->dataLabelSettings = look.cartesianDataLabels();
        bar->dataLabelSettings.isVisible = true;
        bar->dataLabelSettings.offset = QPointF(-5, 0);
        bar->dataLabelSettings.onRender = [this](charts::DataLabelRenderArgs &args) {
            args.text = _metres(args.pointIndex);
        };
        // Passes the label's text, such as "601 m", where the other two handlers pass an index, so
        // this tap is matched by labelKey.
        bar->dataLabelSettings.onTap = [this](const charts::DataLabelRenderArgs &args) {
            _tapped(QStringLiteral("Data label tapped/clicked. Navigating to the link."), args.text);
        };
        bar->onPointTap = [this](const charts::PointTapArgs &args) {
            _tapped(QStringLiteral("Data point tapped/clicked. Navigating to the link."),
                    QString::number(args.pointIndex));
        };
        return {bar};
    }

    QStringList _typeList;
    charts::SeriesData _chartData;
    QPointer<MessageHost> _scaffoldKey;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace navigation_with_events

std::unique_ptr<ViewState> NavigationWithEvents::createState() const
{
    return std::make_unique<navigation_with_events::_NavigationWithEventsState>();
}
