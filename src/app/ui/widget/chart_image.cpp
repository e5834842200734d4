#include "app/ui/widget/chart_image.h"

#include "charts/cartesian/cartesian_chart.h"

std::optional<QByteArray> renderChartAsPng(const QString &chartKey)
{
    const auto *chart = qobject_cast<charts::CartesianChart *>(charts::ChartView::findByKey(chartKey));
    if (!chart)
        return std::nullopt;
    QByteArray png = chart->toPngBytes(kChartSharePixelRatio);
    if (png.isEmpty())
        return std::nullopt;
    return png;
}

std::optional<QByteArray> renderChartsAsPng(const QStringList &chartKeys)
{
    std::optional<QByteArray> joined;
    for (const QString &key : chartKeys) {
        if (auto png = renderChartAsPng(key))
            joined = joined.value_or(QByteArray()) + *png;
    }
    return joined;
}
