#pragma once

#include "charts/cartesian/cartesian_chart.h"
#include "charts/core/tooltip_behavior.h"
#include "gallery/model/sample_view.h"
#include "gallery/samples/chart/animated_sample_driver.h"

#include <QPointer>

#include <memory>

// The state of a cartesian sample: every build hands a new description to the
// one chart the state keeps, so a rebuild tweens the series from their values
// to the new ones instead of starting the chart again.
//
//     QWidget *build() override { return showChart(_buildDefaultBarChart(), look.makeTooltip()); }
class CartesianSampleState : public SampleViewState {
public:
    // The chart shown; null before the first build.
    charts::CartesianChart *chart() const { return _chart; }

protected:
    // The state's chart with description; made on the first call with the
    // gallery conventions and tooltip (when given), kept afterwards.
    charts::CartesianChart *showChart(charts::CartesianChartDescription description,
                                      std::shared_ptr<charts::ChartBehavior> behavior = {});
    // content with free space of inset pixels below it (none at the sides or
    // top), in a frame made once and kept.
    QWidget *insetBelow(QWidget *content, int inset);

private:
    QPointer<charts::CartesianChart> _chart;
    QPointer<QWidget> _frame;
};

// The state of an animated sample: each build draws new data, re-arms the one
// 2-second timer and shows the new values; when the timer fires the state asks
// for a rebuild. dispose cancels the timer and empties the data.
class AnimatedCartesianState : public CartesianSampleState {
public:
    AnimatedCartesianState();

    QWidget *build() final;
    void dispose() override;

    const AnimatedSampleDriver &driver() const { return _driver; }

protected:
    // Replaces the state's points by new random ones.
    virtual void _getChartData() = 0;
    virtual void clearData() = 0;
    // The chart over the current points.
    virtual charts::CartesianChartDescription describeChart() const = 0;

private:
    AnimatedSampleDriver _driver;
};
