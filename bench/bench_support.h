#pragma once

// Small pieces the benchmarks share: the process's memory as the kernel
// counts it, and a dashboard widget as the server sends one.

#include <QByteArray>
#include <QFile>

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

} // namespace bench_support
