/*
 * Tracks where the pointer is over a cartesian chart and times when that display goes away.
 * Pointer events lead to showAt, which asks the subclass' track for content and stores the
 * position; a stored position is what counts as shown. Release and Leave go through scheduleHide,
 * which clears it at once or by a single timer, and any later showAt stops that timer. The free
 * functions at the end size and paint a value box, and have to agree on font and padding.
 */
#include "charts/cartesian/pointer_tracking.h"

#include "charts/cartesian/cartesian_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>

namespace charts {

namespace {

constexpr double kPadding = 5;
constexpr double kMarker = 8;
constexpr double kOffset = 10; // between the anchor and a box beside it

QFont boxFont()
{
    return TextStyle(10).font();
}

} // namespace

PointerTracking::~PointerTracking()
{
    // The timer exists only once a delayed hide was scheduled; deleting a null pointer does
    // nothing. Deleting it here also takes it off this object's children, so it is not deleted
    // twice.
    delete _hideTimer;
}

bool PointerTracking::showAt(CartesianChart &chart, QPointF position)
{
    // Stopped before anything else, or a hide left from an earlier release would remove what is
    // shown now.
    if (_hideTimer)
        _hideTimer->stop();
    // The order matters: track runs only when enabled and inside the plot, and it still sees the
    // previous position, as _position is set after it succeeds.
    if (!enable || !chart.plotArea().contains(position) || !track(chart, position)) {
        hide(chart);
        return false;
    }
    _position = position;
    chart.update();
    return true;
}

void PointerTracking::hide(ChartView &view)
{
    // Nothing shown means no repaint, so repeated calls cost nothing.
    if (!_position)
        return;
    _position.reset();
    view.update();
}

bool PointerTracking::handlePointer(ChartView &view, const PointerEvent &event)
{
    auto *chart = dynamic_cast<CartesianChart *>(&view);
    if (!chart)
        return false;
    switch (event.type) {
    case PointerEvent::Type::Press:
        // Shown as the pointer goes down: a press held still shows it at once,
        // not only once the pointer moves or comes up.
        if (activationMode == ActivationMode::SingleTap)
            showAt(*chart, event.position);
        break;
    case PointerEvent::Type::Tap:
        // The pointer is already up: shown by the tap, hidden after the delay.
        if (activationMode == ActivationMode::SingleTap && showAt(*chart, event.position) && hideDelay > 0)
            scheduleHide(view);
        break;
    case PointerEvent::Type::DoubleTap:
        if (activationMode == ActivationMode::DoubleTap && showAt(*chart, event.position) && hideDelay > 0)
            scheduleHide(view);
        break;
    case PointerEvent::Type::LongPress:
        // Still held: it hides once released.
        if (activationMode == ActivationMode::LongPress)
            showAt(*chart, event.position);
        break;
    case PointerEvent::Type::Move:
        if (keepsPlace(*chart, event.position))
            break;
        // Something shown by a direct showAt call follows the pointer even when activationMode is
        // None.
        if (isShown() || activationMode != ActivationMode::None)
            showAt(*chart, event.position);
        break;
    // With SingleTap and no delay, Release does nothing here and Leave does the hiding. LongPress
    // hides on release even without a delay, and then at once.
    case PointerEvent::Type::Release:
        // Without a delay it stays until the pointer leaves (a mouse still hovers).
        if (isShown() && (hideDelay > 0 || activationMode == ActivationMode::LongPress))
            scheduleHide(view);
        break;
    case PointerEvent::Type::Hover:
        if (keepsPlace(*chart, event.position))
            break;
        if (showOnHover && activationMode != ActivationMode::None)
            showAt(*chart, event.position);
        break;
    case PointerEvent::Type::Leave:
        if (isShown())
            scheduleHide(view);
        break;
    default:
        break;
    }
    return false; // tooltips and taps still see the event
}

bool PointerTracking::keepsPlace(const CartesianChart &chart, QPointF position) const
{
    // A pointer on its way out crosses the axes first: what is always shown stays
    // where it was placed instead of going with the first step off the plot.
    return shouldAlwaysShow && isShown() && !chart.plotArea().contains(position);
}

void PointerTracking::scheduleHide(ChartView &view)
{
    if (shouldAlwaysShow)
        return;
    if (hideDelay <= 0) {
        hide(view);
        return;
    }
    if (!_hideTimer) {
        _hideTimer = new QTimer(this);
        _hideTimer->setObjectName(QStringLiteral("hideTimer"));
        _hideTimer->setSingleShot(true);
    }
    // The timer is reused, so the previous connection has to go; otherwise connections would pile
    // up and a timeout would also hide on views from earlier calls.
    _hideTimer->disconnect();
    // The view may be destroyed during the delay, so it is held by a QPointer and checked when the
    // timer fires.
    connect(_hideTimer, &QTimer::timeout, this, [this, target = QPointer<ChartView>(&view)] {
        if (target)
            hide(*target);
    });
    // Starting a running timer begins the delay anew, so the last release or leave counts.
    _hideTimer->start(hideDelay);
}

bool PointerTracking::isHidePending() const
{
    return _hideTimer && _hideTimer->isActive();
}

QPen PointerTracking::linePen(const ChartTheme &theme) const
{
    QColor color = lineColor;
    if (!color.isValid()) {
        color = theme.text;
        color.setAlphaF(0.6);
    }
    QPen pen(color, lineWidth);
    // QPen measures dashes in pen widths, while lineDashArray is in pixels: 6, 3 at width 2
    // becomes 3, 1.5. A width of 0 cannot be divided by and leaves the line solid.
    if (!lineDashArray.isEmpty() && lineWidth > 0) {
        QList<qreal> dashes;
        for (qreal d : lineDashArray)
            dashes << d / lineWidth;
        pen.setDashPattern(dashes);
    }
    return pen;
}

QRectF infoBoxRect(const QStringList &lines, QPointF anchor, const QRectF &bounds, bool besideAnchor)
{
    const QFontMetricsF fm(boxFont());
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    // Room for a marker is included whether or not markers are painted later: a longest line of 40
    // gives 40 + 10 + 8 + 5 = 63.
    const QSizeF size(width + 2 * kPadding + kMarker + kPadding, lines.size() * fm.height() + 2 * kPadding);
    QRectF box(QPointF(), size);
    if (besideAnchor) {
        box.moveTopLeft(anchor + QPointF(kOffset, -size.height() / 2));
        // Without room on the right, the box flips to the left of the anchor, at the same
        // distance.
        if (box.right() > bounds.right())
            box.moveRight(anchor.x() - kOffset);
    } else {
        box.moveCenter(anchor);
    }
    // The later test wins when the box does not fit: one taller than bounds keeps its top inside,
    // one wider keeps its right edge inside.
    if (box.bottom() > bounds.bottom())
        box.moveBottom(bounds.bottom());
    if (box.top() < bounds.top())
        box.moveTop(bounds.top());
    if (box.left() < bounds.left())
        box.moveLeft(bounds.left());
    if (box.right() > bounds.right())
        box.moveRight(bounds.right());
    return box;
}

void paintInfoBox(QPainter &painter, const QRectF &box, const QStringList &lines, const ChartTheme &theme,
                  const QList<QColor> &markers)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.tooltipBackground);
    painter.drawRoundedRect(box, 4, 4);
    painter.setFont(boxFont());
    const QFontMetricsF fm(boxFont());
    // One marker indents all lines, so the texts stay aligned even where a line has no marker or
    // an invalid colour.
    const double textLeft = box.left() + kPadding + (markers.isEmpty() ? 0 : kMarker + kPadding);
    for (int i = 0; i < lines.size(); ++i) {
        const double top = box.top() + kPadding + i * fm.height();
        if (i < markers.size() && markers[i].isValid()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(markers[i]);
            painter.drawEllipse(
                QRectF(box.left() + kPadding, top + (fm.height() - kMarker) / 2, kMarker, kMarker));
        }
        // Set again per line, because drawing a marker switches the pen off.
        painter.setPen(theme.tooltipText);
        painter.drawText(QRectF(textLeft, top, box.right() - textLeft, fm.height()), Qt::AlignVCenter,
                         lines[i]);
    }
    painter.restore();
}

} // namespace charts
