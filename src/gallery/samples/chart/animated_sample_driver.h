#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The timer of an animated sample: every build re-arms one one-shot timer of
// 2 s (the pending one is cancelled, so at most one is ever pending); when it
// fires, the sample asks for a rebuild, which arms it again. dispose cancels it.
//
//     QWidget *build() override { _data = newData(); _driver.arm(); return chart(); }
//     void dispose() override { _driver.cancel(); _data.clear(); SampleViewState::dispose(); }
class AnimatedSampleDriver : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultIntervalMs = 2000;

    // onFire runs when the timer fires (the state's request for a rebuild).
    explicit AnimatedSampleDriver(std::function<void()> onFire, int intervalMs = defaultIntervalMs,
                                  QObject *parent = nullptr);

    // Cancels the pending timer, if any, and arms a new one.
    void arm();
    void cancel();
    bool isPending() const { return _timer.isActive(); }
    int intervalMs() const { return _timer.interval(); }

private:
    QTimer _timer;
    std::function<void()> _onFire;
};
