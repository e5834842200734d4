#pragma once

// The clock of Qt's animations, held in the test's hand: while one lives,
// animations (a chart's entrance and tweens included) stand still until the
// test moves the clock on, and then run exactly as far as they would have in
// that time, easing and all.
//
//     testsupport::AnimationClock clock;  // before the animation starts
//     chart.show();
//     clock.advanceBy(1000);               // one second later, as the chart sees it

#include <QAnimationDriver>
#include <QCoreApplication>

namespace testsupport {

class AnimationClock : public QAnimationDriver {
public:
    AnimationClock()
    {
        install();
        // Animations already running (left by earlier tests) take the time that
        // passed before the clock came, so that later steps are exact.
        if (isRunning())
            QAnimationDriver::advance();
    }
    ~AnimationClock() override { uninstall(); }
    AnimationClock(const AnimationClock &) = delete;
    AnimationClock &operator=(const AnimationClock &) = delete;

    qint64 elapsed() const override { return _now; }
    // Moves the clock on by ms and lets every running animation catch up. Runs
    // the events before (an animation starts through queued calls) and after.
    void advanceBy(qint64 ms)
    {
        settle();
        _now += ms;
        QAnimationDriver::advance();
        settle();
    }

private:
    // Qt hands a starting animation to its timer in a chain of queued calls, each
    // posted while the one before runs; a pass of the event loop delivers only
    // what was posted before it began.
    static void settle()
    {
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::processEvents();
    }

protected:
    // Qt counts from where the clock stood when animations began to run.
    void start() override
    {
        _now = 0;
        QAnimationDriver::start();
    }

private:
    qint64 _now = 0;
};

} // namespace testsupport
