#pragma once

// Taps on the columns of a drawn report chart, as a user double-taps them.

#include "charts/cartesian/cartesian_chart.h"
#include "support/charts_at_rest.h"

#include <QTest>

namespace reporttest {

// The centre of a column of a series, or where its point is plotted.
inline QPoint columnPosition(charts::CartesianChart *chart, int series, int point)
{
    const charts::SeriesGeometry &geometry = chart->chartGeometry().series[size_t(series)];
    for (const auto &segment : geometry.segments)
        if (segment.pointIndex == point && !segment.rect.isEmpty())
            return segment.rect.center().toPoint();
    return chart->description().series[size_t(series)]->plottedPoint(geometry, point).toPoint();
}

// Waits until the chart is laid out and its entrance animation has ended.
inline bool settled(QWidget *chart)
{
    return QTest::qWaitFor([chart] { return chart->isVisible() && chart->width() > 100; }) &&
           testsupport::chartsAtRest(chart);
}

inline void doubleTap(QWidget *chart, int series, int point)
{
    QVERIFY(settled(chart));
    auto *cartesian = qobject_cast<charts::CartesianChart *>(chart);
    QVERIFY(cartesian);
    QTest::mouseDClick(cartesian, Qt::LeftButton, {}, columnPosition(cartesian, series, point));
}

} // namespace reporttest
