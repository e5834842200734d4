// One synchronisation of 10,000 alerts from one answer: reading the JSON as
// the HTTP client does, converting each alert (charts included), storing
// them in the alert box and mirroring each into the notification centre's
// box; beside it the same bytes read by Boost.JSON alone. The goal is at
// most two times the plain read. The answer is built before anything is
// timed; the run ends with the ratio on a line of its own.
//
// Then the same synchronisation on the app's road (the answer read as the
// HTTP client reads it, the repository's own steps after it), a few times,
// with the longest stretch in which the UI thread's event loop did not run
// (a 1 ms timer stands for input and paint events); beside it the road
// before, where both boxes were encoded and written on the UI thread in one
// go once the answer was read. The same for the notification centre's sync,
// which replaces the user's alerts and entries. Pin it to one core:
// taskset -c 4 alert_sync_bench.
//
// Last, in a process of its own, five notification centre syncs of the same
// 10,000 alerts one after the other, each answer's bytes new as the HTTP
// client's are: the resident memory once each has been stored and what it
// superseded let go. The memory freed goes back to the system, so the fifth
// holds about what the first does: their ratio is printed on a line of its
// own with its goal.
//
//   alert_sync_bench [--hold-runs N] [benchmark options]   N runs of each road (5 by default)

#include "alert_rows.h"
#include "bench_support.h"

#include "app/core/registry.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/network/api_response.h"
#include "app/data/network/my_api_client.h"
#include "app/data/repository/alert_repository.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "app/helpers/off_ui_thread.h"
#include "boxstore/box_store.h"
#include "boxstore/let_go.h"
#include "platform/fake_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <qcoro/qcorotask.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kAlerts = 10000;

std::string answerBytes()
{
    boost::json::array rows;
    rows.reserve(kAlerts);
    for (int id = 1; id <= kAlerts; ++id)
        rows.push_back(bench_records::alertRow(id));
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
        preferences->set(pref_keys::host, true);
        preferences->set(pref_keys::login, true);
        core::Registry::put<MySharedPreferences>(preferences, true);
        get_functions::registerGet();
        QCoro::waitFor(box_functions::registerBoxAdapters());
        QCoro::waitFor(box_functions::openBoxes());
    }
    void clear()
    {
        core::Registry::find<UserAlertNotificationModelBox>().clearData();
        core::Registry::find<AppRemoteMessageModelBox>().clearData();
        settle();
    }
    // Waits for the compactions that follow the writes: they copy on a
    // worker and replace the box files in a later turn of the event loop.
    static void settle()
    {
        auto &store = core::Registry::find<boxstore::BoxStore>();
        const auto compacting = [&store](const BoxHolder &holder) {
            return store.box(holder.getBoxName())->isCompacting();
        };
        while (compacting(core::Registry::find<UserAlertNotificationModelBox>()) ||
               compacting(core::Registry::find<AppRemoteMessageModelBox>()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QTemporaryDir dir;
    platform::PlatformFakes fakes;
};

const std::string &bytes()
{
    static const std::string answer = answerBytes();
    return answer;
}

// One set of stores for the process: start-up registers its holders once.
Stores &stores()
{
    static Stores stores;
    return stores;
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
    // The library runs this function again with more iterations.
    Stores &stores = ::stores();
    AlertRepository repository(nullptr);
    // Milliseconds per step, summed over the iterations. On the app's road
    // the encoding runs on the worker, the store on the UI thread; here all
    // of it runs on this thread, one step after the other.
    double parse = 0, read = 0, encode = 0, store = 0, release = 0;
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
            std::vector<AlertRepository::Alert> alerts = AlertRepository::readAlertList(answer.data);
            read += since(at);
            AlertRepository::Prepared prepared =
                repository.preparation(AlertRepository::Keep::mirrored)(std::move(alerts));
            encode += since(at);
            QCoro::waitFor(repository.store(std::move(prepared), BaseRepository::answerOwner(),
                                            AlertRepository::Keep::mirrored));
            store += since(at);
        }
        // The answer and the records let go.
        release += since(at);
    }
    const double n = double(state.iterations());
    state.counters["parse_ms"] = parse / n;
    state.counters["read_ms"] = read / n;
    state.counters["encode_ms"] = encode / n;
    state.counters["store_ms"] = store / n;
    state.counters["release_ms"] = release / n;
    state.counters["stored"] = double(core::Registry::find<AppRemoteMessageModelBox>().getList().size());
}

// Warmed up first: the first runs pay for growing the heap and the boxes'
// files, which a process that synchronises again does not.
BENCHMARK(BM_PlainParse)->MinWarmUpTime(1.0)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Synchronise)->MinWarmUpTime(1.0)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Which synchronisation, on which road: the one at sign-in into empty
// stores (alerts added, each mirrored into the notification centre), or the
// notification centre's own over stores that hold the same alerts (the
// user's alerts and entries replaced); on the app's road, or on the road
// before, where the answer was read off the UI thread but both boxes were
// encoded and written on it in one go.
enum class Road { sync, syncBefore, resync, resyncBefore };

bool isBefore(Road road)
{
    return road == Road::syncBefore || road == Road::resyncBefore;
}

bool isResync(Road road)
{
    return road == Road::resync || road == Road::resyncBefore;
}

QCoro::Task<size_t> storeAsBefore(QByteArray body, bool replacing)
{
    AlertRepository repository(nullptr);
    MyApiClient client;
    const AnswerOwner owner = BaseRepository::answerOwner();
    ApiResponse answer = co_await client.read(200, std::move(body));
    const auto read = [](const boost::json::value &json) {
        std::vector<AlertRepository::Alert> alerts = AlertRepository::readAlertList(json);
        std::vector<AppRemoteMessageModelBox::Entry> entries;
        entries.reserve(alerts.size());
        for (const AlertRepository::Alert &alert : alerts)
            entries.push_back(std::make_shared<AppRemoteMessageModel>(
                AlertRepository::mirrorOf(*alert, QUuid::createUuid().toString(QUuid::WithoutBraces))));
        return std::pair{std::move(alerts), std::move(entries)};
    };
    const auto [alerts, entries] = co_await repository.readOffUiThread(std::move(answer), owner, read);
    auto &alertBox = core::Registry::find<UserAlertNotificationModelBox>();
    auto &entryBox = core::Registry::find<AppRemoteMessageModelBox>();
    if (replacing) {
        alertBox.replaceAll(alerts);
        entryBox.replaceAll(entries);
    } else {
        alertBox.putAll(alerts);
        entryBox.addAll(entries);
    }
    co_return alerts.size();
}

// The app's road: the answer read as the client reads it, then the repository's steps.
QCoro::Task<size_t> storeOnTheAppsRoad(QByteArray body, bool replacing)
{
    AlertRepository repository(nullptr);
    MyApiClient client;
    const AnswerOwner owner = BaseRepository::answerOwner();
    ApiResponse answer = co_await client.read(200, std::move(body));
    const auto alerts = co_await repository.keepAlerts(std::move(answer), owner,
                                                       replacing ? AlertRepository::Keep::replacing
                                                                 : AlertRepository::Keep::mirrored);
    co_return alerts.size();
}

struct Held {
    double storedMs = 0;
    double holdMs = 0;
};

// One synchronisation, with the event loop's pulse.
Held holdOf(Road road)
{
    stores().clear();
    // The centre's sync finds the alerts stored (untimed).
    if (isResync(road)) {
        QCoro::waitFor(storeOnTheAppsRoad(answerBody(), false));
        Stores::settle();
    }
    QElapsedTimer clock;
    clock.start();
    bench_support::EventLoopPulse pulse;
    const size_t stored = QCoro::waitFor(isBefore(road) ? storeAsBefore(answerBody(), isResync(road))
                                                        : storeOnTheAppsRoad(answerBody(), isResync(road)));
    const qint64 elapsed = clock.elapsed();
    // The pulse runs until the compactions that follow have replaced their files.
    Stores::settle();
    const qint64 longestHold = pulse.stop();
    const size_t entries = core::Registry::find<AppRemoteMessageModelBox>().getList().size();
    if (stored != size_t(kAlerts) || entries != size_t(kAlerts))
        std::printf("a run stored %zu alerts and %zu entries\n", stored, entries);
    return {double(elapsed), double(longestHold)};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The roads take turns, so a drift of the machine's speed touches each.
void printHolds(int runs)
{
    const char *const names[] = {"sync", "sync before", "centre", "centre before"};
    std::map<Road, std::vector<double>> hold, ms;
    std::printf(
        "\n%d alerts stored: at sign-in into empty stores (sync), by the notification centre's sync over "
        "the same alerts (centre)\n%-14s %10s %16s\n",
        kAlerts, "road", "stored ms", "longest hold ms");
    for (int run = 0; run < runs; ++run) {
        for (const Road road : {Road::sync, Road::syncBefore, Road::resync, Road::resyncBefore}) {
            const Held held = holdOf(road);
            hold[road].push_back(held.holdMs);
            ms[road].push_back(held.storedMs);
            std::printf("%-14s %10.0f %16.0f\n", names[int(road)], held.storedMs, held.holdMs);
            std::fflush(stdout);
        }
    }
    for (const auto &[road, before, what] :
         {std::tuple{Road::sync, Road::syncBefore, "alert sync"},
          std::tuple{Road::resync, Road::resyncBefore, "notification centre sync"}}) {
        std::printf(
            "%s, medians: stored in %.0f ms (both boxes written on the UI thread in one go: %.0f ms)\n", what,
            median(ms[road]), median(ms[before]));
        std::printf(
            "%s, longest event-loop hold: %.0f ms (both boxes written on the UI thread in one go: %.0f "
            "ms)\n",
            what, median(hold[road]), median(hold[before]));
    }
}

// The centre's syncs in this process, one after the other: prints the
// resident memory after each and the ratio of the last to the first.
int centreSyncMemory()
{
    constexpr int kSyncs = 5;
    std::vector<qint64> resident;
    stores();
    for (int sync = 1; sync <= kSyncs; ++sync) {
        // New bytes, as the client reads each answer anew.
        QByteArray body(answerBody().constData(), answerBody().size());
        if (QCoro::waitFor(storeOnTheAppsRoad(std::move(body), true)) != size_t(kAlerts))
            return 1;
        Stores::settle();
        // What the sync superseded is let go on workers, the memory it freed given back after it.
        while (off_ui_thread::unfinished() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        off_ui_thread::pool().waitForDone();
        QThreadPool::globalInstance()->waitForDone();
        boxstore::waitUntilMemoryGivenBack(60000);
        resident.push_back(bench_support::statusKiB("VmRSS:"));
        std::printf("resident after centre sync %d of %d alerts: %.1f MiB\n", sync, kAlerts,
                    double(resident.back()) / 1024);
        std::fflush(stdout);
    }
    std::printf("resident after %d centre syncs against after one: %.2f (goal at most 1.5)\n", kSyncs,
                double(resident.back()) / double(std::max<qint64>(1, resident.front())));
    std::fflush(stdout);
    return 0;
}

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
                for (const char *step : {"parse_ms", "read_ms", "encode_ms", "store_ms", "release_ms"}) {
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
    if (argc > 1 && std::string(argv[1]) == "--centre-memory")
        return centreSyncMemory();
    int holdRuns = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--hold-runs") {
            holdRuns = std::max(1, std::atoi(argv[i + 1]));
            // The rest, and the closing null, go to the benchmark library.
            std::copy(argv + i + 2, argv + argc + 1, argv + i);
            argc -= 2;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The answer is built here, not inside the first timed run.
    bytes();
    answerBody();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printHolds(holdRuns);
    // In a new process: the runs above have grown its heap.
    std::printf("\n");
    std::fflush(stdout);
    QProcess memory;
    memory.setProcessChannelMode(QProcess::ForwardedChannels);
    memory.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--centre-memory")});
    memory.waitForFinished(-1);
    return memory.exitCode();
}
