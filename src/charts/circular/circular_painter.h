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
    const std::vector<QColor> &colors; // resolved colour of each point (selection applied)
    const ChartTheme &theme;
    QFont labelFont;
};

// The layout with every slice grown to `progress` (0..1) of its sweep from the start angle.
CircularLayout growToProgress(CircularLayout layout, double progress);

void paintSlices(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout);
// The ring track behind each radial bar.
void paintTracks(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout);
// Radial bars; a bar past its full turn is drawn as a full ring with the rest on top of it.
void paintRadialBars(QPainter &painter, const CircularPaintInput &input, const CircularLayout &layout);
void paintDataLabels(QPainter &painter, const CircularPaintInput &input,
                     const std::vector<LabelPlacement> &labels);
// Data labels of any point chart; sharedFill says the shapes have one fill for all
// (inside labels then read in white).
void paintPointLabels(QPainter &painter, const CircularDataLabels &settings,
                      const std::vector<QColor> &colors, const ChartTheme &theme, const QFont &font,
                      const std::vector<LabelPlacement> &labels, bool sharedFill = false);

} // namespace charts
