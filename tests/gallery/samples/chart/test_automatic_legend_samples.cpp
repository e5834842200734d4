#include "charts/cartesian/cartesian_chart.h"
#include "charts/circular/circular_chart.h"
#include "charts/circular/triangular_chart.h"
#include "gallery/samples/gallery_sample_harness.h"
#include "sample_gallery/gallery_window.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QFontMetricsF>
#include <QSplitter>
#include <QtTest>

using namespace charts;

namespace {

// What a sample's chart shows of its legend and series, whatever its kind.
struct LegendPlace {
    LegendGeometry legend;
    QRectF plotArea;
    double seriesWidth = 0; // the circle's diameter, or the plot's width
};

LegendPlace legendPlace(const SampleView &view)
{
    LegendPlace place;
    if (auto *chart = sampleChart<CircularChart>(view)) {
        const CircularFrame f = chart->frame();
        place = {f.legend, f.plotArea, 2 * f.circle.radius};
    } else if (auto *chart = sampleChart<CartesianChart>(view)) {
        place = {chart->chartGeometry().legend, chart->plotArea(), chart->plotArea().width()};
    }
    return place;
}

// The samples whose legend takes its place automatically.
constexpr const char *automaticLegendKeys[] = {"chart_with_legend", "legend_with_various_options",
                                               "radialbar_with_legend", "customized_radialbar_chart",
                                               "cartesian_legend_various_options"};

void automaticLegendSamples()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("rightToLeft");
    for (const char *key : automaticLegendKeys) {
        QTest::newRow(key) << QString::fromLatin1(key) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 rtl").arg(QLatin1String(key))))
            << QString::fromLatin1(key) << true;
    }
}

// The gallery window at windowSize (its list beside the sample), or with the list
// folded away and the sample area at areaSize.
void sizeGallery(sample_gallery::GalleryWindow &window, QSize windowSize, QSize areaSize = {})
{
    auto *splitter = window.findChild<QSplitter *>();
    if (areaSize.isValid()) {
        splitter->setSizes({0, 1});
        QCoreApplication::processEvents();
        windowSize = areaSize + (window.size() - window.sampleArea()->size());
    } else {
        splitter->setSizes({280, 900});
    }
    window.resize(windowSize);
    QCoreApplication::processEvents();
    for (auto *chart : window.sampleArea()->findChildren<ChartView *>())
        chart->finishAnimations();
    QCoreApplication::processEvents();
}

} // namespace

class TestAutomaticLegendSamples : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // At 480 x 800: the sample area of that size, and the gallery window of that size,
    // whose list leaves the sample a strip of about 200 pixels.
    void tallNarrowChartTakesItsLegendBelow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("wholeArea");
        for (const char *key : automaticLegendKeys) {
            for (const bool rightToLeft : {false, true}) {
                for (const bool wholeArea : {true, false}) {
                    QTest::addRow("%s%s%s", key, rightToLeft ? " rtl" : "", wholeArea ? "" : " in window")
                        << QString::fromLatin1(key) << rightToLeft << wholeArea;
                }
            }
        }
    }
    void tallNarrowChartTakesItsLegendBelow()
    {
        QFETCH(QString, key);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, wholeArea);
        sample_gallery::GalleryWindow window;
        window.show();
        window.setSampleRightToLeft(rightToLeft);
        QVERIFY(window.openSample(key));
        sizeGallery(window, {480, 800}, wholeArea ? QSize(480, 800) : QSize());
        const double width = window.sampleArea()->width();
        QVERIFY(width >= (wholeArea ? 480 : 150));
        const LegendPlace place = legendPlace(*window.currentSample());
        QVERIFY(place.legend.visible);
        QCOMPARE(place.legend.position, LegendPosition::Bottom);
        QVERIFY(place.legend.rect.top() >= place.plotArea.bottom());
        // The series keep the width (a circle with outside labels gives some of it to them).
        QVERIFY2(place.seriesWidth >= 0.4 * width, qPrintable(QString::number(place.seriesWidth)));
        QVERIFY2(place.plotArea.width() >= 0.75 * width, qPrintable(QString::number(place.plotArea.width())));
        // The items flow into as many rows as the width needs, each shown whole where one fits.
        QVERIFY(!place.legend.items.empty());
        double oneRow = -LegendSettings().itemPadding;
        for (const LegendItemGeometry &item : place.legend.items)
            oneRow += item.rect.width() + LegendSettings().itemPadding;
        const bool wrapped = place.legend.items.back().rect.top() > place.legend.items.front().rect.top();
        QCOMPARE(wrapped, oneRow > place.legend.itemsRect.width());
        const QFontMetricsF fm(LegendSettings().textStyle.font());
        for (const LegendItemGeometry &item : place.legend.items) {
            if (item.rect.width() > place.legend.itemsRect.width())
                continue;
            QVERIFY2(place.legend.itemsRect.contains(item.rect), qPrintable(item.entry.text));
            QVERIFY2(item.textRect.width() >= fm.horizontalAdvance(item.entry.text.section('\n', 0, 0)) - 0.5,
                     qPrintable(item.entry.text));
        }
    }

    void wideChartKeepsItsLegendBeside_data() { automaticLegendSamples(); }
    void wideChartKeepsItsLegendBeside()
    {
        QFETCH(QString, key);
        QFETCH(bool, rightToLeft);
        const auto view = openSample(key, {760, 560}, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QVERIFY(view);
        const LegendPlace place = legendPlace(*view);
        QVERIFY(place.legend.visible);
        if (rightToLeft) {
            QCOMPARE(place.legend.position, LegendPosition::Left);
            QVERIFY(place.legend.rect.right() <= place.plotArea.left());
        } else {
            QCOMPARE(place.legend.position, LegendPosition::Right);
            QVERIFY(place.legend.rect.left() >= place.plotArea.right());
        }
        // Beside the legend the series keep the chart's height.
        QVERIFY(place.plotArea.width() >= place.plotArea.height());
    }

    // The ring's labels, the largest's "56.2" among them, shown whole in the gallery
    // window of 480 x 800.
    void doughnutLabelsStayWholeInANarrowChart()
    {
        sample_gallery::GalleryWindow window;
        window.show();
        QVERIFY(window.openSample(QStringLiteral("chart_with_legend")));
        sizeGallery(window, {480, 800});
        auto *chart = sampleChart<CircularChart>(*window.currentSample());
        QVERIFY(chart);
        const CircularFrame f = chart->frame();
        int shown = 0;
        for (const LabelPlacement &label : f.labels) {
            QVERIFY2(label.cut <= 0.5, qPrintable(label.text));
            shown += label.visible ? 1 : 0;
        }
        QVERIFY(std::any_of(f.labels.begin(), f.labels.end(), [](const LabelPlacement &l) {
            return l.visible && l.text == QLatin1String("56.2");
        }));
        QVERIFY(shown >= 5);
    }

    // Each sample this legend and label layout serves opens in its light, dark
    // and right-to-left looks, with the sample area at a tall and a wide size
    // and in the gallery window of those sizes; with BREVALO_SHOTS set, the
    // three looks are saved side by side.
    void everyLookOpensAtBothSizes()
    {
        sample_gallery::GalleryWindow window;
        window.show();
        QStringList keys{QStringLiteral("pyramid_with_smart_labels"),
                         QStringLiteral("funnel_with_smart_labels")};
        for (const char *key : automaticLegendKeys)
            keys << QString::fromLatin1(key);
        for (const QString &key : keys) {
            for (const QSize size : {QSize(480, 800), QSize(760, 560)}) {
                for (const bool wholeArea : {true, false}) {
                    QList<QImage> looks;
                    for (const int look : {0, 1, 2}) {
                        window.setDark(look == 1);
                        window.setSampleRightToLeft(look == 2);
                        QVERIFY2(window.openSample(key), qPrintable(key));
                        sizeGallery(window, size, wholeArea ? size : QSize());
                        looks << window.sampleArea()->grab().toImage();
                    }
                    QImage side(3 * looks[0].width() + 20, looks[0].height(), QImage::Format_RGB32);
                    side.fill(Qt::gray);
                    QPainter painter(&side);
                    for (int i = 0; i < looks.size(); ++i)
                        painter.drawImage(i * (looks[0].width() + 10), 0, looks[i]);
                    painter.end();
                    QVERIFY(testsupport::shootImage(
                        side, QStringLiteral("%1_%2_%3x%4")
                                  .arg(key, wholeArea ? QStringLiteral("area") : QStringLiteral("window"))
                                  .arg(size.width())
                                  .arg(size.height())));
                }
            }
        }
        window.setDark(false);
        window.setSampleRightToLeft(false);
    }
};

QTEST_MAIN(TestAutomaticLegendSamples)
#include "test_automatic_legend_samples.moc"
