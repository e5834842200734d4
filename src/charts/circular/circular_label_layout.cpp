#include "charts/circular/circular_label_layout.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>

namespace charts {

namespace {

constexpr double kTail = 10;    // horizontal end of a connector, towards its label
constexpr double kLabelGap = 2; // kept free between shifted labels
constexpr double kMinLabelWidth = 16;

bool onRightSide(const SliceGeometry &s)
{
    return std::sin(s.midAngle() * 3.14159265358979323846 / 180) >= 0;
}

LabelPlacement insideLabel(const SliceGeometry &s, const QString &text, QSizeF size)
{
    const double r = s.innerRadius > 0 ? (s.innerRadius + s.outerRadius) / 2 : s.outerRadius * 0.6;
    const QPointF at = pointOnCircle(s.centre, r, s.midAngle());
    LabelPlacement label;
    label.index = s.index;
    label.text = text;
    label.rect = QRectF(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height());
    return label;
}

// The elbow of the connector, where it turns towards the label.
QPointF elbowOf(const SliceGeometry &s, double connectorLength)
{
    return pointOnCircle(s.centre, s.outerRadius + connectorLength, s.midAngle());
}

void placeOutside(LabelPlacement &label, const SliceGeometry &s, double connectorLength, double margin,
                  QSizeF size)
{
    const QPointF elbow = elbowOf(s, connectorLength);
    const bool right = onRightSide(s);
    const double left = right ? elbow.x() + kTail + margin : elbow.x() - kTail - margin - size.width();
    label.outside = true;
    label.rect = QRectF(left, elbow.y() - size.height() / 2, size.width(), size.height());
}

void buildConnector(LabelPlacement &label, const SliceGeometry &s, const CircularDataLabels &settings,
                    double connectorLength)
{
    const QPointF start = pointOnCircle(s.centre, s.outerRadius, s.midAngle());
    const QPointF elbow = elbowOf(s, connectorLength);
    const bool right = onRightSide(s);
    const QPointF end(right ? label.rect.left() - settings.margin : label.rect.right() + settings.margin,
                      label.rect.center().y());
    QPainterPath path(start);
    if (settings.connector == ConnectorType::Curve) {
        path.quadTo(elbow, end);
    } else {
        path.lineTo(elbow);
        path.lineTo(end);
    }
    label.connector = path;
}

// Breaks text into lines no wider than width where it can: at spaces, and after a
// colon ("HVAC:34444" as "HVAC:" over "34444"). A word wider than width keeps a line
// of its own. Existing line breaks stay.
QString wrappedText(const QString &text, double width, const TextMeasure &measure)
{
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Tokens that may end a line, each with whether a space went before it.
        std::vector<std::pair<QString, bool>> tokens;
        QString token;
        bool spaced = false;
        for (const QChar c : line) {
            if (c == QLatin1Char(' ')) {
                if (!token.isEmpty())
                    tokens.emplace_back(token, spaced);
                token.clear();
                spaced = true;
                continue;
            }
            token += c;
            if (c == QLatin1Char(':')) {
                tokens.emplace_back(token, spaced);
                token.clear();
                spaced = false;
            }
        }
        if (!token.isEmpty())
            tokens.emplace_back(token, spaced);
        QString current;
        for (const auto &[word, space] : tokens) {
            const QString candidate =
                current.isEmpty() ? word : current + (space ? QStringLiteral(" ") : QString()) + word;
            if (!current.isEmpty() && measure(candidate).width() > width) {
                out << current;
                current = word;
            } else {
                current = candidate;
            }
        }
        out << current;
    }
    return out.join(QLatin1Char('\n'));
}

// An outside label wider than the room beside the circle wraps into lines that fit,
// where its text can break. The room is counted from where a shifted label may end up,
// level with the centre (see clearTheCircle), so that shifting does not cut it after all.
void wrapOutside(LabelPlacement &label, const SliceGeometry &s, double connectorLength, double margin,
                 const TextMeasure &measure, const QRectF &bounds)
{
    const double reach = s.outerRadius + connectorLength + kTail + margin;
    const double room =
        onRightSide(s) ? bounds.right() - (s.centre.x() + reach) : (s.centre.x() - reach) - bounds.left();
    if (label.rect.width() <= room + 0.5 || room <= 0)
        return;
    const QString text = wrappedText(label.text, room, measure);
    if (text == label.text)
        return;
    label.text = text;
    placeOutside(label, s, connectorLength, margin, measure(text));
}

// A label's text without the padding the charts measure labels with (4 by 2).
QRectF textBox(const LabelPlacement &label)
{
    return label.rect.adjusted(2, 1, -2, -1);
}

// Whether an inside label's text lies within its slice.
bool fitsItsSlice(const LabelPlacement &label, const SliceGeometry &s)
{
    if (s.sweep >= 360.0 - 1e-9 && s.innerRadius <= 0)
        return true;
    return slicePath(s, CornerStyle::Flat).contains(textBox(label));
}

// Keeps the labels of one side of the circle apart, top to bottom, inside the bounds.
void spreadSide(std::vector<LabelPlacement *> side, const QRectF &bounds)
{
    std::sort(side.begin(), side.end(), [](const LabelPlacement *a, const LabelPlacement *b) {
        return a->rect.center().y() < b->rect.center().y();
    });
    for (std::size_t i = 1; i < side.size(); ++i) {
        const double minTop = side[i - 1]->rect.bottom() + kLabelGap;
        if (side[i]->rect.top() < minTop)
            side[i]->rect.moveTop(minTop);
    }
    double maxBottom = bounds.bottom();
    for (std::size_t i = side.size(); i-- > 0;) {
        if (side[i]->rect.bottom() > maxBottom)
            side[i]->rect.moveBottom(maxBottom);
        maxBottom = side[i]->rect.top() - kLabelGap;
    }
}

// Moves a shifted label sideways until it clears the circle that the connectors' elbows lie on.
void clearTheCircle(LabelPlacement &label, const SliceGeometry &s, double connectorLength, double margin)
{
    const double reach = s.outerRadius + connectorLength;
    const double top = label.rect.top() - s.centre.y();
    const double bottom = label.rect.bottom() - s.centre.y();
    const double dy = (top <= 0 && bottom >= 0) ? 0.0 : std::min(std::abs(top), std::abs(bottom));
    const double halfChord = dy < reach ? std::sqrt(reach * reach - dy * dy) : 0.0;
    if (onRightSide(s))
        label.rect.moveLeft(std::max(label.rect.left(), s.centre.x() + halfChord + kTail + margin));
    else
        label.rect.moveRight(std::min(label.rect.right(), s.centre.x() - halfChord - kTail - margin));
}

// Hides every label that overlaps one kept before it, or that leaves the bounds vertically.
void hideOverlaps(std::vector<LabelPlacement> &labels, const QRectF &bounds, bool checkBounds)
{
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].visible)
            continue;
        if (checkBounds &&
            (labels[i].rect.top() < bounds.top() - 0.5 || labels[i].rect.bottom() > bounds.bottom() + 0.5)) {
            labels[i].visible = false;
            continue;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (labels[j].visible && labels[j].rect.intersects(labels[i].rect)) {
                labels[i].visible = false;
                break;
            }
        }
    }
}

} // namespace

TextMeasure labelMeasure(const QFont &font, QSizeF padding)
{
    auto sizes = std::make_shared<QHash<QString, QSizeF>>();
    return [fm = QFontMetricsF(font), padding, sizes](const QString &text) {
        auto found = sizes->constFind(text);
        if (found == sizes->constEnd())
            found = sizes->insert(
                text, fm.boundingRect(QRectF(0, 0, 1e4, 1e4), Qt::AlignCenter, text).size() + padding);
        return *found;
    };
}

QString labelText(const CircularPoint &point)
{
    if (!point.text.isEmpty())
        return point.text;
    return QLocale::c().toString(point.y, 'g', QLocale::FloatingPointShortest);
}

QString labelText(const CircularDataLabels &settings, const CircularPoint &point)
{
    return settings.mapper ? settings.mapper(point) : labelText(point);
}

std::vector<LabelPlacement> layoutLabels(const CircularLayout &layout,
                                         const std::vector<CircularPoint> &points,
                                         const CircularDataLabels &settings, const TextMeasure &measure,
                                         const QRectF &bounds, bool wrap)
{
    std::vector<LabelPlacement> labels;
    if (!settings.visible)
        return labels;
    const double connectorLength = layout.radius * settings.connectorLengthPercent / 100;
    std::vector<const SliceGeometry *> slices;
    for (const SliceGeometry &s : layout.slices) {
        if (s.sweep <= 0 || s.index < 0 || s.index >= int(points.size()))
            continue;
        const QString text = labelText(settings, points[s.index]);
        const QSizeF size = measure(text);
        LabelPlacement label = insideLabel(s, text, size);
        // With shift, a label too big for its slice goes out of it rather than spill over its edge.
        if (settings.position == LabelPosition::Outside ||
            (settings.collision == LabelCollision::Shift && !fitsItsSlice(label, s)))
            placeOutside(label, s, connectorLength, settings.margin, size);
        if (label.outside && wrap)
            wrapOutside(label, s, connectorLength, settings.margin, measure, bounds);
        labels.push_back(label);
        slices.push_back(&s);
    }

    if (settings.collision == LabelCollision::Shift) {
        // An inside label that collides with an earlier one moves out of its slice.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i].outside)
                continue;
            for (std::size_t j = 0; j < i; ++j) {
                if (!labels[j].outside && labels[j].rect.intersects(labels[i].rect)) {
                    placeOutside(labels[i], *slices[i], connectorLength, settings.margin,
                                 labels[i].rect.size());
                    if (wrap)
                        wrapOutside(labels[i], *slices[i], connectorLength, settings.margin, measure, bounds);
                    break;
                }
            }
        }
        std::vector<LabelPlacement *> left, right;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i].outside)
                (onRightSide(*slices[i]) ? right : left).push_back(&labels[i]);
        }
        spreadSide(left, bounds);
        spreadSide(right, bounds);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i].outside)
                clearTheCircle(labels[i], *slices[i], connectorLength, settings.margin);
        }
        // Whatever still collides (a side too full for its height) is dropped rather than drawn over.
        hideOverlaps(labels, bounds, true);
    } else if (settings.collision == LabelCollision::Hide) {
        hideOverlaps(labels, bounds, false);
    }

    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].outside)
            continue;
        fitHorizontally(labels[i], bounds);
        buildConnector(labels[i], *slices[i], settings, connectorLength);
    }
    return labels;
}

} // namespace charts

namespace charts {

void spreadLabels(std::vector<LabelPlacement *> labels, const QRectF &bounds)
{
    spreadSide(std::move(labels), bounds);
}

void fitHorizontally(LabelPlacement &label, const QRectF &bounds)
{
    const double full = label.rect.width();
    if (label.rect.right() > bounds.right())
        label.rect.setRight(bounds.right());
    if (label.rect.left() < bounds.left())
        label.rect.setLeft(bounds.left());
    if (label.visible)
        label.cut = std::max(0.0, full - label.rect.width());
    if (label.rect.width() < std::min(full, kMinLabelWidth) - 0.5)
        label.visible = false;
}

bool cutsALabel(const std::vector<LabelPlacement> &labels)
{
    return std::any_of(labels.begin(), labels.end(),
                       [](const LabelPlacement &l) { return l.outside && l.cut > 0.5; });
}

std::vector<LabelPlacement> layoutBarLabels(const CircularLayout &layout,
                                            const std::vector<CircularPoint> &points,
                                            const CircularDataLabels &settings, const TextMeasure &measure)
{
    std::vector<LabelPlacement> labels;
    if (!settings.visible)
        return labels;
    for (const SliceGeometry &s : layout.slices) {
        if (s.sweep <= 0 || s.outerRadius <= 0)
            continue;
        const double mid = (s.outerRadius + s.innerRadius) / 2;
        // Just past the rounded start of the bar, along its middle line.
        const double cap = (s.outerRadius - s.innerRadius) / 2;
        const double startAngle = s.startAngle + cap / std::max(mid, 1.0) * 180 / 3.14159265358979323846;
        const QPointF at = pointOnCircle(s.centre, mid, startAngle);
        LabelPlacement label;
        label.index = s.index;
        label.text = labelText(settings, points[s.index]);
        const QSizeF size = measure(label.text);
        label.rect = QRectF(at.x(), at.y() - size.height() / 2, size.width(), size.height());
        labels.push_back(label);
    }
    // Bars thinner than their labels (a small chart) would stack the labels over each
    // other: the outer bar keeps its label, one whose text runs into it is left out
    // (padding may touch).
    if (settings.collision == LabelCollision::None)
        return labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (labels[j].visible && textBox(labels[j]).intersects(textBox(labels[i]))) {
                labels[i].visible = false;
                break;
            }
        }
    }
    return labels;
}

} // namespace charts
