/*
 * Shows ten countries by area as bubbles, each in its own colour. initState builds the series once
 * and hands it to the tooltip, and build puts the same series into a new chart description. The
 * country rows are unpacked into separate lists inside the series, where a shared position ties
 * name, area, size and colour together.
 */
#include "charts/cartesian/scatter_series.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_data.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_state.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/bubble/bubble_samples.h"
#include "gallery/samples/chart/chart_sample_defaults.h"

namespace {

class _BubblePointColorState : public CartesianSampleState {
public:
    void initState() override
    {
        // The series has to exist before the next statement, which passes it to the tooltip.
        _series = _getPointColorBubbleSeries();
        _tooltipBehavior = ChartSampleDefaults::gallery().makeBubbleTooltip(
            QStringLiteral("Country : point.x\nArea : point.y km²"), {_series});
        SampleViewState::initState();
    }
    QWidget *build() override { return showChart(_buildPointColorBubbleChart(), _tooltipBehavior); }

private:
    charts::CartesianChartDescription _buildPointColorBubbleChart() const
    {
        auto chart = ChartSampleDefaults::gallery().cartesianChart();
        chart.primaryXAxis.labelIntersectAction = charts::LabelIntersectAction::Rotate45;
        // The axis starts well above zero to spread the bubbles out. Areas range from 783562 for
        // Turkey to 1285216 for Peru, so both ends keep some room.
        chart.primaryYAxis.minimum = 650000;
        chart.primaryYAxis.maximum = 1500000;
        chart.primaryYAxis.rangePadding = charts::RangePadding::Additional;
        chart.primaryYAxis.numberStyle = charts::NumberStyle::Compact;
        chart.series = {_series};
        return chart;
    }
    static std::shared_ptr<charts::BubbleSeries> _getPointColorBubbleSeries()
    {
        // Keeping a country's four values in one row means that a country can be added, moved or
        // removed without the lists getting out of step.
        const struct {
            const char *country;
            double area;
            double size;
            QRgb color;
        } rows[] = {{"Namibia", 825615, 0.37, 0xFF7BB4EB},  {"Angola", 1246700, 0.84, 0xFF357CD2},
                    {"Tanzania", 945087, 0.64, 0xFFDD8ABD}, {"Egypt", 1002450, 0.68, 0xFFF8B883},
                    {"Nigeria", 923768, 0.62, 0xFF70AD47},  {"Peru", 1285216, 0.87, 0xFF00BDAE},
                    {"Ethiopia", 1104300, 0.74, 0xFFE56590}, {"Venezuela", 916445, 0.62, 0xFF7F84E8},
                    {"Niger", 1267000, 0.85, 0xFFA05195},   {"Turkey", 783562, 0.53, 0xFFEA7A57}};
        auto bubble = sampleBubbleSeries();
        bubble->opacity = 0.8;
        for (const auto &row : rows) {
            // One entry goes into each of the four lists per pass. Angola, the second row, thus
            // ends up at index 1 in all of them; skipping one list for a row would shift the later
            // entries.
            bubble->data.categories.append(QString::fromLatin1(row.country));
            bubble->data.y.push_back(row.area);
            bubble->data.sizes.push_back(row.size);
            // fromRgba takes the alpha byte from the number too, so the leading FF is needed for
            // an opaque colour.
            bubble->data.pointColors.push_back(QColor::fromRgba(row.color));
        }
        return bubble;
    }

    std::shared_ptr<charts::BubbleSeries> _series;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};

} // namespace

std::unique_ptr<ViewState> BubblePointColor::createState() const
{
    return std::make_unique<_BubblePointColorState>();
}
