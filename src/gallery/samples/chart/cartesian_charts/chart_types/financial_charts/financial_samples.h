#pragma once

#include "charts/cartesian/series_data.h"
#include "gallery/model/sample_view.h"

#include <QDate>

#include <vector>

// The financial samples: one series "AAPL" over weekly prices of 2016 on a
// price axis from $60 to $140.

// "hilo_chart": a line from each week's low to its high, January to June.
class HiloChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "hilo_open_close_chart": the hi-lo lines with open and close ticks for the year,
// green when a week closes above its open, else red; a trackball.
class HiloOpenCloseChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

// "candle_chart": candles to September, green when a week closes above the
// week before, hollow when it closes above its open; a trackball.
class CandleChart : public SampleView {
    Q_OBJECT
public:
    using SampleView::SampleView;

protected:
    std::unique_ptr<ViewState> createState() const override;
};

namespace financial_prices {

struct Week {
    QDate monday;
    double open, high, low, close;
};

// The weekly prices: every Monday from 11 January 2016, weeks of them.
std::vector<Week> weeks(int count);
// Week at monday made flat: all four prices value.
void flatten(std::vector<Week> &weeks, QDate monday, double value);
// The series data of weeks: x the Mondays, y the highs, then low, open, close.
charts::SeriesData seriesData(const std::vector<Week> &weeks);

} // namespace financial_prices
