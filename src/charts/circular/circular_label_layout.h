#pragma once

#include "charts/circular/slice_layout.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace charts {

// Where one data label is drawn.
struct LabelPlacement {
    int index = -1; // the slice it belongs to
    QString text;
    QRectF rect;
    bool outside = false;
    bool visible = true;
    double cut = 0;         // width taken off a shown outside label at the chart's sides
    QPainterPath connector; // empty for labels inside their slice
};

using TextMeasure = std::function<QSizeF(const QString &)>;

// Places the data labels of the drawn slices inside `bounds`. A slice of size 0 gets no
// label. Shift moves colliding labels apart (an inside label that collides goes outside);
// Hide drops a label that would overlap one placed before it; None leaves them as they fall.
std::vector<LabelPlacement> layoutLabels(const CircularLayout &layout,
                                         const std::vector<CircularPoint> &points,
                                         const CircularDataLabels &settings, const TextMeasure &measure,
                                         const QRectF &bounds);

// Labels of radial bars: inside each bar, just after its start.
std::vector<LabelPlacement> layoutBarLabels(const CircularLayout &layout,
                                            const std::vector<CircularPoint> &points,
                                            const CircularDataLabels &settings, const TextMeasure &measure);

// Keeps labels apart top to bottom inside bounds (moving them down, then up from the bottom).
void spreadLabels(std::vector<LabelPlacement *> labels, const QRectF &bounds);

// The label text of a point: its own text, or the value written shortly.
QString labelText(const CircularPoint &point);
// The label text as the settings give it: the mapper's, else labelText.
QString labelText(const CircularDataLabels &settings, const CircularPoint &point);

} // namespace charts
