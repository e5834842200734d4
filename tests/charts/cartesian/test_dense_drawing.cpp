// Dense lines are drawn from a few points per pixel column: the picture must
// be the one the full line gives, and pointer features must still reach the
// real points.
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/cartesian_renderer.h"
#include "charts/cartesian/financial_series.h"
#include "charts/cartesian/line_reduction.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/trackball_behavior.h"
#include "support/test_case.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace charts;

namespace {

constexpr int kPoints = 60000;
constexpr QSize kSize(800, 400);

enum class Shape { Spikes, Gaps, Steps, Zoomed, Upright };

// A noisy wave with the feature the row is about.
std::shared_ptr<LineSeries> denseLine(Shape shape)
{
    auto line = std::make_shared<LineSeries>();
    uint32_t seed = 4242;
    for (int i = 0; i < kPoints; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double y = 50 + 30 * std::sin(i * 0.0003) + double(seed >> 16) / 65536.0 * 8;
        if (shape == Shape::Spikes && i % 7919 == 0)
            y = i % 2 ? 140 : -40; // one point far out, up or down
        if (shape == Shape::Steps)
            y = 20 * double((i / 5000) % 4) + double(seed >> 16) / 65536.0; // flat levels and jumps
        if (shape == Shape::Gaps && (i / 3000) % 4 == 3)
            y = kEmpty; // empty stretches
        if (shape == Shape::Gaps && i % 5003 == 0)
            y = kEmpty; // single empty points
        line->data.x.push_back(i);
        line->data.y.push_back(y);
    }
    return line;
}

CartesianChartDescription chartOf(std::shared_ptr<LineSeries> line, Shape shape)
{
    CartesianChartDescription d;
    d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    if (shape == Shape::Zoomed) {
        // A part of the data in view: points beyond both edges exist.
        d.primaryXAxis.minimum = 21000;
        d.primaryXAxis.maximum = 33000;
    }
    d.isTransposed = shape == Shape::Upright; // pixel rows instead of columns
    d.series = {std::move(line)};
    return d;
}

QImage paint(const CartesianChartDescription &chart, const CartesianGeometry &g)
{
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCartesianChart(painter, chart, g, ChartTheme::light(), false);
    painter.end();
    return image;
}

// How far apart two pictures of a line on white are.
struct Difference {
    int pixels = 0;    // pixels that differ at all
    int lost = 0;      // pixels mostly covered in one picture and not touched in the other
    int strongest = 0; // the largest difference of one channel, 0..255
};

int inkOf(QRgb c)
{
    return 255 - std::min({qRed(c), qGreen(c), qBlue(c)});
}

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] == pb[x])
                continue;
            ++d.pixels;
            d.strongest =
                std::max({d.strongest, std::abs(qRed(pa[x]) - qRed(pb[x])),
                          std::abs(qGreen(pa[x]) - qGreen(pb[x])), std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            const int inkA = inkOf(pa[x]), inkB = inkOf(pb[x]);
            d.lost += (inkA > 100 && inkB == 0) || (inkB > 100 && inkA == 0);
        }
    }
    return d;
}

// Pixels the full picture inks that the reduced one leaves empty, and pixels
// the reduced one inks where the full one has nothing in that pixel or beside
// it along the x axis (a filled gap, a wick too long).
std::pair<int, int> lostAndMadeUp(const QImage &reduced, const QImage &full)
{
    int lost = 0, madeUp = 0;
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 1; x + 1 < reduced.width(); ++x) {
            const auto inkAt = [&](const QImage &image, int dx) { return inkOf(image.pixel(x + dx, y)); };
            lost += inkAt(full, 0) > 100 && inkAt(reduced, 0) == 0;
            madeUp +=
                inkAt(reduced, 0) > 100 && inkAt(full, -1) == 0 && inkAt(full, 0) == 0 && inkAt(full, 1) == 0;
        }
    }
    qInfo("%d lost, %d made up", lost, madeUp);
    return {lost, madeUp};
}

} // namespace

class TestDenseDrawing : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void reducedLineLooksLikeTheFullLine_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("differing"); // at most this share of the picture, in percent
        QTest::newRow("spikes") << int(Shape::Spikes) << 2;
        QTest::newRow("gaps") << int(Shape::Gaps) << 2;
        QTest::newRow("steps") << int(Shape::Steps) << 2;
        QTest::newRow("zoomed") << int(Shape::Zoomed) << 2;
        // A band's edge across a pixel row is a step where the stroke's is a
        // ramp: the long shallow edges of this line shade more pixels differently.
        QTest::newRow("upright") << int(Shape::Upright) << 3;
    }

    void reducedLineLooksLikeTheFullLine()
    {
        QFETCH(int, shape);
        QFETCH(int, differing);
        const auto line = denseLine(Shape(shape));
        const auto chart = chartOf(line, Shape(shape));
        CartesianLayoutOptions options;
        options.size = QSizeF(kSize);
        const CartesianGeometry reduced = layoutCartesianChart(chart, options);
        const SeriesGeometry &sg = reduced.series[0];
        QVERIFY(sg.reduced);
        // Noisy columns are filled as bands: that is the drawing compared here.
        QVERIFY(sg.banded);
        QVERIFY(!sg.bandSpans.empty());
        // The same layout with every point drawn.
        CartesianGeometry full = reduced;
        SeriesGeometry &fg = full.series[0];
        fg.polylines = buildLineRuns(line->data.x, line->data.y, fg.xMap, fg.yMap, fg.transposed, false,
                                     fg.plotArea.width())
                           .runs;
        fg.reduced = false;
        fg.banded = false;
        size_t drawn = 0, all = 0;
        for (const auto &run : sg.polylines)
            drawn += size_t(run.size());
        for (const auto &run : fg.polylines)
            all += size_t(run.size());
        QVERIFY2(drawn * 3 < all, qPrintable(QStringLiteral("%1 of %2 points drawn").arg(drawn).arg(all)));
        // Gaps stay gaps: as many runs as the full line has.
        QCOMPARE(sg.polylines.size(), fg.polylines.size());

        const QImage a = paint(chart, reduced), b = paint(chart, full);
        const Difference d = compare(a, b);
        if (const QString shots = qEnvironmentVariable("BREVALO_SHOTS"); !shots.isEmpty()) {
            a.save(shots + QStringLiteral("/dense_%1_reduced.png").arg(QTest::currentDataTag()));
            b.save(shots + QStringLiteral("/dense_%1_full.png").arg(QTest::currentDataTag()));
        }
        qInfo("%d pixels differ (largest channel difference %d), %d covered in one and empty in the other",
              d.pixels, d.strongest, d.lost);
        // Every pixel the line covers in one picture it touches in the other:
        // no peak, edge or gap is lost. Antialiased edges are shaded a little
        // differently (a column's extremes stand at one x each instead of many).
        QCOMPARE(d.lost, 0);
        QCOMPARE(lostAndMadeUp(a, b).second, 0);
        QVERIFY(d.pixels < kSize.width() * kSize.height() * differing / 100);
    }

    // More candles than pixel columns are drawn one mark per pixel column (the
    // lowest low to the highest high, the first open to the last close): every
    // wick and body of the full drawing is still inked, and each mark answers
    // for a real candle.
    void mergedCandlesLookLikeAllCandles()
    {
        constexpr int kCandles = 6000;
        auto candles = std::make_shared<CandleSeries>();
        uint32_t seed = 99;
        double close = 100;
        for (int i = 0; i < kCandles; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double open = close;
            close = open + (double(seed >> 16) / 65536.0 - 0.5) * 4;
            double high = std::max(open, close) + double(seed & 0xFF) / 128.0;
            double low = std::min(open, close) - double((seed >> 8) & 0xFF) / 128.0;
            if (i % 997 == 0)
                high += 40; // a lone long wick up
            if (i % 1499 == 0)
                low -= 40; // and down
            candles->data.x.push_back(i);
            candles->data.y.push_back(high);
            candles->data.low.push_back(low);
            candles->data.open.push_back(open);
            candles->data.close.push_back(close);
        }
        CartesianChartDescription chart;
        chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        chart.series = {candles};
        CartesianLayoutOptions options;
        options.size = QSizeF(kSize);
        const CartesianGeometry merged = layoutCartesianChart(chart, options);
        const SeriesGeometry &mg = merged.series[0];
        QVERIFY(!mg.segments.empty());
        QVERIFY(mg.segments.size() <= size_t(mg.plotArea.width()) + 1);
        // The same layout with every candle drawn.
        CartesianGeometry full = merged;
        SeriesGeometry &fg = full.series[0];
        fg.segments.clear();
        fg.lines.clear();
        SeriesLayoutContext c;
        c.data = &candles->data;
        c.plotArea = fg.plotArea;
        c.xMap = fg.xMap;
        c.yMap = fg.yMap;
        c.x = candles->data.x;
        c.yHigh = candles->data.y;
        c.yLow = candles->data.low;
        c.slotWidth = 1;
        c.xAscending = false; // drawn one by one
        candles->layout(c, fg);
        QCOMPARE(fg.segments.size(), size_t(kCandles));

        const QImage a = paint(chart, merged), b = paint(chart, full);
        const Difference d = compare(a, b);
        if (const QString shots = qEnvironmentVariable("BREVALO_SHOTS"); !shots.isEmpty()) {
            a.save(shots + QStringLiteral("/dense_candles_merged.png"));
            b.save(shots + QStringLiteral("/dense_candles_full.png"));
        }
        qInfo("%d pixels differ (largest channel difference %d), %d covered in one and empty in the other",
              d.pixels, d.strongest, d.lost);
        // No wick extent or body is lost, and none is made up: the colours of
        // candles that share a pixel column are mixed differently, and a mark
        // is as wide as the wicks it stands for reach together.
        const auto [lost, madeUp] = lostAndMadeUp(a, b);
        QCOMPARE(lost, 0);
        QCOMPARE(madeUp, 0);

        // Each mark stands for the real candle with its column's highest high,
        // in that candle's colour.
        for (const SegmentGeometry &s : mg.segments) {
            QVERIFY(s.pointIndex >= 0 && s.pointIndex < kCandles);
            QCOMPARE(s.position.y(), mg.yMap.toPixel(candles->data.y[size_t(s.pointIndex)]));
            QCOMPARE(s.color, fg.segments[size_t(s.pointIndex)].color);
            QCOMPARE(s.hollow, fg.segments[size_t(s.pointIndex)].hollow);
        }
        // The trackball at a long wick reports that candle.
        CartesianChart view;
        view.setAnimationsEnabled(false);
        view.resize(kSize);
        view.setDescription(chart);
        QCOMPARE(view.chartGeometry().series[0].segments.size(), mg.segments.size());
        auto trackball = std::make_shared<TrackballBehavior>();
        view.addBehavior(trackball);
        QVERIFY(trackball->showAt(view, *view.dataToPixel(997 * 3, 100)));
        QCOMPARE(trackball->points().size(), size_t(1));
        const TrackballPoint p = trackball->points().front();
        QCOMPARE(p.pointIndex, 997 * 3);
        QCOMPARE(p.yValue, candles->data.y[997 * 3]);
    }

    // The trackball stands on a real point of a reduced line, a spike among them.
    void trackballFindsTheRealPoints()
    {
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(kSize);
        auto line = denseLine(Shape::Spikes);
        line->name = QStringLiteral("Flow");
        chart.setDescription(chartOf(line, Shape::Spikes));
        QVERIFY(chart.chartGeometry().series[0].reduced);
        auto trackball = std::make_shared<TrackballBehavior>();
        chart.addBehavior(trackball);
        const int spike = 7919 * 3; // an odd multiple: up at 140
        QCOMPARE(line->data.y[spike], 140.0);
        QVERIFY(trackball->showAt(chart, *chart.dataToPixel(spike, 60)));
        QCOMPARE(trackball->points().size(), size_t(1));
        const TrackballPoint p = trackball->points().front();
        // The pointer lands on a pixel column of about 75 points: the nearest one to it.
        QVERIFY2(std::abs(p.pointIndex - spike) < 60, qPrintable(QString::number(p.pointIndex)));
        QCOMPARE(p.yValue, line->data.y[size_t(p.pointIndex)]);
        QCOMPARE(p.position, *chart.dataToPixel(p.pointIndex, p.yValue));
        // Empty points are passed over.
        auto gaps = denseLine(Shape::Gaps);
        chart.setDescription(chartOf(gaps, Shape::Gaps));
        QVERIFY(trackball->showAt(chart, *chart.dataToPixel(10500, 50)));
        QVERIFY(!std::isnan(gaps->data.y[size_t(trackball->points().front().pointIndex)]));
        QVERIFY(std::abs(trackball->points().front().pointIndex - 10500) > 1000);
    }

    // A selected point of a reduced line keeps the line in its colour; another
    // series' selection dims it.
    void selectionOfAReducedLine()
    {
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(kSize);
        auto line = denseLine(Shape::Spikes);
        auto other = std::make_shared<LineSeries>();
        other->data.x = {0, 30000, 59999};
        other->data.y = {0, 10, 0};
        auto d = chartOf(line, Shape::Spikes);
        d.series.push_back(other);
        chart.setDescription(d);
        SelectionSettings settings;
        settings.enable = true;
        settings.unselectedOpacity = 0.3;
        chart.setSelection(settings);
        const QColor own = chart.chartGeometry().series[0].color;
        chart.selectDataPoints(7919, 0);
        QCOMPARE(chart.chartGeometry().series[0].color, own);
        QVERIFY(chart.chartGeometry().series[1].color.alphaF() < 0.5);
        chart.selectDataPoints(1, 1);
        QVERIFY(chart.chartGeometry().series[0].color.alphaF() < 0.5);
    }
};

QTEST_MAIN(TestDenseDrawing)
#include "test_dense_drawing.moc"
