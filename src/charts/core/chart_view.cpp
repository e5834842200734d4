/*
 * Runs a chart widget around the drawing its subclass supplies. One layer routine serves both the
 * screen and image export, with behaviour overlays added on screen only. Mouse handlers keep track
 * of the current press and feed dispatchPointer(), which tells the touch callbacks, then offers
 * the event to the chart and after it to the behaviours until one takes it. A single linear clock,
 * _time, goes from 0 to 1 for animations and rests at 1. Setters that affect geometry call
 * layoutInputsChanged() before they ask for a repaint.
 */
#include "charts/core/chart_view.h"

#include "charts/core/chart_export.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace charts {

namespace {

// Pointer travel below which a press and release count as a tap.
constexpr double kTapSlop = 6.0;

// The list is built on first use, so it exists before the first chart registers itself, whatever
// the order of static initialisation.
QList<QPointer<ChartView>> &liveCharts()
{
    static QList<QPointer<ChartView>> charts;
    return charts;
}

} // namespace

ChartView::ChartView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    paintsOwnBackground();
    liveCharts().append(this);
    // A press held still turns into a long press (the desktop's press-and-hold).
    _longPressTimer = new QTimer(this);
    _longPressTimer->setObjectName(QStringLiteral("longPressTimer"));
    _longPressTimer->setSingleShot(true);
    _longPressTimer->setInterval(kLongPressMs);
    connect(_longPressTimer, &QTimer::timeout, this, [this] {
        if (!_pressPosition || _dragged)
            return;
        // Set before the event goes out, so that the release that follows is not counted as a tap
        // as well.
        _longPressed = true;
        dispatchPointer({PointerEvent::Type::LongPress, *_pressPosition});
    });
}

ChartView::~ChartView()
{
    // This runs before the base class destructors clear the QPointers, so this chart's own entry
    // can still be matched; entries that are already null go with it.
    liveCharts().removeIf([this](const QPointer<ChartView> &p) { return p.isNull() || p == this; });
}

void ChartView::setChartKey(const QString &key)
{
    _key = key;
}

ChartView *ChartView::findByKey(const QString &key)
{
    // Charts without a key hold an empty one, so an empty search must not match them. If several
    // charts share a key, the one created first is found.
    if (key.isEmpty())
        return nullptr;
    for (const auto &chart : liveCharts()) {
        if (chart && chart->_key == key)
            return chart;
    }
    return nullptr;
}

void ChartView::setTheme(const ChartTheme &theme)
{
    _theme = theme;
    paintsOwnBackground();
    update();
}

void ChartView::paintsOwnBackground()
{
    // An opaque background covers every pixel: what lies behind the chart need
    // not be painted first at every frame of a live chart.
    setAttribute(Qt::WA_OpaquePaintEvent, _theme.background.alpha() == 255);
}

void ChartView::setNumberFormat(const NumberFormatter &format)
{
    _numberFormat = format;
    updateGeometry();
    layoutInputsChanged();
    update();
}

void ChartView::setSeriesPalette(const QList<QColor> &palette)
{
    _palette = palette.isEmpty() ? defaultPalette() : palette;
    layoutInputsChanged();
    update();
}

void ChartView::setChartMargins(const QMarginsF &margins)
{
    _margins = margins;
    layoutInputsChanged();
    update();
}

void ChartView::addBehavior(std::shared_ptr<ChartBehavior> behavior)
{
    if (behavior)
        _behaviors.push_back(std::move(behavior));
}

void ChartView::removeBehavior(const ChartBehavior *behavior)
{
    // Behaviours are matched by address, and only this chart's share of the ownership is given up.
    std::erase_if(_behaviors, [behavior](const auto &b) { return b.get() == behavior; });
    update();
}

void ChartView::addAnnotation(std::shared_ptr<ChartAnnotation> annotation)
{
    if (annotation)
        _annotations.push_back(std::move(annotation));
    update();
}

void ChartView::clearAnnotations()
{
    _annotations.clear();
    update();
}

void ChartView::setAnimationsEnabled(bool enabled)
{
    _animationsEnabled = enabled;
    if (!enabled)
        finishAnimations();
}

void ChartView::finishAnimations()
{
    if (_animation) {
        // Stopping part-way does not emit finished(), so the end state is set by hand below.
        // deleteLater() keeps this usable from within the animation's own signals.
        _animation->stop();
        _animation->deleteLater();
        _animation = nullptr;
    }
    // _time is already 1 when nothing was running, so a repeated call does not report
    // animationFinished() again.
    if (_time != 1.0) {
        _time = 1.0;
        animationFinished();
        update();
    }
}

void ChartView::startAnimation(int durationMs)
{
    // A run that is still going is dropped without animationFinished(); the new run reports its
    // own end.
    if (_animation) {
        _animation->stop();
        _animation->deleteLater();
        _animation = nullptr;
    }
    // With nothing to run, the end state is reached at once and animationFinished() is called
    // before this method returns.
    if (!_animationsEnabled || durationMs <= 0) {
        _time = 1.0;
        animationFinished();
        return;
    }
    _time = 0.0;
    // Time runs linearly; each part eases its own share of it.
    _animation = new QVariantAnimation(this);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(durationMs);
    _animation->setEasingCurve(QEasingCurve::Linear);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _time = v.toDouble();
        update();
    });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        _time = 1.0;
        if (_animation) {
            _animation->deleteLater();
            _animation = nullptr;
        }
        animationFinished();
        update();
    });
    _animation->start();
}

std::optional<QPointF> ChartView::dataToPixel(double, double, const QString &, const QString &) const
{
    return std::nullopt;
}

void ChartView::renderChart(QPainter &painter, const QSizeF &size) const
{
    paintLayers(painter, size, true);
}

void ChartView::paintLayers(QPainter &painter, const QSizeF &size, bool finished) const
{
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), size), _theme.background);
    painter.restore();
    // When paintChart() draws this layer itself, painting it here too would show it twice.
    if (!paintsAnnotationsBehindSeries())
        paintAnnotations(painter, AnnotationLayer::BehindSeries);
    painter.save();
    paintChart(painter, size, finished);
    painter.restore();
    paintAnnotations(painter, AnnotationLayer::AboveSeries);
}

void ChartView::paintAnnotations(QPainter &painter, AnnotationLayer layer) const
{
    for (const auto &annotation : _annotations) {
        if (annotation->layer != layer)
            continue;
        painter.save();
        annotation->paint(painter, *this);
        painter.restore();
    }
}

QImage ChartView::toImage(qreal pixelRatio, QSize size) const
{
    // The parameter hides QWidget::size(), hence this->size(). A widget that has no area yet falls
    // back to its size hint.
    if (size.isEmpty())
        size = this->size().isEmpty() ? sizeHint() : this->size();
    if (pixelRatio <= 0)
        pixelRatio = 1.0;
    // The image has size times pixelRatio pixels: 480 x 320 at 2 gives 960 x 640. Since the ratio
    // is also set on the image, the chart is still painted in 480 x 320 logical units.
    QImage image((QSizeF(size) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderChart(painter, QSizeF(size));
    return image;
}

QByteArray ChartView::toPngBytes(qreal pixelRatio, QSize size) const
{
    return imageToPng(toImage(pixelRatio, size));
}

bool ChartView::dispatchPointer(const PointerEvent &event)
{
    // The callbacks only watch: they return nothing and cannot keep an event from the chart or its
    // behaviours.
    switch (event.type) {
    case PointerEvent::Type::Press:
        if (onTouchDown)
            onTouchDown(event.position);
        break;
    case PointerEvent::Type::Move:
        if (onTouchMove)
            onTouchMove(event.position);
        break;
    case PointerEvent::Type::Release:
        if (onTouchUp)
            onTouchUp(event.position);
        break;
    default:
        break;
    }
    // The chart goes first, so a tap it consumes, on its legend for example, does not reach a
    // behaviour.
    if (handleChartPointer(event))
        return true;
    // Copy: a behaviour may add or remove behaviours while handling.
    const auto behaviors = _behaviors;
    for (const auto &behavior : behaviors) {
        if (behavior->handlePointer(*this, event))
            return true;
    }
    return false;
}

bool ChartView::answersDoubleTap() const
{
    return std::any_of(_behaviors.begin(), _behaviors.end(),
                       [](const auto &behavior) { return behavior->answersDoubleTap(); });
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Passing false lets paintChart() show the current animation state, where renderChart() asks
    // for the finished chart.
    paintLayers(painter, QSizeF(size()), false);
    for (const auto &behavior : _behaviors) {
        painter.save();
        behavior->paintOverlay(painter, *this);
        painter.restore();
    }
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    _pressPosition = event->position();
    _dragged = false;
    _longPressed = false;
    // start() also restarts a running timer, so the full hold time counts from this press.
    _longPressTimer->start();
    dispatchPointer({PointerEvent::Type::Press, event->position()});
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves without a button too; these become Hover. So do moves with the
    // button held after a double tap, which leaves no press on record.
    if (_pressPosition && event->buttons() != Qt::NoButton) {
        // _dragged stays set until the next press: a pointer that travels 10 units and comes back
        // to its start still makes no tap.
        if (QLineF(*_pressPosition, event->position()).length() > kTapSlop) {
            _dragged = true;
            _longPressTimer->stop();
        }
        dispatchPointer({PointerEvent::Type::Move, event->position()});
    } else {
        dispatchPointer({PointerEvent::Type::Hover, event->position()});
    }
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    _longPressTimer->stop();
    // Release goes out before Tap, and the press is forgotten only after both, because the tap
    // test needs it.
    dispatchPointer({PointerEvent::Type::Release, event->position()});
    if (_pressPosition && !_dragged && !_longPressed)
        dispatchPointer({PointerEvent::Type::Tap, event->position()});
    _pressPosition.reset();
    _longPressed = false;
}

void ChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!answersDoubleTap()) {
        // Nothing here answers double taps: the second click is a tap of its own.
        // Qt may or may not have sent its press before the double click.
        if (!_pressPosition)
            mousePressEvent(event);
        return;
    }
    // The second click is a double tap only: its release must not count as
    // another single tap.
    _pressPosition.reset();
    _longPressTimer->stop();
    dispatchPointer({PointerEvent::Type::DoubleTap, event->position()});
}

void ChartView::leaveEvent(QEvent *)
{
    dispatchPointer({PointerEvent::Type::Leave, {}});
}

// angleDelta() counts eighths of a degree, so a wheel notch of 120 is passed on as 15 degrees.
// Horizontal wheel movement is not read.
void ChartView::wheelEvent(QWheelEvent *event)
{
    // A wheel the chart does not use (no wheel zoom, no legend to scroll)
    // goes on to the page around it, so a list of charts still scrolls.
    event->setAccepted(
        dispatchPointer({PointerEvent::Type::Wheel, event->position(), event->angleDelta().y() / 8.0}));
}

} // namespace charts
