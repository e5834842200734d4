/*
 * Turns an axis' plot bands into pixel rectangles, then paints them. Layout stores a rectangle
 * together with the index of its band, and painting uses that index to fetch colours, border and
 * text, so the axis' list of bands must not change between the two. A paint call handles one side
 * of the series, so a full picture takes a call with above false before the series and one with
 * above true after them.
 */
#include "charts/cartesian/plot_bands.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

// Bounds the loop for one band, so a tiny repeatEvery on a long axis cannot flood the chart.
// Repeats that clip to nothing count towards it too.
constexpr int kMostRepeats = 1000;

// Date axes with a unit step through the calendar, where months differ in length, and count is
// rounded to whole units: 0.4 becomes 0 and does not advance. Otherwise count is added in axis
// units.
double step(const AxisGeometry &axis, double value, double count, DateTimeIntervalType type)
{
    if (axis.axis.kind == AxisKind::DateTime && type != DateTimeIntervalType::Auto)
        return addDateTimeUnits(value, type, int(std::lround(count)));
    return value + count;
}

} // namespace

void layoutPlotBands(AxisGeometry &axis, const AxisGeometry &other, const QRectF &plot)
{
    axis.plotBands.clear();
    // Sorted, so that the open ends of a band and the stop test below also hold when minimum is
    // the larger one.
    const double lo = std::min(axis.scale.minimum, axis.scale.maximum);
    const double hi = std::max(axis.scale.minimum, axis.scale.maximum);
    for (int b = 0; b < int(axis.axis.plotBands.size()); ++b) {
        const PlotBand &band = axis.axis.plotBands[size_t(b)];
        if (!band.isVisible)
            continue;
        double start = band.start.value_or(lo);
        const double end = band.end.value_or(hi);
        // Across: the other axis' limits, or the whole plot.
        const double acrossA = band.associatedAxisStart ? other.map.toPixel(*band.associatedAxisStart)
                                                        : (axis.vertical ? plot.left() : plot.bottom());
        const double acrossB = band.associatedAxisEnd ? other.map.toPixel(*band.associatedAxisEnd)
                                                      : (axis.vertical ? plot.right() : plot.top());
        const double until = band.isRepeatable ? band.repeatUntil.value_or(hi) : start;
        for (int k = 0; k < kMostRepeats; ++k) {
            const double from = start;
            // A repeat is size long or, without a size, as long as the first band. With start 10,
            // end 15, repeatEvery 20 and repeatUntil 50 on an axis up to 100, the bands are 10-15,
            // 30-35 and 50-55; the next start, 70, is past 50.
            const double to = band.isRepeatable && band.size ? step(axis, from, *band.size, band.sizeType)
                              : band.isRepeatable         ? from + (end - band.start.value_or(lo))
                                                          : end;
            const double a = axis.map.toPixel(from), z = axis.map.toPixel(to);
            // Pixel y grows downwards and an axis may run either way, so the corners are sorted; a
            // rectangle of negative size would count as empty below.
            QRectF r = axis.vertical ? QRectF(QPointF(std::min(acrossA, acrossB), std::min(a, z)),
                                              QPointF(std::max(acrossA, acrossB), std::max(a, z)))
                                     : QRectF(QPointF(std::min(a, z), std::min(acrossA, acrossB)),
                                              QPointF(std::max(a, z), std::max(acrossA, acrossB)));
            r = r.intersected(plot);
            if (!r.isEmpty())
                axis.plotBands.push_back({b, r});
            if (!band.isRepeatable || !(band.repeatEvery > 0))
                break;
            start = step(axis, from, band.repeatEvery, band.repeatType);
            // The last test ends the loop when a step rounds to nothing, which would otherwise
            // stack the same band repeatedly.
            if (start > until || start > hi || start <= from)
                break;
        }
    }
}

void paintPlotBands(QPainter &p, const std::vector<AxisGeometry> &axes, const ChartTheme &theme, bool above)
{
    for (const auto &axis : axes) {
        for (const auto &g : axis.plotBands) {
            const PlotBand &band = axis.axis.plotBands[size_t(g.band)];
            if (band.shouldRenderAboveSeries != above)
                continue;
            p.save();
            // Multiplied into the painter's own opacity, and in force for the border and text as
            // well as the fill.
            p.setOpacity(p.opacity() * band.opacity);
            p.setPen(band.borderWidth > 0 ? QPen(band.borderColor.isValid() ? band.borderColor : theme.axisLine,
                                                 band.borderWidth)
                                          : QPen(Qt::NoPen));
            p.setBrush(band.color);
            p.drawRect(g.rect);
            if (!band.text.isEmpty()) {
                p.setFont(band.textStyle.font());
                p.setPen(band.textStyle.color.isValid() ? band.textStyle.color : theme.text);
                const double angle = band.textAngle.value_or(axis.vertical ? 0 : 270);
                const QFontMetricsF fm(p.font());
                const QSizeF text(fm.horizontalAdvance(band.text), fm.height());
                // The text's centre, by alignment inside the band, then moved by the padding.
                const auto place = [](ChartAlignment a, double from, double to, double extent) {
                    return a == ChartAlignment::Near ? from + extent / 2
                           : a == ChartAlignment::Far ? to - extent / 2
                                                       : (from + to) / 2;
                };
                // A quarter turn (90, 270 or -90) swaps the text's width and height for the
                // alignment. Other angles, such as 45, use the unturned size.
                const bool upright = std::fmod(std::abs(angle), 180.0) == 90;
                const QSizeF box = upright ? text.transposed() : text;
                // Vertically Near is the bottom, so the range runs upwards and the extent is
                // negative: with bottom 200, top 100 and height 20, Near centres at 190 and Far at
                // 110.
                QPointF c(place(band.horizontalTextAlignment, g.rect.left(), g.rect.right(), box.width()),
                          place(band.verticalTextAlignment, g.rect.bottom(), g.rect.top(), -box.height()));
                c += QPointF(band.horizontalTextPadding, -band.verticalTextPadding);
                // Moving the origin to the text's centre before rotating makes the text turn in
                // place.
                p.translate(c);
                p.rotate(angle);
                p.drawText(QRectF(-text.width() / 2, -text.height() / 2, text.width(), text.height()), Qt::AlignCenter,
                           band.text);
            }
            p.restore();
        }
    }
}

} // namespace charts
