/*
 * Builds one alert as a JSON object whose varying values are all worked out from the id by
 * remainders, so the same id gives the same row on each run and timings stay comparable. A full
 * set of fields is laid down first, then the attachment and chart fields are overwritten for the
 * ids that carry them.
 */
#pragma once

// Alerts as the server sends them, for the benchmarks that sync or open them.

#include "bench_support.h"

#include <boost/json.hpp>

#include <string>

namespace bench_records {

// An alert like the server's: every field, attachments on some, a widget of
// ten day-and-night rows on every fourth.
inline boost::json::object alertRow(int id)
{
    // Ids are expected from zero up, as a negative remainder would spoil the padded texts. Id 25
    // gives 2026-11-17 05:15:00 and Chiller 1; days stay within 10 to 27 and hours within 00 to
    // 09.
    boost::json::object row{
        {"notification_alert_id", id},
        {"alert_time_stamp",
         "2026-11-" + std::to_string(10 + id % 18) + " 0" + std::to_string(id % 10) + ":15:00"},
        {"alert_type", "Alarm"},
        {"alert_priority", "High"},
        {"alert_source", "User"},
        {"alert_content",
         "Harbour View Towers | North Tower Level 12<br>Current usage 512.4 kWh against a mean of 380.2 kWh"},
        {"alert_read_status", "unread"},
        {"alert_text", "High Consumption: Chiller " + std::to_string(id % 12)},
        {"alert_color", "#D32F2F"},
        {"text_color", "#FFFFFF"},
        {"location_name", "Harbour View Towers, North Tower"},
        {"space_actual_deviation", 132.2},
        {"space_adjusted_deviation", 118.98},
        {"space_adjusted_percentage", 34.8},
        {"current_usage", 512.4},
        {"alert_usage_timing", 6},
        {"space_mean", 380.2},
        {"space_upper_limit", 456.24},
        {"space_lower_limit", 228.12},
        {"space_name", "North Tower Level 12"},
        {"building_name", "Harbour View Towers"},
        {"device_name", "Chiller " + std::to_string(id % 12)},
        {"datapoint_type", "Chiller"},
        {"alert_source_id", id % 5 == 1 ? "8" : "2"},
        {"is_unread", id % 3 != 1},
        {"is_deleted", false},
        {"last_attachment", ""},
        {"user_id", 1},
        {"attachments", boost::json::array{}},
        {"is_chart_data", id % 4 == 0},
        {"chart_data", ""},
        {"is_ticket", true},
        {"is_ticket_module", true},
        {"is_ticket_datapoint_access", true},
        {"datapoint_id", 30000 + id},
        {"datapoint_type_id", 401},
        {"server_id", 3},
        {"measurement_notification_type_name", "High Consumption"},
        {"measurement_notification_type_id", 11},
        {"interface_name", "Modbus TCP"},
        {"notification_type", id % 4 == 3 ? 2 : 1}};
    // Replaces the empty array with one holding a single object; id 12 meets this test and the
    // next, so it gets both an attachment and a chart.
    if (id % 3 == 0)
        row["attachments"] = boost::json::array{{{"attachment_id", 5000 + id},
                                                 {"attachment_name", "Inspection photo"},
                                                 {"attachment_extension", "png"},
                                                 {"attachment_type", 1}}};
    // Must stay the same test as is_chart_data above, or the flag and the content disagree.
    if (id % 4 == 0) {
        boost::json::array rows;
        // Dates run from 11 to 20, two digits without padding.
        for (int day = 1; day <= 10; ++day)
            rows.push_back({{"date", "2026-11-" + std::to_string(10 + day)},
                            {"daily_value", 1300.5 + day},
                            {"day_total", 1000.25 + day},
                            {"night_total", 300.25 + day}});
        // The field changes from an empty string to an array here, so readers meet both types.
        row["chart_data"] = boost::json::array{bench_support::dayAndNightWidget(std::move(rows))};
    }
    return row;
}

} // namespace bench_records
