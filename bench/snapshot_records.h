#pragma once

// Snapshots as the server sends them and as the app stores them, for the
// benchmarks that store, open or start with a box of them.

#include "bench_support.h"

#include "app/data/model/dashboard/user_notification_model.h"

#include <boost/json.hpp>

#include <memory>
#include <string>

namespace bench_records {

// A snapshot as the app stores one from the server: two widgets of ten data
// rows (a day's total, its night share, a date, a few texts), and per widget
// the chart points built from the rows. About 5 KB stored.
inline std::shared_ptr<UserNotificationModel> snapshot(int i)
{
    auto record = std::make_shared<UserNotificationModel>();
    record->userNotificationId = i;
    record->notificationId = i % 97;
    record->type = QStringLiteral("dashboard");
    record->typeName = QStringLiteral("Dashboard");
    record->notificationName = QStringLiteral("Energy overview, tower %1").arg(i % 13);
    record->frequencyType = QStringLiteral("Daily");
    record->frequencyTime = QStringLiteral("07:00");
    record->createdTime = QStringLiteral("2024-05-%1 07:00:00").arg(1 + i % 28, 2, 10, QChar('0'));
    record->shortMessage = QStringLiteral("Daily energy overview");
    record->message = QStringLiteral("Energy use of the last twelve days by tower and floor");
    record->userId = 1;
    record->frequencySpecialType = FrequencySpecialType::scheduled;
    record->frequencyTypeId = FrequencyTypeId::daily;
    record->moduleId = 1;
    record->isChartData = true;
    for (int w = 0; w < 2; ++w) {
        auto widget = std::make_shared<DemoUsageModel>();
        widget->title = QStringLiteral("Tower %1 consumption").arg(w);
        widget->status = true;
        widget->yLabel = QStringLiteral("kWh");
        widget->basicWidgetId = BasicWidgetId::chart1;
        widget->basicWidgetGroupId = BasicWidgetGroupId::group1;
        widget->graphs = {std::make_shared<GraphsData>(GraphsData{"day_total", "Day", "#1DE9B6"}),
                          std::make_shared<GraphsData>(GraphsData{"night_total", "Night", "#3D5AFE"})};
        for (int d = 0; d < 10; ++d) {
            auto row = std::make_shared<DemoUsageModelData>();
            const double day = 1000.0 + (i * 7 + w * 13 + d * 31) % 500 + 0.25;
            const double night = day / 3;
            row->setDailyValue(boxstore::Value(day + night));
            row->setDayTotal(boxstore::Value(day));
            row->setNightTotal(boxstore::Value(night));
            row->setAvgDay(boxstore::Value(day / 12));
            row->setAvgDay2(boxstore::Value(night / 12));
            row->setDate(boxstore::Value(QStringLiteral("2024-05-%1").arg(1 + d, 2, 10, QChar('0'))));
            row->setName(boxstore::Value(QStringLiteral("Floor %1").arg(d)));
            row->setValue(boxstore::Value(day));
            row->setXaxisTitle(boxstore::Value(QStringLiteral("05-%1").arg(1 + d, 2, 10, QChar('0'))));
            widget->data.push_back(row);
        }
        record->chartData.push_back(std::move(widget));
    }
    return record;
}

// A snapshot as the server sends a report: with a picture (about 3.3 KB of
// Base64), or drawn from one widget of thirty day-and-night rows (about as
// large in JSON).
inline boost::json::object snapshotRow(int id, bool chart, const std::string &picture = {})
{
    boost::json::object row{{"user_notification_id", 500000 + id},
                            {"notification_id", 100 + id % 40},
                            {"type", "report"},
                            {"type_name", "Report"},
                            {"notification_name", "Monthly power usage " + std::to_string(id % 40)},
                            {"frequency_type", "Daily"},
                            {"frequency_time", "06:00"},
                            {"image", chart ? std::string() : picture},
                            {"created_time", "2026-12-" + std::to_string(10 + id % 18) + " 06:00:00"},
                            {"short_message", "Monthly power usage rendered"},
                            {"message", "Monthly power usage, rendered on schedule for the operations team"},
                            {"is_unread", id % 3 == 0},
                            {"is_deleted", false},
                            {"user_id", 1},
                            {"frequency_special_type", 2},
                            {"frequency_type_id", 7},
                            {"module_id", 12},
                            {"is_chart_data", chart}};
    if (chart) {
        boost::json::array rows;
        for (int day = 1; day <= 30; ++day)
            rows.push_back({{"date", "2026-11-" + std::to_string(day)},
                            {"day_total", 1000.25 + day},
                            {"night_total", 300.25 + day}});
        row["chart_data"] = boost::json::array{bench_support::dayAndNightWidget(std::move(rows))};
    }
    return row;
}

} // namespace bench_records
