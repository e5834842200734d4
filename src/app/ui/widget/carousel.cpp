/*
 * Shows one page at a time in a viewport and slides between pages, with a row of dots underneath.
 * The timer, a dot click and a drag all end in setCurrentPage, which records the old and new index
 * and then either starts the slide or jumps. The slide's values from 0 to 1 drive placePages, the
 * one place where pages get their size, position and visibility. updateTimer decides whether
 * automatic turning runs and is called after whatever changes its conditions: the page count,
 * visibility or hovering.
 */
#include "app/ui/widget/carousel.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

CarouselDots::CarouselDots(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("carouselDots"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CarouselDots::setCount(int count)
{
    _count = count;
    updateGeometry();
    update();
}

void CarouselDots::setCurrent(int page)
{
    _current = page;
    update();
}

QSize CarouselDots::sizeHint() const
{
    return {_count * (kDotSize + 2 * kDotGap), kDotSize + 2 * kDotGap};
}

// Each dot sits in a 13-pixel cell and the row is centred. With a width of 100 and three dots,
// left is (100 - 39) / 2 = 30, so page 0 starts at x = 34 and page 2 at x = 60. Right to left, the
// two swap.
QRect CarouselDots::dotRect(int page) const
{
    const int step = kDotSize + 2 * kDotGap;
    const int left = (width() - _count * step) / 2;
    const int slot = isRightToLeft() ? _count - 1 - page : page;
    return {left + slot * step + kDotGap, (height() - kDotSize) / 2, kDotSize, kDotSize};
}

void CarouselDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < _count; ++i) {
        QColor colour = dark ? Qt::white : Qt::black;
        colour.setAlphaF(opacityOf(i));
        painter.setBrush(colour);
        painter.drawEllipse(dotRect(i));
    }
}

void CarouselDots::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < _count; ++i) {
        // Growing the dot by its gap gives the whole 13-pixel cell, so neighbouring click areas
        // meet without a dead strip between them.
        if (dotRect(i).adjusted(-kDotGap, -kDotGap, kDotGap, kDotGap).contains(event->position().toPoint())) {
            emit dotClicked(i);
            return;
        }
    }
}

Carousel::Carousel(QWidget *parent)
    : QWidget(parent), _viewport(new QWidget(this)), _dots(new CarouselDots(this)), _timer(new QTimer(this)),
      _slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("carousel"));
    _viewport->setObjectName(QStringLiteral("carouselViewport"));
    _dots->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_viewport, 1);
    layout->addWidget(_dots);

    _timer->setInterval(kTurnIntervalMs);
    // The repeating timer calls setCurrentPage directly, so its rhythm is not restarted. The
    // default 7000 ms run from turn to turn and include the 3000 ms slide, which leaves a page
    // about 4 seconds at rest.
    connect(_timer, &QTimer::timeout, this, [this] {
        if (pageCount() > 1)
            setCurrentPage((_current + 1) % pageCount());
    });
    _slide->setStartValue(0.0);
    _slide->setEndValue(1.0);
    _slide->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { placePages(v.toReal()); });
    connect(_slide, &QVariantAnimation::finished, this, [this] { placePages(1.0); });
    connect(_dots, &CarouselDots::dotClicked, this, &Carousel::manualTurn);
}

// setParent hides the page, so placePages must follow to show it if it is the current one. The
// viewport has no layout of its own, which is why pages are sized by hand.
void Carousel::addPage(QWidget *page)
{
    page->setParent(_viewport);
    _pages.append(page);
    _dots->setCount(pageCount());
    _dots->setVisible(pageCount() > 1);
    placePages(1.0);
    updateTimer();
}

void Carousel::setCurrentPage(int index, bool animate)
{
    if (index < 0 || index >= pageCount() || index == _current)
        return;
    _from = _current;
    _current = index;
    _dots->setCurrent(index);
    // Starting an animation that is already running does nothing, so an unfinished slide is
    // stopped first. This also keeps it from moving the pages after a jump.
    _slide->stop();
    if (animate && isVisible() && _slideMs > 0) {
        _slide->setDuration(_slideMs);
        _slide->start();
    } else {
        placePages(1.0);
    }
    // Sent when the turn begins, not when the slide ends. A call with the current or an invalid
    // index sends nothing.
    emit currentPageChanged(index);
}

void Carousel::setTurnTiming(int intervalMs, int slideMs)
{
    // A running timer begins the new interval at once, while the slide length counts from the next
    // turn.
    _timer->setInterval(intervalMs);
    _slideMs = slideMs;
}

bool Carousel::isAutoTurning() const
{
    return _timer->isActive();
}

// At slide 0.25 and width 300, going from page 0 to 1 left to right puts the new page at x = 225
// and the old one at -75. At 1.0 only the current page stays shown. A page deleted elsewhere
// leaves a null entry, so the other indices hold.
void Carousel::placePages(qreal slide)
{
    const int w = _viewport->width();
    const int h = _viewport->height();
    // The new page comes in from the end side: from the right when reading left to right.
    const int direction = (_current > _from) != isRightToLeft() ? 1 : -1;
    for (int i = 0; i < _pages.size(); ++i) {
        QWidget *page = _pages.at(i);
        if (!page)
            continue;
        page->resize(w, h);
        if (i == _current) {
            page->move(int(direction * w * (1.0 - slide)), 0);
            page->show();
        } else if (i == _from && slide < 1.0) {
            page->move(int(-direction * w * slide), 0);
            page->show();
        } else {
            page->hide();
        }
    }
}

void Carousel::updateTimer()
{
    // Starting an active timer restarts it, so each call that passes this test begins a full wait.
    if (pageCount() > 1 && isVisible() && !_hovered)
        _timer->start();
    else
        _timer->stop();
}

void Carousel::manualTurn(int index)
{
    setCurrentPage(index);
    updateTimer(); // a manual turn starts the wait afresh
}

void Carousel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize during a slide keeps its progress and only recomputes the offsets for the new
    // width.
    placePages(_slide->state() == QAbstractAnimation::Running ? _slide->currentValue().toReal() : 1.0);
}

void Carousel::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    updateTimer();
    QWidget::enterEvent(event);
}

void Carousel::leaveEvent(QEvent *event)
{
    _hovered = false;
    updateTimer();
    QWidget::leaveEvent(event);
}

void Carousel::mousePressEvent(QMouseEvent *event)
{
    _pressAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void Carousel::mouseReleaseEvent(QMouseEvent *event)
{
    // A drag from x = 200 to 150 gives dx = -50 and turns to the next page, or to the previous one
    // right to left. Less than 40 pixels either way does nothing.
    if (_pressAt && pageCount() > 1) {
        int dx = event->position().toPoint().x() - _pressAt->x();
        if (isRightToLeft())
            dx = -dx;
        // Turned by hand: no wrapping past either end.
        if (dx <= -kDragThreshold && _current + 1 < pageCount())
            manualTurn(_current + 1);
        else if (dx >= kDragThreshold && _current > 0)
            manualTurn(_current - 1);
    }
    _pressAt.reset();
    QWidget::mouseReleaseEvent(event);
}

void Carousel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placePages(1.0);
    updateTimer();
}

void Carousel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTimer();
}
