/*
 * Checks where a DataAnnotation lands on a chart and in which order it is painted. The position
 * tests ask boxIn() for the rectangle and hold data positions against dataToPixel() of the same
 * chart, so they follow the layout instead of fixed pixel numbers. The picture tests add the
 * annotation to the chart, render it and read single pixels chosen to lie inside or outside the
 * box. Each test builds its own chart, with animations off and a size and description set before a
 * position is asked for.
 */
#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/cartesian/data_annotation.h"
#include "charts/cartesian/line_series.h"
#include "charts/circular/circular_chart.h"
#include "support/test_case.h"

#include <QDate>
#include <QPainter>
#include <QTest>

using namespace charts;

namespace {

// Fixes the y axis at 0 to 40000, so that 34000 is above the tallest column (32000) yet inside the
// plot, and 40000 is exactly its top edge. The tests below rely on both.
void visitors(CartesianChart &chart)
{
    CartesianChartDescription d;
    d.primaryYAxis.minimum = 0;
    d.primaryYAxis.maximum = 40000;
    auto columns = std::make_shared<ColumnSeries>();
    columns->data.categories = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    columns->data.y = {12500, 14000, 22000, 26000, 19000, 28000, 32000};
    d.series.push_back(columns);
    chart.setAnimationsEnabled(false);
    chart.resize(500, 300);
    chart.setDescription(d);
}

} // namespace

class TestDataAnnotation : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void placedAtDataCoordinates_data()
    {
        QTest::addColumn<QVariant>("x");
        QTest::addColumn<int>("alignment");
        // The category's index counted from 0, so "Wed" is 3 and "Thu" is 4. It gives the test a
        // numeric x for dataToPixel() that doesn't depend on the category lookup being tested.
        QTest::addColumn<double>("slot");
        QTest::addColumn<QPointF>(
            "corner"); // of the box at the position: 0 left/top, 0.5 middle, 1 right/bottom
        QTest::newRow("category, centred")
            << QVariant(QStringLiteral("Wed")) << int(Qt::AlignCenter) << 3.0 << QPointF(0.5, 0.5);
        QTest::newRow("category, top left")
            << QVariant(QStringLiteral("Thu")) << int(Qt::AlignLeft | Qt::AlignTop) << 4.0 << QPointF(0, 0);
        QTest::newRow("slot number, bottom right")
            << QVariant(1.0) << int(Qt::AlignRight | Qt::AlignBottom) << 1.0 << QPointF(1, 1);
    }
    void placedAtDataCoordinates()
    {
        QFETCH(QVariant, x);
        QFETCH(int, alignment);
        QFETCH(double, slot);
        QFETCH(QPointF, corner);
        CartesianChart chart;
        visitors(chart);
        DataAnnotation note;
        note.x = x;
        note.y = 34000;
        note.alignment = Qt::Alignment(alignment);
        // Draws nothing: only the box is measured here, and its size comes from the line below.
        note.content = [](QPainter &, const QRectF &) {};
        note.size = QSizeF(170, 50);
        const auto box = note.boxIn(chart);
        QVERIFY(box);
        const QPointF at = *chart.dataToPixel(slot, 34000);
        // The corner is the share of the box that lies left of and above the position. Centred,
        // the 170 x 50 box starts 85 left and 25 up; with right and bottom alignment it starts the
        // full 170 and 50 away, so its bottom right corner is on the position.
        const QPointF expected = at - QPointF(170 * corner.x(), 50 * corner.y());
        QVERIFY(QLineF(box->topLeft(), expected).length() < 1e-6);
    }

    // A category the axis doesn't have gives an empty result from boxIn(), not a box at some
    // fallback place.
    void unknownCategoryIsNotDrawn()
    {
        CartesianChart chart;
        visitors(chart);
        DataAnnotation note;
        note.x = QStringLiteral("Holiday");
        QVERIFY(!note.boxIn(chart));
    }

    void dateAndPixelPositions()
    {
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::DateTime);
        auto line = std::make_shared<LineSeries>();
        line->data.setPoints({{QDate(2016, 1, 1), 1.0}, {QDate(2017, 1, 1), 2.0}});
        d.series.push_back(line);
        chart.setDescription(d);
        DataAnnotation watermark;
        watermark.x = QDate(2016, 7, 1);
        watermark.y = 1.5;
        watermark.text = QStringLiteral("€ - $");
        // Neither size nor alignment is set, so the box has to come from the text, and the check
        // on its centre also pins centring as the default alignment.
        const auto box = watermark.boxIn(chart);
        QVERIFY(box);
        // A plain date stands for the start of that day, so the expected x is built from
        // startOfDay().
        const QPointF expected =
            *chart.dataToPixel(SeriesData::fromDateTime(QDate(2016, 7, 1).startOfDay()), 1.5);
        QVERIFY(QLineF(box->center(), expected).length() < 1e-6);

        DataAnnotation pixel;
        pixel.coordinateUnit = AnnotationUnit::Pixel;
        pixel.x = 40.0;
        pixel.y = 30;
        pixel.size = {20, 10};
        pixel.content = [](QPainter &, const QRectF &) {};
        // In pixel units x and y are taken as they are, past the date axis of this chart: the 20 x
        // 10 box runs from 30 to 50 across and from 25 to 35 down.
        QCOMPARE(pixel.boxIn(chart)->center(), QPointF(40, 30));
    }

    void pieInsideAnAnnotationIsDrawnAndClipped()
    {
        CartesianChart chart;
        // Leaves room above the plot for the clipping check: the 80 pixel box will reach 40 pixels
        // over the top edge, which still falls within the 60 pixel margin and so within the image.
        chart.setChartMargins({60, 60, 60, 60});
        visitors(chart);
        CircularChart pie;
        pie.setAnimationsEnabled(false);
        CircularSeries series;
        series.radiusPercent = 100;
        // A lone point takes the whole circle whatever its value, so any pixel well inside the pie
        // is red.
        series.points = {{"Facebook", 90}};
        series.points[0].color = Qt::red;
        pie.setSeries(series);
        auto inset = std::make_shared<DataAnnotation>();
        inset.get()->x = QStringLiteral("Fri");
        inset->y = 34000;
        inset->size = {80, 80};
        inset->region = AnnotationRegion::Plot;
        inset->content = DataAnnotation::chartContent(&pie);
        chart.addAnnotation(inset);
        const QImage image = chart.toImage(1.0, chart.size());
        const QRectF box = *inset->boxIn(chart);
        QCOMPARE(image.pixelColor(box.center().toPoint()), QColor(Qt::red));
        // Across the top of the plot, the part above it is cut off.
        inset->y = 40000;
        // The chart shares ownership of the inset, so the new y shows in the next picture without
        // adding it again.
        const QImage clipped = chart.toImage(1.0, chart.size());
        const QPoint centre = inset->boxIn(chart)->center().toPoint();
        // The centre is now on the plot's top edge. With a radius of about 40, both samples at 20
        // pixels would hit the pie; only the lower one may, and the upper one has to show the
        // chart's background.
        QCOMPARE(clipped.pixelColor(centre + QPoint(0, 20)), QColor(Qt::red));
        QCOMPARE(clipped.pixelColor(centre - QPoint(0, 20)), chart.theme().background);
    }

    // An annotation behind the series lies over the plot's background and grid but
    // under the line; one above it (the default) covers the line.
    void behindSeriesIsDrawnBeforeTheSeries_data()
    {
        QTest::addColumn<bool>("behind");
        QTest::newRow("behind the series") << true;
        QTest::newRow("above the series") << false;
    }
    void behindSeriesIsDrawnBeforeTheSeries()
    {
        QFETCH(bool, behind);
        CartesianChart chart;
        chart.setAnimationsEnabled(false);
        chart.resize(500, 300);
        CartesianChartDescription d;
        d.primaryXAxis = ChartAxis::usualX(AxisKind::Numeric);
        d.primaryYAxis.minimum = 0;
        d.primaryYAxis.maximum = 10;
        auto line = std::make_shared<LineSeries>();
        line->data.x = {0, 10};
        line->data.y = {5, 5};
        // Thick enough that the sample on the line, rounded to whole pixels, still falls on solid
        // colour and not on a blended edge.
        line->width = 6;
        line->color = QColor(0x20, 0x60, 0xC0);
        d.series.push_back(line);
        chart.setDescription(d);
        const QColor block(0xE0, 0x30, 0x30);
        auto note = std::make_shared<DataAnnotation>();
        note->x = 5.0;
        note->y = 5;
        note->size = {80, 60};
        note->content = [block](QPainter &painter, const QRectF &box) { painter.fillRect(box, block); };
        if (behind)
            note->layer = AnnotationLayer::BehindSeries;
        chart.addAnnotation(note);
        const QPoint onLine = chart.dataToPixel(5, 5)->toPoint();
        // 20 pixels down is clear of the line, which reaches 3 from its middle, but inside the
        // block, which reaches 30. The block must show there in both rows, which proves that it
        // was drawn at all when the line covers its middle.
        const QPoint offLine = onLine + QPoint(0, 20);
        // Exporting an image and grabbing the widget are separate ways to a picture, and both must
        // keep the same layer order.
        for (const QImage &image : {chart.toImage(1.0, chart.size()), chart.grab().toImage()}) {
            QCOMPARE(image.pixelColor(onLine), behind ? line->color : block);
            QCOMPARE(image.pixelColor(offLine), block);
        }
    }
};

QTEST_MAIN(TestDataAnnotation)
#include "test_data_annotation.moc"
