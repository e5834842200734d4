#include "charts/circular/circular_chart.h"
#include "charts/core/chart_export.h"
#include "support/test_case.h"

#include <QRegularExpression>
#include <QTest>

using namespace charts;

namespace {

// The page boxes of a PDF written by Qt: "/MediaBox [0 0 w h]", one per page.
QList<QSizeF> mediaBoxes(const QByteArray &pdf)
{
    QList<QSizeF> boxes;
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        boxes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return boxes;
}

} // namespace

class TestChartExport : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void onePageOfTheImageSize_data()
    {
        QTest::addColumn<QSize>("chartSize");
        QTest::addColumn<double>("ratio");
        QTest::newRow("wide at ratio 3 (landscape)") << QSize(300, 200) << 3.0;
        QTest::newRow("tall at ratio 1 (portrait)") << QSize(200, 320) << 1.0;
        QTest::newRow("square at ratio 3 (portrait)") << QSize(250, 250) << 3.0;
    }
    void onePageOfTheImageSize()
    {
        QFETCH(QSize, chartSize);
        QFETCH(double, ratio);
        CircularChart chart;
        chart.setAnimationsEnabled(false);
        CircularSeries series;
        series.points = {{"A", 1}, {"B", 2}};
        chart.setSeries(series);
        const QImage image = chart.toImage(ratio, chartSize);
        QCOMPARE(image.size(), chartSize * ratio);
        const QByteArray pdf = imageToPdf(image);
        QVERIFY(pdf.startsWith("%PDF"));
        const QList<QSizeF> boxes = mediaBoxes(pdf);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(std::abs(boxes[0].width() - image.width()) < 0.5 &&
                     std::abs(boxes[0].height() - image.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(boxes[0].width()).arg(boxes[0].height())));
        QVERIFY(pdf.contains("/Subtype /Image"));
    }

    void emptyImageGivesNothing() { QVERIFY(imageToPdf(QImage()).isEmpty()); }
};

QTEST_MAIN(TestChartExport)
#include "test_chart_export.moc"
