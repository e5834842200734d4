/*
 * Turns a deadline, asked anew from the callback at each refresh, into a countdown text. A refresh
 * that finds a deadline shows the label and keeps the timer running; one that finds none stops the
 * timer and hides the label, so the next wait shows only after another call to refresh.
 */
#include "app/ui/widget/keyring_wait_label.h"

#include "app/data/shared/my_secure_storage.h"
#include "app/ui/widget/localized_texts.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

KeyringWaitLabel::KeyringWaitLabel(Until until, QWidget *parent)
    : QLabel(parent), _until(std::move(until)), _tick(new QTimer(this))
{
    setObjectName(QStringLiteral("keyringWait"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    QFont larger = font();
    larger.setPixelSize(15);
    setFont(larger);
    hide();
    // The seconds left are counted down while the wait lasts.
    _tick->setInterval(250);
    connect(_tick, &QTimer::timeout, this, &KeyringWaitLabel::refresh);
    refresh();
}

void KeyringWaitLabel::refresh()
{
    const std::optional<qint64> until = _until ? _until() : std::nullopt;
    if (!until) {
        _tick->stop();
        hide();
        return;
    }
    const qint64 leftMs = std::max<qint64>(0, *until - MySecureStorage::steadyNowMs());
    // Rounded up: 13200 ms left reads as 14 seconds, and 0 appears only once the deadline is
    // reached.
    setText(localizedTexts(this).keyringWaiting((leftMs + 999) / 1000));
    show();
    if (!_tick->isActive())
        _tick->start();
}

void KeyringWaitLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        refresh();
}
