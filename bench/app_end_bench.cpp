// The application's end during a big read or write: a definition's history
// of 10,000 snapshots with charts is asked of the local operations server
// (run by this program) while the box already holds the same 10,000
// snapshots, stored by an earlier process and not yet read; the app reads the
// answer on its worker, then writes it to the box a slice per turn of the
// event loop. At a chosen moment the user either closes the window or signs
// out (the drawer's logout entry, confirmed). The moments: during the big
// read (the answer has come and the worker reads it; no write begun) and
// during the big write (the box's sliced write has put its first slices in
// the file). Each road runs in a process of its own over a copy of what the
// storing process left.
//
// Measured: for a close, the time from the close until the process has
// exited (taken by this program when the child ends); for a sign-out, the
// longest stretch in which the child's event loop did not run (a 1 ms timer
// stands for input and paint events), from the tap on the dialog's yes
// until the sign-in page shows, no work is in flight and the freed memory is
// given back. The medians of the runs are printed, each on a line of its own
// with its goal, then what a close's time is made of.
//
//   app_end_bench [--runs N]   N runs of each road (5 by default)

#include "bench_start_up.h"
#include "bench_support.h"
#include "local_server.h"
#include "snapshot_records.h"
#include "stored_rows.h"

#include "app/app_root.h"
#include "app/binding/base_binding.h"
#include "app/controller/base_controller.h"
#include "app/controller/userauth/user_controller.h"
#include "app/core/registry.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/network/my_api_client.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/navigator.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/widget/logout_dialog.h"
#include "boxstore/box.h"
#include "boxstore/box_store.h"
#include "boxstore/let_go.h"
#include "support/ops_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using bench_support::median;
using bench_support::Session;

constexpr int kRows = 10000;
constexpr qint64 kDefinition = 105;
constexpr qint64 kGoneGoalMs = 1000;
constexpr qint64 kHoldGoalMs = 50;
// The moment during the read: this long after the worker began it.
constexpr qint64 kReadingMs = 100;
const QString kAuthorityFile = QStringLiteral("authority.pem");

bool waitFor(const std::function<bool()> &done)
{
    return bench_support::runEventsUntil(done, 120000,
                                         "The road did not reach its moment within two minutes");
}

// The monotonic clock in ns, the same in every process of the machine.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void say(const char *what, qint64 value)
{
    std::printf("%s %lld\n", what, static_cast<long long>(value));
    std::fflush(stdout);
}

// What the next process finds: the definition's history of snapshots with
// charts, the rows the server's answer writes again. The definition itself
// is not stored, so its history is asked of the server.
int store()
{
    Session session(true);
    bench_records::storeSnapshots(kDefinition, kRows);
    return 0;
}

// The window shown over the stored session, the history asked of the server
// at host; the road waits in it for its moment.
struct Road {
    explicit Road(const QString &host) : session(true, host)
    {
        app = std::make_unique<App>();
        bench_support::requireSignedIn();
        app->window()->resize(1366, 900);
        app->show();
        bench_support::settle(app->window());
        client = app->binding().client();
        auto &snapshots = core::Registry::find<UserNotificationModelBox>();
        box = core::Registry::find<boxstore::BoxStore>().box(snapshots.getBoxName());
        storedBytes = QFileInfo(box->path()).size();
    }

    // The first page's own requests and reads are done.
    bool quiet() const { return off_ui_thread::unfinished() == 0 && client->requestsInFlight() == 0; }

    // Opens the history, then runs meanwhile, and waits until the moment:
    // "read" the answer has come and the worker has been reading it for
    // kReadingMs, no write begun; "write" the box's sliced write has put its
    // first slices in the file.
    bool untilMoment(const QString &moment, const std::function<void()> &meanwhile = {})
    {
        if (!waitFor([&] { return quiet(); }))
            return false;
        app->navigator().push(new UserNotificationView(QStringLiteral("History"), kDefinition, {}));
        if (meanwhile)
            meanwhile();
        if (moment == QLatin1String("read")) {
            bool asked = false;
            bool missed = false;
            QElapsedTimer reading;
            const bool came = waitFor([&] {
                asked = asked || client->requestsInFlight() > 0;
                // The read ended sooner: the write has begun.
                missed = box->isWritingSlices();
                if (!asked || missed || off_ui_thread::pool().activeThreadCount() == 0) {
                    reading.invalidate();
                    return missed;
                }
                if (!reading.isValid())
                    reading.start();
                return reading.elapsed() >= kReadingMs;
            });
            if (missed)
                std::fprintf(stderr, "The read ended within %lld ms: no moment in it\n",
                             static_cast<long long>(kReadingMs));
            return came && !missed;
        }
        return waitFor([&] {
            return box->isWritingSlices() &&
                   QFileInfo(box->path()).size() > storedBytes + 2 * boxstore::Box::kSliceBytes;
        });
    }

    Session session;
    std::unique_ptr<App> app;
    std::shared_ptr<MyApiClient> client;
    std::shared_ptr<boxstore::Box> box;
    qint64 storedBytes = 0;
};

// The window closed at the moment, and the application ended as its main()
// ends it. Prints the clock at the close, when the event loop returned and
// when the application had ended; the process then exits.
int closeAt(const QString &moment, const QString &host)
{
    auto road = std::make_unique<Road>(host);
    if (!road->untilMoment(moment))
        return 1;
    // Nothing here holds the application's objects past its end.
    std::unique_ptr<App> app = std::move(road->app);
    road->client.reset();
    road->box.reset();
    // Closed from the event loop, as the window system's close comes.
    QTimer::singleShot(0, app->window(), [&app] {
        say("closed", nowNs());
        app->window()->close();
    });
    const int code = QApplication::exec();
    say("returned", nowNs());
    endApplication(std::move(app));
    say("ended", nowNs());
    return code;
}

// Signed out at the moment through the logout dialog, opened as the
// drawer's entry opens it while the history loads; prints the longest hold
// from the tap on its yes until the sign-in page shows and nothing is left
// in flight.
int signOutAt(const QString &moment, const QString &host)
{
    Road road(host);
    QPointer<LogoutDialog> dialog;
    if (!road.untilMoment(moment,
                          [&] {
                              core::Registry::find<UserController>().logout();
                              dialog =
                                  qobject_cast<LogoutDialog *>(road.app->navigator().openDialogs().value(0));
                          }) ||
        !dialog)
        return 1;
    bench_support::EventLoopPulse pulse;
    // Tapped from the event loop, as a tap comes.
    QTimer::singleShot(0, dialog, [dialog] { dialog->yesButton()->click(); });
    QPointer<LoginPage> login;
    if (!waitFor([&] {
            login = road.app->window()->findChild<LoginPage *>();
            return login && login->isVisible() && !BaseController::isSigningOut() &&
                   !road.box->isWritingSlices() && road.quiet();
        }))
        return 1;
    if (!boxstore::waitUntilMemoryGivenBack(60000))
        return 1;
    say("held", pulse.stop());
    return 0;
}

// Copies the folder's files, those of its subfolders too, into to.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString copy = to + QDir(from).relativeFilePath(path).prepend(QLatin1Char('/'));
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(path, copy))
            return false;
    }
    return true;
}

// A child's "name value" lines, and the clock when it had exited (0 when it
// failed or did not end within the time).
struct Child {
    std::map<QByteArray, qint64> said;
    qint64 goneNs = 0;
};

Child runChild(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess process;
    process.setProcessEnvironment(bench_support::homeEnvironment(home));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Child child;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return child;
    // The exit is taken by a thread of its own that waits on the process's
    // descriptor: this thread's event loop serves the child's requests, and
    // may be busy (a connection ending) when it exits.
    const int exited = int(syscall(SYS_pidfd_open, pid_t(process.processId()), 0));
    std::atomic<qint64> goneNs = 0;
    std::thread watch([exited, &goneNs] {
        pollfd wait{exited, POLLIN, 0};
        if (exited >= 0 && poll(&wait, 1, 900000) == 1)
            goneNs = nowNs();
    });
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(900000, &loop, &QEventLoop::quit);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    watch.join();
    if (exited >= 0)
        close(exited);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        child.goneNs = goneNs;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (const QList<QByteArray> parts = line.trimmed().split(' '); parts.size() == 2)
            child.said[parts[0]] = parts[1].toLongLong();
    return child;
}

qint64 ms(qint64 ns)
{
    return (ns + 500000) / 1000000;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = bench_support::offscreenArguments(argc, argv);
    if (arguments.contains(QStringLiteral("--store"))) {
        QApplication app(argc, argv);
        return store();
    }
    if (const int endAt = int(arguments.indexOf(QStringLiteral("--end"))); endAt >= 0) {
        QApplication app(argc, argv);
        bench_support::trustAsSystemAuthority(
            QSslCertificate::fromPath(qEnvironmentVariable("HOME") + QLatin1Char('/') + kAuthorityFile));
        const QString moment = arguments.value(endAt + 2);
        const QString host = arguments.value(endAt + 3);
        return arguments.value(endAt + 1) == QLatin1String("close") ? closeAt(moment, host)
                                                                    : signOutAt(moment, host);
    }
    const int runsAt = int(arguments.indexOf(QStringLiteral("--runs")));
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 5;

    QApplication app(argc, argv);
    testsupport::OpsFixture ops;
    boost::json::array history;
    for (int id = 1; id <= kRows; ++id) {
        boost::json::object row = bench_records::snapshotRow(id, true);
        row["notification_id"] = kDefinition;
        history.push_back(std::move(row));
    }
    ops.server.setReply("GET", QStringLiteral("/user-notification"),
                        ops::Reply::json(QByteArray::fromStdString(boost::json::serialize(history))));
    history.clear();

    const QString program = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir stored;
    if (!runChild(program, {QStringLiteral("--store")}, stored.path()).goneNs) {
        std::printf("the history could not be stored: no figures\n");
        return 1;
    }
    QFile authority(stored.path() + QLatin1Char('/') + kAuthorityFile);
    if (!authority.open(QIODevice::WriteOnly) || authority.write(ops.server.identity().ca.toPem()) < 0)
        return 1;
    authority.close();

    struct Figures {
        std::vector<qint64> measured, untilReturned, ending, exiting;
    };
    std::map<QString, Figures> figures;
    const QStringList ends = {QStringLiteral("close"), QStringLiteral("sign-out")};
    const QStringList moments = {QStringLiteral("read"), QStringLiteral("write")};
    for (int run = 0; run < runs; ++run)
        for (const QString &end : ends)
            for (const QString &moment : moments) {
                QTemporaryDir home;
                if (!copyFolder(stored.path(), home.path()))
                    return 1;
                const Child child =
                    runChild(program, {QStringLiteral("--end"), end, moment, ops.host()}, home.path());
                Figures &kept = figures[end + QLatin1Char(' ') + moment];
                const auto &said = child.said;
                if (end == QLatin1String("sign-out") && child.goneNs && said.count("held")) {
                    kept.measured.push_back(said.at("held"));
                } else if (child.goneNs && said.count("closed") && said.count("returned") &&
                           said.count("ended")) {
                    kept.measured.push_back(ms(child.goneNs - said.at("closed")));
                    kept.untilReturned.push_back(ms(said.at("returned") - said.at("closed")));
                    kept.ending.push_back(ms(said.at("ended") - said.at("returned")));
                    kept.exiting.push_back(ms(child.goneNs - said.at("ended")));
                }
            }

    const std::map<QString, QString> during = {{QStringLiteral("read"), QStringLiteral("a big read")},
                                               {QStringLiteral("write"), QStringLiteral("a big write")}};
    // The median of the runs with its goal, on a line of its own.
    const auto printMedian = [](const QString &what, const std::vector<qint64> &values, qint64 goalMs) {
        if (values.empty())
            std::printf("%s: no figures\n", qPrintable(what));
        else
            std::printf("%s: %lld ms (goal at most %lld ms)\n", qPrintable(what),
                        static_cast<long long>(median(values)), static_cast<long long>(goalMs));
    };
    // "N runs, A to B ms"
    const auto range = [](const std::vector<qint64> &values) {
        const auto [least, most] = std::minmax_element(values.begin(), values.end());
        return QStringLiteral("%1 runs, %2 to %3 ms").arg(values.size()).arg(*least).arg(*most);
    };
    for (const QString &moment : moments) {
        printMedian(QStringLiteral("process gone after a close during ") + during.at(moment),
                    figures[QStringLiteral("close ") + moment].measured, kGoneGoalMs);
        printMedian(QStringLiteral("longest hold, sign-out during ") + during.at(moment),
                    figures[QStringLiteral("sign-out ") + moment].measured, kHoldGoalMs);
    }
    for (const QString &moment : moments) {
        const Figures &closed = figures[QStringLiteral("close ") + moment];
        if (!closed.measured.empty())
            std::printf("  close during %s (%s): by the medians, the event loop returned after %lld ms, the "
                        "application ended in %lld ms and the process exited %lld ms later\n",
                        qPrintable(during.at(moment)), qPrintable(range(closed.measured)),
                        static_cast<long long>(median(closed.untilReturned)),
                        static_cast<long long>(median(closed.ending)),
                        static_cast<long long>(median(closed.exiting)));
    }
    for (const QString &moment : moments) {
        const std::vector<qint64> &held = figures[QStringLiteral("sign-out ") + moment].measured;
        if (!held.empty())
            std::printf("  sign-out during %s: %s\n", qPrintable(during.at(moment)), qPrintable(range(held)));
    }
    std::fflush(stdout);
    return 0;
}
