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
    connect(&_timer, &QTimer::timeout, this, &FloatingMessage::dismiss);
    parent->installEventFilter(this);
}

void FloatingMessage::showMessage(const QString &text, int durationMs)
{
    setText(text);
    place();
    show();
    raise();
    _timer.start(durationMs);
}

void FloatingMessage::dismiss()
{
    _timer.stop();
    hide();
    clear();
}

QString FloatingMessage::shownText() const
{
    return isHidden() ? QString() : text();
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
    const int width = std::max(120, host->width() - 40);
    setFixedWidth(width);
    adjustSize();
    move((host->width() - width) / 2, host->height() - height() - 16);
}
