/*
 * Checks that a living chart widget can be found by its key alone and captured as PNG bytes at
 * three times its size. Each test builds a widget, gives it a key and a size, and then passes only
 * the key to renderChartAsPng or renderChartsAsPng. The widget must therefore stay alive until the
 * capture is done. A key that matches no widget gives no result instead of an empty picture.
 */
#include "app/ui/widget/chart_image.h"
#include "app/ui/widget/charts.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/circular/circular_chart.h"
#include "support/test_case.h"

#include <QImage>
#include <QTest>

#include <boost/json/parse.hpp>

namespace {

std::unique_ptr<charts::CartesianChart> columns(const QString &key, QSize size)
{
    auto chart = std::make_unique<charts::CartesianChart>();
    // A running animation could make two captures of the same chart differ, and
    // severalKeysJoinInKeyOrder compares them byte for byte.
    chart->setAnimationsEnabled(false);
    charts::CartesianChartDescription d;
    auto series = std::make_shared<charts::ColumnSeries>();
    series->data.categories = {QStringLiteral("Jan"), QStringLiteral("Feb")};
    series->data.y = {3, 5};
    d.series = {series};
    chart->setDescription(d);
    chart->resize(size);
    chart->setChartKey(key);
    return chart;
}

} // namespace

class ChartImageTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void cartesianChartAtThreeTimesItsSize()
    {
        auto chart = columns(QStringLiteral("chart_0"), QSize(400, 250));
        chart->show();
        const auto png = renderChartAsPng(QStringLiteral("chart_0"));
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG"));
        // Three times 400 by 250 is 1200 by 750.
        QCOMPARE(QImage::fromData(*png).size(), QSize(1200, 750));
    }

    // Pies, doughnuts, gauges and HTML blocks are shared like the cartesian charts.
    void everyWidgetKindIsCaptured_data()
    {
        QTest::addColumn<int>("serverKind");
        QTest::addColumn<int>("group");
        QTest::newRow("pie") << 1 << 3;
        QTest::newRow("doughnut") << -6 << 3;
        QTest::newRow("gauge") << 9 << 0;
        QTest::newRow("HTML text") << 7 << 1;
        QTest::newRow("HTML text in full screen") << 7 << 1;
        QTest::newRow("bar") << 27 << 8;
    }
    void everyWidgetKindIsCaptured()
    {
        QFETCH(int, serverKind);
        QFETCH(int, group);
        // The shape of chart_data follows the group: a string of HTML for group 1, an object with
        // gauge_value for group 0, and a list of named values for the others.
        const std::string json =
            R"({"title":"Harbour Tower","y_label":"kWh","basic_widget_id":)" + std::to_string(serverKind) +
            R"(,"basic_widget_group_id":)" + std::to_string(group) +
            R"(,"titleField":"name","valueField":"value","chart_data":)" +
            (group == 1   ? std::string(R"("<p>Shared <b>text</b></p>")")
             : group == 0 ? std::string(R"({"gauge_value":72.5})")
                          : std::string(R"([{"name":"HVAC","value":4},{"name":"Lights","value":6}])")) +
            "}";
        const DemoUsageModel widget = DemoUsageModel::fromJson(boost::json::parse(json).as_object());
        // The row's name decides the mode, so renaming "HTML text in full screen" would quietly
        // turn it into a second card test.
        const bool fullScreen = QByteArray(QTest::currentDataTag()).endsWith("full screen");
        std::unique_ptr<QWidget> drawn(charts::buildChart(
            nullptr, widget, {}, nullptr, QStringLiteral("chart_7"), {.isFullScreen = fullScreen}));
        drawn->resize(300, 200);
        drawn->show();
        const auto png = renderChartAsPng(QStringLiteral("chart_7"));
        QVERIFY(png);
        const QImage image = QImage::fromData(*png);
        QCOMPARE(image.size(), QSize(900, 600));
        // Something is drawn: not one colour all over.
        const QRgb corner = image.pixel(0, 0);
        bool drawnSomething = false;
        // Samples every seventh pixel both ways and stops at the first that differs from the
        // corner, which is much quicker than reading all 540,000.
        for (int y = 0; y < image.height() && !drawnSomething; y += 7)
            for (int x = 0; x < image.width() && !drawnSomething; x += 7)
                drawnSomething = image.pixel(x, y) != corner;
        QVERIFY(drawnSomething);
    }

    void missingKeysGiveNothing()
    {
        charts::CircularChart pie;
        pie.setChartKey(QStringLiteral("chart_1"));
        pie.resize(200, 200);
        // The chart was never shown and is still captured. This success also proves that the
        // failures below come from the keys.
        QVERIFY(renderChartAsPng(QStringLiteral("chart_1")));
        QVERIFY(!renderChartAsPng(QStringLiteral("chart_9")));
        QVERIFY(!renderChartAsPng(QString()));
        QVERIFY(!renderChartsAsPng({QStringLiteral("chart_8"), QStringLiteral("chart_9")}));
    }

    void severalKeysJoinInKeyOrder()
    {
        auto a = columns(QStringLiteral("chart_00"), QSize(100, 80));
        auto b = columns(QStringLiteral("chart_01"), QSize(60, 40));
        // Dereferenced unchecked, so both charts must exist under their keys. The joined result is
        // simply the first PNG's bytes followed by the second's.
        const QByteArray first = *renderChartAsPng(QStringLiteral("chart_00"));
        const QByteArray second = *renderChartAsPng(QStringLiteral("chart_01"));
        QCOMPARE(*renderChartsAsPng({QStringLiteral("chart_00"), QStringLiteral("chart_01")}),
                 first + second);
    }
};

QTEST_MAIN(ChartImageTest)
#include "test_chart_image.moc"
