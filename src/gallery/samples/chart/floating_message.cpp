#include "gallery/samples/chart/floating_message.h"

#include <QEvent>

#include <algorithm>

FloatingMessage::FloatingMessage(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("floatingMessage"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(48, 48, 48, 230); color: white; border-radius: 5px; padding: 10px 14px; }"));
    hide();
    _timer.setSingleShot(true);
    _timer.setObjectName(QStringLiteral("messageTimer"));
    connect(&_timer, &QTimer::timeout, this, &FloatingMessage::dismiss);
    parent->installEventFilter(this);
}

void FloatingMessage::showMessage(const QString &text, int durationMs, int width)
{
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
    _timer.start(message.durationMs);
}

void FloatingMessage::dismiss()
{
    _timer.stop();
    hide();
    clear();
    if (!_queue.isEmpty())
        showNow(_queue.dequeue());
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
    const QWidget *host = parentWidget();
    const int width = _width > 0 ? std::min(_width, host->width()) : std::max(120, host->width() - 40);
    setFixedWidth(width);
    adjustSize();
    move((host->width() - width) / 2, host->height() - height() - 16);
}
