#pragma once

// Small pieces the benchmarks share: the process's memory as the kernel
// counts it, how long the event loop was held, a dashboard widget as the
// server sends one, a child process's folders and the median of runs.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <boost/json.hpp>

namespace bench_support {

// A line of /proc/self/status in KiB ("VmRSS:" the resident memory now,
// "VmHWM:" its peak); 0 when it cannot be read.
inline qint64 statusKiB(const char *key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The event loop's pulse from its start: a 1 ms timer stands for input and
// paint events, and the longest time between two of its ticks is the
// longest stretch in which the loop did not run.
class EventLoopPulse {
public:
    EventLoopPulse()
    {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(1);
        QObject::connect(&_timer, &QTimer::timeout,
                         [this] { _longest = std::max(_longest, _sinceTick.restart()); });
        _sinceTick.start();
        _timer.start();
    }
    // Stops the pulse; the longest hold in milliseconds, the time since the last tick included.
    qint64 stop()
    {
        _timer.stop();
        _longest = std::max(_longest, _sinceTick.elapsed());
        return _longest;
    }

private:
    QTimer _timer;
    QElapsedTimer _sinceTick;
    qint64 _longest = 0;
};

// A chart widget of day-and-night rows ("date", "day_total", "night_total"...).
inline boost::json::object dayAndNightWidget(boost::json::array rows)
{
    return {
        {"title", "Day and night usage"},
        {"status", true},
        {"basic_widget_id", 21},
        {"basic_widget_group_id", 5},
        {"y_label", "kWh"},
        {"graphs", boost::json::array{{{"valueField", "day_total"}, {"title", "Day"}, {"color", "#3366CC"}}}},
        {"chart_data", std::move(rows)}};
}

// Runs the event loop until done; false, with late on a line of stderr, when
// timeoutMs passed first.
inline bool runEventsUntil(const std::function<bool()> &done, int timeoutMs, const char *late)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            std::fprintf(stderr, "%s\n", late);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for ms milliseconds: a user's next tap comes once the
// window has answered, not in the turn that ended the work before it.
inline void answerFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Lets every queued event run, then draws the window once.
inline void settle(QWidget *window)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    window->grab();
}

// The environment of a child process of a benchmark whose home, settings,
// data and cache folders are home, with no session bus.
inline QProcessEnvironment homeEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *key : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(key), home);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

// The start of the main() of a benchmark that runs itself as its children:
// the offscreen platform, for them too, and the arguments.
inline QStringList offscreenArguments(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The median of the runs' figures; 0 for none.
template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T() : values[values.size() / 2];
}

} // namespace bench_support
