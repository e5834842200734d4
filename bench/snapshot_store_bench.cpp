// Storing one answer of 10,000 snapshots (about 30 MB, as the user reports
// page receives it), once with a picture in every snapshot and once with a
// chart: the answer's bytes read as the HTTP client reads them, the
// snapshots read from them and stored in their box, on the app's road (the
// reading off the UI thread, the store written from it in one write). Beside
// it, the same bytes read and stored on the UI thread in one go, as the app
// did before. Each run is a process of its own (the program starts itself
// again with --road), with the bytes in memory before the clock starts.
// Measured: the time until the snapshots are stored, the longest stretch in
// which the UI thread's event loop did not run (a 1 ms timer stands for
// input and paint events), and the peak resident memory added, against the
// answer's size, and the heap still in use once the write is over (what the
// box and the caller keep: the snapshots as records). The app's road is also measured over a box that holds
// the same rows already (a second opening of the page), where the write is followed by a compaction, measured
// until the compacted file has replaced the box file. Pin it to one core: taskset -c 3 snapshot_store_bench.
//
// Then the road through the page, as the user takes it: a definition's history opened over an empty store
// ("page": the page asks the local server, which answers the same bytes over HTTPS from a thread of its own,
// then reads, stores and lists them) and its sync button pressed once the list shows ("page again": the
// answer stored over the same rows, the page's list replaced). Measured from the opening or the press until
// the list shows, the box is compacted, the workers are idle and the freed memory given back (after a quiet
// second). The longest hold of the window on either is printed on a line of its own with its goal. Run the
// page's roads without pinning: pinned to one core, they share it with the server's thread and the HTTP
// client's (--roads page,page-again runs them alone).
//
//   snapshot_store_bench [--runs N] [--roads R,...]
//       N runs of each road and answer (5 by default); R: app, again, inline, page, page-again (all by
//       default)

#include "bench_start_up.h"
#include "bench_support.h"
#include "snapshot_records.h"

#include "app/app_root.h"
#include "app/core/registry.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/network/my_api_client.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"
#include "app/helpers/box_functions.h"
#include "app/helpers/get_functions.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/navigator.h"
#include "app/start_up.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "boxstore/box_store.h"
#include "boxstore/let_go.h"
#include "ops_server/ops_server.h"
#include "platform/fake_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <boost/json.hpp>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSnapshots = 10000;
// The largest answer the history's request takes.
constexpr qint64 kHistoryLimit = answer_limits::reports;

// kind: "pictures" or "charts".
QByteArray answerBytes(const QString &kind)
{
    QByteArray noise(2450, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : noise)
        c = char(generator.bounded(256));
    const std::string picture = noise.toBase64().toStdString();
    boost::json::array rows;
    rows.reserve(kSnapshots);
    for (int id = 1; id <= kSnapshots; ++id)
        rows.push_back(bench_records::snapshotRow(id, kind == QLatin1String("charts"), picture));
    return QByteArray::fromStdString(boost::json::serialize(rows));
}

// The bytes the heap has given out and not taken back.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The peak resident memory starts again from what is resident now.
void resetPeak()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// One run's measurement from its start: the heap in use and the resident
// memory then (the peak counted again from there), the clock and the event
// loop's pulse.
class Measurement {
public:
    Measurement() : _heapBefore(heapInUse()), _residentBefore(bench_support::statusKiB("VmRSS:"))
    {
        resetPeak();
        _clock.start();
        _pulse.emplace();
    }
    qint64 elapsed() const { return _clock.elapsed(); }
    // Ends the pulse and reads the peak.
    void stop()
    {
        _longestHold = _pulse->stop();
        _peakAdded = bench_support::statusKiB("VmHWM:") - _residentBefore;
    }
    qint64 heapAdded() const { return heapInUse() - _heapBefore; }
    // Prints "stored-ms longest-hold-ms peak-added-KiB held-KiB stored".
    void print(qint64 elapsed, qint64 heldBytes, size_t stored) const
    {
        std::printf("%lld %lld %lld %lld %zu\n", static_cast<long long>(elapsed),
                    static_cast<long long>(_longestHold), static_cast<long long>(_peakAdded),
                    static_cast<long long>(heldBytes / 1024), stored);
        std::fflush(stdout);
    }

private:
    qint64 _heapBefore;
    qint64 _residentBefore;
    QElapsedTimer _clock;
    std::optional<bench_support::EventLoopPulse> _pulse;
    qint64 _longestHold = 0;
    qint64 _peakAdded = 0;
};

// The process as start-up leaves it: preferences, the holders and their open boxes.
struct Stores {
    explicit Stores(const QString &folder) : fakes(folder + QStringLiteral("/documents"))
    {
        QDir().mkpath(folder + QStringLiteral("/documents"));
        auto preferences = std::make_shared<MySharedPreferences>(folder + QStringLiteral("/prefs.ini"));
        preferences->set(pref_keys::code, 7);
        preferences->set(pref_keys::userId, 1);
        preferences->set(pref_keys::login, true);
        core::Registry::put<MySharedPreferences>(preferences, true);
        get_functions::registerGet();
        QCoro::waitFor(box_functions::registerBoxAdapters());
        QCoro::waitFor(box_functions::openBoxes());
    }

    platform::PlatformFakes fakes;
};

// The local server on a thread of its own, so that sending the answer does
// not hold the window it is measured on. Answers the history's request with
// bytes, and its check for newer snapshots with "nothing newer".
class ServerThread {
public:
    explicit ServerThread(QByteArray bytes)
    {
        _anchor.moveToThread(&_thread);
        _thread.start();
        QMetaObject::invokeMethod(
            &_anchor,
            [this, bytes = std::move(bytes)] {
                _server = std::make_unique<ops::OpsServer>();
                _server->setHandler(
                    "GET", QStringLiteral("/user-notification"),
                    [bytes](const ops::RecordedRequest &request) {
                        if (request.query.hasQueryItem(QStringLiteral("sync_user_notification_id")))
                            return std::optional(ops::Reply::json(R"({"sync":false})"));
                        return std::optional(ops::Reply::json(bytes));
                    });
                if (_server->start()) {
                    _host = _server->host();
                    _ca = _server->identity().ca;
                }
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(
            &_anchor, [this] { _server.reset(); }, Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }
    QString host() const { return _host; }
    QSslCertificate ca() const { return _ca; }

private:
    QThread _thread;
    QObject _anchor; // lives on the server's thread
    std::unique_ptr<ops::OpsServer> _server;
    QString _host;
    QSslCertificate _ca;
};

// The road the app takes: the client reads the bytes (off the UI thread),
// keeping the list to be read by element as the history's request asks, and
// the repository reads the snapshots (off it too) and stores them.
QCoro::Task<size_t> storeOnTheAppsRoad(QByteArray bytes)
{
    DashboardRepository repository(nullptr);
    const AnswerOwner owner = BaseRepository::answerOwner();
    MyApiClient client;
    ApiResponse answer = co_await client.read(200, std::move(bytes), ListAnswer::byElement);
    const auto snapshots = co_await repository.keepSnapshots(std::move(answer), owner);
    co_return snapshots.size();
}

// All of it on the UI thread: the answer kept until the rows are stored.
QCoro::Task<size_t> storeInOneGo(QByteArray bytes)
{
    const ApiResponse answer = ApiResponse::received(200, std::exchange(bytes, {}));
    const auto snapshots = json_list_reader::readList<UserNotificationModel>(answer.data);
    core::Registry::find<UserNotificationModelBox>().putAll(snapshots);
    co_return snapshots.size();
}

// One run in this process: prints "stored-ms longest-hold-ms peak-added-KiB held-KiB stored".
// road: "app", "again" (the app's road over the same rows stored before) or "inline".
int runOnce(const QString &road, const QString &answerFile)
{
    QTemporaryDir folder;
    Stores stores(folder.path());
    QFile file(answerFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray bytes = file.readAll();
    file.close();
    // Stored again: the same rows are in the box already, so the write
    // supersedes every one of them and the box is compacted after it.
    if (road == QLatin1String("again") && QCoro::waitFor(storeOnTheAppsRoad(bytes)) != size_t(kSnapshots))
        return 1;

    const qint64 answerBytes = bytes.size();
    Measurement measurement;
    const size_t stored =
        QCoro::waitFor(road == QLatin1String("inline") ? storeInOneGo(std::move(bytes))
                                                       : storeOnTheAppsRoad(std::move(bytes)));
    const qint64 elapsed = measurement.elapsed();
    // A compaction that follows the write copies on a worker and replaces
    // the file in a later turn of the event loop: the pulse runs until then.
    const boxstore::Box &box = *core::Registry::find<boxstore::BoxStore>().box(
        core::Registry::find<UserNotificationModelBox>().getBoxName());
    while (box.isCompacting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    measurement.stop();
    // What the write superseded is freed on workers; the answer's bytes,
    // counted before, are gone.
    QThreadPool::globalInstance()->waitForDone();
    measurement.print(elapsed, measurement.heapAdded() + answerBytes, stored);
    return stored == size_t(kSnapshots) ? 0 : 1;
}

// Runs the event loop until done; false after two minutes.
bool runUntil(const std::function<bool()> &done)
{
    return bench_support::runEventsUntil(done, 120000, "The page did not settle within two minutes");
}

// One run through the page in this process, printed as runOnce prints.
// road: "page" (the history opened over an empty store) or "page-again" (its
// sync button pressed once it lists the same rows).
int runThroughPage(const QString &road, const QString &answerFile)
{
    QFile file(answerFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray bytes = file.readAll();
    file.close();
    ServerThread server(std::move(bytes));
    if (server.host().isEmpty())
        return 1;
    // The server's CA trusted as the system's are: a Release build takes no
    // extra CA of its own.
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    trusted.addCaCertificates({server.ca()});
    QSslConfiguration::setDefaultConfiguration(trusted);

    QTemporaryDir home;
    auto preferences = std::make_shared<MySharedPreferences>(home.filePath(QStringLiteral("prefs.ini")));
    preferences->set(pref_keys::appVersionLast, StartUp::kCurrentVersion);
    preferences->set(pref_keys::host, true);
    preferences->set(pref_keys::hostName, server.host());
    preferences->set(pref_keys::code, 7);
    preferences->set(pref_keys::login, true);
    preferences->set(pref_keys::userId, 1);
    platform::PlatformFakes fakes(home.filePath(QStringLiteral("docs")));
    bench_support::BenchStartUp startUp(preferences);
    QCoro::waitFor(startUp.run());
    App app;
    bench_support::requireSignedIn();
    app.window()->resize(1366, 900);
    app.show();
    QCoreApplication::processEvents();

    const boxstore::Box &box = *core::Registry::find<boxstore::BoxStore>().box(
        core::Registry::find<UserNotificationModelBox>().getBoxName());
    // The write is in, the box compacted, the workers idle and what they
    // posted delivered, the memory freed given back.
    const auto settled = [&box] {
        return !box.isCompacting() && off_ui_thread::unfinished() == 0 &&
               QThreadPool::globalInstance()->activeThreadCount() == 0 && !boxstore::isGivingBackMemory();
    };
    UserNotificationView *view = nullptr;
    int listed = 0;
    const auto open = [&] {
        view = new UserNotificationView(QStringLiteral("History"), 105, {});
        view->controller().status.watch(view, [&listed](const auto &status) {
            if (status.isSuccess())
                ++listed;
        });
        app.navigator().push(view);
    };
    const auto shown = [&](int lists) {
        return [&, lists] { return listed >= lists && !view->cards().isEmpty(); };
    };
    const bool again = road == QLatin1String("page-again");
    if (again && (open(), !runUntil(shown(1)) || !runUntil(settled)))
        return 1;

    Measurement measurement;
    if (again)
        view->syncButton()->click();
    else
        open();
    if (!runUntil(shown(again ? 2 : 1)))
        return 1;
    const qint64 elapsed = measurement.elapsed();
    if (!runUntil(settled))
        return 1;
    QCoreApplication::processEvents();
    measurement.stop();
    const size_t stored = view->controller().userNotificationList().size();
    measurement.print(elapsed, measurement.heapAdded(), stored);
    return stored == size_t(kSnapshots) ? 0 : 1;
}

struct Figures {
    std::vector<double> ms, hold, kib, held;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const int roadAt = int(arguments.indexOf(QStringLiteral("--road")));
    const QString road = arguments.value(roadAt + 1);
    const bool page = road.startsWith(QLatin1String("page"));
    if (page)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        page ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    if (roadAt >= 0) {
        // The run's folder is gone once runOnce returns: ending here, without
        // the static holders' destructors, keeps the preferences from being
        // written into it again.
        const int code = page ? runThroughPage(road, arguments.value(roadAt + 2))
                              : runOnce(road, arguments.value(roadAt + 2));
        std::fflush(stdout);
        std::_Exit(code);
    }
    const int runsAt = int(arguments.indexOf(QStringLiteral("--runs")));
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 5;
    const int roadsAt = int(arguments.indexOf(QStringLiteral("--roads")));
    const QStringList roads =
        roadsAt >= 0 ? arguments.value(roadsAt + 1).split(QLatin1Char(','))
                     : QStringList{QStringLiteral("app"), QStringLiteral("again"), QStringLiteral("inline"),
                                   QStringLiteral("page"), QStringLiteral("page-again")};

    QTemporaryDir folder;
    for (const QString kind : {QStringLiteral("pictures"), QStringLiteral("charts")}) {
        const QString answerFile = folder.filePath(kind + QStringLiteral(".json"));
        const QByteArray answer = answerBytes(kind);
        QFile file(answerFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(answer) != answer.size())
            return 1;
        file.close();
        const double answerMiB = double(answer.size()) / (1 << 20);
        std::printf("\n%d snapshots with %s: %.1f MiB\n", kSnapshots, qPrintable(kind), answerMiB);
        std::printf("%-10s %10s %16s %14s %12s\n", "road", "stored ms", "longest hold ms", "peak +MiB",
                    "held MiB");
        std::map<QString, Figures> figures;
        // The roads take turns, so a drift of the machine's speed touches both.
        for (int run = 0; run < runs; ++run) {
            for (const QString &road : roads) {
                // The page asks with the history's limit: a larger answer is refused there.
                if (road.startsWith(QLatin1String("page")) && answer.size() > kHistoryLimit)
                    continue;
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--road"), road, answerFile});
                child.waitForFinished(600000);
                const QList<QByteArray> out =
                    child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
                if (child.exitCode() != 0 || out.size() != 5) {
                    std::printf("%s: no figures\n", qPrintable(road));
                    continue;
                }
                Figures &f = figures[road];
                f.ms.push_back(out[0].toDouble());
                f.hold.push_back(out[1].toDouble());
                f.kib.push_back(out[2].toDouble());
                f.held.push_back(out[3].toDouble());
                std::printf("%-10s %10.0f %16.0f %14.1f %12.1f\n", qPrintable(road), f.ms.back(),
                            f.hold.back(), f.kib.back() / 1024, f.held.back() / 1024);
                std::fflush(stdout);
            }
        }
        const Figures &again = figures[QStringLiteral("again")];
        std::printf("%s, stored again over the same rows: in %.0f ms, longest event-loop hold %.0f ms, peak "
                    "memory added %.1f MiB\n",
                    qPrintable(kind), median(again.ms), median(again.hold), median(again.kib) / 1024);
        const Figures &app = figures[QStringLiteral("app")];
        const Figures &inOneGo = figures[QStringLiteral("inline")];
        std::printf("%s, medians: stored in %.0f ms (all on the UI thread: %.0f ms)\n", qPrintable(kind),
                    median(app.ms), median(inOneGo.ms));
        std::printf("%s, longest event-loop hold: %.0f ms (all on the UI thread: %.0f ms)\n",
                    qPrintable(kind), median(app.hold), median(inOneGo.hold));
        std::printf(
            "%s, peak memory added: %.1f MiB, %.2fx the answer (all on the UI thread: %.1f MiB, %.2fx)\n",
            qPrintable(kind), median(app.kib) / 1024, median(app.kib) / 1024 / answerMiB,
            median(inOneGo.kib) / 1024, median(inOneGo.kib) / 1024 / answerMiB);
        std::printf("%s, held once stored (the records the box keeps): %.1f MiB, %.2fx the answer\n",
                    qPrintable(kind), median(app.held) / 1024, median(app.held) / 1024 / answerMiB);
        if (answer.size() > kHistoryLimit) {
            std::printf("%s, through the page: the answer is over the history's limit, refused\n",
                        qPrintable(kind));
            continue;
        }
        const Figures &throughPage = figures[QStringLiteral("page")];
        const Figures &pageAgain = figures[QStringLiteral("page-again")];
        std::printf("%s, through the page: listed in %.0f ms, longest event-loop hold %.0f ms; stored again: "
                    "listed in %.0f ms, longest hold %.0f ms\n",
                    qPrintable(kind), median(throughPage.ms), median(throughPage.hold), median(pageAgain.ms),
                    median(pageAgain.hold));
        std::printf(
            "%s, longest hold through the page, first store and again: %.0f ms (goal at most 50 ms)\n",
            qPrintable(kind), std::max(median(throughPage.hold), median(pageAgain.hold)));
        std::fflush(stdout);
    }
    return 0;
}
