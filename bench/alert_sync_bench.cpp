// One synchronisation of 10,000 alerts from one answer: reading the JSON as
// the HTTP client does, converting each alert (charts included), storing
// them in the alert box and mirroring each into the notification centre's
// box; beside it the same bytes read by Boost.JSON alone. The goal is at
// most two times the plain read. The answer is built before anything is
// timed; the run ends with the ratio on a line of its own.

#include "bench_support.h"

#include "app/core/registry.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/network/api_response.h"
#include "app/data/repository/alert_repository.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "platform/fake_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <qcoro/qcorotask.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kAlerts = 10000;

// An alert like the server's: every field, attachments on some, a widget of
// ten day-and-night rows on every fourth.
boost::json::object alert(int id)
{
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
    if (id % 3 == 0)
        row["attachments"] = boost::json::array{{{"attachment_id", 5000 + id},
                                                 {"attachment_name", "Inspection photo"},
                                                 {"attachment_extension", "png"},
                                                 {"attachment_type", 1}}};
    if (id % 4 == 0) {
        boost::json::array rows;
        for (int day = 1; day <= 10; ++day)
            rows.push_back({{"date", "2026-11-" + std::to_string(10 + day)},
                            {"daily_value", 1300.5 + day},
                            {"day_total", 1000.25 + day},
                            {"night_total", 300.25 + day}});
        row["chart_data"] = boost::json::array{bench_support::dayAndNightWidget(std::move(rows))};
    }
    return row;
}

std::string answerBytes()
{
    boost::json::array rows;
    rows.reserve(kAlerts);
    for (int id = 1; id <= kAlerts; ++id)
        rows.push_back(alert(id));
    return boost::json::serialize(boost::json::object{{"sync", true}, {"data", std::move(rows)}});
}

// The process as start-up leaves it: preferences, the holders and their open boxes.
struct Stores {
    Stores() : fakes(dir.path() + QStringLiteral("/documents"))
    {
        QDir().mkpath(dir.path() + QStringLiteral("/documents"));
        auto preferences = std::make_shared<MySharedPreferences>(dir.path() + QStringLiteral("/prefs.ini"));
        preferences->setInt(QStringLiteral("code"), 7);
        preferences->setInt(QStringLiteral("user_id"), 1);
        core::Registry::put<MySharedPreferences>(preferences, true);
        get_functions::registerGet();
        QCoro::waitFor(box_functions::registerBoxAdapters());
        QCoro::waitFor(box_functions::openBoxes());
    }
    void clear()
    {
        core::Registry::find<UserAlertNotificationModelBox>().clearData();
        core::Registry::find<AppRemoteMessageModelBox>().clearData();
    }

    QTemporaryDir dir;
    platform::PlatformFakes fakes;
};

const std::string &bytes()
{
    static const std::string answer = answerBytes();
    return answer;
}

// The same bytes as the HTTP client holds them.
const QByteArray &answerBody()
{
    static const QByteArray body = QByteArray::fromStdString(bytes());
    return body;
}

void BM_PlainParse(benchmark::State &state)
{
    for (auto _ : state) {
        boost::json::value parsed = boost::json::parse(bytes());
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["bytes"] = double(bytes().size());
}

void BM_Synchronise(benchmark::State &state)
{
    // One set of stores for the process: the library runs this function
    // again with more iterations, and start-up registers its holders once.
    static Stores stores;
    AlertRepository repository(nullptr);
    // Milliseconds per step, summed over the iterations.
    double parse = 0, read = 0, store = 0, mirror = 0, release = 0;
    const auto since = [](std::chrono::steady_clock::time_point &from) {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - from).count();
        from = now;
        return ms;
    };
    for (auto _ : state) {
        state.PauseTiming();
        stores.clear();
        state.ResumeTiming();
        auto at = std::chrono::steady_clock::now();
        {
            const ApiResponse answer = ApiResponse::received(200, answerBody());
            parse += since(at);
            const std::vector<AlertRepository::Alert> alerts = AlertRepository::readAlertList(answer.data);
            read += since(at);
            repository.storeAlerts(alerts);
            store += since(at);
            repository.mirror(alerts);
            mirror += since(at);
        }
        // The answer and the records let go.
        release += since(at);
    }
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parse / n;
    state.counters["read_ms"] = read / n;
    state.counters["store_ms"] = store / n;
    state.counters["mirror_ms"] = mirror / n;
    state.counters["release_ms"] = release / n;
    state.counters["stored"] = double(core::Registry::find<AppRemoteMessageModelBox>().getList().size());
}

// Warmed up first: the first runs pay for growing the heap and the boxes'
// files, which a process that synchronises again does not.
BENCHMARK(BM_PlainParse)->MinWarmUpTime(1.0)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synchronise)->MinWarmUpTime(1.0)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Prints the runs as they come, then the synchronisation's steps and its
// ratio to the plain parse (CPU time: less disturbed on a busy machine).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double ms =
                run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.function_name;
            if (name == "BM_PlainParse") {
                _parse = ms;
            } else if (name == "BM_Synchronise") {
                _sync = ms;
                _steps.clear();
                for (const char *step : {"parse_ms", "read_ms", "store_ms", "mirror_ms", "release_ms"}) {
                    auto it = run.counters.find(step);
                    _steps.emplace_back(step, it == run.counters.end() ? 0.0 : double(it->second));
                }
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (_parse <= 0 || _sync <= 0)
            return;
        std::printf("\nplain parse %.1f ms, synchronisation %.1f ms (CPU); its steps (wall):", _parse, _sync);
        for (const auto &[step, ms] : _steps)
            std::printf(" %s %.1f", step.c_str(), ms);
        std::printf("\nalert sync ratio: %.2f (goal at most 2)\n", _sync / _parse);
    }

private:
    double _parse = 0;
    double _sync = 0;
    std::vector<std::pair<std::string, double>> _steps;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The answer is built here, not inside the first timed run.
    bytes();
    answerBody();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
