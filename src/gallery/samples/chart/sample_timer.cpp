/*
 * Runs callbacks periodically or once, either on a QTimer or on a hand-driven clock shared by all
 * instances. start() picks the clock and, for the manual one, puts the timer in a shared list;
 * advance() steps through that list in due order. Both routes end in fire().
 */
#include "gallery/samples/chart/sample_timer.h"

#include <QList>

#include <limits>

namespace {

bool manualClock = false;
qint64 manualNow = 0;
QList<SampleTimer *> &manualTimers()
{
    static QList<SampleTimer *> timers;
    return timers;
}

} // namespace

SampleTimer::SampleTimer(int intervalMs, std::function<void()> tick, bool singleShot, QObject *parent)
    : QObject(parent), _interval(std::max(0, intervalMs)), _tick(std::move(tick)), _singleShot(singleShot)
{
    _timer.setInterval(_interval);
    _timer.setSingleShot(singleShot);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &SampleTimer::fire);
}

SampleTimer::~SampleTimer()
{
    manualTimers().removeAll(this);
}

void SampleTimer::start()
{
    // Clears any earlier run, so a restarted timer is never listed twice, even if the clock was
    // switched meanwhile.
    cancel();
    _manual = manualClock;
    if (_manual) {
        _due = manualNow + _interval;
        manualTimers().append(this);
    } else {
        _timer.start();
    }
}

void SampleTimer::cancel()
{
    _timer.stop();
    _due = -1;
    manualTimers().removeAll(this);
}

bool SampleTimer::isActive() const
{
    return _manual ? _due >= 0 : _timer.isActive();
}

void SampleTimer::fire()
{
    // Cancelled before the callback, so that the callback can start the timer again.
    if (_singleShot)
        cancel();
    if (_tick)
        _tick();
}

void SampleTimer::singleShot(int delayMs, QObject *context, std::function<void()> call)
{
    auto *timer = new SampleTimer(delayMs, {}, true, context);
    // Set after construction because the callback needs the timer's pointer. deleteLater() is used
    // because deleting at once would destroy the function while it is running.
    timer->_tick = [timer, call = std::move(call)] {
        call();
        timer->deleteLater();
    };
    timer->start();
}

void SampleTimer::useManualClock(bool manual)
{
    manualClock = manual;
    manualNow = 0;
}

void SampleTimer::advance(int ms)
{
    const qint64 until = manualNow + std::max(0, ms);
    for (;;) {
        // The earliest due timer; among equals the one started first.
        SampleTimer *next = nullptr;
        qint64 due = std::numeric_limits<qint64>::max();
        for (SampleTimer *t : manualTimers()) {
            if (t->_due >= 0 && t->_due < due) {
                due = t->_due;
                next = t;
            }
        }
        if (!next || due > until)
            break;
        // Set before firing, so a timer started inside the callback counts from this moment.
        manualNow = due;
        if (!next->_singleShot) {
            // Moved to the back so that timers due together take turns.
            manualTimers().removeAll(next);
            manualTimers().append(next);
            // Counts from the due time: with an interval of 100, advance(250) from zero fires at
            // 100 and 200. The minimum of 1 stops a zero interval from looping forever.
            next->_due = due + std::max(1, next->_interval);
        }
        next->fire();
    }
    manualNow = until;
}

int SampleTimer::activeManualTimers()
{
    return int(manualTimers().size());
}
