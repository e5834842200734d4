#include "gallery/samples/chart/chart_sample_defaults.h"
#include "gallery/samples/chart/circular_charts/chart_types/doughnut/doughnut_samples.h"
#include "gallery/samples/chart/circular_charts/circular_sample_data.h"

#include "charts/circular/circular_chart.h"

#include <QPainter>

namespace doughnut_with_center_elevation {

namespace {

constexpr double kElevation = 10;

// A disc of colour raised by kElevation: a soft shadow below it, then the disc.
void paintRaisedDisc(QPainter &painter, const QRectF &box, const QColor &color)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF disc = box;
    for (int step = int(kElevation); step > 0; --step) {
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawEllipse(disc.adjusted(-step / 2.0, -step / 4.0, step / 2.0, step));
    }
    painter.setBrush(color);
    painter.drawEllipse(disc);
}

} // namespace

class _DoughnutDefaultState : public SampleViewState {
public:
    QWidget *build() override { return _buildElevationDoughnutChart(); }

private:
    charts::CircularChart *_buildElevationDoughnutChart()
    {
        auto *chart = ChartSampleDefaults::gallery().newChart<charts::CircularChart>();
        // The disc stands over the ring's inner edge, its size taken of half the
        // plot's shorter side, so its shadow falls on the ring and sets it off from
        // the grey slice of its own colour; the text keeps its own size at the centre.
        charts::CircularAnnotation disc;
        disc.sizeUnit = charts::CircularAnnotation::SizeUnit::HalfShorterSide;
        disc.widthPercent = 100;
        disc.heightPercent = 100;
        disc.paint = [](QPainter &painter, const QRectF &box) {
            paintRaisedDisc(painter, box, QColor::fromRgba(0xFFE6E6E6));
        };
        charts::CircularAnnotation text;
        text.widthPercent = 0;
        text.heightPercent = 0;
        text.paint = [](QPainter &painter, const QRectF &box) {
            painter.setFont(charts::TextStyle(25).font());
            painter.setPen(QColor::fromRgba(0x7F000000));
            const QRectF area(box.center() - QPointF(100, 30), QSizeF(200, 60));
            painter.drawText(area, Qt::AlignCenter, QStringLiteral("62%"));
        };
        chart->setCircularAnnotations({disc, text});
        chart->setSeries(_getElevationDoughnutSeries());
        return chart;
    }

    static charts::CircularSeries _getElevationDoughnutSeries()
    {
        using circular_sample_data::labelled;
        charts::CircularSeries series = ChartSampleDefaults::gallery().pieSeries();
        series.kind = charts::CircularKind::Doughnut;
        series.animationMs = 0;
        series.points = {labelled(QStringLiteral("A"), 62, {}, 0xFF00DCFC),
                         labelled(QStringLiteral("B"), 38, {}, 0xFFE6E6E6)};
        return series;
    }
};

} // namespace doughnut_with_center_elevation

std::unique_ptr<ViewState> DoughnutElevation::createState() const
{
    return std::make_unique<doughnut_with_center_elevation::_DoughnutDefaultState>();
}
