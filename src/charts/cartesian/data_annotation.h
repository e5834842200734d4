#pragma once

#include "charts/core/chart_annotation.h"
#include "charts/core/chart_text.h"

#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace charts {

class ChartView;

enum class AnnotationUnit { Point, Pixel };
enum class AnnotationRegion { Chart, Plot };

// Text or any drawn content placed at a data position of a cartesian chart (a number, a
// date or a category text on the x axis) or at a pixel position, clipped to the chart
// or to its plot area.
//
// \code
// auto watermark = std::make_shared<DataAnnotation>();
// watermark->x = QDate(2016, 11, 1);
// watermark->y = 1.12;
// watermark->text = "€ - $";
// watermark->layer = AnnotationLayer::BehindSeries;
// chart->addAnnotation(watermark);
// \endcode
class DataAnnotation : public ChartAnnotation {
public:
    QVariant x;
    double y = 0;
    QString xAxisName;
    QString yAxisName;
    AnnotationUnit coordinateUnit = AnnotationUnit::Point;
    AnnotationRegion region = AnnotationRegion::Chart;
    Qt::Alignment alignment = Qt::AlignCenter; // which side of the box sits on the position

    QString text;
    TextStyle textStyle{12};
    // Draws the content into its box of size (in place of the text).
    std::function<void(QPainter &, const QRectF &)> content;
    QSizeF size{100, 100};

    // Where the annotation's box lies in view, if its position is on the chart.
    std::optional<QRectF> boxIn(const ChartView &view) const;
    void paint(QPainter &painter, const ChartView &view) const override;

    // Content that renders another chart (a pie in a column chart) or a widget into the box.
    static std::function<void(QPainter &, const QRectF &)> chartContent(const ChartView *chart);
    static std::function<void(QPainter &, const QRectF &)> widgetContent(QWidget *widget);
};

} // namespace charts
