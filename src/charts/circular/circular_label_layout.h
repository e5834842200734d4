#pragma once

#include "charts/circular/slice_layout.h"

#include <QFont>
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

// Measures label texts in font with padding added, each text once: a shape that gives
// way to its labels lays them out several times.
TextMeasure labelMeasure(const QFont &font, QSizeF padding);

// Places the data labels of the drawn slices inside `bounds`. A slice of size 0 gets no
// label. With wrap, an outside label wider than the room beside the circle wraps where
// its text can break. Shift moves colliding labels apart (an inside label that collides,
// or that does not fit its slice, goes outside); Hide drops a label that would overlap
// one placed before it; None leaves them as they fall.
std::vector<LabelPlacement> layoutLabels(const CircularLayout &layout,
                                         const std::vector<CircularPoint> &points,
                                         const CircularDataLabels &settings, const TextMeasure &measure,
                                         const QRectF &bounds, bool wrap = false);

// Labels of radial bars: inside each bar, just after its start. Unless collisions are
// left alone, a label that overlaps one of an outer bar is hidden.
std::vector<LabelPlacement> layoutBarLabels(const CircularLayout &layout,
                                            const std::vector<CircularPoint> &points,
                                            const CircularDataLabels &settings, const TextMeasure &measure);

// Keeps labels apart top to bottom inside bounds (moving them down, then up from the bottom).
void spreadLabels(std::vector<LabelPlacement *> labels, const QRectF &bounds);

// Cuts a label that runs past a side of bounds there (its text is elided when drawn)
// and records the cut; one cut too narrow to read is hidden. A label that is short by
// itself ("8") and fits is kept, however narrow.
void fitHorizontally(LabelPlacement &label, const QRectF &bounds);

// Whether a shown outside label is cut at a side of the chart.
bool cutsALabel(const std::vector<LabelPlacement> &labels);

// Outside labels cut at the chart's sides while the shape could give way (a pie
// or a pyramid in a narrow window): the frame at the largest scale, down to smallest,
// at which every label is shown whole, to within 1/512; at smallest when even that
// cuts one. layoutAt(scale) lays the frame out with the shape scaled so.
template <class Frame, class LayoutAt>
Frame largestWithWholeLabels(const Frame &whole, const LayoutAt &layoutAt, double smallest = 0.5)
{
    if (!cutsALabel(whole.labels))
        return whole;
    double low = smallest, high = 1;
    Frame best = layoutAt(low);
    if (cutsALabel(best.labels))
        return best;
    for (int step = 0; step < 8; ++step) {
        const double mid = (low + high) / 2;
        Frame tried = layoutAt(mid);
        if (cutsALabel(tried.labels)) {
            high = mid;
        } else {
            low = mid;
            best = std::move(tried);
        }
    }
    return best;
}

// The label text of a point: its own text, or the value written shortly.
QString labelText(const CircularPoint &point);
// The label text as the settings give it: the mapper's, else labelText.
QString labelText(const CircularDataLabels &settings, const CircularPoint &point);

} // namespace charts
