#include "charts/cartesian/series_painters.h"

#include "charts/cartesian/column_series.h"
#include "charts/core/chart_palette.h"
#include "charts/core/chart_theme.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace charts {

namespace {

QColor withOpacity(QColor c, double opacity)
{
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

QGradient objectGradient(const QLinearGradient &g, double opacity)
{
    QLinearGradient out = g;
    out.setCoordinateMode(QGradient::ObjectMode);
    if (opacity < 1) {
        QGradientStops stops = out.stops();
        for (auto &stop : stops)
            stop.second = withOpacity(stop.second, opacity);
        out.setStops(stops);
    }
    return out;
}

// The outline that keeps a near-background fill visible, or no pen.
QPen faintOutlinePen(const QColor &fill, const ChartTheme &theme)
{
    const QColor outline = faintFillOutline(fill, theme.background);
    return outline.isValid() ? QPen(outline, 1) : QPen(Qt::NoPen);
}

// Many markers of one look are stamped from one picture.
constexpr int kStampAbove = 2000;

// Where a line turns by less than this (its cosine), its two pieces overlap a
// little instead of meeting at a round dot.
const double kStraightOn = std::cos(10 * std::numbers::pi / 180);

// Whether strokeOpaque draws pen's lines as Qt would: an opaque, solid pen wider
// than a pixel (thinner lines Qt already draws directly; a translucent line would
// show its pieces' overlaps, a dashed one would restart its pattern at each piece).
bool strokesOpaque(const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.widthF() > 1 && pen.brush().isOpaque();
}

// Qt strokes a polyline, or a straight piece with round ends, as one outline that
// it fills over the outline's whole bounding box: for a 2 px line across a large
// chart that costs milliseconds a frame. Straight pieces with flat ends it fills
// directly, tens of times faster. So the line is drawn as flat-ended pieces with a
// round dot of its width where it turns and at its ends: the shape of the polyline
// with round joins and caps. Where it runs on almost straight, a piece reaches a
// pixel into the next, so that no seam shows between their flat ends.
void strokeOpaque(QPainter &painter, const QPen &pen, const QPolygonF &run, QList<QLineF> &pieces,
                  QList<QPointF> &dots)
{
    if (run.isEmpty())
        return;
    pieces.clear();
    dots.clear();
    QPointF last = run.first();
    for (qsizetype i = 1; i < run.size(); ++i) {
        if (run[i] != last)
            pieces.append(QLineF(last, run[i]));
        last = run[i];
    }
    dots.append(run.first());
    const double overlap = std::min(1.0, pen.widthF() / 2);
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        QLineF &a = pieces[i];
        const QLineF &b = pieces[i + 1];
        const double along = (a.dx() * b.dx() + a.dy() * b.dy()) / (a.length() * b.length());
        if (along < kStraightOn)
            dots.append(a.p2());
        else
            a.setLength(a.length() + overlap);
    }
    if (!pieces.isEmpty())
        dots.append(run.last());
    QPen flat = pen;
    flat.setCapStyle(Qt::FlatCap);
    painter.setPen(flat);
    painter.drawLines(pieces);
    // Each dot a polygon within a twentieth of a pixel of the circle: Qt draws
    // an ellipse as curves it flattens first, at several times the cost.
    const double r = pen.widthF() / 2;
    const int sides =
        std::clamp(int(std::ceil(std::numbers::pi / std::acos(1 - 0.05 / std::max(r, 0.05)))), 8, 64);
    QPolygonF round(sides), placed(sides);
    for (int k = 0; k < sides; ++k)
        round[k] = QPointF(r * std::cos(2 * std::numbers::pi * k / sides),
                           r * std::sin(2 * std::numbers::pi * k / sides));
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.brush());
    for (const QPointF &dot : dots) {
        for (int k = 0; k < sides; ++k)
            placed[k] = round[k] + dot;
        painter.drawPolygon(placed);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
}

// Fills path with a linear gradient that runs straight across or down and has
// hard edges (two stops at one place, as in a shader's colour bands) band by
// band: each band between two hard edges is filled in its own colours, clipped
// at the edges to whole pixels. Qt looks a gradient's colour up in a table and
// steps along each row in fixed point from where the row's span starts, so an
// edge drawn in one piece fell a pixel apart between rows whose spans start at
// different places (a jog half-way down an area, where its upper edge stops
// cutting the rows). False when the brush is not such a gradient.
bool fillInBands(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    const auto *gradient = static_cast<const QLinearGradient *>(brush.gradient());
    if (brush.style() != Qt::LinearGradientPattern || !gradient ||
        gradient->coordinateMode() != QGradient::LogicalMode || gradient->spread() != QGradient::PadSpread ||
        !brush.transform().isIdentity() || painter.worldTransform().type() > QTransform::TxScale)
        return false;
    const QPointF a = gradient->start(), b = gradient->finalStop();
    const bool across = a.y() == b.y() && a.x() != b.x();
    if (!across && !(a.x() == b.x() && a.y() != b.y()))
        return false;
    // The stops split at each hard edge.
    constexpr double kHardEdge = 1e-4;
    const QGradientStops stops = gradient->stops();
    std::vector<QGradientStops> bands(1);
    for (const auto &stop : stops) {
        if (!bands.back().isEmpty() && stop.first - bands.back().last().first < kHardEdge &&
            stop.second != bands.back().last().second)
            bands.emplace_back();
        bands.back().append(stop);
    }
    if (bands.size() < 2)
        return false;
    // Each band's edges in device pixels, along the gradient's direction.
    const QTransform world = painter.worldTransform();
    const double from = across ? a.x() : a.y(), to = across ? b.x() : b.y();
    const double scale = across ? world.m11() : world.m22(), offset = across ? world.dx() : world.dy();
    const QRect outline = world.mapRect(path.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    const int first = across ? outline.left() : outline.top();
    const int last = across ? outline.right() + 1 : outline.bottom() + 1;
    const auto edge = [&](size_t band) {
        if (band == 0)
            return (to - from) * scale > 0 ? first : last;
        if (band == bands.size())
            return (to - from) * scale > 0 ? last : first;
        const double t = bands[band].first().first;
        return std::clamp(int(std::lround((from + t * (to - from)) * scale + offset)), first, last);
    };
    for (size_t i = 0; i < bands.size(); ++i) {
        const QGradientStops &band = bands[i];
        const int lower = std::min(edge(i), edge(i + 1)), upper = std::max(edge(i), edge(i + 1));
        if (upper == lower)
            continue;
        const bool solid = std::all_of(band.begin(), band.end(), [&band](const QGradientStop &s) {
            return s.second == band.first().second;
        });
        QLinearGradient part(a, b);
        part.setStops(band);
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(across ? QRect(lower, outline.top(), upper - lower, outline.height())
                                   : QRect(outline.left(), lower, outline.width(), upper - lower),
                            Qt::IntersectClip);
        painter.setWorldTransform(world);
        painter.fillPath(path, solid ? QBrush(band.first().second) : QBrush(part));
        painter.restore();
    }
    return true;
}

} // namespace

QBrush seriesFill(const CartesianSeries &series, const SeriesGeometry &g, const QColor &pieceColor)
{
    if (series.onCreateShader)
        return series.onCreateShader(g.plotArea);
    if (series.gradient && !pieceColor.isValid())
        return QBrush(objectGradient(*series.gradient, series.opacity));
    return withOpacity(pieceColor.isValid() ? pieceColor : g.color, series.opacity);
}

QPen seriesStroke(const CartesianSeries &series, const SeriesGeometry &g, const QColor &color, double width,
                  bool border)
{
    QPen pen(withOpacity(color.isValid() ? color : g.color, series.opacity), width);
    if (border && series.borderGradient)
        pen.setBrush(objectGradient(*series.borderGradient, series.opacity));
    else if (!border && series.onCreateShader)
        pen.setBrush(series.onCreateShader(g.plotArea));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (!series.dashArray.isEmpty() && width > 0) {
        QList<qreal> dashes;
        for (qreal d : series.dashArray)
            dashes << d / width; // Qt counts dashes in pen widths
        if (dashes.size() % 2)
            dashes << dashes; // an odd pattern repeats with drawn and blank swapped
        pen.setDashPattern(dashes);
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

QRectF columnTrack(const SeriesGeometry &g, const QRectF &r, double padding)
{
    if (g.transposed)
        return QRectF(g.plotArea.left(), r.top() - padding, g.plotArea.width(), r.height() + 2 * padding);
    return QRectF(r.left() - padding, g.plotArea.top(), r.width() + 2 * padding, g.plotArea.height());
}

void drawMarkerShape(QPainter &p, MarkerShape shape, const QRectF &r, const QImage &image)
{
    const QPointF c = r.center();
    switch (shape) {
    case MarkerShape::Circle:
        p.drawEllipse(r);
        break;
    case MarkerShape::Rectangle:
        p.drawRect(r);
        break;
    case MarkerShape::Diamond:
        p.drawPolygon(QPolygonF{QPointF(c.x(), r.top()), QPointF(r.right(), c.y()),
                                QPointF(c.x(), r.bottom()), QPointF(r.left(), c.y())});
        break;
    case MarkerShape::Triangle:
        p.drawPolygon(QPolygonF{QPointF(c.x(), r.top()), r.bottomRight(), r.bottomLeft()});
        break;
    case MarkerShape::InvertedTriangle:
        p.drawPolygon(QPolygonF{r.topLeft(), r.topRight(), QPointF(c.x(), r.bottom())});
        break;
    case MarkerShape::Pentagon: {
        QPolygonF poly;
        for (int k = 0; k < 5; ++k) {
            const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
            poly << QPointF(c.x() + r.width() / 2 * std::cos(a), c.y() + r.height() / 2 * std::sin(a));
        }
        p.drawPolygon(poly);
        break;
    }
    case MarkerShape::HorizontalLine:
        p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        break;
    case MarkerShape::VerticalLine:
        p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
        break;
    case MarkerShape::Image:
        if (!image.isNull())
            p.drawImage(r, image);
        break;
    }
}

void ColumnPainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                          const ChartTheme &theme) const
{
    const auto *column = dynamic_cast<const ColumnSeries *>(&series);
    const double radius = column ? column->borderRadius : 0;
    if (column && column->isTrackVisible) {
        painter.setPen(column->trackBorderWidth > 0 ? QPen(column->trackBorderColor, column->trackBorderWidth)
                                                    : QPen(Qt::NoPen));
        painter.setBrush(column->trackColor);
        for (const auto &s : g.segments)
            painter.drawRoundedRect(columnTrack(g, s.rect, column->trackPadding), radius, radius);
    }
    const QPen border = series.borderWidth > 0
                            ? seriesStroke(series, g, series.borderColor, series.borderWidth, true)
                            : QPen(Qt::NoPen);
    // Columns thinner than a pixel: one rectangle per pixel column is all that shows.
    const bool dense =
        g.segments.size() > size_t(std::max(1.0, g.plotArea.width() + g.plotArea.height()) / 2);
    if (dense && !series.gradient && !series.onCreateShader) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QRectF merged;
        QColor mergedColor;
        long key = LONG_MIN;
        for (const auto &s : g.segments) {
            const QColor c = s.color.isValid() ? s.color : g.color;
            const long k = long(std::floor(g.transposed ? s.rect.top() : s.rect.left()));
            if (k == key && c == mergedColor) {
                merged = merged.united(s.rect);
                continue;
            }
            if (key != LONG_MIN)
                painter.fillRect(merged, withOpacity(mergedColor, series.opacity));
            merged = s.rect;
            mergedColor = c;
            key = k;
        }
        if (key != LONG_MIN)
            painter.fillRect(merged, withOpacity(mergedColor, series.opacity));
        return;
    }
    for (const auto &s : g.segments) {
        painter.setBrush(seriesFill(series, g, s.color));
        if (s.empty)
            painter.setPen(
                series.emptyPointSettings.borderWidth > 0
                    ? QPen(series.emptyPointSettings.borderColor, series.emptyPointSettings.borderWidth)
                    : QPen(Qt::NoPen));
        else if (border.style() == Qt::NoPen)
            painter.setPen(faintOutlinePen(s.color.isValid() ? s.color : g.color, theme));
        else
            painter.setPen(border);
        if (radius > 0)
            painter.drawRoundedRect(s.rect, radius, radius);
        else
            painter.drawRect(s.rect);
    }
    paintMarkers(painter, g, series, theme);
}

namespace {

// A band span's ends are antialiased by their share of the end pixels, in
// steps of 1/32 so that equal shares are filled together.
constexpr int kCoverageSteps = 32;

// Fills the spans of a banded line, then strokes the rest of it. Spans stand on
// whole pixels along the line: only their ends need shading.
void paintBands(QPainter &painter, const SeriesGeometry &g, const QPen &pen)
{
    std::vector<QRectF> solid;
    std::array<std::vector<QRectF>, kCoverageSteps> shaded;
    solid.reserve(g.bandSpans.size());
    const auto piece = [&](const BandSpan &span, double from, double to, double coverage) {
        const QRectF r =
            g.transposed ? QRectF(from, span.along, to - from, 1) : QRectF(span.along, from, 1, to - from);
        const int step = int(std::lround(coverage * span.coverage * kCoverageSteps));
        if (step >= kCoverageSteps)
            solid.push_back(r);
        else if (step > 0)
            shaded[size_t(step)].push_back(r);
    };
    for (const BandSpan &s : g.bandSpans) {
        const double from = s.from, to = s.to;
        const double inFrom = std::ceil(from), inTo = std::floor(to);
        if (inFrom > inTo) { // within one pixel
            piece(s, inTo, inFrom, to - from);
            continue;
        }
        if (inFrom > from)
            piece(s, inFrom - 1, inFrom, inFrom - from);
        if (inTo > inFrom)
            piece(s, inFrom, inTo, 1);
        if (to > inTo)
            piece(s, inTo, inTo + 1, to - inTo);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QColor color = pen.color();
    painter.setBrush(color);
    painter.drawRects(solid.data(), int(solid.size()));
    for (int step = 1; step < kCoverageSteps; ++step) {
        const auto &rects = shaded[size_t(step)];
        if (rects.empty())
            continue;
        QColor c = color;
        c.setAlphaF(color.alphaF() * step / kCoverageSteps);
        painter.setBrush(c);
        painter.drawRects(rects.data(), int(rects.size()));
    }
    painter.restore();
    if (!g.bandStrokes.empty())
        painter.drawLines(g.bandStrokes.data(), int(g.bandStrokes.size()));
}

} // namespace

void LinePainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                        const ChartTheme &theme) const
{
    painter.setClipRect(g.clip, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    const QPen pen = seriesStroke(series, g, g.color, series.width);
    painter.setPen(pen);
    const bool pointColored =
        !g.curves.empty() &&
        std::any_of(g.segments.begin(), g.segments.end(), [](const auto &s) { return s.color.isValid(); });
    if (pointColored) {
        // Each stretch takes the colour of the point it starts from.
        QHash<int, QColor> colors;
        for (const auto &s : g.segments)
            colors.insert(s.pointIndex, s.color);
        for (const auto &c : g.curves) {
            QPen piece = pen;
            const QColor color = colors.value(c.index);
            if (color.isValid() && !series.onCreateShader)
                piece.setColor(withOpacity(color, series.opacity));
            painter.setPen(piece);
            QPainterPath path(c.start);
            if (g.stepped) {
                path.lineTo(g.transposed ? QPointF(c.start.x(), c.end.y()) : QPointF(c.end.x(), c.start.y()));
                path.lineTo(c.end);
            } else {
                path.cubicTo(c.control1, c.control2, c.end);
            }
            painter.drawPath(path);
        }
    } else if (g.banded && painter.transform().type() <= QTransform::TxScale) {
        paintBands(painter, g, pen);
    } else if (g.reduced) {
        // A reduced line zigzags inside each pixel column: stroked as one polyline
        // it becomes a huge self-crossing outline; separate segments stay cheap.
        QList<QLineF> lines;
        for (const auto &run : g.polylines) {
            for (qsizetype i = 1; i < run.size(); ++i)
                lines.append(QLineF(run[i - 1], run[i]));
        }
        painter.drawLines(lines);
    } else if (strokesOpaque(pen)) {
        QList<QLineF> pieces;
        QList<QPointF> dots;
        for (const auto &run : g.polylines)
            strokeOpaque(painter, pen, run, pieces, dots);
        // Curves in straight pieces that keep within a quarter of a pixel of them.
        constexpr double kFine = 4;
        for (const auto &path : g.paths) {
            for (QPolygonF run : path.toSubpathPolygons(QTransform::fromScale(kFine, kFine))) {
                for (QPointF &p : run)
                    p /= kFine;
                strokeOpaque(painter, pen, run, pieces, dots);
            }
        }
    } else {
        for (const auto &run : g.polylines)
            painter.drawPolyline(run);
        for (const auto &path : g.paths)
            painter.drawPath(path);
    }
    paintMarkers(painter, g, series, theme);
}

void AreaPainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                        const ChartTheme &theme) const
{
    painter.setClipRect(g.clip, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    const QBrush fill = seriesFill(series, g, QColor());
    for (const auto &path : g.paths) {
        if (!fillInBands(painter, path, fill))
            painter.fillPath(path, fill);
    }
    const bool borderShown =
        series.borderWidth > 0 &&
        (series.borderGradient || !series.borderColor.isValid() || series.borderColor.alpha() > 0);
    const QPen faint = borderShown || series.gradient || series.onCreateShader
                           ? QPen(Qt::NoPen)
                           : faintOutlinePen(g.color, theme);
    if (borderShown || faint.style() != Qt::NoPen) {
        painter.setPen(borderShown ? seriesStroke(series, g, series.borderColor, series.borderWidth, true)
                                   : faint);
        painter.setBrush(Qt::NoBrush);
        for (const auto &outline : g.outlines)
            painter.drawPath(outline);
    }
    paintMarkers(painter, g, series, theme);
}

void PointPainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                         const ChartTheme &) const
{
    const MarkerSettings &m = series.markerSettings;
    const QPen border =
        series.borderWidth > 0 && (!series.borderColor.isValid() || series.borderColor.alpha() > 0)
            ? seriesStroke(series, g, series.borderColor, series.borderWidth, true)
            : QPen(Qt::NoPen);
    // Points are laid out only where their centre lies in the plot: each is drawn
    // whole, over the plot's edge where it stands on it.
    painter.setClipping(false);
    const bool stamp = g.segments.size() > size_t(kStampAbove) && !series.gradient &&
                       !series.onCreateShader && !series.onMarkerRender;
    if (stamp) {
        // One picture per colour, drawn once per occupied pixel.
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        QHash<QRgb, QPixmap> stamps;
        const QRectF unit(0, 0, m.width, m.height);
        const QRectF plot = g.plotArea.adjusted(-m.width, -m.height, m.width, m.height);
        const int w = int(plot.width()) + 1, h = int(plot.height()) + 1;
        std::vector<bool> used(size_t(w) * size_t(h), false);
        for (const auto &s : g.segments) {
            if (!plot.contains(s.position))
                continue;
            const size_t cell = size_t(int(s.position.y() - plot.top())) * size_t(w) +
                                size_t(int(s.position.x() - plot.left()));
            if (used[cell])
                continue;
            used[cell] = true;
            const QColor c = withOpacity(s.color.isValid() ? s.color : g.color, series.opacity);
            auto it = stamps.find(c.rgba());
            if (it == stamps.end()) {
                const double pad = border.widthF() + 1;
                QPixmap pix(QSize(int(std::ceil((m.width + 2 * pad) * dpr)),
                                  int(std::ceil((m.height + 2 * pad) * dpr))));
                pix.setDevicePixelRatio(dpr);
                pix.fill(Qt::transparent);
                QPainter pp(&pix);
                pp.setRenderHint(QPainter::Antialiasing);
                pp.setPen(border);
                pp.setBrush(c);
                drawMarkerShape(pp, m.shape, unit.translated(pad, pad), m.image);
                pp.end();
                it = stamps.insert(c.rgba(), pix);
            }
            const double pad = border.widthF() + 1;
            painter.drawPixmap(
                QPointF(s.position.x() - m.width / 2 - pad, s.position.y() - m.height / 2 - pad), *it);
        }
        return;
    }
    for (const auto &s : g.segments) {
        QRectF r = s.rect.isNull() ? QRectF(s.position.x() - m.width / 2, s.position.y() - m.height / 2,
                                            m.width, m.height)
                                   : s.rect;
        MarkerRenderArgs args{
            g.seriesIndex,      s.pointIndex,      s.rect.isNull() ? m.shape : MarkerShape::Circle,
            r.width(),          r.height(),        s.color,
            series.borderColor, series.borderWidth};
        if (series.onMarkerRender) {
            series.onMarkerRender(args);
            r = QRectF(r.center().x() - args.width / 2, r.center().y() - args.height / 2, args.width,
                       args.height);
        }
        painter.setBrush(seriesFill(series, g, args.color));
        painter.setPen(
            s.empty ? QPen(series.emptyPointSettings.borderColor, series.emptyPointSettings.borderWidth)
            : args.borderColor == series.borderColor && args.borderWidth == series.borderWidth
                ? border
                : QPen(args.borderColor, args.borderWidth));
        drawMarkerShape(painter, args.shape, r, m.image);
    }
}

namespace {

// Shapes that share one look, drawn with one call: a candle chart has two
// colours, not ten thousand pens.
template <class Shape> struct ShapeBatch {
    QColor color;
    int look = 0;
    std::vector<Shape> shapes;
};

// Sorts items into batches by colour and look, keeping the items' order within a batch.
template <class Shape, class Item, class ShapeOf, class LookOf>
std::vector<ShapeBatch<Shape>> batchesOf(const std::vector<Item> &items, ShapeOf shapeOf, LookOf lookOf)
{
    std::vector<ShapeBatch<Shape>> batches;
    QHash<std::pair<quint64, int>, size_t> index;
    size_t last = SIZE_MAX;
    std::pair<quint64, int> lastKey;
    for (const Item &item : items) {
        const std::optional<Shape> shape = shapeOf(item);
        if (!shape)
            continue;
        const int look = lookOf(item);
        // An invalid colour (the series colour) gets a key no real colour has.
        const quint64 colorKey = item.color.isValid() ? quint64(item.color.rgba64()) : ~quint64(0);
        // Neighbours mostly share a look: try the last batch before the index.
        if (last < batches.size() && lastKey == std::pair(colorKey, look)) {
            batches[last].shapes.push_back(*shape);
            continue;
        }
        auto it = index.constFind({colorKey, look});
        if (it == index.cend()) {
            it = index.insert({colorKey, look}, batches.size());
            batches.push_back({item.color, look, {}});
        }
        last = *it;
        lastKey = {colorKey, look};
        batches[last].shapes.push_back(*shape);
    }
    return batches;
}

enum LineLook { kSolidLine, kStyledLine, kConnectorLine };

LineLook lineLook(LineRole role)
{
    switch (role) {
    case LineRole::Connector:
        return kConnectorLine;
    case LineRole::ErrorBar:
    case LineRole::ErrorCap:
        return kStyledLine;
    default:
        return kSolidLine;
    }
}

// Wicks and whiskers are never wider than the bodies they belong to: where
// thousands of candles share the plot, a body is narrower than the series
// width, and its lines take the body's width, one device pixel at least.
double solidLineWidth(const CartesianSeries &series, const SeriesGeometry &g, const QPainter &painter)
{
    double body = INFINITY;
    for (const auto &s : g.segments)
        if (!s.rect.isNull())
            body = std::min(body, g.transposed ? s.rect.height() : s.rect.width());
    const QTransform device = painter.deviceTransform();
    const double scale =
        g.transposed ? std::hypot(device.m12(), device.m22()) : std::hypot(device.m11(), device.m21());
    const double pixel = scale > 0 ? 1 / scale : 1;
    return std::min(std::max(1.0, series.width), std::max(body, pixel));
}

QPen compositeLinePen(const CartesianSeries &series, const SeriesGeometry &g, const QColor &color,
                      LineLook look, double solidWidth)
{
    QPen pen = seriesStroke(series, g, color,
                            look == kConnectorLine ? 1
                            : look == kSolidLine   ? solidWidth
                                                   : std::max(1.0, series.width));
    if (look == kSolidLine)
        pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

void CompositePainter::paint(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                             const ChartTheme &theme) const
{
    const QPen border = series.borderWidth > 0
                            ? seriesStroke(series, g, series.borderColor, series.borderWidth, true)
                            : QPen(Qt::NoPen);
    const auto hollowPen = [&](const QColor &color) {
        return QPen(withOpacity(color.isValid() ? color : g.color, series.opacity),
                    std::max(1.0, series.borderWidth));
    };
    const double solidWidth = solidLineWidth(series, g, painter);
    const auto linePen = [&](const QColor &color, LineLook look) {
        return compositeLinePen(series, g, color, look, solidWidth);
    };
    // Gradients and shaders are laid over each shape: those shapes are drawn one by one.
    if (series.onCreateShader || series.gradient || series.borderGradient) {
        for (const auto &s : g.segments) {
            if (s.rect.isNull())
                continue;
            painter.setPen(s.hollow ? hollowPen(s.color) : border);
            painter.setBrush(s.hollow ? QBrush(Qt::NoBrush) : seriesFill(series, g, s.color));
            painter.drawRect(s.rect);
        }
        for (const auto &l : g.lines) {
            if (l.role == LineRole::Median)
                continue;
            painter.setPen(linePen(l.color, lineLook(l.role)));
            painter.drawLine(l.line);
        }
    } else {
        const auto rects = batchesOf<QRectF>(
            g.segments,
            [](const SegmentGeometry &s) { return s.rect.isNull() ? std::nullopt : std::optional(s.rect); },
            [](const SegmentGeometry &s) { return int(s.hollow); });
        for (const auto &batch : rects) {
            painter.setPen(batch.look ? hollowPen(batch.color) : border);
            painter.setBrush(batch.look ? QBrush(Qt::NoBrush) : seriesFill(series, g, batch.color));
            painter.drawRects(batch.shapes.data(), int(batch.shapes.size()));
        }
        const auto lines = batchesOf<QLineF>(
            g.lines,
            [](const SegmentLine &l) {
                return l.role == LineRole::Median ? std::nullopt : std::optional(l.line);
            },
            [](const SegmentLine &l) { return int(lineLook(l.role)); });
        for (const auto &batch : lines) {
            painter.setPen(linePen(batch.color, LineLook(batch.look)));
            painter.drawLines(batch.shapes.data(), int(batch.shapes.size()));
        }
    }
    // The median line and the mean mark lie on the box: in the box's own colour
    // they would vanish, so on the box they take black or white, whichever
    // stands out from its fill.
    QHash<int, const SegmentGeometry *> boxes;
    const bool medians = std::any_of(g.lines.begin(), g.lines.end(),
                                     [](const SegmentLine &l) { return l.role == LineRole::Median; });
    if (medians || !g.marks.empty()) {
        for (const auto &s : g.segments)
            boxes.insert(s.pointIndex, &s);
    }
    const auto inkOnBox = [&](int pointIndex, std::optional<QPointF> at) -> std::optional<QColor> {
        const SegmentGeometry *box = boxes.value(pointIndex);
        if (!box || box->hollow || box->rect.isNull() || (at && !box->rect.contains(*at)))
            return std::nullopt;
        return inkOn(withOpacity(box->color.isValid() ? box->color : g.color, series.opacity),
                     theme.background);
    };
    for (const auto &l : g.lines) {
        if (l.role != LineRole::Median)
            continue;
        QPen pen = linePen(l.color, kSolidLine);
        if (!l.color.isValid()) {
            if (const auto ink = inkOnBox(l.pointIndex, std::nullopt))
                pen = QPen(*ink, pen.widthF(), Qt::SolidLine, Qt::FlatCap);
        }
        painter.setPen(pen);
        painter.drawLine(l.line);
    }
    const MarkerSettings &m = series.markerSettings;
    for (const auto &mark : g.marks) {
        const QRectF r(mark.position.x() - m.width / 2, mark.position.y() - m.height / 2, m.width, m.height);
        const auto ink =
            mark.role == PointMarkRole::Mean ? inkOnBox(mark.pointIndex, mark.position) : std::nullopt;
        painter.setPen(QPen(ink.value_or(g.color), 1.5));
        if (mark.role == PointMarkRole::Mean) {
            // A cross.
            painter.drawLine(r.topLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomLeft());
        } else {
            painter.setBrush(theme.markerFill);
            painter.drawEllipse(r);
        }
    }
    painter.setBrush(Qt::NoBrush);
    for (const auto &path : g.paths)
        painter.drawPath(path);
}

void paintMarkers(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                  const ChartTheme &theme)
{
    const MarkerSettings &m = series.markerSettings;
    if (!m.isVisible || g.reduced)
        return;
    // The marker of a point on the plot's edge is drawn whole; points beyond the
    // edge (or not yet revealed) get none.
    const QRectF shown = g.clip.adjusted(-0.5, -0.5, 0.5, 0.5);
    const double reach = std::max(m.width, m.height) / 2 + m.borderWidth;
    painter.save();
    painter.setClipRect(g.plotArea.adjusted(-reach, -reach, reach, reach));
    for (const auto &s : g.segments) {
        if (!shown.contains(s.position))
            continue;
        MarkerRenderArgs args{g.seriesIndex,
                              s.pointIndex,
                              m.shape,
                              m.width,
                              m.height,
                              m.color.isValid() ? m.color : (s.color.isValid() ? s.color : theme.markerFill),
                              m.borderColor.isValid() ? m.borderColor
                                                      : (s.color.isValid() ? s.color : g.color),
                              m.borderWidth};
        if (s.empty) {
            args.color = series.emptyPointSettings.color;
            args.borderColor = series.emptyPointSettings.borderColor;
        }
        if (series.onMarkerRender)
            series.onMarkerRender(args);
        painter.setPen(args.borderWidth > 0 ? QPen(args.borderColor, args.borderWidth) : QPen(Qt::NoPen));
        painter.setBrush(args.color);
        const QRectF r(s.position.x() - args.width / 2, s.position.y() - args.height / 2, args.width,
                       args.height);
        drawMarkerShape(painter, args.shape, r, m.image);
    }
    painter.restore();
}

void paintPointSegments(QPainter &painter, const SeriesGeometry &g, const CartesianSeries &series,
                        const ChartTheme &)
{
    const PointSegmentPainter &custom = *series.pointPainter;
    SegmentPaintArgs args;
    args.series = &series;
    args.geometry = &g;
    args.animationFactor = g.animationFactor;
    args.stroke = seriesStroke(series, g, g.color, series.width);
    if (!g.curves.empty()) {
        for (const auto &c : g.curves) {
            args.index = c.index;
            args.start = c.start;
            args.control1 = c.control1;
            args.control2 = c.control2;
            args.end = c.end;
            args.position = c.start;
            args.rect = {};
            args.fill = seriesFill(series, g, QColor());
            painter.save();
            custom.paint(painter, args);
            painter.restore();
        }
        return;
    }
    for (const auto &s : g.segments) {
        args.index = s.pointIndex;
        args.rect = s.rect;
        args.position = s.position;
        args.isEmpty = s.empty;
        args.fill = seriesFill(series, g, s.color);
        painter.save();
        custom.paint(painter, args);
        painter.restore();
    }
}

} // namespace charts
