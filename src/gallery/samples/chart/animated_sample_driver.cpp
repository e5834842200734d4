#include "gallery/samples/chart/animated_sample_driver.h"

AnimatedSampleDriver::AnimatedSampleDriver(std::function<void()> onFire, int intervalMs, QObject *parent)
    : QObject(parent), _timer(this), _onFire(std::move(onFire))
{
    _timer.setSingleShot(true);
    _timer.setInterval(intervalMs);
    connect(&_timer, &QTimer::timeout, this, [this] {
        if (_onFire)
            _onFire();
    });
}

void AnimatedSampleDriver::arm()
{
    // start() on an active timer restarts it: the pending one is dropped.
    _timer.start();
}

void AnimatedSampleDriver::cancel()
{
    _timer.stop();
}
