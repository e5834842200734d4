#pragma once

#include "charts/core/chart_annotation.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QWidget;

// The key of a chart painted in colour bands: one row per band, a filled circle
// in the band's colour and its name, in a box centred on a point given in percent
// of the whole chart and clipped to the chart. The box (and the point's y) take
// one value when the window is wider than high (landscape) and another otherwise,
// read at every paint, so turning the screen moves the key.
class ColourKeyAnnotation : public charts::ChartAnnotation {
public:
    struct Row {
        QColor color;
        QString text;
    };

    std::vector<Row> rows;
    double xPercent = 85;
    double yPercentLandscape = 14;
    double yPercentPortrait = 14;
    QSizeF landscapeBox;
    QSizeF portraitBox;
    double iconSize = 13;
    double fontSize = 14;

    // The window of widget is wider than high.
    static bool isLandscape(const QWidget &widget);
    QRectF boxIn(const charts::ChartView &view) const;
    void paint(QPainter &painter, const charts::ChartView &view) const override;
};
