/*
 * Opens two column-selection samples and two trackball samples, drives them with taps, presses and
 * direct calls, and reads back what the chart computed. The selection tests tap a column's centre,
 * let pending events run and compare the opacities of the columns. The trackball tests send
 * pointer events and ask the chart's TrackballBehavior what it shows and whether its hide is
 * pending. Small helpers turn chart geometry into points and maps, so the checks compare data; no
 * test here reads the screenshots back. Each test opens its own view and uses the chart and
 * behaviour pointers while that view lives.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/trackball_behavior.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QTimer>
#include <QtTest>

using namespace charts;

namespace {

CartesianChart *chartOf(const SampleView &view)
{
    return sampleChart<CartesianChart>(view);
}

// Returns the first trackball among the chart's behaviours, or null if there is none. The pointer
// is borrowed from the chart, so it must not outlive it; the tests check it for null before use.
TrackballBehavior *trackballOf(const CartesianChart &chart)
{
    for (const auto &behavior : chart.behaviors()) {
        if (auto *trackball = dynamic_cast<TrackballBehavior *>(behavior.get()))
            return trackball;
    }
    return nullptr;
}

// Searches by pointIndex, not by position in the list, so the result does not depend on the order
// of the segments. With no match it returns (0, 0), which a tap would take as a real place; series
// must be a valid index.
QPointF columnCentre(const CartesianChart &chart, int series, int point)
{
    for (const auto &segment : chart.chartGeometry().series[size_t(series)].segments) {
        if (segment.pointIndex == point)
            return segment.rect.center();
    }
    return {};
}

// The opacity each of the fifteen columns is drawn with, as (series, point) -> alpha.
QMap<QPair<int, int>, double> opacities(const CartesianChart &chart)
{
    QMap<QPair<int, int>, double> alpha;
    const CartesianGeometry &g = chart.chartGeometry();
    for (int s = 0; s < int(g.series.size()); ++s) {
        for (const auto &segment : g.series[size_t(s)].segments) {
            // A segment's own colour wins over the series colour; an invalid segment colour means
            // that it has none of its own.
            const QColor c = segment.color.isValid() ? segment.color : g.series[size_t(s)].color;
            // QColor stores alpha as an integer fraction, so 0.5 may come back as 0.50001.
            // Rounding to hundredths gives exactly the double that the literals 0.5 and 1.0 stand
            // for, which matters once opacityCounts uses it as a map key.
            alpha[{s, segment.pointIndex}] = std::round(c.alphaF() * 100) / 100;
        }
    }
    return alpha;
}

// How many columns stand at each opacity.
QMap<double, int> opacityCounts(const CartesianChart &chart)
{
    QMap<double, int> counts;
    // Iterating a QMap yields its values, here the alphas. A new key starts at 0, so one selected
    // column among fifteen ends as {0.5: 14, 1.0: 1}.
    for (double a : opacities(chart))
        ++counts[a];
    return counts;
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot with the rows of the slot that has the
// same name plus _data.
class TestSelectionTrackballSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void eachKeyOpensItsSample_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<int>("series");
        QTest::newRow("selection_modes") << "selection_modes"
                                         << "DefaultSelection" << 3;
        QTest::newRow("selection_index") << "selection_index"
                                         << "SelectionIndex" << 3;
        QTest::newRow("chart_with_trackball") << "chart_with_trackball"
                                              << "DefaultTrackball" << 3;
        QTest::newRow("chart_with_trackball_template") << "chart_with_trackball_template"
                                                       << "TrackballTemplate" << 4;
    }
    void eachKeyOpensItsSample()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(int, series);
        const auto view = openSample(key);
        QVERIFY(view && view->failureMessage().isEmpty());
        // metaObject() is virtual, so this names the concrete view class behind the SampleView
        // pointer and shows that the key led to the right sample.
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        CartesianChart *chart = chartOf(*view);
        QVERIFY(chart);
        QCOMPARE(int(chart->chartGeometry().series.size()), series);
        testsupport::shoot(view.get(), key);
    }

    // A tap dims the other fourteen columns to half; a second tap clears; another moves it.
    void selectionTapsDimAndClear_data()
    {
        QTest::addColumn<QString>("key");
        // Tells apart how the two samples react to a selection change: selection_index emits built
        // once for a change, selection_modes emits nothing and just recolours its columns.
        QTest::addColumn<bool>("rebuildsOnChange");
        QTest::newRow("selection_modes") << "selection_modes" << false;
        QTest::newRow("selection_index") << "selection_index" << true;
    }
    void selectionTapsDimAndClear()
    {
        QFETCH(QString, key);
        QFETCH(bool, rebuildsOnChange);
        const auto view = openSample(key);
        CartesianChart *chart = chartOf(*view);
        // The baseline of three series with five columns each, none dimmed. Without it a chart
        // that opened with a selection could pass the later checks for the wrong reason.
        QCOMPARE(opacityCounts(*chart), (QMap<double, int>{{1.0, 15}}));
        // The spy is attached after the sample has opened, so the first build is not counted.
        QSignalSpy built(view.get(), &SampleView::built);

        tapChart(*chart, columnCentre(*chart, 1, 2));
        // Gives work that the tap may have posted a chance to run before the colours and the
        // signal count are read.
        QCoreApplication::processEvents();
        QCOMPARE(opacityCounts(*chart), (QMap<double, int>{{1.0, 1}, {0.5, 14}}));
        // The counts alone would also pass if the wrong column stayed bright, so the tapped one is
        // checked by its key, series 1 and point 2.
        QCOMPARE(opacities(*chart)[qMakePair(1, 2)], 1.0);
        QCOMPARE(built.size(), rebuildsOnChange ? 1 : 0);
        testsupport::shoot(view.get(), key + QStringLiteral("_selected"));

        // Another column: the selection moves, never two at once.
        tapChart(*chart, columnCentre(*chart, 0, 4));
        QCoreApplication::processEvents();
        QCOMPARE(opacities(*chart)[qMakePair(0, 4)], 1.0);
        QCOMPARE(opacityCounts(*chart), (QMap<double, int>{{1.0, 1}, {0.5, 14}}));

        // The selected one again: cleared.
        tapChart(*chart, columnCentre(*chart, 0, 4));
        QCoreApplication::processEvents();
        QCOMPARE(opacityCounts(*chart), (QMap<double, int>{{1.0, 15}}));
        // Select, move and clear make three changes and so three builds. A move that cleared first
        // and then selected, with a build for each, would give four.
        QCOMPARE(built.size(), rebuildsOnChange ? 3 : 0);
    }

    void selectionSurvivesARebuild_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("selection_modes") << "selection_modes";
        QTest::newRow("selection_index") << "selection_index";
    }
    // Selects a column by tapping, rebuilds the view directly and expects the selection to be
    // still there, both in the selection model and in the drawn opacities.
    void selectionSurvivesARebuild()
    {
        QFETCH(QString, key);
        const auto view = openSample(key);
        CartesianChart *chart = chartOf(*view);
        tapChart(*chart, columnCentre(*chart, 2, 3));
        view->rebuild();
        QCoreApplication::processEvents();
        QCOMPARE(chartOf(*view), chart); // the same chart, so the same selection
        // The set holds (series, point) pairs, the same order in which columnCentre takes its
        // arguments.
        QCOMPARE(chart->selection().selected(), (std::set<std::pair<int, int>>{{2, 3}}));
        QCOMPARE(opacityCounts(*chart), (QMap<double, int>{{1.0, 1}, {0.5, 14}}));
    }

    void selectionIndexSelectsByIndexAndShowsCompactLabels()
    {
        const auto view = openSample(QStringLiteral("selection_index"));
        CartesianChart *chart = chartOf(*view);
        QSignalSpy built(view.get(), &SampleView::built);
        // The point index comes first here and the series second, the reverse of the (series,
        // point) keys used elsewhere: (4, 1) lights up the column with key (1, 4).
        chart->selectDataPoints(4, 1);
        QCoreApplication::processEvents();
        QCOMPARE(built.size(), 1);
        QCOMPARE(opacities(*chart)[qMakePair(1, 4)], 1.0);
        QStringList y;
        // Axis 1 is the value axis; axis 0 is the horizontal one.
        for (const auto &label : chart->chartGeometry().axes[1].labels)
            y << label.text;
        QVERIFY2(y.contains(QStringLiteral("80M")), qPrintable(y.join(' ')));
        // The selection-modes axis writes plain numbers.
        const auto modes = openSample(QStringLiteral("selection_modes"));
        for (const auto &label : chartOf(*modes)->chartGeometry().axes[1].labels)
            QVERIFY2(!label.text.endsWith(QLatin1Char('M')), qPrintable(label.text));
    }

    // A tap between two dates tracks the nearer one; hidden 2 s after release.
    void trackballTracksTheNearestDate()
    {
        const auto view = openSample(QStringLiteral("chart_with_trackball"), {640, 480});
        CartesianChart *chart = chartOf(*view);
        TrackballBehavior *trackball = trackballOf(*chart);
        QVERIFY(trackball);
        QCOMPARE(trackball->markerWidth, 10.0);
        QCOMPARE(trackball->markerBorderWidth, 1.0);
        QVERIFY(!trackball->showOnHover);
        // A third of the way from 2002-02-07 to 2002-09-07: nearer the first.
        const double from = SeriesData::fromDateTime(QDateTime(QDate(2002, 2, 7), QTime(0, 0)));
        const double to = SeriesData::fromDateTime(QDateTime(QDate(2002, 9, 7), QTime(0, 0)));
        // A third of the 212 days is about 71, which lands in mid-April 2002, clearly on the
        // February side of the midpoint. The value 40 just gives the tap a height inside the plot.
        const QPointF at = *chart->dataToPixel(from + (to - from) / 3, 40);
        // Spells a tap out as its three events at one point; the release among them is what leaves
        // the hide pending below.
        chart->dispatchPointer({PointerEvent::Type::Press, at});
        chart->dispatchPointer({PointerEvent::Type::Release, at});
        chart->dispatchPointer({PointerEvent::Type::Tap, at});
        QVERIFY(trackball->isShown());
        QCOMPARE(trackball->texts(*chart), (QStringList{"John : 13", "Andrew : 39", "Thomas : 62"}));
        // Index 4 is the record of 7 February 2002, and the tracked point of each series must sit
        // on it, so the three texts belong to one date.
        for (const auto &p : trackball->points())
            QCOMPARE(p.pointIndex, 4);
        testsupport::shoot(view.get(), QStringLiteral("chart_with_trackball_shown"));
        // Still shown right after release; the hide waits 2 seconds.
        QVERIFY(trackball->isHidePending());
        // The timer is found by its object name, so renaming it in the behaviour breaks this test.
        auto *timer = trackball->findChild<QTimer *>(QStringLiteral("hideTimer"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 2000);
        // QTimer::timeout is a private signal that outside code cannot emit, but it can be invoked
        // by name. That runs the hide at once instead of making the test wait two seconds.
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(!trackball->isShown());
    }

    // A press held still shows the trackball at once, before any move or release;
    // releasing it starts the 2-second hide.
    void trackballShowsWhilePressHeldStill()
    {
        const auto view = openSample(QStringLiteral("chart_with_trackball"), {640, 480});
        CartesianChart *chart = chartOf(*view);
        TrackballBehavior *trackball = trackballOf(*chart);
        QVERIFY(trackball);
        const double date = SeriesData::fromDateTime(QDateTime(QDate(2004, 2, 6), QTime(0, 0)));
        // Mouse events from QTest take whole pixels, so the position is rounded.
        const QPoint at = chart->dataToPixel(date, 40)->toPoint();
        // Goes through the widget's own mouse handling, unlike the dispatchPointer calls of the
        // test above.
        QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(trackball->isShown());
        QCOMPARE(trackball->texts(*chart), (QStringList{"John : 19", "Andrew : 54", "Thomas : 63"}));
        // While the button is down no hide may be counting, or the trackball would vanish under a
        // held finger.
        QVERIFY(!trackball->isHidePending());
        testsupport::shoot(view.get(), QStringLiteral("chart_with_trackball_pressed"));
        QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(trackball->isShown());
        QVERIFY(trackball->isHidePending());
    }

    // One label a year from the first date's year on, the first at the first date;
    // the first and last labels are shifted inside the plot's width, whole.
    void trackballYearLabels_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void trackballYearLabels()
    {
        QFETCH(bool, rtl);
        const auto view = openSample(QStringLiteral("chart_with_trackball"), {640, 480},
                                     rtl ? Qt::RightToLeft : Qt::LeftToRight);
        CartesianChart *chart = chartOf(*view);
        const CartesianGeometry &g = chart->chartGeometry();
        const AxisGeometry &x = g.axes[0];
        std::vector<AxisLabelGeometry> labels(x.labels.begin(), x.labels.end());
        // Sorts a copy by value, so the checks on front() and back() do not depend on the order in
        // which the axis lists its labels.
        std::sort(labels.begin(), labels.end(),
                  [](const auto &a, const auto &b) { return a.value < b.value; });
        QStringList years;
        for (const auto &label : labels) {
            QVERIFY2(label.visible, qPrintable(label.text));
            years << label.text;
        }
        QCOMPARE(years, (QStringList{"2000", "2001", "2002", "2003", "2004", "2005", "2006"}));
        const double firstDate = SeriesData::fromDateTime(QDateTime(QDate(2000, 2, 11), QTime(0, 0)));
        // The label reading 2000 stands at 11 February, the first record, and not at 1 January.
        QCOMPARE(labels.front().value, firstDate);
        const QRectF plot = g.plotArea;
        for (const auto *edge : {&labels.front(), &labels.back()}) {
            // The half pixel allows for rounding when the labels are placed.
            QVERIFY2(edge->rect.left() >= plot.left() - 0.5 && edge->rect.right() <= plot.right() + 0.5,
                     qPrintable(edge->text));
        }
        // The first label's tick stands on the plot's left edge, where the first date
        // is drawn (the time axis runs left to right in either direction); the label
        // lies beside it, inside.
        const double tick = x.map.toPixel(firstDate);
        QVERIFY(std::abs(tick - plot.left()) < 1);
        // A label centred on its tick would give a distance of 0; one lying beside it gives half
        // its width. A label 30 wide must therefore have its centre more than 14 pixels from the
        // tick.
        QVERIFY2(std::abs(labels.front().rect.center().x() - tick) > labels.front().rect.width() / 2 - 1,
                 "2000 is not shifted inside");
        testsupport::shoot(view.get(), QStringLiteral("chart_with_trackball_%1").arg(rtl ? "rtl" : "ltr"));
    }

    void trackballTemplateStacksAndDrawsItsBoxes()
    {
        const auto view = openSample(QStringLiteral("chart_with_trackball_template"), {640, 480});
        CartesianChart *chart = chartOf(*view);
        const CartesianGeometry &g = chart->chartGeometry();
        // The top line of Food stands at 55 + 40 + 45 + 48.
        QPointF food;
        for (const auto &segment : g.series[3].segments) {
            if (segment.pointIndex == 0)
                food = segment.position;
        }
        // Series 3 is the top of the stack, so its drawn position must match the pixel of the
        // running total 188 and not that of its own value 48.
        QCOMPARE(food.y(), chart->dataToPixel(0, 188)->y());
        QCOMPARE(g.axes[1].scale.maximum, 200.0);
        QStringList y;
        for (const auto &label : g.axes[1].labels)
            y << label.text;
        QVERIFY2(y.contains(QStringLiteral("$200")) && y.contains(QStringLiteral("$40")),
                 qPrintable(y.join(' ')));
        for (const QString &label : y)
            QVERIFY(label.startsWith(QLatin1Char('$')));

        TrackballBehavior *trackball = trackballOf(*chart);
        QVERIFY(trackball && trackball->builder);
        QCOMPARE(trackball->hideDelay, 2000);
        QList<QString> drawn;
        // Keeps a copy of the sample's builder before replacing it. The wrapper notes the series
        // name and then calls that copy; calling trackball->builder instead would call itself
        // without end.
        auto draw = trackball->builder;
        trackball->builder = [&drawn, draw](QPainter &painter, const QRectF &box, const TrackballPoint &p) {
            drawn << p.seriesName;
            draw(painter, box, p);
        };
        // 2.2 lies between categories 2 and 3 and nearer to 2, the one named Medical.
        tapChart(*chart, *chart->dataToPixel(2.2, 100));
        QVERIFY(trackball->isShown());
        chart->grab(); // paints the overlay
        // One box for each of the four series in a single paint; a second paint of the overlay
        // would make it eight.
        QCOMPARE(drawn.size(), 4);
        QCOMPARE(trackball->points().front().xText, QStringLiteral("Medical"));
        testsupport::shoot(view.get(), QStringLiteral("chart_with_trackball_template_shown"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSelectionTrackballSamples)
#include "test_selection_trackball_samples.moc"
