/*
 * Lays a legend out in the space a chart offers, works out what is left for the plot, finds the
 * item under a point and paints the result. layout() lets the render callback adjust the entries,
 * then placeLegend() measures them and fixes every rectangle in a LegendGeometry. The other steps
 * read those rectangles and do not measure again, so painting needs the settings the layout was
 * made with. Scrolling is part of the layout: a new offset takes effect through another layout()
 * call. For right-to-left charts both the legend's side and the order within it are mirrored.
 */
#include "charts/core/legend.h"

#include "charts/core/chart_palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace charts {

namespace {

constexpr double kLineGap = 6;    // between wrapped lines of items
constexpr double kBoxPadding = 5; // inside the box of a legend with a background or border

// Only the two sides swap; Top, Bottom and Auto come back as they are.
LegendPosition mirrored(LegendPosition position, bool rightToLeft)
{
    if (rightToLeft && position == LegendPosition::Left)
        return LegendPosition::Right;
    if (rightToLeft && position == LegendPosition::Right)
        return LegendPosition::Left;
    return position;
}

// Start of a block of length used within span. With start 0, span 400 and used 100, Center gives
// 150, Near gives 0 and Far gives 300; right to left swaps the last two.
double alignedStart(ChartAlignment alignment, double start, double span, double used, bool rightToLeft)
{
    if (alignment == ChartAlignment::Center)
        return start + (span - used) / 2;
    const bool nearIsStart = (alignment == ChartAlignment::Near) != rightToLeft;
    return nearIsStart ? start : start + span - used;
}

// Lays the legend out on its side (already mirrored for right to left) of available.
LegendGeometry placeLegend(const LegendSettings &settings, const std::vector<LegendEntry> &entries,
                           LegendPosition position, const QRectF &available, bool rightToLeft,
                           double scrollOffset)
{
    LegendGeometry g;
    g.visible = true;
    g.position = position;
    const bool horizontal = g.position == LegendPosition::Top || g.position == LegendPosition::Bottom;

    const QFontMetricsF fm(settings.textStyle.font());
    std::vector<QSizeF> sizes;
    for (const auto &e : entries) {
        if (settings.itemTemplate) {
            // Templated items all take this one size; their text is not measured.
            sizes.push_back(settings.itemTemplateSize);
            continue;
        }
        // An item's text may hold line breaks: it is as wide as its widest line
        // and as tall as all of them.
        const QStringList lines =
            QString(e.text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        // A 12 wide icon, padding 6 and a widest line of 50 make an item 68 wide. An empty text
        // still splits into one line, so the item keeps the height of a text line.
        sizes.emplace_back(settings.iconSize.width() + settings.padding + widest,
                           std::max(settings.iconSize.height(), fm.height() * double(lines.size())));
    }

    double titleHeight = 0;
    double titleWidth = 0;
    if (!settings.title.isEmpty()) {
        const QFontMetricsF tfm(settings.titleStyle.font());
        // The title is drawn centred in this band, so the 4 extra units leave 2 above it and 2
        // below.
        titleHeight = tfm.height() + 4;
        titleWidth = tfm.horizontalAdvance(settings.title);
    }

    // Items are flowed into lines (rows when horizontal, columns when vertical)
    // with local positions, then the block is placed on its side.
    struct Line {
        std::vector<int> items;
        double length = 0;  // along the line
        double breadth = 0; // across it
    };
    // A legend drawn in a box keeps its items off the box's edge.
    const double inset = settings.backgroundColor.isValid() || settings.borderWidth > 0
                             ? kBoxPadding + std::max(0.0, settings.borderWidth)
                             : 0.0;
    // Starting with one empty line keeps lines.back() valid from the first item on.
    std::vector<Line> lines(1);
    // The title stands above the items, so it shortens columns but takes nothing from the length
    // of rows.
    const double maxLength = (horizontal ? available.width() : available.height() - titleHeight) - 2 * inset;
    const bool wrap = settings.overflowMode == LegendOverflowMode::Wrap;
    for (int i = 0; i < int(sizes.size()); ++i) {
        const double along = horizontal ? sizes[i].width() : sizes[i].height();
        const double across = horizontal ? sizes[i].height() : sizes[i].width();
        Line *line = &lines.back();
        const double gap = line->items.empty() ? 0 : (horizontal ? settings.itemPadding : kLineGap);
        // An empty line accepts an item of any length, so an item longer than maxLength gets a
        // line to itself and leaves no empty line behind. With maxLength 200, gap 10 and items of
        // 90, two fit (190) and the third would need 290, so it wraps.
        if (wrap && !line->items.empty() && line->length + gap + along > maxLength) {
            lines.emplace_back();
            line = &lines.back();
        }
        // gap was worked out for the previous line; after a wrap the new line is empty and its
        // first item must not be charged for it.
        line->length += (line->items.empty() ? 0 : gap) + along;
        line->breadth = std::max(line->breadth, across);
        line->items.push_back(i);
    }

    double blockBreadth = 0;
    double blockLength = 0;
    for (const auto &line : lines) {
        blockBreadth += line.breadth;
        blockLength = std::max(blockLength, line.length);
    }
    // There is one gap fewer than there are lines. lines is never empty, so the unsigned
    // subtraction cannot wrap round.
    blockBreadth += (lines.size() - 1) * (horizontal ? kLineGap : settings.itemPadding);
    // A legend never takes more than half of the chart across its side; wrapped
    // lines beyond that scroll across, a single line along.
    const double maxBreadth = (horizontal ? available.height() : available.width()) / 2;
    // The full breadth is kept because the part cut off by the limit becomes the scroll range of a
    // wrapped legend. The limit covers the items alone: title and inset are added to the size
    // later.
    const double fullBreadth = blockBreadth;
    blockBreadth = std::min(blockBreadth, maxBreadth);
    const double visibleLength = std::min(blockLength, maxLength);
    if (settings.overflowMode == LegendOverflowMode::Scroll)
        g.scrollExtent = std::max(0.0, blockLength - maxLength);
    else if (wrap)
        g.scrollExtent = std::max(0.0, fullBreadth - blockBreadth);
    // An offset kept from an earlier, longer legend is pulled back into range: 250 becomes 200
    // when the extent is 200.
    g.scrollOffset = std::clamp(scrollOffset, 0.0, g.scrollExtent);
    const double alongScroll = wrap ? 0.0 : g.scrollOffset;

    // The box is sized to the visible part of the items, but a title wider than them widens it in
    // either orientation.
    QSizeF size = horizontal ? QSizeF(std::max(visibleLength, titleWidth), blockBreadth + titleHeight)
                             : QSizeF(std::max(blockBreadth, titleWidth), visibleLength + titleHeight);
    size += QSizeF(2 * inset, 2 * inset);
    // Title and inset may have pushed the size past the space on offer; the legend is cut to that
    // space before it is placed.
    size = size.boundedTo(available.size());
    double x = 0;
    double y = 0;
    switch (g.position) {
    case LegendPosition::Top:
        y = available.top();
        x = alignedStart(settings.alignment, available.left(), available.width(), size.width(), rightToLeft);
        break;
    case LegendPosition::Bottom:
        y = available.bottom() - size.height();
        x = alignedStart(settings.alignment, available.left(), available.width(), size.width(), rightToLeft);
        break;
    case LegendPosition::Left:
    case LegendPosition::Right:
    case LegendPosition::Auto:
        x = g.position == LegendPosition::Left ? available.left() : available.right() - size.width();
        // The alignment runs vertically here, and reading direction has no say in that, hence
        // false.
        y = alignedStart(settings.alignment, available.top(), available.height(), size.height(), false);
        break;
    }
    // The offset is added after alignment, and the title and item rectangles are derived from this
    // one, so they all move together.
    g.rect = QRectF(QPointF(x, y) + settings.offset, size);
    g.floating = settings.isFloating;
    g.titleRect =
        QRectF(g.rect.left() + inset, g.rect.top() + inset, g.rect.width() - 2 * inset, titleHeight);
    // What is left under the title inside the inset. It serves as the viewport: painting clips to
    // it and itemAt() ignores points outside it.
    g.itemsRect = g.rect.adjusted(inset, titleHeight + inset, -inset, -inset);

    // Wrapped lines scroll by starting before the viewport's edge; a single line scrolls through
    // alongScroll instead.
    double across = wrap ? -g.scrollOffset : 0.0;
    for (const auto &line : lines) {
        const double span = horizontal ? g.itemsRect.width() : g.itemsRect.height();
        // Each line is aligned on its own within the block. Capping its length at span makes an
        // overlong line start at 0 rather than at a negative position when it is centred or Far.
        // Direction is left out because the rectangles are mirrored below.
        double along =
            alignedStart(settings.alignment, 0, span, std::min(line.length, span), false) - alongScroll;
        for (int i : line.items) {
            const QSizeF s = sizes[i];
            // Items in a row all get the row's full height, so icons and texts share one centre
            // line. Items in a column keep their own width.
            QRectF r =
                horizontal
                    ? QRectF(g.itemsRect.left() + along, g.itemsRect.top() + across, s.width(), line.breadth)
                    : QRectF(g.itemsRect.left() + across, g.itemsRect.top() + along, s.width(), s.height());
            if (rightToLeft) // lines flow from the right edge
                r.moveLeft(g.itemsRect.left() + g.itemsRect.right() - r.right());
            // The icon and text rectangles follow from the mirrored item rectangle, so the icon
            // leads at the right edge in a right-to-left chart.
            LegendItemGeometry item;
            // sizes and entries run in parallel, so the index i stored in a line finds both.
            item.entry = entries[i];
            item.rect = r;
            const double iconTop = r.center().y() - settings.iconSize.height() / 2;
            // This undoes the sum made when measuring and leaves the width of the item's widest
            // text line.
            const double textWidth = s.width() - settings.iconSize.width() - settings.padding;
            if (rightToLeft) {
                item.iconRect =
                    QRectF(QPointF(r.right() - settings.iconSize.width(), iconTop), settings.iconSize);
                item.textRect = QRectF(item.iconRect.left() - settings.padding - textWidth, r.top(),
                                       textWidth, r.height());
            } else {
                item.iconRect = QRectF(QPointF(r.left(), iconTop), settings.iconSize);
                item.textRect =
                    QRectF(item.iconRect.right() + settings.padding, r.top(), textWidth, r.height());
            }
            g.items.push_back(item);
            // The steps must match those used when the lines were filled, or the items would not
            // add up to the measured line length.
            along += (horizontal ? s.width() + settings.itemPadding : s.height() + kLineGap);
        }
        across += line.breadth + (horizontal ? kLineGap : settings.itemPadding);
    }
    return g;
}

} // namespace

LegendGeometry LegendLayout::layout(const LegendSettings &settings, const std::vector<LegendEntry> &given,
                                    const QRectF &available, bool rightToLeft, double scrollOffset)
{
    if (!settings.visible || given.empty() || available.isEmpty())
        return {};
    // The callback works on a copy, and it runs before placement because a changed text changes
    // the measured sizes. Text, icon and colour are taken back from it; a changed index is not.
    std::vector<LegendEntry> entries = given;
    if (settings.onLegendItemRender) {
        for (LegendEntry &entry : entries) {
            LegendRenderArgs args{entry.text, entry.icon, entry.color, entry.index};
            settings.onLegendItemRender(args);
            entry.text = args.text;
            entry.icon = args.icon;
            entry.color = args.color;
        }
    }
    if (settings.position != LegendPosition::Auto)
        return placeLegend(settings, entries, mirrored(settings.position, rightToLeft), available,
                           rightToLeft, scrollOffset);
    // Automatic: beside the series where they keep at least as much width as height
    // there (a wide chart loses nothing of its height); otherwise below them, where a
    // tall, narrow chart has room to spare and the items flow into rows.
    LegendGeometry beside = placeLegend(settings, entries, mirrored(LegendPosition::Right, rightToLeft),
                                        available, rightToLeft, scrollOffset);
    // For a space of 600 x 300 and a legend 100 wide, 492 x 300 is left after the gap of 8, so it
    // stays beside. In 300 x 300 only 192 x 300 would be left, so it goes below. A floating legend
    // takes nothing away, so there the shape of the whole space decides.
    const QRectF rest = remainder(beside, available);
    if (rest.width() >= rest.height())
        return beside;
    return placeLegend(settings, entries, LegendPosition::Bottom, available, rightToLeft, scrollOffset);
}

QRectF LegendLayout::remainder(const LegendGeometry &legend, const QRectF &available)
{
    // A floating legend lies over the plot and takes no room from it.
    if (!legend.visible || legend.floating)
        return available;
    constexpr double gap = 8; // between legend and plot
    QRectF r = available;
    // Only the edge facing the legend moves. It is measured from the placed rectangle, so the
    // legend's offset shifts the plot's edge too.
    switch (legend.position) {
    case LegendPosition::Top:
        r.setTop(legend.rect.bottom() + gap);
        break;
    case LegendPosition::Bottom:
        r.setBottom(legend.rect.top() - gap);
        break;
    case LegendPosition::Left:
        r.setLeft(legend.rect.right() + gap);
        break;
    case LegendPosition::Right:
    case LegendPosition::Auto:
        r.setRight(legend.rect.left() - gap);
        break;
    }
    return r;
}

int LegendLayout::itemAt(const LegendGeometry &legend, QPointF position)
{
    // Items scrolled out of view keep rectangles outside the viewport; without this test a point
    // over the title or the plot could hit one of them.
    if (!legend.visible || !legend.itemsRect.contains(position))
        return -1;
    for (int i = 0; i < int(legend.items.size()); ++i) {
        // Points in the gaps between items hit nothing, and on an edge two items share the earlier
        // one wins.
        if (legend.items[i].rect.contains(position))
            return i;
    }
    return -1;
}

void paintLegendIcon(QPainter &painter, LegendIconType icon, const QRectF &r, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 2);
    switch (icon) {
    case LegendIconType::Rectangle:
        painter.fillRect(r, color);
        break;
    case LegendIconType::Circle:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(r);
        break;
    case LegendIconType::Line:
        painter.setPen(pen);
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case LegendIconType::Spline: {
        QPainterPath path(QPointF(r.left(), r.center().y()));
        // The control points sit at a third and two thirds of the width, one on the top edge and
        // one on the bottom, so the curve rises, then dips, and stays within r.
        path.cubicTo(QPointF(r.left() + r.width() / 3, r.top()),
                     QPointF(r.left() + 2 * r.width() / 3, r.bottom()), QPointF(r.right(), r.center().y()));
        painter.setPen(pen);
        painter.drawPath(path);
        break;
    }
    case LegendIconType::Area: {
        QPolygonF poly{r.bottomLeft(), QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.3),
                       QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.6),
                       QPointF(r.right(), r.top()), r.bottomRight()};
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(poly);
        break;
    }
    case LegendIconType::SplineArea: {
        QPainterPath path(r.bottomLeft());
        path.lineTo(r.left(), r.center().y());
        // The same wave as the spline icon, but it ends a quarter of the way down; the path is
        // then closed along the bottom edge for filling.
        path.cubicTo(QPointF(r.left() + r.width() / 3, r.top()),
                     QPointF(r.left() + 2 * r.width() / 3, r.bottom()),
                     QPointF(r.right(), r.top() + r.height() * 0.25));
        path.lineTo(r.bottomRight());
        path.closeSubpath();
        painter.fillPath(path, color);
        break;
    }
    case LegendIconType::Diamond: {
        const QPolygonF poly{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                             QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())};
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(poly);
        break;
    }
    case LegendIconType::Triangle: {
        const QPolygonF poly{QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()};
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(poly);
        break;
    }
    }
    painter.restore();
}

void paintLegend(QPainter &painter, const LegendGeometry &legend, const LegendSettings &settings,
                 const ChartTheme &theme, bool rightToLeft)
{
    if (!legend.visible)
        return;
    painter.save();
    // The outer save and restore keep this opacity, the fonts and the clip set below from reaching
    // the caller's painter.
    painter.setOpacity(settings.opacity);
    if (settings.backgroundColor.isValid() || (settings.borderWidth > 0 && settings.borderColor.isValid())) {
        painter.setPen(settings.borderWidth > 0 && settings.borderColor.isValid()
                           ? QPen(settings.borderColor, settings.borderWidth)
                           : QPen(Qt::NoPen));
        // A default QBrush paints nothing, so a legend with only a border leaves what lies behind
        // it visible.
        painter.setBrush(settings.backgroundColor.isValid() ? QBrush(settings.backgroundColor) : QBrush());
        painter.drawRect(legend.rect);
    }
    // Texts without a colour of their own take the theme's, unless it hardly
    // reads on the legend's own background (dark text on a dark box).
    const QColor themeText = settings.backgroundColor.isValid()
                                 ? readableOn(theme.text, settings.backgroundColor, theme.background)
                                 : theme.text;
    if (!settings.title.isEmpty()) {
        painter.setFont(settings.titleStyle.font());
        painter.setPen(settings.titleStyle.color.isValid() ? settings.titleStyle.color : themeText);
        painter.drawText(legend.titleRect, Qt::AlignCenter, settings.title);
    }
    // Set after the title is drawn, since the title lies outside the items' area and would be cut
    // away. The clip hides scrolled-out items, with one unit to spare on each side.
    painter.setClipRect(legend.itemsRect.adjusted(-1, -1, 1, 1));
    painter.setFont(settings.textStyle.font());
    const QColor textColor = settings.textStyle.color.isValid() ? settings.textStyle.color : themeText;
    for (const auto &item : legend.items) {
        if (settings.itemTemplate) {
            painter.save();
            painter.setPen(textColor); // the template starts from the legend's font and text colour
            if (!item.entry.enabled)
                painter.setOpacity(painter.opacity() * 0.4);
            settings.itemTemplate(painter, item.rect, item.entry);
            painter.restore();
            continue;
        }
        const bool on = item.entry.enabled;
        painter.save();
        // setOpacity() replaces the current value, so the legend's own opacity has to be
        // multiplied in: 0.8 with an icon opacity of 0.5 gives 0.4.
        painter.setOpacity(painter.opacity() * settings.iconOpacity);
        paintLegendIcon(painter, item.entry.icon, item.iconRect,
                        on ? item.entry.color : theme.disabledLegend);
        const QColor background =
            settings.backgroundColor.isValid() ? settings.backgroundColor : theme.background;
        // Line and Spline icons are strokes without a fill, so there is no faint fill to outline.
        // Disabled items get no outline either.
        const bool filledIcon =
            item.entry.icon != LegendIconType::Line && item.entry.icon != LegendIconType::Spline;
        if (const QColor outline =
                on && filledIcon ? faintFillOutline(item.entry.color, background) : QColor();
            outline.isValid()) {
            painter.save();
            painter.setPen(QPen(outline, 1));
            painter.setBrush(Qt::NoBrush);
            // A pen one unit wide reaches half a unit to either side of its path; drawing 0.5
            // further in keeps the stroke inside the icon's rectangle.
            if (item.entry.icon == LegendIconType::Circle)
                painter.drawEllipse(item.iconRect.adjusted(0.5, 0.5, -0.5, -0.5));
            else
                painter.drawRect(item.iconRect.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.restore();
        }
        // Ends the icon's opacity before the text is drawn, so the text shows at the legend's
        // opacity alone.
        painter.restore();
        painter.setPen(on ? textColor : theme.disabledLegend);
        painter.drawText(item.textRect, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                         item.entry.text);
    }
    painter.restore();
}

} // namespace charts
