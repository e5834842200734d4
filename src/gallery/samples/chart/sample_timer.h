#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The periodic timers and one-shot delays of the live samples. They run on QTimer;
// tests switch every sample timer to one manual clock and move it on, so that ticks
// come exactly when a test asks for them, in the order they are due.
//
//     _timer = std::make_unique<SampleTimer>(100, [this] { runAction([this] { _tick(); }); });
//     _timer->start();                          // last step of initState
//     ...
//     SampleTimer::useManualClock(true);        // in a test
//     SampleTimer::advance(100);                // one tick
class SampleTimer : public QObject {
    Q_OBJECT
public:
    SampleTimer(int intervalMs, std::function<void()> tick, bool singleShot = false,
                QObject *parent = nullptr);
    ~SampleTimer() override;

    // (Re)starts: the first tick comes one interval from now.
    void start();
    void cancel();
    bool isActive() const;
    int intervalMs() const { return _interval; }

    // Calls call once after delayMs unless context is deleted first.
    static void singleShot(int delayMs, QObject *context, std::function<void()> call);

    // Test seam: with the manual clock, timers started afterwards fire only from advance.
    static void useManualClock(bool manual);
    // Moves the manual clock on by ms, firing every tick that falls due on the way.
    static void advance(int ms);
    // Timers running on the manual clock.
    static int activeManualTimers();

private:
    void fire();

    int _interval;
    std::function<void()> _tick;
    bool _singleShot;
    bool _manual = false;
    qint64 _due = -1; // on the manual clock; -1: not active
    QTimer _timer;
};
