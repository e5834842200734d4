#pragma once

#include "charts/cartesian/cartesian_chart.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/model/sample_view.h"
#include "gallery/samples/chart/animated_sample_driver.h"
#include "gallery/samples/sample_random.h"

#include <QPointer>

#include <functional>
#include <random>

// Points at x = firstX .. lastX (both included) whose y is offset plus a whole
// number drawn uniformly below bound.
struct RandomWholeValues {
    int firstX = 0;
    int lastX = 10;
    int offset = 0;
    int bound = 100;

    charts::SeriesData draw(std::mt19937 &random = SampleRandom::generator()) const;
};

// The state of an animated cartesian sample: every build draws new values, arms
// the 2-second timer and hands the chart the new data, which its series move to;
// the timer's tick draws again and asks for a rebuild. dispose cancels the timer
// and drops the data.
class AnimatedValuesState : public SampleViewState {
public:
    explicit AnimatedValuesState(RandomWholeValues values);

    QWidget *build() override;
    void dispose() override;

    const charts::SeriesData &data() const { return _data; }
    const AnimatedSampleDriver &driver() const { return _driver; }

protected:
    // The chart of the current data.
    virtual charts::CartesianChartDescription describe(const charts::SeriesData &data) const = 0;

private:
    void _getChartData();

    RandomWholeValues _values;
    charts::SeriesData _data;
    AnimatedSampleDriver _driver;
    QPointer<charts::CartesianChart> _chart;
};

// The animated sample of one series of kind Series over the random values, on a
// value axis from 0 to 100 without line and with clear ticks; shape adds what the
// sample sets beyond that.
template <class Series> class AnimatedSeriesState : public AnimatedValuesState {
public:
    using Shape = std::function<void(charts::CartesianChartDescription &, Series &)>;
    AnimatedSeriesState(RandomWholeValues values, Shape shape) : AnimatedValuesState(values), _shape(std::move(shape))
    {
    }

protected:
    charts::CartesianChartDescription describe(const charts::SeriesData &data) const override
    {
        auto d = cartesian_sample::description(charts::AxisKind::Numeric);
        d.primaryYAxis = cartesian_sample::valueAxisWithClearTicks();
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 100;
        auto series = cartesian_sample::series<Series>();
        series->data = data;
        if (_shape)
            _shape(d, *series);
        d.series = {series};
        return d;
    }

private:
    Shape _shape;
};
