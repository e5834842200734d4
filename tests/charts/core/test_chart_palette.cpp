// The palette's near-white entries stay visible on a white chart: their
// shapes get an outline, the other entries and dark charts draw none.

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/circular/circular_chart.h"
#include "charts/core/chart_palette.h"
#include "support/test_case.h"

#include <QTest>

using namespace charts;

namespace {

// Pixels along the row through the middle of the image that differ clearly from
// both the fill and the background.
int outlinePixels(const QImage &image, QRgb fill, QRgb background)
{
    // Lightness runs from 0 to 255. For a 0xEEEEEE fill (238) on white (255) a pixel counts only
    // below 213, so neither the fill nor a blend of the two is taken for an outline. For the blue
    // fill 0xFF4B87B9 (130) anything from 156 to 229 counts as well, so the expected zero also
    // rules out softly blended column sides.
    int count = 0;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const int toFill = qAbs(c.lightness() - QColor(fill).lightness());
        const int toBackground = qAbs(c.lightness() - QColor(background).lightness());
        if (toFill > 25 && toBackground > 25)
            ++count;
    }
    return count;
}

} // namespace

class TestChartPalette : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // The QRgb columns need unsigned values. 0x7F212121 would fit an int, so without its u suffix
    // the row would stream an int into a QRgb column, which QTest rejects.
    void inkAndTextOnAFill_data()
    {
        QTest::addColumn<QRgb>("preferred");
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("ink");
        QTest::addColumn<QRgb>("text");
        // Grey text stays on white and goes on dark blue; black on yellow.
        QTest::newRow("white box") << 0xFF424242u << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFF000000u << 0xFF424242u;
        QTest::newRow("dark blue box")
            << 0xFF424242u << 0xFF1E56A0u << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFFFFFu;
        QTest::newRow("yellow box") << 0xFFE0E0E0u << 0xFFF5D04Cu << 0xFF202020u << 0xFF000000u
                                    << 0xFF000000u;
        // Half-transparent dark grey: mid grey over white, nearly black over a dark chart.
        QTest::newRow("translucent box, light chart")
            << 0xFF424242u << 0x7F212121u << 0xFFFFFFFFu << 0xFF000000u << 0xFF000000u;
        QTest::newRow("translucent box, dark chart")
            << 0xFFE0E0E0u << 0x7F212121u << 0xFF202020u << 0xFFFFFFFFu << 0xFFE0E0E0u;
    }
    // In these rows the readable text is either the preferred colour, kept where it can be read,
    // or the same colour that inkOn picks for the box.
    void inkAndTextOnAFill()
    {
        QFETCH(QRgb, preferred);
        QFETCH(QRgb, fill);
        QFETCH(QRgb, background);
        QFETCH(QRgb, ink);
        QFETCH(QRgb, text);
        // fromRgba keeps the alpha. The QColor(QRgb) constructor would make 0x7F212121 opaque, and
        // the background could no longer matter.
        const QColor box = QColor::fromRgba(fill);
        QCOMPARE(inkOn(box, QColor::fromRgba(background)), QColor::fromRgba(ink));
        QCOMPARE(readableOn(QColor::fromRgba(preferred), box, QColor::fromRgba(background)),
                 QColor::fromRgba(text));
    }

    void outlineOnlyWhereTheFillMeltsIn_data()
    {
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("cream on white") << QRgb(0xFFFFF0DB) << QRgb(0xFFFFFFFF) << true;
        QTest::newRow("light grey on white") << QRgb(0xFFEEEEEE) << QRgb(0xFFFFFFFF) << true;
        // Grey at lightness 238 is only 13 away from this surface at 251, while the yellow in the
        // next row is about 80 away from white and needs no outline.
        QTest::newRow("light grey on the light surface") << QRgb(0xFFEEEEEE) << QRgb(0xFFFAF9FD) << true;
        QTest::newRow("yellow on white") << QRgb(0xFFFFCD60) << QRgb(0xFFFFFFFF) << false;
        QTest::newRow("blue on white") << QRgb(0xFF4B87B9) << QRgb(0xFFFFFFFF) << false;
        QTest::newRow("cream on dark") << QRgb(0xFFFFF0DB) << QRgb(0xFF202020) << false;
        QTest::newRow("transparent fill") << QRgb(0x10EEEEEE) << QRgb(0xFFFFFFFF) << false;
    }

    // An invalid QColor from faintFillOutline means no outline. A valid one has to stand out from
    // the fill: for cream, at lightness 237, it must be darker than 197.
    void outlineOnlyWhereTheFillMeltsIn()
    {
        QFETCH(QRgb, fill);
        QFETCH(QRgb, background);
        QFETCH(bool, outlined);
        const QColor outline = faintFillOutline(QColor::fromRgba(fill), QColor::fromRgba(background));
        QCOMPARE(outline.isValid(), outlined);
        if (outlined)
            QVERIFY(outline.lightness() < QColor::fromRgba(fill).lightness() - 40);
    }

    // Axes and grid are off so that their lines do not cross the middle row, and animations are
    // off so that the image shows finished shapes. The row cuts the outline on the left and on the
    // right of the shape, hence at least two pixels.
    void nearWhiteColumnsAndSlicesAreDrawnWithAnOutline()
    {
        CartesianChart columns;
        columns.setAnimationsEnabled(false);
        CartesianChartDescription d;
        d.primaryXAxis.isVisible = false;
        d.primaryYAxis.isVisible = false;
        d.primaryYAxis.majorGridWidth = 0;
        auto s = std::make_shared<ColumnSeries>();
        s->data.categories = {"A"};
        s->data.y = {1};
        s->color = QColor::fromRgba(0xFFEEEEEE);
        d.series = {s};
        columns.setDescription(d);
        QVERIFY(outlinePixels(columns.toImage(1.0, QSize(200, 200)), 0xFFEEEEEE, 0xFFFFFFFF) >= 2);

        // The description holds this same series object through the shared pointer, so the new
        // colour is already in d when it is set again.
        s->color = QColor::fromRgba(0xFF4B87B9);
        columns.setDescription(d);
        QCOMPARE(outlinePixels(columns.toImage(1.0, QSize(200, 200)), 0xFF4B87B9, 0xFFFFFFFF), 0);

        CircularChart pie;
        pie.setAnimationsEnabled(false);
        CircularSeries series;
        series.points = {{"Diesel", 1}};
        series.points[0].color = QColor::fromRgba(0xFFFFF0DB);
        pie.setSeries(series);
        QVERIFY(outlinePixels(pie.toImage(1.0, QSize(200, 200)), 0xFFFFF0DB, 0xFFFFFFFF) >= 2);
    }
};

QTEST_MAIN(TestChartPalette)
#include "test_chart_palette.moc"
