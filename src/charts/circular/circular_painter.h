#pragma once

#include "charts/circular/circular_label_layout.h"
#include "charts/circular/circular_types.h"
#include "charts/circular/slice_layout.h"
#include "charts/core/chart_theme.h"

#include <QColor>
#include <QFont>

#include <vector>

class QPainter;

namespace charts {

// What painting a circular series needs beyond its layout.
struct CircularPaintInput {
    const CircularSeries &series;
    const std::vector<CircularPoint> &points;
    const std::vector<QColor> &colors; // resolved colour of each point
    const ChartTheme &theme;
    QFont labelFont;
};

// The layout with every slice grown to `progress` (0..1) of its sweep from the start angle.
CircularLayout growToProgress(CircularLayout layout, double progress);

void paintSlices(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout);
void paintDataLabels(QPainter &painter, const CircularPaintInput &input,
                     const std::vector<LabelPlacement> &labels);

} // namespace charts
