/*
 * Answers pointer gestures by hit-testing the chart and showing a bubble for the point found. A
 * gesture leads to showAt, which composes header and text, lets the render callback change them,
 * stores the result, has the bubble laid out and starts the hide timer and the fade. Painting
 * works only from that stored state, so whatever changes it must also ask the view to update. The
 * stored hit doubles as the shown flag: while it is empty, painting and hiding do nothing.
 */
#include "charts/core/tooltip_behavior.h"

#include "charts/core/chart_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double kPadding = 6;
constexpr double kMarkerSize = 8;
// Both the gap between the anchor and the bubble's edge and the width of the arrow's base.
constexpr double kArrow = 7;

} // namespace

QStringList priceLines(const PriceValues &prices, const NumberFormatter &format, int decimalPlaces,
                       bool rightToLeft)
{
    QStringList lines;
    for (const auto &[name, value] : {std::pair{QStringLiteral("Open"), prices.open},
                                      std::pair{QStringLiteral("High"), prices.high},
                                      std::pair{QStringLiteral("Low"), prices.low},
                                      std::pair{QStringLiteral("Close"), prices.close}}) {
        // NaN marks a price the bar lacks; format() would turn it into an empty string and leave a
        // name without a number.
        if (std::isnan(value))
            continue;
        const QString number = format.format(value, decimalPlaces);
        lines << (rightToLeft ? number + QStringLiteral(" : ") + name : name + QStringLiteral(" : ") + number);
    }
    return lines;
}

TooltipBehavior::TooltipBehavior(QObject *parent) : QObject(parent) {}

// The timer and the animation are created without a parent, so they are freed here; both pointers
// are null if no tooltip ever needed them.
TooltipBehavior::~TooltipBehavior()
{
    delete _hideTimer;
    delete _fade;
}

bool TooltipBehavior::showAt(ChartView &view, QPointF position)
{
    if (!enable)
        return false;
    // A miss also takes down a tooltip that is still showing.
    const auto hit = view.hitTest(position);
    if (!hit) {
        hide(view);
        return false;
    }
    // Must be worked out before _shown is overwritten below. A repeat on the same point renews the
    // text and the hide timer but does not start another fade.
    const bool samePoint =
        _shown && _shown->seriesIndex == hit->seriesIndex && _shown->pointIndex == hit->pointIndex;
    QString y = view.numberFormat().format(hit->yValue, decimalPlaces);
    if (!std::isnan(hit->lowValue)) { // a band: both its ends, the smaller first
        // minmax returns references to the two fields of hit, which outlives them. With yValue 8
        // and lowValue 3 the text becomes "3 – 8".
        const auto [from, to] = std::minmax(hit->yValue, hit->lowValue);
        y = view.numberFormat().format(from, decimalPlaces) + QStringLiteral(" – ") +
            view.numberFormat().format(to, decimalPlaces);
    }
    QString text = format.isEmpty() ? (view.isRightToLeft() ? QStringLiteral("point.y : point.x")
                                                            : QStringLiteral("point.x : point.y"))
                                    : format;
    // Only the default text lists the prices; a custom format goes through the placeholder
    // replacement even for a price bar.
    if (format.isEmpty() && hit->prices) {
        // A price bar: its date, then each of its prices.
        text = (QStringList{hit->xText} +
                priceLines(*hit->prices, view.numberFormat(), decimalPlaces, view.isRightToLeft()))
                   .join(QLatin1Char('\n'));
    } else {
        text.replace(QStringLiteral("point.x"), hit->xText);
        text.replace(QStringLiteral("point.y"), y);
        text.replace(QStringLiteral("series.name"), hit->seriesName);
    }

    const QPointF anchor = tooltipPosition == TooltipPosition::Pointer ? position : hit->anchor;
    // An unset header falls back to the series name, while one set to an empty string stays empty
    // and drops the header line.
    TooltipRenderArgs args{header.value_or(hit->seriesName), text, hit->seriesIndex, hit->pointIndex, anchor};
    // Only header and text are read back afterwards, so changes to the indexes or the location
    // have no effect. During the call the behaviour still holds the previous tooltip.
    if (onTooltipRender)
        onTooltipRender(args);
    _shown = hit;
    _anchor = anchor;
    _header = args.header;
    _text = args.text;
    // Measures _header and _text and places the box by _anchor, so it has to follow all three
    // assignments.
    layoutBubble(view);

    if (!_hideTimer) {
        _hideTimer = new QTimer;
        _hideTimer->setSingleShot(true);
    }
    // Each call connects a new lambda to the same timer; without this they would pile up, and old
    // ones could still act on an earlier view.
    _hideTimer->disconnect();
    // A guarded pointer, because the view may be destroyed before the timer or the fade fires.
    QPointer<ChartView> target(&view);
    connect(_hideTimer, &QTimer::timeout, this, [this, target] {
        if (target)
            hide(*target);
    });
    _hideTimer->start(duration);

    if (!samePoint && animationDuration > 0 && view.animationsEnabled()) {
        if (!_fade) {
            _fade = new QVariantAnimation;
            _fade->setStartValue(0.0);
            _fade->setEndValue(1.0);
        }
        // Disconnected before the animation is stopped and reset, so that no value change on the
        // way reaches the earlier handler.
        _fade->disconnect();
        _fade->stop();
        _fade->setDuration(animationDuration);
        connect(_fade, &QVariantAnimation::valueChanged, this, [this, target](const QVariant &v) {
            _opacity = v.toDouble();
            if (target)
                target->update();
        });
        _fade->start();
    } else {
        _opacity = 1;
    }
    view.update();
    return true;
}

// Clears the hit and the texts, but _bubble and _anchor keep their last values, so they describe a
// visible tooltip only while isShown() is true.
void TooltipBehavior::hide(ChartView &view)
{
    if (!_shown)
        return;
    _shown.reset();
    _text.clear();
    _header.clear();
    if (_hideTimer)
        _hideTimer->stop();
    view.update();
}

bool TooltipBehavior::handlePointer(ChartView &view, const PointerEvent &event)
{
    if (!enable)
        return false;
    switch (event.type) {
    case PointerEvent::Type::Tap:
        // Not consumed: later behaviours see the tap too.
        if (activationMode == ActivationMode::SingleTap)
            showAt(view, event.position);
        return false;
    case PointerEvent::Type::DoubleTap:
        if (activationMode == ActivationMode::DoubleTap)
            showAt(view, event.position);
        return false;
    case PointerEvent::Type::LongPress:
        if (activationMode == ActivationMode::LongPress)
            showAt(view, event.position);
        return false;
    case PointerEvent::Type::Hover:
        // Hovering stands in for a tap, never for a press held down.
        if (showOnHover && activationMode != ActivationMode::None &&
            activationMode != ActivationMode::LongPress) {
            // Tested here first because showAt hides on a miss. Moving off a point therefore
            // leaves the tooltip up until its timer runs out or the pointer leaves the view.
            const auto hit = view.hitTest(event.position);
            if (hit)
                showAt(view, event.position);
        }
        return false;
    case PointerEvent::Type::Leave:
        // This also hides a tooltip that was raised by a tap.
        if (showOnHover)
            hide(view);
        return false;
    default:
        return false;
    }
}

void TooltipBehavior::layoutBubble(const ChartView &view)
{
    QFont bold = textStyle.font();
    bold.setBold(true);
    const QFontMetricsF fm(textStyle.font());
    const QFontMetricsF bfm(bold);
    // A text may run over several lines (a category written on two).
    const QStringList lines = _text.split(QLatin1Char('\n'));
    double textWidth = 0;
    for (const QString &line : lines)
        textWidth = std::max(textWidth, fm.horizontalAdvance(line));
    double width = textWidth + (canShowMarker ? kMarkerSize + 4 : 0);
    double height = fm.height() * lines.size();
    if (!_header.isEmpty()) {
        width = std::max(width, bfm.horizontalAdvance(_header));
        // The 5 matches the space paintOverlay uses around the separator line, 2 above and 3
        // below; change them together.
        height += bfm.height() + 5;
    }
    QSizeF size(width + 2 * kPadding, height + 2 * kPadding);
    // A builder's box replaces the measured size entirely, with no padding added.
    if (builder)
        size = builderSize;
    const QPointF anchor = _anchor;
    QRectF r(anchor.x() - size.width() / 2, anchor.y() - kArrow - size.height(), size.width(), size.height());
    // With the anchor at y 30 and a height of 45 the top would be -22, so it moves to 37.
    if (r.top() < 0) // no room above: below the point
        r.moveTop(anchor.y() + kArrow);
    const QRectF bounds = view.rect();
    // Shifting the box sideways leaves _anchor alone, so the arrow still points at the same spot.
    if (r.left() < bounds.left())
        r.moveLeft(bounds.left());
    if (r.right() > bounds.right())
        r.moveRight(bounds.right());
    _bubble = r;
}

void TooltipBehavior::paintOverlay(QPainter &painter, const ChartView &view) const
{
    if (!_shown)
        return;
    const ChartTheme &theme = view.theme();
    painter.setOpacity(_opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(_bubble, 4, 4);
    const QPointF a = _anchor;
    QPolygonF arrow;
    // A box below its point gets the arrow on its top edge, otherwise on the bottom one. The base
    // reaches 1 into the box so that the two shapes overlap and merge.
    if (_bubble.top() > a.y())
        arrow << QPointF(a.x() - kArrow / 2, _bubble.top() + 1) << a
              << QPointF(a.x() + kArrow / 2, _bubble.top() + 1);
    else
        arrow << QPointF(a.x() - kArrow / 2, _bubble.bottom() - 1) << a
              << QPointF(a.x() + kArrow / 2, _bubble.bottom() - 1);
    bubble.addPolygon(arrow);
    // Under the default odd-even rule the overlap of arrow and box would be left unfilled.
    bubble.setFillRule(Qt::WindingFill);
    painter.fillPath(bubble.simplified(), color.isValid() ? color : theme.tooltipBackground);
    if (builder) {
        const TooltipRenderArgs args{_header, _text, _shown->seriesIndex, _shown->pointIndex, a};
        painter.save();
        builder(painter, _bubble, args);
        painter.restore();
        // The builder draws all the content, so header, marker and text are skipped.
        return;
    }

    const bool rtl = view.isRightToLeft();
    QRectF content = _bubble.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    QFont bold = textStyle.font();
    bold.setBold(true);
    painter.setPen(theme.tooltipText);
    if (!_header.isEmpty()) {
        const QFontMetricsF bfm(bold);
        painter.setFont(bold);
        painter.drawText(QRectF(content.left(), content.top(), content.width(), bfm.height()),
                         Qt::AlignCenter, _header);
        const double lineY = content.top() + bfm.height() + 2;
        painter.setPen(QPen(theme.tooltipText, 0.5));
        painter.drawLine(QPointF(content.left(), lineY), QPointF(content.right(), lineY));
        painter.setPen(theme.tooltipText);
        // The text area now starts below the separator, so the marker and the text are centred in
        // what remains.
        content.setTop(lineY + 3);
    }
    painter.setFont(textStyle.font());
    if (canShowMarker) {
        const double mx = rtl ? content.right() - kMarkerSize : content.left();
        // By the date of a price bar, which heads its lines; else by the middle of the text.
        const double my = _shown->prices ? content.top() + QFontMetricsF(textStyle.font()).height() / 2
                                         : content.center().y();
        const QRectF marker(mx, my - kMarkerSize / 2, kMarkerSize, kMarkerSize);
        painter.setPen(QPen(theme.tooltipText, 1));
        painter.setBrush(_shown->color);
        painter.drawEllipse(marker);
        painter.setPen(theme.tooltipText);
        // Takes the marker and its gap of 4 off the side where the text starts, the same room
        // layoutBubble added to the width.
        if (rtl)
            content.setRight(marker.left() - 4);
        else
            content.setLeft(marker.right() + 4);
    }
    // Line breaks in _text are honoured because no single-line flag is set, which agrees with the
    // line count used for the height.
    painter.drawText(content, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), _text);
}

} // namespace charts
