#pragma once

// Waits for the charts a test opened to end their entrance (or update)
// animation, instead of sleeping for as long as one takes: a tap aims at
// where a point is drawn at rest, and a picture shows the finished chart,
// however late a loaded machine runs the animation's steps.
//
//     QVERIFY(testsupport::chartsAtRest(page));

#include "charts/core/chart_view.h"

#include <QTest>
#include <QWidget>

namespace testsupport {

// True once every shown chart in root (root itself included) has drawn its
// animation's last step; false when timeoutMs pass first.
[[nodiscard]] inline bool chartsAtRest(QWidget *root, int timeoutMs = 10000)
{
    return QTest::qWaitFor(
        [root] {
            QList<charts::ChartView *> shown = root->findChildren<charts::ChartView *>();
            if (auto *chart = qobject_cast<charts::ChartView *>(root))
                shown << chart;
            for (const charts::ChartView *chart : shown)
                if (chart->isVisible() && chart->animationTime() < 1.0)
                    return false;
            return true;
        },
        timeoutMs);
}

} // namespace testsupport
