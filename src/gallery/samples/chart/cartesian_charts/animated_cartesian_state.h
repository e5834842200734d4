#pragma once

#include "charts/cartesian/cartesian_chart.h"
#include "gallery/model/sample_view.h"
#include "gallery/samples/chart/animated_sample_driver.h"
#include "gallery/samples/sample_random.h"

#include <QPointer>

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
class AnimatedCartesianState : public SampleViewState {
public:
    explicit AnimatedCartesianState(RandomWholeValues values);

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
