/*
 * Qt Test suite that opens the gallery's line, spline, area, step and range samples by their keys
 * and checks what comes out. Most tests take the same path: openSample builds a view, sampleChart
 * finds the CartesianChart in it, and the test then reads the chart's description, its computed
 * geometry or its painted pixels. Pixel tests turn data values into positions with dataToPixel, so
 * they hold for whatever layout the chart chose. A few tests call sample helpers directly, with no
 * view: the date overflow, the range generator and the dash path. Slots ending in _data fill the
 * table for the slot of the same name, and init reseeds the random numbers ahead of them all.
 */
#include "charts/cartesian/area_series.h"
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/step_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "gallery/samples/chart/cartesian_charts/animated_cartesian_state.h"
#include "gallery/samples/chart/cartesian_charts/cartesian_sample_defaults.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/filled_range_samples.h"
#include "gallery/samples/chart/cartesian_charts/chart_types/spline/dash_path.h"
#include "gallery/samples/chart/cartesian_charts/colour_key_annotation.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <set>

using namespace charts;

namespace {

// The order of the casts decides the answer. A dynamic_cast also succeeds for a class derived from
// its target, so a type that derives from another one in this chain has to be asked about first,
// or it would be reported under its base's name. A new series type must be slotted in by the same
// rule.
QString kindOf(const CartesianSeries &series)
{
    if (dynamic_cast<const SplineRangeAreaSeries *>(&series))
        return QStringLiteral("spline range area");
    if (dynamic_cast<const RangeAreaSeries *>(&series))
        return QStringLiteral("range area");
    if (dynamic_cast<const SplineAreaSeries *>(&series))
        return QStringLiteral("spline area");
    if (dynamic_cast<const StepAreaSeries *>(&series))
        return QStringLiteral("step area");
    if (dynamic_cast<const AreaSeries *>(&series))
        return QStringLiteral("area");
    if (dynamic_cast<const SplineSeries *>(&series))
        return QStringLiteral("spline");
    if (dynamic_cast<const LineSeries *>(&series))
        return QStringLiteral("line");
    return QStringLiteral("other");
}

// Returns the first behaviour of the wanted type, or null when the chart has none. The pointer is
// borrowed from the chart's own list, so it must not be deleted or used after the chart is gone.
template <class Behavior> Behavior *behaviorOf(const ChartView &chart)
{
    for (const auto &behavior : chart.behaviors()) {
        if (auto *found = dynamic_cast<Behavior *>(behavior.get()))
            return found;
    }
    return nullptr;
}

// Compares by the sum of the three channel differences, not by each channel alone, and ignores
// alpha. With the default of 40, colours that differ by 20, 10 and 10 still match, while 20, 11
// and 10 do not.
bool near(QColor a, QRgb b, int tolerance = 40)
{
    const QColor c = QColor::fromRgba(b);
    return std::abs(a.red() - c.red()) + std::abs(a.green() - c.green()) + std::abs(a.blue() - c.blue()) <=
           tolerance;
}

// Gives a calendar day as the number a date axis works with, so tests can pass dates to
// dataToPixel.
double dayValue(int y, int m, int d)
{
    return cartesian_sample::dateValue(QDate(y, m, d));
}

// Pixels of colour (within tolerance) in the columns [from, to) of image.
int countColour(const QImage &image, QRgb colour, int from, int to)
{
    int count = 0;
    // Clamping to the image lets callers pass columns that fall partly outside it; a range wholly
    // outside counts as 0. All rows are scanned, so labels or texts painted in the same colour
    // within these columns are counted as well as the series.
    for (int x = std::max(0, from); x < std::min(image.width(), to); ++x) {
        for (int y = 0; y < image.height(); ++y)
            count += near(image.pixelColor(x, y), colour, 30) ? 1 : 0;
    }
    return count;
}

} // namespace

class TestLineAreaSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // QTest calls this before each test function and again before each data row, so the random
    // numbers a test draws do not depend on which tests or rows ran earlier.
    void init() { SampleRandom::seed(); }

    // One row per sample key. The kinds and names lists run in parallel, and the length of kinds
    // is also the expected number of series; points is the length that each series of the sample
    // must have.
    void eachKeyOpensItsSample_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("viewClass");
        QTest::addColumn<QStringList>("kinds"); // one per series, in order
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("legend");
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<bool>("transposed");
        const QStringList two = {"line", "line"};
        QTest::newRow("default line")
            << "default_line_chart"
            << "LineDefault" << two << QStringList{"Germany", "England"} << 7 << "" << false << true << false;
        QTest::newRow("dashed line") << "line_with_dashes"
                                     << "LineDashed" << QStringList{"line", "line", "line", "line"}
                                     << QStringList{"Singapore", "Saudi Arabia", "Spain", "Portugal"} << 7
                                     << "" << false << true << false;
        QTest::newRow("multi colour") << "multi_colored_line"
                                      << "LineMultiColor" << QStringList{"line"} << QStringList{""} << 21
                                      << "" << false << false << false;
        QTest::newRow("customized line") << "customized_line_chart"
                                         << "CustomizedLine" << QStringList{"line"} << QStringList{"Sales"}
                                         << 16 << "" << false << false << false;
        QTest::newRow("animation line") << "animation_line_chart"
                                        << "AnimationLineDefault" << QStringList{"line"} << QStringList{""}
                                        << 11 << "" << false << false << false;
        QTest::newRow("line shader") << "line_shader"
                                     << "LineZone" << QStringList{"line"} << QStringList{""} << 61 << ""
                                     << false << false << false;
        QTest::newRow("area shader") << "area_shader"
                                     << "AreaZone" << QStringList{"area"} << QStringList{"US"} << 12 << ""
                                     << false << true << false;
        QTest::newRow("spline range area")
            << "spline_range_area"
            << "SplineRangeArea" << QStringList{"spline range area", "spline range area"}
            << QStringList{"Product A", "Product B"} << 6 << "Product price comparison" << true << true
            << false;
        QTest::newRow("default spline") << "default_spline_chart"
                                        << "SplineDefault" << QStringList{"spline", "spline"}
                                        << QStringList{"High", "Low"} << 12 << "" << false << true << false;
        QTest::newRow("dashed spline")
            << "spline_with_dashes"
            << "SplineDashed" << QStringList{"spline", "spline", "spline"}
            << QStringList{"Brazil", "Sweden", "Greece"} << 8 << "" << false << true << false;
        QTest::newRow("spline types") << "spline_types"
                                      << "SplineTypes" << QStringList{"spline"} << QStringList{""} << 21 << ""
                                      << false << true << false;
        QTest::newRow("vertical spline")
            << "vertical_spline_chart"
            << "SplineVertical" << QStringList{"spline", "spline"} << QStringList{"London", "France"} << 7
            << "" << false << true << true;
        QTest::newRow("customized spline") << "customized_spline_chart"
                                           << "SplineCustomization" << QStringList{"spline"}
                                           << QStringList{""} << 9 << "" << false << false << false;
        QTest::newRow("animation spline") << "animation_spline_chart"
                                          << "AnimationSplineDefault" << QStringList{"spline"}
                                          << QStringList{""} << 11 << "" << false << false << false;
        QTest::newRow("default area")
            << "default_area_chart"
            << "AreaDefault" << QStringList{"area", "area"} << QStringList{"Product A", "Product B"} << 6
            << "" << false << true << false;
        QTest::newRow("empty points")
            << "area_with_emptypoints"
            << "AreaEmpty" << QStringList{"area"} << QStringList{""} << 10 << "" << false << true << false;
        QTest::newRow("vertical area")
            << "vertical_area_chart"
            << "AreaVertical" << QStringList{"area", "area"} << QStringList{"Organic", "Others"} << 15 << ""
            << false << true << true;
        QTest::newRow("axis crossing") << "area_axis_crossing"
                                       << "AreaAxisCrossingBaseValue" << QStringList{"area"}
                                       << QStringList{""} << 7 << "" << false << true << false;
        QTest::newRow("animation area") << "animation_area_chart"
                                        << "AnimationAreaDefault" << QStringList{"area"} << QStringList{""}
                                        << 8 << "" << false << false << false;
        QTest::newRow("range area") << "range_area"
                                    << "RangeArea" << QStringList{"range area"} << QStringList{"London"}
                                    << 100 << "Average temperature variation" << false << true << false;
        QTest::newRow("step area") << "step_area"
                                   << "StepArea" << QStringList{"step area", "step area"}
                                   << QStringList{"High", "Low"} << 18 << "Temperature variation of Paris"
                                   << true << true << false;
        QTest::newRow("spline area") << "spline_area"
                                     << "SplineArea" << QStringList{"spline area", "spline area"}
                                     << QStringList{"India", "China"} << 9 << "Inflation rate" << true << true
                                     << false;
    }
    void eachKeyOpensItsSample()
    {
        QFETCH(QString, key);
        QFETCH(QString, viewClass);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, names);
        QFETCH(int, points);
        QFETCH(QString, title);
        QFETCH(bool, legend);
        QFETCH(bool, tooltip);
        QFETCH(bool, transposed);
        const auto view = openSample(key);
        QVERIFY(view);
        // className() comes from the meta-object, so a view class that lacks Q_OBJECT would report
        // the name of its base here and fail.
        QCOMPARE(QString::fromLatin1(view->metaObject()->className()), viewClass);
        // The failure message doubles as the test's output, so a sample that could not be built
        // tells why.
        QVERIFY2(view->failureMessage().isEmpty(), qPrintable(view->failureMessage()));
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const CartesianChartDescription &d = chart->description();
        QCOMPARE(d.title, title);
        QCOMPARE(d.legend.visible, legend);
        QCOMPARE(d.isTransposed, transposed);
        // The tooltip column states only whether the chart has a tooltip at all; its settings are
        // checked in the tests of single samples.
        QCOMPARE(bool(tooltipOf(*chart)), tooltip);
        // This must come before the loop: QCOMPARE leaves the function on a mismatch, which keeps
        // the indexing of d.series below within bounds.
        QCOMPARE(int(d.series.size()), kinds.size());
        const CartesianGeometry &g = chart->chartGeometry();
        for (int s = 0; s < kinds.size(); ++s) {
            const CartesianSeries &series = *d.series[size_t(s)];
            QCOMPARE(kindOf(series), kinds[s]);
            QCOMPARE(series.name, names[s]);
            QCOMPARE(series.data.size(), points);
            // Read from the computed geometry rather than the description, so it tells that the
            // layout really took the series in.
            QVERIFY(g.series[size_t(s)].visible);
            // Every series of these samples is drawn 2 wide unless it is a band's border.
            QCOMPARE(series.width, 2.0);
        }
        // Checked only for samples with a legend; each series then has to have exactly one entry.
        if (legend)
            QCOMPARE(int(g.legend.items.size()), kinds.size());
    }

    // The values lie close to both sides of the two thresholds, 32 and 28, and in the middle of
    // the bands. 32.1 must still be blue and 31.9 already green, so a threshold that moves by more
    // than a tenth shows up.
    void lineShaderColoursTheThreeBands_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<uint>("colour");
        QTest::newRow("33 blue") << 33.0 << uint(0xFF0408C3);
        QTest::newRow("just above 32 blue") << 32.1 << uint(0xFF0408C3);
        QTest::newRow("just below 32 green") << 31.9 << uint(0xFF1A7017);
        QTest::newRow("30 green") << 30.0 << uint(0xFF1A7017);
        QTest::newRow("just above 28 green") << 28.1 << uint(0xFF1A7017);
        QTest::newRow("just below 28 red") << 27.9 << uint(0xFFE50B0A);
        QTest::newRow("26 red") << 26.0 << uint(0xFFE50B0A);
    }
    void lineShaderColoursTheThreeBands()
    {
        QFETCH(double, value);
        QFETCH(uint, colour);
        const auto view = openSample(QStringLiteral("line_shader"));
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const CartesianSeries &series = *chart->description().series.front();
        QVERIFY(series.onCreateShader);
        const QRectF plot = chart->plotArea();
        // The shader is painted alone over the bare plot rectangle, without the line, so its
        // colour can be read at values where the line does not pass. It gets the chart's own plot
        // area, which is what makes positions from dataToPixel valid in this image.
        QImage image(chart->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(plot, series.onCreateShader(plot));
        painter.end();
        // Only the value matters for the band; the year merely has to be one the axis can place.
        // The result is an optional, hence the check before it is dereferenced.
        const auto at = chart->dataToPixel(dayValue(1980, 1, 1), value);
        QVERIFY(at);
        // An exact comparison without tolerance: a blend of two neighbouring bands would not pass,
        // even close to a threshold.
        QCOMPARE(image.pixel(at->toPoint()), QRgb(colour));
    }

    void lineShaderTrackballWritesXAndValue()
    {
        const auto view = openSample(QStringLiteral("line_shader"));
        auto *chart = sampleChart<CartesianChart>(*view);
        auto *trackball = behaviorOf<TrackballBehavior>(*chart);
        QVERIFY(trackball);
        QVERIFY(!trackball->lineVisible);
        QCOMPARE(trackball->format, QStringLiteral("point.x : point.y"));
        // Tracking 1980: its box reads "1980 : ...", with no coloured dot beside it.
        const auto at = chart->dataToPixel(dayValue(1980, 1, 1), 30);
        QVERIFY(at);
        // The tap goes through the chart's pointer handling, the way a user's tap reaches the
        // trackball, instead of setting its points directly.
        chart->dispatchPointer({PointerEvent::Type::Tap, *at});
        // Keeps the event loop running until the trackball has points or the wait times out, so
        // the test does not rely on the tap being handled at once.
        QTRY_VERIFY(!trackball->points().empty());
        // value(0) gives an empty string when there are no texts, so that case ends in a readable
        // failure rather than an index out of range.
        QVERIFY2(trackball->texts(*chart).value(0).startsWith(QStringLiteral("1980 : ")),
                 qPrintable(trackball->texts(*chart).join(QLatin1Char('|'))));
        // The trackball is painted by itself on a transparent image, so each opaque pixel found
        // below belongs to it and none to the series, whose line has colours of its own.
        QImage overlay(chart->size(), QImage::Format_ARGB32);
        overlay.fill(Qt::transparent);
        QPainter painter(&overlay);
        painter.setRenderHint(QPainter::Antialiasing);
        trackball->paintOverlay(painter, *chart);
        painter.end();
        int drawn = 0;
        int coloured = 0;
        for (int y = 0; y < overlay.height(); ++y) {
            for (int x = 0; x < overlay.width(); ++x) {
                const QColor pixel = overlay.pixelColor(x, y);
                // Skips the background and the half-transparent pixels of antialiased edges, whose
                // colour is not reliable.
                if (pixel.alpha() < 200)
                    continue;
                ++drawn;
                // Black, white and grey have a saturation of 0, so a box with plain text adds
                // nothing here, while a dot in a strong colour such as the series' blue would. The
                // limit of 100, out of 255, leaves room for slightly tinted greys.
                coloured += pixel.hsvSaturation() > 100 ? 1 : 0;
            }
        }
        QVERIFY2(drawn > 100, qPrintable(QString::number(drawn))); // the box is there
        QCOMPARE(coloured, 0);
    }

    // The first two rows differ by one pixel of width: 520 by 520 still takes the larger box, 521
    // by 520 the smaller one. They pin the switch to "wider than tall". The other two rows do the
    // same job for the line sample, where the height at which the box stands changes too, from 14
    // to 17 percent.
    void colourKeysFollowTheWindowShape_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("yPercent");
        QTest::newRow("area square") << "area_shader" << QSize(520, 520) << QSizeF(80, 80) << 14.0;
        QTest::newRow("area one wider") << "area_shader" << QSize(521, 520) << QSizeF(45, 45) << 14.0;
        QTest::newRow("line portrait") << "line_shader" << QSize(400, 600) << QSizeF(80, 60) << 14.0;
        QTest::newRow("line landscape") << "line_shader" << QSize(700, 400) << QSizeF(60, 42) << 17.0;
    }
    void colourKeysFollowTheWindowShape()
    {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(QSizeF, box);
        QFETCH(double, yPercent);
        const auto view = openSample(key, size);
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        // What the chart paints holds the key in the box the window's shape asks for.
        const QImage drawn = chart->toImage();
        QVERIFY(!drawn.isNull());
        // Also guards the front() call that follows, which needs a non-empty list.
        QCOMPARE(int(chart->annotations().size()), 1);
        const auto *shown = dynamic_cast<const ColourKeyAnnotation *>(chart->annotations().front().get());
        QVERIFY(shown);
        const QRectF expected = shown->boxIn(*chart);
        QCOMPARE(expected.size(), box);
        // The box is placed by its centre, at 85 percent of the chart's width and yPercent of its
        // height. For a chart 520 by 520 and 14 percent that is the point (442, 72.8).
        QCOMPARE(expected.center(), QPointF(chart->width() * 0.85, chart->height() * yPercent / 100));
        // The comparison is strict, so a square window does not count as landscape.
        QCOMPARE(ColourKeyAnnotation::isLandscape(*chart), size.width() > size.height());
        // The first key row's circle is drawn about that box's centre.
        const QRgb firstColour = key == QLatin1String("area_shader") ? 0xFF74B6C2 : 0xFF0408C3;
        int inBox = 0;
        // Looks 50 pixels to either side of the centre and up to 60 above it, since the first row
        // lies in the upper half of the key. With a centre at y 72.8 the rows run from 12 to 71;
        // std::max keeps them from going above the image in low windows.
        for (int x = int(expected.center().x()) - 50; x < int(expected.center().x()) + 50; ++x) {
            for (int y = std::max(0, int(expected.center().y()) - 60); y < int(expected.center().y()); ++y)
                inBox += near(drawn.pixelColor(x, y), firstColour, 20) ? 1 : 0;
        }
        // Asks for clearly more than a few stray pixels, so that single antialiased ones of a
        // similar colour do not pass for the circle.
        QVERIFY2(inBox > 40, qPrintable(QString::number(inBox)));
    }

    // Each season ends on one pixel column from the top of the area to its foot,
    // at its share of the plot's width.
    void areaShaderBoundariesAreStraight_data()
    {
        // The sizes give plots of different widths and proportions, so a boundary that is right
        // only for one width or one rounding shows up in another row.
        QTest::addColumn<QSize>("size");
        QTest::newRow("520x520") << QSize(520, 520);
        QTest::newRow("760x560") << QSize(760, 560);
        QTest::newRow("1000x800") << QSize(1000, 800);
        QTest::newRow("480x800") << QSize(480, 800);
    }
    void areaShaderBoundariesAreStraight()
    {
        QFETCH(QSize, size);
        const auto view = openSample(QStringLiteral("area_shader"), size);
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const QImage drawn = chart->grab().toImage();
        const QRectF plot = chart->chartGeometry().plotArea;
        // Each entry holds a boundary's share of the plot's width and the fill colours left and
        // right of it. The colour after one boundary is the colour before the next, and the last
        // one returns to the first colour.
        const struct {
            double share;
            QRgb before, after;
        } boundaries[] = {{0.165, 0xFF74B6C2, 0xFF4BBD8A},
                          {0.416, 0xFF4BBD8A, 0xFFFFBA53},
                          {0.666, 0xFFFFBA53, 0xFFC26E15},
                          {0.918, 0xFFC26E15, 0xFF74B6C2}};
        for (const auto &boundary : boundaries) {
            // Cut down to a whole column. With a plot that starts at 50 and is 410 wide, the share
            // 0.165 gives 50 + 67.65 = 117.65, so column 117 is expected.
            const int expected = int(plot.left() + boundary.share * plot.width());
            // Row by row, the first column of the next season near the boundary.
            std::set<int> columns;
            int rows = 0;
            // Leaves out the outermost rows of the plot, where its edge could be painted over the
            // area.
            for (int y = int(plot.top()) + 1; y < int(plot.bottom()) - 1; ++y) {
                // Four columns to each side are far enough from the blended edge to show the pure
                // colours and near enough to stay within the two seasons.
                const int from = expected - 4, to = expected + 4;
                if (!near(drawn.pixelColor(from, y), boundary.before, 6) ||
                    !near(drawn.pixelColor(to, y), boundary.after, 6))
                    continue; // the area does not reach this row on both sides
                ++rows;
                int x = from;
                // Always ends: the pixel at "to" was found to have the colour after the boundary,
                // so at the latest the search stops there.
                while (x < to && !near(drawn.pixelColor(x, y), boundary.after, 6))
                    ++x;
                columns.insert(x);
            }
            // Without this the test could pass on a handful of rows, or blame the boundary when
            // the area was not painted at all.
            QVERIFY2(rows > plot.height() / 4, qPrintable(QString::number(rows)));
            QStringList seen;
            for (int x : columns)
                seen << QString::number(x);
            // A set keeps each column once, so a size of 1 means that all the rows examined agree.
            // A slanted or ragged boundary gives several columns, and the message lists them.
            QVERIFY2(columns.size() == 1, qPrintable(QStringLiteral("%1: columns %2, expected about %3")
                                                         .arg(boundary.share)
                                                         .arg(seen.join(QLatin1Char(' ')))
                                                         .arg(expected)));
            // One pixel of slack for rounding the boundary to a column. Reading begin() is sound
            // because the size was just checked to be 1.
            QVERIFY(std::abs(*columns.begin() - expected) <= 1);
        }
        QVERIFY(testsupport::shootImage(
            drawn, QStringLiteral("area_shader-%1x%2").arg(size.width()).arg(size.height())));
    }

    void multiColouredLineChangesAtTheStretchYears()
    {
        const auto view = openSample(QStringLiteral("multi_colored_line"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const SeriesData &data = chart->description().series.front()->data;
        QCOMPARE(int(data.pointColors.size()), 21);
        QList<int> changes;
        // Compares each point with the one before it, so the loop starts at 1 and a change is
        // booked under the year of the first point in the new colour. Three changes mean four
        // stretches, and the list also proves that no colour flickers in between.
        for (int i = 1; i < data.size(); ++i) {
            if (data.pointColors[size_t(i)] != data.pointColors[size_t(i - 1)])
                changes << SeriesData::toDateTime(data.x[size_t(i)]).date().year();
        }
        QCOMPARE(changes, (QList<int>{1931, 1936, 1941}));
        QCOMPARE(data.pointColors.front(), QColor::fromRgba(0xFFF8B883));
        QCOMPARE(data.pointColors.back(), QColor::fromRgba(0xFF00BDAE));
        QVERIFY(behaviorOf<TrackballBehavior>(*chart));
    }

    // Lengths alternate between dash and gap: 15 drawn, 3 left out, 3 drawn, 3 left out, then from
    // the start again. The spline sample differs only in its long dash of 12.
    void dashedSamplesShareOnePattern_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<qreal>>("pattern");
        QTest::newRow("lines") << "line_with_dashes" << QList<qreal>{15, 3, 3, 3};
        QTest::newRow("splines") << "spline_with_dashes" << QList<qreal>{12, 3, 3, 3};
    }
    void dashedSamplesShareOnePattern()
    {
        QFETCH(QString, key);
        QFETCH(QList<qreal>, pattern);
        const auto view = openSample(key);
        auto *chart = sampleChart<CartesianChart>(*view);
        // All series of a sample are compared with the same pattern, so giving one of them its own
        // dashes breaks this test.
        for (const auto &series : chart->description().series) {
            QCOMPARE(series->dashArray, pattern);
            QVERIFY(series->markerSettings.isVisible);
        }
        // The x axis counts whole years: no "1997.5".
        for (const auto &label : chart->chartGeometry().axes[0].labels)
            QVERIFY2(!label.text.contains(QLatin1Char('.')), qPrintable(label.text));
    }

    // The same four years are expected in all rows, so the label list has to follow the data's
    // order and not the order on screen, even when the layout runs from right to left.
    void defaultLineLabelsBothEndYears_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("520") << QSize(520, 520) << Qt::LeftToRight;
        QTest::newRow("760x560") << QSize(760, 560) << Qt::LeftToRight;
        QTest::newRow("760x560 right to left") << QSize(760, 560) << Qt::RightToLeft;
    }
    void defaultLineLabelsBothEndYears()
    {
        QFETCH(QSize, size);
        QFETCH(Qt::LayoutDirection, direction);
        const auto view = openSample(QStringLiteral("default_line_chart"), size, direction);
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const auto &x = chart->chartGeometry().axes[0];
        QStringList texts;
        for (const auto &label : x.labels) {
            // The geometry may also hold labels that are not shown; only the visible ones take
            // part in the comparison of texts.
            if (label.visible)
                texts << label.text;
        }
        QCOMPARE(texts, (QStringList{"2005", "2007", "2009", "2011"}));
        // The end labels stand on the plot's ends, moved inside it rather than
        // centred on them.
        const QRectF plot = chart->plotArea();
        // Taking the smaller left and the larger right edge of the two end labels makes the check
        // independent of which of them stands on the left, as the layout direction is part of the
        // data.
        const QRectF first = x.labels.front().rect, last = x.labels.back().rect;
        const double left = std::min(first.left(), last.left());
        const double right = std::max(first.right(), last.right());
        QVERIFY2(std::abs(left - plot.left()) < 1, qPrintable(QString::number(left)));
        QVERIFY2(std::abs(right - plot.right()) < 1, qPrintable(QString::number(right)));
    }

    // Months and days outside their usual range must roll over into neighbouring months and years
    // instead of giving an invalid date. Day 0 is the last day of the month before, so day 0 of
    // February 2000 is 31 January.
    void overflowingDates_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day 0") << 2000 << 2 << 0 << QDate(2000, 1, 31);
        // Month 101 is 96 months, or 8 years, plus 5: May 2008. Day 99 then runs past May's 31
        // days and June's 30, which leaves 38, and past July's 31, which leaves 7 August.
        QTest::newRow("far on") << 2000 << 101 << 99 << QDate(2008, 8, 7);
        QTest::newRow("month 0") << 2014 << 0 << 1 << QDate(2013, 12, 1);
        QTest::newRow("month 0 of 2000") << 2000 << 0 << 1 << QDate(1999, 12, 1);
        QTest::newRow("plain") << 2019 << 3 << 18 << QDate(2019, 3, 18);
        // Month 0 is December of the year before, here 1999, and month -12 lies twelve months
        // further back, in December 1998.
        QTest::newRow("month -12") << 2000 << -12 << 1 << QDate(1998, 12, 1);
        // 2000 is a leap year, so February has 29 days and day 30 is the first of March.
        QTest::newRow("leap day on") << 2000 << 2 << 30 << QDate(2000, 3, 1);
    }
    void overflowingDates()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, date);
        QCOMPARE(cartesian_sample::overflowingDate(year, month, day), date);
    }

    // The two ends are the dates overflowingDates expects for month 0 of 2000 and month 0 of 2014.
    // From December 1999 to December 2013 there are fifteen Decembers, which agrees with the 15
    // points in the table of keys.
    void verticalAreaStartsInDecember()
    {
        const auto view = openSample(QStringLiteral("vertical_area_chart"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const SeriesData &data = chart->description().series.front()->data;
        QCOMPARE(SeriesData::toDateTime(data.x.front()).date(), QDate(1999, 12, 1));
        QCOMPARE(SeriesData::toDateTime(data.x.back()).date(), QDate(2013, 12, 1));
        QCOMPARE(chart->description().plotAreaBorderWidth, 0.7);
    }

    // Calls the generator without a view and checks rules that must hold for random data whatever
    // the numbers are. Several seeds are used so that they do not rest on one lucky sequence.
    void rangeAreaGeneratorKeepsItsBand()
    {
        for (std::uint32_t seed : {1u, 7u, 20240611u}) {
            std::mt19937 random(seed);
            const SeriesData data = range_area::getData(random);
            QCOMPARE(data.size(), 100);
            QCOMPARE(int(data.low.size()), 100);
            // The four dates checked fit month i + 2 and day i of the year 2000, rolled over as in
            // overflowingDates. Index 0 is day 0 of February, so 31 January; index 1 is 1 March;
            // index 2 is 2 April; index 99 is month 101, day 99, so 7 August 2008.
            QCOMPARE(SeriesData::toDateTime(data.x.front()).date(), QDate(2000, 1, 31));
            QCOMPARE(SeriesData::toDateTime(data.x[1]).date(), QDate(2000, 3, 1));
            QCOMPARE(SeriesData::toDateTime(data.x[2]).date(), QDate(2000, 4, 2));
            QCOMPARE(SeriesData::toDateTime(data.x.back()).date(), QDate(2008, 8, 7));
            // The starting level of the band's low end: the first low value has to lie within 1 of
            // it, just as each later one has to lie within 1 of its predecessor.
            double previous = 30;
            for (int i = 0; i < 100; ++i) {
                if (i > 0)
                    QVERIFY(data.x[size_t(i)] > data.x[size_t(i - 1)]);
                // The band is 10 wide and its low end never above its high end.
                QVERIFY(data.low[size_t(i)] <= data.y[size_t(i)]);
                // The tolerance only absorbs floating point error from adding and subtracting the
                // width.
                QVERIFY(std::abs(data.y[size_t(i)] - data.low[size_t(i)] - 10) < 1e-9);
                QVERIFY(std::abs(data.low[size_t(i)] - previous) < 1);
                previous = data.low[size_t(i)];
            }
        }
        // The same seed gives the same band.
        std::mt19937 a(5), b(5);
        // Two separate generators are needed: drawing from one advances its state, so a second
        // call on the same generator would continue the sequence instead of repeating it.
        QCOMPARE(range_area::getData(a).y, range_area::getData(b).y);
    }

    void rangeAreaTooltipShowsOneDecimal()
    {
        const auto view = openSample(QStringLiteral("range_area"));
        auto *chart = sampleChart<CartesianChart>(*view);
        // Keeps the tooltip's decimal places at 1, as the random values of this sample have long
        // fractions.
        QCOMPARE(tooltipOf(*chart)->decimalPlaces, 1);
        const auto &series = *chart->description().series.front();
        QCOMPARE(series.borderWidth, 2.0);
        QCOMPARE(series.opacity, 0.5);
    }

    // The spline area's legend fades its icons only: its texts keep the
    // theme's full contrast.
    void splineAreaLegendFadesOnlyItsIcons()
    {
        const auto view = openSample(QStringLiteral("spline_area"));
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const QImage image = renderedChart(*chart);
        const LegendGeometry &legend = chart->chartGeometry().legend;
        QVERIFY(!legend.items.empty());
        for (const LegendItemGeometry &item : legend.items) {
            int darkest = 255;
            // Cut to the image so that pixel() is never asked for a position outside it. The
            // search below expects dark text on a lighter ground: it starts at white and keeps the
            // darkest grey it meets.
            const QRect text = item.textRect.toRect() & image.rect();
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
            const int themeText = qGray(chart->theme().text.rgb());
            // Antialiased letters hold many lighter pixels, so only the darkest one is compared
            // with the theme's text colour, with a slack of 12 grey levels. Text that had been
            // faded along with the icons would not reach it.
            QVERIFY2(darkest <= themeText + 12, qPrintable(QStringLiteral("%1: darkest %2, theme text %3")
                                                               .arg(item.entry.text)
                                                               .arg(darkest)
                                                               .arg(themeText)));
            // The icon is fainter than its colour (with the series' own opacity) over white.
            const QColor icon = image.pixelColor(item.iconRect.center().toPoint());
            // The entry's colour carries its own alpha, so it is first laid over white by hand. A
            // channel of 100 at an alpha of 0.6 becomes 60 + 102 = 162. The icon must come out
            // more than 10 grey levels lighter than that, which only an extra fade on top of the
            // alpha can give.
            const QColor c = item.entry.color;
            const double a = c.alphaF();
            const QColor full(int(c.red() * a + 255 * (1 - a)), int(c.green() * a + 255 * (1 - a)),
                              int(c.blue() * a + 255 * (1 - a)));
            QVERIFY2(qGray(icon.rgb()) > qGray(full.rgb()) + 10,
                     qPrintable(icon.name() + QStringLiteral(" vs ") + full.name()));
        }
    }

    // For a range series, low holds the lower ends and y the upper ones. The first band stays
    // within 32 to 49 and the second within 10 to 30, so at least 2 units lie between them at
    // every point.
    void splineRangeBandsKeepApart()
    {
        const auto view = openSample(QStringLiteral("spline_range_area"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const auto &series = chart->description().series;
        const auto [aLow, aHigh] =
            std::minmax_element(series[0]->data.low.begin(), series[0]->data.low.end());
        QCOMPARE(*aLow, 32.0);
        QCOMPARE(*std::max_element(series[0]->data.y.begin(), series[0]->data.y.end()), 49.0);
        QCOMPARE(*std::min_element(series[1]->data.low.begin(), series[1]->data.low.end()), 10.0);
        QCOMPARE(*std::max_element(series[1]->data.y.begin(), series[1]->data.y.end()), 30.0);
        (void)aHigh;
        for (const auto &s : series)
            QCOMPARE(s->borderWidth, 3.0);
    }

    void emptyPointAreaHasTwoFilledParts()
    {
        const auto view = openSample(QStringLiteral("area_with_emptypoints"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const SeriesGeometry &g = chart->chartGeometry().series.front();
        QCOMPARE(int(g.paths.size()), 2);
        // Only the x of the result is used; 3e8 is just a value that the axis can place.
        // dataToPixel gives an optional here as well.
        const double x2004 = chart->dataToPixel(2004, 3e8)->x();
        const double x2007 = chart->dataToPixel(2007, 3e8)->x();
        // The gap splits the area into two paths instead of letting it drop to zero or bridge the
        // missing years. The first may end no later than 2004 and the second begin no earlier than
        // 2007, each with one pixel of slack.
        QVERIFY(g.paths[0].boundingRect().right() <= x2004 + 1);
        QVERIFY(g.paths[1].boundingRect().left() >= x2007 - 1);
        // Compact labels on the value axis.
        const AxisGeometry &y = chart->chartGeometry().axes.at(1);
        QStringList texts;
        for (const auto &label : y.labels)
            texts << label.text;
        QVERIFY2(texts.contains(QStringLiteral("200M")), qPrintable(texts.join(',')));
    }

    void areaStandsOnTheAxisCrossingAtMinusTwo()
    {
        const auto view = openSample(QStringLiteral("area_axis_crossing"));
        auto *chart = sampleChart<CartesianChart>(*view);
        const CartesianGeometry &g = chart->chartGeometry();
        // The x passed here does not matter, since only the height of the value -2 is read.
        const double atMinusTwo = chart->dataToPixel(0, -2)->y();
        const AxisGeometry &x = g.axes.at(0);
        QVERIFY(std::abs(x.line.y1() - atMinusTwo) < 1);
        // The area reaches down to that line and no further, negative values included.
        const QRectF area = g.series.front().paths.front().boundingRect();
        // y grows downwards in widget coordinates, so bottom() is the lowest point on screen. Were
        // the area to stand on 0 instead, or on the plot's foot, this edge would differ from the
        // axis line.
        QVERIFY(std::abs(area.bottom() - atMinusTwo) < 1);
        // The labels stay below the plot's bottom edge.
        for (const auto &label : x.labels)
            QVERIFY(label.rect.top() >= g.plotArea.bottom() - 1);
        QCOMPARE(chart->chartMargins(), QMarginsF(10, 10, 15, 10));
        QVERIFY(!tooltipOf(*chart)->canShowMarker);
        QCOMPARE(tooltipOf(*chart)->header, std::optional<QString>(QString()));
    }

    void stepAreaLeavesSixtyBelow()
    {
        const auto view = openSample(QStringLiteral("step_area"), {520, 520});
        auto *chart = sampleChart<CartesianChart>(*view);
        // Maps the chart's lower edge into the view's coordinates, as the chart need not be a
        // direct child at the top. In a view 520 tall the chart has to end at 460.
        const QPoint bottom = chart->mapTo(view.get(), QPoint(0, chart->height()));
        QCOMPARE(view->height() - bottom.y(), 60);
    }

    void filledSamplesShowThroughEachOther_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("step") << "step_area";
        QTest::newRow("spline") << "spline_area";
    }
    void filledSamplesShowThroughEachOther()
    {
        QFETCH(QString, key);
        const auto view = openSample(key);
        auto *chart = sampleChart<CartesianChart>(*view);
        for (const auto &series : chart->description().series) {
            // 0x99 is 153 of 255, an alpha of 0.6, so the rear area stays visible through the
            // front one. The transparency sits in the fill colour and not in the series' opacity,
            // which lets the border stay fully opaque.
            QCOMPARE(series->color.alpha(), 0x99);
            QCOMPARE(series->borderWidth, 2.0);
            QCOMPARE(series->borderColor.alpha(), 0xFF);
        }
    }

    // The number of points follows from the x range with both ends included: 0 to 10 gives 11
    // points and 1 to 8 gives 8. The y limits are inclusive too.
    void animatedSamplesDrawInTheirRanges_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("firstX");
        QTest::addColumn<int>("lastX");
        QTest::addColumn<int>("minY");
        QTest::addColumn<int>("maxY");
        QTest::newRow("line") << "animation_line_chart" << 0 << 10 << 5 << 94;
        QTest::newRow("spline") << "animation_spline_chart" << 0 << 10 << 15 << 84;
        QTest::newRow("area") << "animation_area_chart" << 1 << 8 << 10 << 94;
    }
    void animatedSamplesDrawInTheirRanges()
    {
        QFETCH(QString, key);
        QFETCH(int, firstX);
        QFETCH(int, lastX);
        QFETCH(int, minY);
        QFETCH(int, maxY);
        const auto view = openSample(key);
        auto *state = dynamic_cast<AnimatedValuesState *>(view->state());
        QVERIFY(state);
        auto *chart = sampleChart<CartesianChart>(*view);
        // The timer must already be running once the sample is open, with no action from the user.
        QVERIFY(state->driver().isPending());
        QCOMPARE(state->driver().intervalMs(), 2000);
        // Taken as a copy on purpose: the rebuilds below replace the data, and the last check
        // needs the values from before them.
        const std::vector<double> first = chart->description().series.front()->data.y;
        // Many draws: counts, x values and whole y values within their range.
        int lowest = 1000, highest = -1;
        // Rebuilds directly instead of waiting for the timer; at 2000 ms a round, sixty ticks
        // would take two minutes.
        for (int round = 0; round < 60; ++round) {
            view->rebuild();
            QCOMPARE(sampleChart<CartesianChart>(*view), chart); // the same chart moves to new data
            // A rebuild must leave the next tick scheduled, or the animation would stop after one
            // change.
            QVERIFY(state->driver().isPending());
            const SeriesData &data = chart->description().series.front()->data;
            QCOMPARE(data.size(), lastX - firstX + 1);
            for (int i = 0; i < data.size(); ++i) {
                QCOMPARE(data.x[size_t(i)], double(firstX + i));
                const double y = data.y[size_t(i)];
                // The samples draw whole numbers, so rounding must not change a value.
                QCOMPARE(y, std::round(y));
                QVERIFY(y >= minY && y <= maxY);
                lowest = std::min(lowest, int(y));
                highest = std::max(highest, int(y));
            }
        }
        // Shows that the draws really spread over the range rather than sitting on a few values.
        // For 5 to 94 the limit is 89 / 2 = 44 in whole numbers, so the extremes must lie at least
        // 45 apart. The seed set in init keeps this from failing by chance.
        QVERIFY(highest - lowest > (maxY - minY) / 2);
        QVERIFY(chart->description().series.front()->data.y != first);

        // Leaving the sample cancels the timer and drops the data.
        view->dispose();
        QVERIFY(!state->driver().isPending());
        QCOMPARE(state->data().size(), 0);
    }

    // Unlike the test above, this one never calls rebuild() but waits for the timer itself, which
    // proves that a tick leads to a build with new data and schedules the next one.
    void animatedSampleTickRedrawsOnce()
    {
        const auto view = openSample(QStringLiteral("animation_area_chart"));
        auto *state = dynamic_cast<AnimatedValuesState *>(view->state());
        auto *chart = sampleChart<CartesianChart>(*view);
        const std::vector<double> before = chart->description().series.front()->data.y;
        int builds = 0;
        // Connected only after the sample was opened, so builds made while opening it are not
        // counted.
        connect(view.get(), &SampleView::built, this, [&builds] { ++builds; });
        // Runs the event loop for up to 4 seconds, twice the interval of 2000 ms, which leaves
        // room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(builds >= 1, 4000);
        QVERIFY(state->driver().isPending());
        QVERIFY(chart->description().series.front()->data.y != before);
    }

    void dashPathWalksTheContours_data()
    {
        QTest::addColumn<QList<qreal>>("intervals");
        QTest::addColumn<QList<double>>("contours"); // lengths of straight contours
        QTest::addColumn<QList<double>>("pieces");   // start, end of each drawn piece, along its contour
        QTest::newRow("10, 5 over 40")
            << QList<qreal>{10, 5} << QList<double>{40} << QList<double>{0, 10, 15, 25, 30, 40};
        // The third dash would run from 30 to 40, but the contour ends at 35, so the dash is cut
        // there and not carried over to another contour.
        QTest::newRow("cut at the end")
            << QList<qreal>{10, 5} << QList<double>{35} << QList<double>{0, 10, 15, 25, 30, 35};
        // The list's position carries on: the second contour starts with 6, not 4.
        QTest::newRow("carries across contours")
            << QList<qreal>{4, 2, 6, 2} << QList<double>{5, 10} << QList<double>{0, 4, 0, 6, 8, 10};
    }
    void dashPathWalksTheContours()
    {
        QFETCH(QList<qreal>, intervals);
        QFETCH(QList<double>, contours);
        QFETCH(QList<double>, pieces);
        QPainterPath source;
        double y = 0;
        // Each contour is a horizontal line that starts at x 0, so the x of a point equals its
        // distance along the contour and can be compared with pieces directly. The lines are set
        // 20 apart, and moveTo begins a new subpath for each.
        for (double length : contours) {
            source.moveTo(0, y);
            source.lineTo(length, y);
            y += 20;
        }
        // One list serves the whole path and keeps its position between contours. With 4, 2, 6, 2
        // over lengths 5 and 10, the first contour takes the dash of 4 and the gap of 2, which
        // passes its end. The second therefore opens with the dash of 6, skips 2 and begins the
        // next dash of 4 at 8, where it is cut at 10.
        CircularIntervalList list(intervals);
        const QPainterPath dashed = dash_path::dashPath(source, list);
        const QList<QPolygonF> drawn = dashed.toSubpathPolygons();
        // Each drawn dash is a subpath of its own, and pieces holds two numbers for it. The check
        // also keeps the indexing below within bounds.
        QCOMPARE(drawn.size() * 2, pieces.size());
        for (int i = 0; i < drawn.size(); ++i) {
            QCOMPARE(drawn[i].first().x(), pieces[2 * i]);
            QCOMPARE(drawn[i].last().x(), pieces[2 * i + 1]);
        }
    }

    // Gaps stand at the odd positions of the pattern. A single gap of 0 makes the whole line
    // solid, even when another gap is not 0, as in 10, 5, 3, 0. A dash of 0 has no such effect,
    // and an empty pattern draws a solid line.
    void dashedLineIsSolidWithAZeroGap_data()
    {
        QTest::addColumn<QList<qreal>>("pattern");
        QTest::addColumn<bool>("solid");
        QTest::newRow("10, 5 dashed") << QList<qreal>{10, 5} << false;
        QTest::newRow("zero gap solid") << QList<qreal>{10, 0} << true;
        QTest::newRow("second gap zero solid") << QList<qreal>{10, 5, 3, 0} << true;
        QTest::newRow("no pattern solid") << QList<qreal>{} << true;
        QTest::newRow("zero dash still dashed") << QList<qreal>{0, 5, 10, 5} << false;
    }
    void dashedLineIsSolidWithAZeroGap()
    {
        QFETCH(QList<qreal>, pattern);
        QFETCH(bool, solid);
        QImage image(120, 10, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The path runs over the full width of the image, so on a solid line no column of the
        // sampled row may stay white. A pen 2 wide centred on y 5 covers rows 4 and 5 completely.
        QPainterPath path(QPointF(0, 5));
        path.lineTo(120, 5);
        QPen pen(Qt::black, 2);
        // Flat caps end each dash at its exact length; square or round ones would reach into the
        // gaps and narrow them.
        pen.setCapStyle(Qt::FlatCap);
        dash_path::drawDashedLine(painter, pattern, pen, path);
        painter.end();
        int blank = 0;
        for (int x = 0; x < 120; ++x)
            blank += qGray(image.pixel(x, 5)) > 200 ? 1 : 0;
        // Works in both directions: solid rows must have no white pixel at all, and dashed ones at
        // least one.
        QCOMPARE(blank == 0, solid);
    }

    void customizedSplineIsSolidTealThenDashedPink()
    {
        const auto view = openSample(QStringLiteral("customized_spline_chart"), {700, 500});
        auto *chart = sampleChart<CartesianChart>(*view);
        QVERIFY(chart);
        const QImage image = chart->toImage();
        // Only the x of each point is used, to find the columns of the three years; the second
        // argument is merely a value that the axis can place.
        const int x2020 = int(chart->dataToPixel(dayValue(2020, 1, 1), 1.5)->x());
        const int x2016 = int(chart->dataToPixel(dayValue(2016, 1, 1), 2)->x());
        const int x2024 = int(chart->dataToPixel(dayValue(2024, 1, 1), 1.9)->x());
        // The colour changes at 2020, so two columns on each side of it are left out, where the
        // width of the line and its antialiasing can mix both colours. Each half must hold plenty
        // of its own colour and none of the other.
        QVERIFY(countColour(image, 0xFF00A8B5, x2016, x2020 - 2) > 200);
        QCOMPARE(countColour(image, 0xFFF67280, x2016, x2020 - 2), 0);
        QVERIFY(countColour(image, 0xFFF67280, x2020 + 2, x2024) > 100);
        QCOMPARE(countColour(image, 0xFF00A8B5, x2020 + 2, x2024), 0);
        // The dashed half leaves gaps along the curve: fewer pink pixels per column
        // than teal ones in the solid half.
        const double tealPerColumn = countColour(image, 0xFF00A8B5, x2016, x2020 - 2) / double(x2020 - x2016);
        const double pinkPerColumn = countColour(image, 0xFFF67280, x2020 + 2, x2024) / double(x2024 - x2020);
        QVERIFY2(pinkPerColumn < tealPerColumn,
                 qPrintable(QStringLiteral("%1 %2").arg(pinkPerColumn).arg(tealPerColumn)));
        // Eight pieces were handed to the painter.
        QCOMPARE(int(chart->chartGeometry().series.front().curves.size()), 8);
    }

    // Both views are alive before either is painted. If the anchors were kept in one shared place,
    // the view opened last would overwrite those of the first, and the big view would then paint
    // its text in the wrong spot.
    void twoCustomizedSplinesKeepTheirOwnAnchors()
    {
        // Each view paints its own texts from its own anchors: a second, smaller
        // view draws its "Original data" where its own 2017 point lies.
        const auto big = openSample(QStringLiteral("customized_spline_chart"), {800, 600});
        const auto small = openSample(QStringLiteral("customized_spline_chart"), {400, 300});
        for (const auto *view : {big.get(), small.get()}) {
            auto *chart = sampleChart<CartesianChart>(*view);
            const QImage image = chart->toImage();
            const QPointF p2017 = *chart->dataToPixel(dayValue(2017, 1, 1), 1.5);
            // Teal text pixels just below the 2017 point.
            int text = 0;
            // The curve has the same teal as the text at this year, so the search starts 12 pixels
            // below the point to stay clear of the line. It reaches 60 pixels to the right and
            // ends at the foot of the image in the smaller view.
            for (int x = int(p2017.x()); x < int(p2017.x()) + 60; ++x) {
                for (int y = int(p2017.y()) + 12; y < int(p2017.y()) + 40 && y < image.height(); ++y)
                    text += near(image.pixelColor(x, y), 0xFF00A8B5, 60) ? 1 : 0;
            }
            // A low limit, because small antialiased letters leave few pixels close to the pure
            // colour, even with the wider tolerance of 60.
            QVERIFY2(text > 10, qPrintable(QString::number(text)));
        }
    }
};

// Supplies main() along with the application object that widgets need. The moc file is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestLineAreaSamples)
#include "test_line_area_samples.moc"
