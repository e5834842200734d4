/*
 * Shows one word-wrapped text at a time over the bottom of its parent and keeps further ones in a
 * first-in, first-out queue. Both ways of adding a message lead to showNow(), which sizes, places
 * and times the label. dismiss(), called by the timer or by a click, hides it and takes the next
 * message from the queue. An event filter on the parent places the label again when the parent is
 * resized.
 */
#include "gallery/samples/chart/floating_message.h"

#include "charts/core/chart_view.h"

#include <QAbstractButton>
#include <QEvent>

#include <algorithm>
#include <cmath>

FloatingMessage::FloatingMessage(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("floatingMessage"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel { background: rgba(48, 48, 48, 230); color: white; border-radius: "
                                 "5px; padding: 10px 14px; }"));
    hide();
    _timer.setSingleShot(true);
    _timer.setObjectName(QStringLiteral("messageTimer"));
    connect(&_timer, &QTimer::timeout, this, &FloatingMessage::dismiss);
    // The parent is dereferenced here, so it must not be null.
    parent->installEventFilter(this);
}

void FloatingMessage::showMessage(const QString &text, int durationMs, int width)
{
    // Replaces only the text on show; queued messages stay and follow once this one is dismissed.
    showNow({text, durationMs, width});
}

void FloatingMessage::queueMessage(const QString &text, int durationMs, int width)
{
    if (isHidden())
        showNow({text, durationMs, width});
    else
        _queue.enqueue({text, durationMs, width});
}

void FloatingMessage::showNow(const Pending &message)
{
    _width = message.width;
    setText(message.text);
    place();
    show();
    raise();
    if (message.durationMs > kUntilRead) {
        _timer.start(message.durationMs);
    } else {
        // A timer still running for a replaced message would dismiss this one early. The interval
        // is reset as well because shownDurationMs() reads it.
        _timer.stop();
        _timer.setInterval(kUntilRead);
    }
}

void FloatingMessage::dismiss()
{
    _timer.stop();
    hide();
    clear();
    if (!_queue.isEmpty())
        showNow(_queue.dequeue());
}

void FloatingMessage::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (!_timer.isActive())
        dismiss(); // read: it had no time of its own
}

QString FloatingMessage::shownText() const
{
    return isHidden() ? QString() : text();
}

QStringList FloatingMessage::queuedTexts() const
{
    QStringList texts;
    for (const Pending &p : _queue)
        texts << p.text;
    return texts;
}

bool FloatingMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize && !isHidden())
        place();
    return QLabel::eventFilter(watched, event);
}

void FloatingMessage::place()
{
    QWidget *host = parentWidget();
    const int width = _width > 0 ? std::min(_width, host->width()) : std::max(120, host->width() - 40);
    // The width is fixed first because the height of wrapped text, which adjustSize() works out,
    // depends on it.
    setFixedWidth(width);
    adjustSize();
    // What the bar must not cover: the host's buttons, and below each chart's plot
    // its axis labels (and legend). It rises above them, over the plot's bottom.
    QList<QRect> keepClear;
    for (QAbstractButton *button : host->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(host))
            keepClear << QRect(button->mapTo(host, QPoint(0, 0)), button->size());
    }
    for (charts::ChartView *chart : host->findChildren<charts::ChartView *>()) {
        if (!chart->isVisibleTo(host))
            continue;
        const int plotBottom = int(std::ceil(chart->plotArea().bottom()));
        if (plotBottom > 0 && plotBottom < chart->height())
            keepClear << QRect(chart->mapTo(host, QPoint(0, plotBottom)),
                               QSize(chart->width(), chart->height() - plotBottom));
    }
    QRect bar((host->width() - width) / 2, host->height() - height() - 16, width, height());
    // Moving up from one rectangle can bring the bar into another, so the passes repeat until one
    // moves nothing or the top edge is reached. Each move goes upwards, so the loop ends.
    for (bool moved = true; moved && bar.top() > 0;) {
        moved = false;
        for (const QRect &clear : keepClear) {
            if (bar.intersects(clear)) {
                bar.moveBottom(clear.top() - 8);
                moved = true;
            }
        }
    }
    if (bar.top() < 0)
        bar.moveBottom(host->height() - 16); // no room above them: as before
    move(bar.topLeft());
}
