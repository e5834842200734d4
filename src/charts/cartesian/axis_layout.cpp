#include "charts/cartesian/axis_layout.h"

#include "charts/core/chart_text.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace charts {

namespace {

constexpr double kLabelPadding = 3; // between ticks and labels
constexpr double kTitlePadding = 5;
constexpr double kMinGap = 2; // labels closer than this collide

// Local form: rect.x/width along the axis, rect.y/height across it (outward from the line).
double alongStart(const AxisLabelGeometry &l)
{
    return l.rect.left();
}
double alongEnd(const AxisLabelGeometry &l)
{
    return l.rect.right();
}

bool overlaps(const AxisLabelGeometry &a, const AxisLabelGeometry &b)
{
    return alongEnd(a) + kMinGap > alongStart(b) && alongEnd(b) + kMinGap > alongStart(a);
}

bool anyOverlap(const std::vector<AxisLabelGeometry> &labels)
{
    for (size_t i = 1; i < labels.size(); ++i) {
        if (labels[i].visible && labels[i - 1].visible && overlaps(labels[i - 1], labels[i]))
            return true;
    }
    return false;
}

QSizeF textSize(const TextWidths &widths, const QStringList &lines)
{
    double w = 0;
    for (const auto &l : lines)
        w = std::max(w, widths.of(l));
    return {w, widths.metrics().height() * std::max<qsizetype>(1, lines.size())};
}

// A word wider than width in pieces that fit with a hyphen after each but the
// last, broken between letters, at least two before a break and three after it
// (a label reads "Develop-" "ment", never "Develop" "ment"). A right-to-left
// word, whose script does not hyphenate so, is elided instead; a word with no
// such break that fits comes back whole.
QStringList hyphenated(const QString &word, const TextWidths &widths, double width)
{
    if (word.isRightToLeft())
        return {elidedLine(word, widths.metrics(), width)};
    constexpr qsizetype kBefore = 2, kAfter = 3;
    std::vector<qsizetype> bounds; // grapheme boundaries, both ends included
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype at = 0; at >= 0; at = graphemes.toNextBoundary())
        bounds.push_back(at);
    const auto n = qsizetype(bounds.size()) - 1;
    const auto letterAt = [&](qsizetype position) {
        return position < word.size() && word.at(position).isLetter();
    };
    QStringList pieces;
    qsizetype start = 0;
    while (widths.of(word.mid(bounds[size_t(start)])) > width) {
        qsizetype best = -1;
        for (qsizetype end = start + kBefore; end <= n - kAfter; ++end) {
            const qsizetype at = bounds[size_t(end)];
            if (!letterAt(at - 1) || !letterAt(at))
                continue;
            const QString piece = word.mid(bounds[size_t(start)], at - bounds[size_t(start)]);
            if (widths.of(piece + QLatin1Char('-')) > width)
                break;
            best = end;
        }
        if (best < 0)
            break;
        pieces << word.mid(bounds[size_t(start)], bounds[size_t(best)] - bounds[size_t(start)]) +
                      QLatin1Char('-');
        start = best;
    }
    pieces << word.mid(bounds[size_t(start)]);
    return pieces;
}

// The label's lines broken to width at spaces, and, with breakWords, a word
// wider than width hyphenated (never broken without a mark: "Develop" over
// "ment" would read as two words).
QStringList wrapText(const QFont &font, const TextWidths &widths, const QStringList &lines, double width,
                     bool breakWords)
{
    QStringList wrapped;
    for (const QString &text : lines) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const QString piece = text.mid(line.textStart(), line.textLength()).trimmed();
            // A line wider than width holds one word that fits nowhere.
            if (breakWords && widths.of(piece) > width && !piece.contains(QLatin1Char(' ')))
                wrapped << hyphenated(piece, widths, width);
            else
                wrapped << piece;
        }
        layout.endLayout();
        if (text.isEmpty())
            wrapped << text;
    }
    return wrapped;
}

// Where outside labels start across the axis: beyond its ticks, and clear of
// what the series draw past the plot's edge.
double outsideLabelsFrom(const AxisGeometry &g, double ticksOut)
{
    return std::max(ticksOut + kLabelPadding, g.edgeReach + kMinGap);
}

// Sets along/across size of a label from its text size and angle.
void setBox(AxisLabelGeometry &l, const QSizeF &text, bool vertical, double center)
{
    const double r = l.angle * std::numbers::pi / 180;
    const double w = std::abs(text.width() * std::cos(r)) + std::abs(text.height() * std::sin(r));
    const double h = std::abs(text.width() * std::sin(r)) + std::abs(text.height() * std::cos(r));
    const double along = vertical ? h : w;
    const double across = vertical ? w : h;
    l.rect = QRectF(center - along / 2, l.rect.top(), along, across);
}

} // namespace

int AxisGeometry::visibleLabelCount() const
{
    return int(std::count_if(labels.begin(), labels.end(), [](const auto &l) { return l.visible; }));
}

void AxisLayout::measure(AxisGeometry &g)
{
    g.labels.clear();
    g.thickness = 0;
    const ChartAxis &axis = g.axis;
    if (!axis.isVisible)
        return;
    const TextWidths widths(axis.labelStyle.font());
    const QFontMetricsF &fm = widths.metrics();
    const double lo = std::min(g.map.pixelStart, g.map.pixelEnd);
    const double hi = std::max(g.map.pixelStart, g.map.pixelEnd);

    for (const auto &value : g.scale.labels) {
        const double px = g.map.toPixel(value.value);
        if (px < lo - 0.5 || px > hi + 0.5)
            continue;
        AxisLabelGeometry l;
        l.value = value.value;
        l.text = value.text;
        l.lines = value.text.split(QLatin1Char('\n'));
        l.angle = axis.labelRotation;
        if (axis.maximumLabelWidth > 0 && axis.labelIntersectAction != LabelIntersectAction::Wrap) {
            for (auto &line : l.lines)
                line = elidedLine(line, fm, axis.maximumLabelWidth);
        }
        setBox(l, textSize(widths, l.lines), g.vertical, px);
        if (axis.labelAlignment != LabelAlignment::Center) {
            // Start: the label lies towards the axis' start side of its tick; End: beyond it.
            const double half = l.rect.width() / 2;
            const bool towardsLower = (axis.labelAlignment == LabelAlignment::Start) != g.vertical;
            l.rect.translate(towardsLower ? -half : half, 0);
        }
        g.labels.push_back(l);
    }
    std::sort(g.labels.begin(), g.labels.end(),
              [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });

    // Wrap and trim work against the label's slot unless a width is given.
    const double slot =
        g.scale.labels.size() > 1
            ? std::abs(g.map.toPixel(g.scale.labels[1].value) - g.map.toPixel(g.scale.labels[0].value))
            : hi - lo;
    const double limit = axis.maximumLabelWidth > 0 ? axis.maximumLabelWidth : std::max(1.0, slot - kMinGap);
    LabelIntersectAction action = axis.labelIntersectAction;
    if (g.vertical && action != LabelIntersectAction::None)
        action = LabelIntersectAction::Hide; // rows, rotation, wrap and trim are for horizontal axes
    if (action == LabelIntersectAction::Wrap || action == LabelIntersectAction::Trim) {
        for (auto &l : g.labels) {
            if (textSize(widths, l.lines).width() <= limit)
                continue;
            l.lines = action == LabelIntersectAction::Wrap
                          ? wrapText(axis.labelStyle.font(), widths, l.lines, limit, false)
                          : QStringList{elidedLine(l.text, fm, limit)};
            setBox(l, textSize(widths, l.lines), g.vertical, l.rect.center().x());
        }
    }
    if (action == LabelIntersectAction::Wrap) {
        // A word wider than its slot that runs into a neighbour would read as one
        // word with it ("SalesDevelopmeRevenue"): it is hyphenated, the widest
        // first, so that a word that only just fits beside narrower ones stays whole.
        std::vector<size_t> widest(g.labels.size());
        std::iota(widest.begin(), widest.end(), size_t(0));
        std::stable_sort(widest.begin(), widest.end(), [&](size_t a, size_t b) {
            return g.labels[a].rect.width() > g.labels[b].rect.width();
        });
        for (const size_t i : widest) {
            AxisLabelGeometry &l = g.labels[i];
            const bool collides = (i > 0 && overlaps(g.labels[i - 1], l)) ||
                                  (i + 1 < g.labels.size() && overlaps(l, g.labels[i + 1]));
            if (!collides || textSize(widths, l.lines).width() <= limit)
                continue;
            l.lines = wrapText(axis.labelStyle.font(), widths, l.lines, limit, true);
            setBox(l, textSize(widths, l.lines), g.vertical, l.rect.center().x());
        }
    }

    // Edge labels: shifted inside the axis span, or hidden when they stick out.
    if (axis.edgeLabelPlacement != EdgeLabelPlacement::None && !g.labels.empty()) {
        for (AxisLabelGeometry *edge : {&g.labels.front(), &g.labels.back()}) {
            if (edge->rect.left() >= lo - 0.5 && edge->rect.right() <= hi + 0.5)
                continue;
            if (axis.edgeLabelPlacement == EdgeLabelPlacement::Hide)
                edge->visible = false;
            else if (edge->rect.left() < lo)
                edge->rect.moveLeft(lo);
            else
                edge->rect.moveRight(hi);
        }
    }

    switch (action) {
    case LabelIntersectAction::None:
        break;
    // Wrapped or trimmed labels that still collide (a slot narrower than one
    // character, an edge label moved inside) are hidden like colliding ones.
    case LabelIntersectAction::Wrap:
    case LabelIntersectAction::Trim:
    case LabelIntersectAction::Hide: {
        const AxisLabelGeometry *last = nullptr;
        for (auto &l : g.labels) {
            if (!l.visible)
                continue;
            if (last && overlaps(*last, l))
                l.visible = false;
            else
                last = &l;
        }
        break;
    }
    case LabelIntersectAction::MultipleRows: {
        std::vector<double> rowEnds;
        const double rowHeight = fm.height();
        for (auto &l : g.labels) {
            int row = 0;
            while (row < int(rowEnds.size()) && rowEnds[row] + kMinGap > l.rect.left())
                ++row;
            if (row == int(rowEnds.size()))
                rowEnds.push_back(0);
            rowEnds[row] = l.rect.right();
            l.row = row;
            l.rect.moveTop(row * rowHeight);
        }
        break;
    }
    case LabelIntersectAction::Rotate45:
    case LabelIntersectAction::Rotate90:
        if (anyOverlap(g.labels)) {
            for (auto &l : g.labels) {
                l.angle = action == LabelIntersectAction::Rotate45 ? -45 : -90;
                setBox(l, textSize(widths, l.lines), g.vertical, l.rect.center().x());
            }
            // Turned labels stand side by side as long as their anchors are a line's
            // thickness apart across the text; one closer to the last kept is dropped.
            const double slant = action == LabelIntersectAction::Rotate45 ? std::numbers::sqrt2 : 1.0;
            const AxisLabelGeometry *last = nullptr;
            for (auto &l : g.labels) {
                if (!l.visible)
                    continue;
                if (last) {
                    const double thickness =
                        std::max(textSize(widths, last->lines).height(), textSize(widths, l.lines).height());
                    if (l.rect.center().x() - last->rect.center().x() < thickness * slant) {
                        l.visible = false;
                        continue;
                    }
                }
                last = &l;
            }
        }
        break;
    }

    double across = 0;
    for (const auto &l : g.labels) {
        if (l.visible)
            across = std::max(across, l.rect.bottom());
    }
    if (axis.labelsExtent)
        across = std::max(0.0, *axis.labelsExtent);
    g.labelsDepth = across;
    // Rows of multi-level labels beyond the labels.
    int levels = 0;
    for (const auto &m : axis.multiLevelLabels)
        levels = std::max(levels, m.level + 1);
    if (levels > 0)
        across += levels * (QFontMetricsF(axis.multiLevelTextStyle.font()).height() + 2 * kLabelPadding);
    const double ticksOut = axis.tickPosition == TickPosition::Outside ? axis.majorTickSize : 0;
    g.thickness =
        axis.labelPosition == AxisLabelPosition::Inside ? ticksOut : outsideLabelsFrom(g, ticksOut) + across;
    if (!axis.title.isEmpty())
        g.thickness += kTitlePadding + QFontMetricsF(axis.titleStyle.font()).height();
}

bool AxisLayout::takesRoom(const AxisGeometry &g)
{
    return g.axis.isVisible && !(g.axis.crossesAt && g.axis.placeLabelsNearAxisLine);
}

void AxisLayout::place(AxisGeometry &g, double linePosition, double alongFrom, double alongTo)
{
    place(g, linePosition, linePosition, alongFrom, alongTo);
}

void AxisLayout::place(AxisGeometry &g, double linePosition, double labelsPosition, double alongFrom,
                       double alongTo)
{
    const ChartAxis &axis = g.axis;
    // Outward is +1 below a bottom axis and right of a right axis; labels inside
    // the plot go the other way.
    const double away = g.farSide == g.vertical ? 1 : -1;
    const bool inside = axis.labelPosition == AxisLabelPosition::Inside;
    const double outward = inside ? -away : away;
    if (g.vertical)
        g.line = QLineF(linePosition, alongFrom, linePosition, alongTo);
    else
        g.line = QLineF(alongFrom, linePosition, alongTo, linePosition);
    const bool ticksOnLabelSide = (axis.tickPosition == TickPosition::Outside) != inside;
    const double ticksOut = ticksOnLabelSide && labelsPosition == linePosition ? axis.majorTickSize : 0;
    const double base = inside ? ticksOut + kLabelPadding : outsideLabelsFrom(g, ticksOut);
    linePosition = labelsPosition;
    double labelsExtent = 0;
    for (auto &l : g.labels) {
        const QRectF local = l.rect; // along: x/width, across: y/height
        const double acrossNear = base + local.top();
        const double acrossFar = acrossNear + local.height();
        if (l.visible)
            labelsExtent = std::max(labelsExtent, acrossFar);
        const double a = linePosition + outward * acrossNear;
        const double b = linePosition + outward * acrossFar;
        if (g.vertical)
            l.rect = QRectF(QPointF(std::min(a, b), local.left()), QSizeF(local.height(), local.width()));
        else
            l.rect = QRectF(QPointF(local.left(), std::min(a, b)), QSizeF(local.width(), local.height()));
    }
    // Multi-level labels: rows beyond the labels, each spanning its slots.
    g.multiLevelLabels.clear();
    const double rowHeight = QFontMetricsF(axis.multiLevelTextStyle.font()).height() + 2 * kLabelPadding;
    const double rowsFrom =
        base + (axis.labelsExtent ? *axis.labelsExtent : std::max(0.0, labelsExtent - base));
    const bool slotted = axis.kind == AxisKind::Category || axis.kind == AxisKind::DateTimeCategory;
    int levels = 0;
    for (const auto &m : axis.multiLevelLabels) {
        levels = std::max(levels, m.level + 1);
        const double a = g.map.toPixel(m.start - (slotted ? 0.5 : 0));
        const double b = g.map.toPixel(m.end + (slotted ? 0.5 : 0));
        const double near = linePosition + outward * (rowsFrom + m.level * rowHeight);
        const double far = near + outward * rowHeight;
        const QRectF r = g.vertical ? QRectF(QPointF(std::min(near, far), std::min(a, b)),
                                             QPointF(std::max(near, far), std::max(a, b)))
                                    : QRectF(QPointF(std::min(a, b), std::min(near, far)),
                                             QPointF(std::max(a, b), std::max(near, far)));
        g.multiLevelLabels.push_back({m.text, m.level, r});
    }
    if (levels > 0)
        labelsExtent = std::max(labelsExtent, rowsFrom + levels * rowHeight);
    g.titleRect = {};
    if (!axis.title.isEmpty() && axis.isVisible) {
        const double h = QFontMetricsF(axis.titleStyle.font()).height();
        const double near = linePosition + outward * (std::max(labelsExtent, base) + kTitlePadding);
        const double far = near + outward * h;
        const double lo = std::min(alongFrom, alongTo), hi = std::max(alongFrom, alongTo);
        g.titleRect = g.vertical ? QRectF(std::min(near, far), lo, h, hi - lo)
                                 : QRectF(lo, std::min(near, far), hi - lo, h);
    }
}

} // namespace charts
