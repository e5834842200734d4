#pragma once

#include "charts/cartesian/cartesian_description.h"
#include "charts/cartesian/trackball_behavior.h"
#include "charts/core/tooltip_behavior.h"
#include "gallery/model/sample_view.h"

#include <memory>
#include <optional>

// What the indicator samples share: the monthly date axis over 2016, the price axis
// from 70 to 130 every 20 with its ticks shown, the further axis an indicator may be
// drawn against, and the two behaviours every sample keeps.
namespace indicator_chart {

// The x and price axes; dollarLabels puts "$" before each price label.
charts::CartesianChartDescription description(bool dollarLabels = true);
// A numeric axis named name on the opposite side, its ticks shown, without line or grid.
charts::ChartAxis opposedAxis(const QString &name, std::optional<double> minimum, std::optional<double> maximum,
                              double interval);
// The indicator of kind over the series "AAPL", drawn against the axis yAxisName (empty: the price axis).
charts::TechnicalIndicator indicatorOf(charts::IndicatorKind kind, const QString &yAxisName = {});

// The oscillator levels: overbought line red, oversold line green, both 2 wide, the zone between them as asked.
void setLevels(charts::TechnicalIndicator &indicator, double overBought, double overSold, bool showZones);

} // namespace indicator_chart

// The state of an indicator sample: the base initialisation first, then the
// sample's fields, then a trackball switched off (all points of a position in one
// box, a single tap) and the tooltip with its defaults.
class IndicatorSampleState : public SampleViewState {
public:
    void initState() override;

protected:
    // Sets the sample's own fields; runs after the base initialisation.
    virtual void initFields() {}
    // A new chart of the description with the two behaviours.
    QWidget *newChart(charts::CartesianChartDescription description) const;

    std::shared_ptr<charts::TrackballBehavior> _trackballBehavior;
    std::shared_ptr<charts::TooltipBehavior> _tooltipBehavior;
};
