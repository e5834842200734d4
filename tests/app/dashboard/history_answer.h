#pragma once

// A definition's history as the server sends one, of charts: each snapshot
// one widget of thirty day-and-night rows (about 2.4 KB of JSON), of user 1.

#include <QByteArray>

#include <boost/json.hpp>

#include <string>

namespace dashtest {

inline QByteArray chartHistory(int count, qint64 definition = 105)
{
    boost::json::array rows;
    for (int id = 1; id <= count; ++id) {
        boost::json::array data;
        for (int day = 1; day <= 30; ++day)
            data.push_back({{"date", "2026-11-" + std::to_string(day)},
                            {"day_total", 1000.25 + day},
                            {"night_total", 300.25 + day}});
        boost::json::object widget{
            {"title", "Day and night usage"}, {"status", true},   {"basic_widget_id", 21},
            {"basic_widget_group_id", 5},     {"y_label", "kWh"}, {"chart_data", std::move(data)}};
        rows.push_back({{"user_notification_id", 500000 + id},
                        {"notification_id", definition},
                        {"notification_name", "Monthly power usage"},
                        {"created_time", "2026-12-10 06:00:00"},
                        {"user_id", 1},
                        {"is_chart_data", true},
                        {"chart_data", boost::json::array{std::move(widget)}}});
    }
    return QByteArray::fromStdString(boost::json::serialize(rows));
}

} // namespace dashtest
