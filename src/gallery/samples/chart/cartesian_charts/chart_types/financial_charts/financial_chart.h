#pragma once

#include "charts/cartesian/cartesian_description.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"

#include <QDate>

// What the three financial samples share: the price axis from $60 to $140 every
// $20 with its ticks shown, and a monthly date axis from 1 January 2016.
namespace financial_chart {

charts::CartesianChartDescription description(const QString &dateFormat, QDate maximum,
                                              std::optional<double> interval = std::nullopt);
// A series of kind Series named "AAPL" with 0.7 of each band and no spacing.
template <class Series> std::shared_ptr<Series> series()
{
    auto made = cartesian_sample::series<Series>(QStringLiteral("AAPL"));
    made->columnWidth = 0.7;
    made->spacing = 0;
    made->showIndicationForSameValues = true;
    return made;
}
// The trackball of the open-close and candle charts: a tap, a line of width 1,
// a floating tooltip for the point there.
std::shared_ptr<charts::TrackballBehavior> trackball();

} // namespace financial_chart
