// A line is drawn as straight pieces with a round dot where it turns: the
// picture must be the one Qt gives when it strokes the whole line with round
// joins and caps, pixel for pixel but for the shading of a few edge pixels.
#include "charts/cartesian/cartesian_layout.h"
#include "charts/cartesian/line_series.h"
#include "charts/cartesian/series_painters.h"
#include "charts/core/chart_theme.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace charts;

namespace {

constexpr QSize kSize(480, 360);

enum class Shape { Zigzag, Wave, Spline, Upright };

std::shared_ptr<CartesianSeries> lineOf(Shape shape)
{
    std::shared_ptr<CartesianSeries> line;
    if (shape == Shape::Spline)
        line = std::make_shared<SplineSeries>();
    else
        line = std::make_shared<LineSeries>();
    uint32_t seed = 7;
    const int points = shape == Shape::Wave ? 200 : 40;
    for (int i = 0; i < points; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double jitter = double(seed >> 16) / 65536.0;
        line->data.x.push_back(i);
        // Sharp turns both ways, as a live trace swings; or a smooth wave.
        line->data.y.push_back(shape == Shape::Wave ? 10 * std::sin(i * 0.05) : (i % 2 ? 8 : -8) * jitter);
    }
    line->color = QColor(0xC0, 0x6C, 0x84);
    return line;
}

struct Drawn {
    QImage ours;      // as the chart paints the line
    QImage reference; // the whole line stroked by Qt
};

Drawn draw(Shape shape, double width, double opacity, QList<qreal> dashes)
{
    CartesianChartDescription chart;
    chart.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
    chart.isTransposed = shape == Shape::Upright;
    auto line = lineOf(shape);
    line->width = width;
    line->opacity = opacity;
    line->dashArray = dashes;
    chart.series = {line};
    CartesianLayoutOptions options;
    options.size = QSizeF(kSize);
    const CartesianGeometry g = layoutCartesianChart(chart, options);
    const SeriesGeometry &sg = g.series[0];
    const auto blank = [] {
        QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    };
    Drawn drawn{blank(), blank()};
    {
        QPainter painter(&drawn.ours);
        painter.setRenderHint(QPainter::Antialiasing);
        line->defaultPainter().paint(painter, sg, *line, ChartTheme::light());
    }
    {
        QPainter painter(&drawn.reference);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(sg.clip);
        painter.setPen(seriesStroke(*line, sg, sg.color, width));
        for (const QPolygonF &run : sg.polylines)
            painter.drawPolyline(run);
        for (const QPainterPath &path : sg.paths)
            painter.drawPath(path);
    }
    return drawn;
}

int inkOf(QRgb c)
{
    return 255 - std::min({qRed(c), qGreen(c), qBlue(c)});
}

struct Difference {
    int inked = 0;     // pixels the reference inks at all
    int differing = 0; // pixels whose colour differs by more than a shade
    int missing = 0;   // pixels well inked in one picture and not touched in the other
    int thinned = 0;   // pixels the reference covers whole that show lighter (a seam across the line)
};

Difference compare(const QImage &ours, const QImage &reference)
{
    // The colour of a pixel the line covers whole: the darkest of the reference.
    int fullInk = 0;
    for (int y = 0; y < reference.height(); ++y) {
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < reference.width(); ++x)
            fullInk = std::max(fullInk, inkOf(b[x]));
    }
    Difference d;
    for (int y = 0; y < ours.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            const int inkA = inkOf(a[x]), inkB = inkOf(b[x]);
            d.inked += inkB > 0;
            const int most =
                std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                          std::abs(qBlue(a[x]) - qBlue(b[x]))});
            d.differing += most > 48;
            d.missing += (inkA > 64 && inkB == 0) || (inkB > 64 && inkA == 0);
            d.thinned += inkB == fullInk && inkA < fullInk - 12;
        }
    }
    return d;
}

} // namespace

class TestLineStroke : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void lineLooksAsQtStrokesIt_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QList<qreal>>("dashes");
        QTest::newRow("zigzag, 2 px") << int(Shape::Zigzag) << 2.0 << 1.0 << QList<qreal>{};
        QTest::newRow("zigzag, 8 px") << int(Shape::Zigzag) << 8.0 << 1.0 << QList<qreal>{};
        QTest::newRow("upright zigzag, 2 px") << int(Shape::Upright) << 2.0 << 1.0 << QList<qreal>{};
        QTest::newRow("gentle wave, 3 px") << int(Shape::Wave) << 3.0 << 1.0 << QList<qreal>{};
        QTest::newRow("spline, 2 px") << int(Shape::Spline) << 2.0 << 1.0 << QList<qreal>{};
        QTest::newRow("spline, 6 px") << int(Shape::Spline) << 6.0 << 1.0 << QList<qreal>{};
        QTest::newRow("translucent") << int(Shape::Zigzag) << 6.0 << 0.5 << QList<qreal>{};
        QTest::newRow("dashed") << int(Shape::Zigzag) << 3.0 << 1.0 << QList<qreal>{6, 3};
    }
    void lineLooksAsQtStrokesIt()
    {
        QFETCH(int, shape);
        QFETCH(double, width);
        QFETCH(double, opacity);
        QFETCH(QList<qreal>, dashes);
        const Drawn drawn = draw(Shape(shape), width, opacity, dashes);
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        testsupport::shootImage(drawn.ours, QStringLiteral("line_stroke_%1").arg(tag));
        testsupport::shootImage(drawn.reference, QStringLiteral("line_stroke_%1_reference").arg(tag));
        const Difference d = compare(drawn.ours, drawn.reference);
        qInfo("%d pixels inked, %d differ by more than a shade, %d missing on one side, %d thinned", d.inked,
              d.differing, d.missing, d.thinned);
        QVERIFY(d.inked > 1000);
        // No joint, end or stretch of the line is lost or made up; where pieces
        // meet, a few edge pixels are shaded a little differently.
        QCOMPARE(d.missing, 0);
        // Inside the line a few pixels by the joints are shaded lighter (the line's
        // shading there comes from a dot's edge); a seam between pieces shows as
        // hundreds (1.5-6% of the line's pixels where it ran on straight).
        QVERIFY2(d.thinned * 200 < d.inked * 3, qPrintable(QString::number(d.thinned)));
        QVERIFY2(d.differing * 100 < d.inked, qPrintable(QString::number(d.differing)));
    }
};

QTEST_MAIN(TestLineStroke)
#include "test_line_stroke.moc"
