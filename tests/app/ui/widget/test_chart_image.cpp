#include "app/ui/widget/chart_image.h"

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/column_series.h"
#include "charts/circular/circular_chart.h"

#include <QImage>
#include <QTest>

namespace {

std::unique_ptr<charts::CartesianChart> columns(const QString &key, QSize size)
{
    auto chart = std::make_unique<charts::CartesianChart>();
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

class ChartImageTest : public QObject {
    Q_OBJECT
private slots:
    void cartesianChartAtThreeTimesItsSize()
    {
        auto chart = columns(QStringLiteral("chart_0"), QSize(400, 250));
        chart->show();
        const auto png = renderChartAsPng(QStringLiteral("chart_0"));
        QVERIFY(png);
        QVERIFY(png->startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(*png).size(), QSize(1200, 750));
    }

    void otherKindsAndMissingKeysGiveNothing()
    {
        charts::CircularChart pie;
        pie.setChartKey(QStringLiteral("chart_1"));
        pie.resize(200, 200);
        QVERIFY(!renderChartAsPng(QStringLiteral("chart_1")));
        QVERIFY(!renderChartAsPng(QStringLiteral("chart_9")));
        QVERIFY(!renderChartsAsPng({QStringLiteral("chart_1"), QStringLiteral("chart_9")}));
    }

    void severalKeysJoinInKeyOrder()
    {
        auto a = columns(QStringLiteral("chart_00"), QSize(100, 80));
        auto b = columns(QStringLiteral("chart_01"), QSize(60, 40));
        const QByteArray first = *renderChartAsPng(QStringLiteral("chart_00"));
        const QByteArray second = *renderChartAsPng(QStringLiteral("chart_01"));
        QCOMPARE(*renderChartsAsPng({QStringLiteral("chart_00"), QStringLiteral("chart_01")}),
                 first + second);
    }
};

QTEST_MAIN(ChartImageTest)
#include "test_chart_image.moc"
