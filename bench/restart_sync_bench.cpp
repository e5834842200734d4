// Sign-in and synchronisation after a restart, over large stores: one process
// stores 10,000 alerts with their 10,000 notification centre entries, and a
// definition's history of 10,000 snapshots with charts; the next one starts
// over the same folders (none of the stored rows read yet), the user signs in
// through the sign-in page against the local operations server, whose alert
// answer brings a few new alerts, then opens the notification centre and the
// definition's history. Measured: the longest stretch in which the event loop
// did not run (a 1 ms timer stands for input and paint events), from the tap
// on the sign-in button until the history shows, no work is in flight and
// the freed memory is given back; per part of the road too. Each tap comes
// a tenth of a second after the step before it ended, as a user's would. The median of
// the runs is printed on a line of its own with its goal.
//
//   restart_sync_bench [--runs N]   N runs (5 by default)

#include "alert_rows.h"
#include "bench_start_up.h"
#include "bench_support.h"
#include "local_server.h"
#include "snapshot_records.h"
#include "stored_rows.h"

#include "app/app_root.h"
#include "app/controller/userauth/login_controller.h"
#include "app/core/registry.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/repository/alert_repository.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/navigator.h"
#include "app/start_up.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/userauth/login_view.h"
#include "boxstore/let_go.h"
#include "platform/fake_services.h"
#include "support/ops_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench_support::median;
using bench_support::Session;
using bench_support::settle;

constexpr int kRows = 10000;
constexpr int kNewAlerts = 5;
constexpr qint64 kGoalMs = 50;
constexpr qint64 kDefinition = 105;
// The road's next tap comes this long after the step before it ended.
constexpr int kBetweenTapsMs = 100;

bool waitFor(const std::function<bool()> &done)
{
    return bench_support::runEventsUntil(done, 120000, "The road did not end within two minutes");
}

// What the next process finds: the alerts with their entries as a
// synchronisation stores them, and the definition's history of charts.
int store()
{
    Session session(true);
    auto owner = std::make_shared<OnDemandUserNotificationListModel>();
    owner->notificationId = kDefinition;
    owner->notificationUserId = 300000;
    owner->typeId = QStringLiteral("1");
    owner->userId = 1;
    owner->notificationName = QStringLiteral("Monthly power usage");
    owner->countUserNotifications = kRows;
    core::Registry::find<OnDemandUserNotificationListModelBox>().replaceKind(1, {owner});

    bench_records::storeSnapshots(kDefinition, kRows);
    bench_records::storeAlertsWithEntries(kRows);
    return 0;
}

// The road over what store() left in HOME. Prints the longest holds: the
// sign-in with its synchronisation, the centre, the history, and the whole.
int road()
{
    testsupport::OpsFixture ops;
    bench_support::trustAsSystemAuthority({ops.server.identity().ca});
    boost::json::array fresh;
    for (int id = kRows + 1; id <= kRows + kNewAlerts; ++id)
        fresh.push_back(bench_records::alertRow(id));
    ops.server.setReply("GET", QStringLiteral("/user-alert-notification"),
                        ops::Reply::json(QByteArray::fromStdString(
                            boost::json::serialize(boost::json::object{{"sync", true}, {"data", fresh}}))));
    // Signed in without a second factor, as the tests' menu server signs in.
    ops.server.setHandler("POST", QStringLiteral("/login"), [&ops](const ops::RecordedRequest &) {
        boost::json::object answer =
            boost::json::parse(ops.server.fixture(QStringLiteral("/login"), "POST").toStdString())
                .as_object();
        answer["is_two_factor_auth"] = false;
        return std::optional(ops::Reply::json(QByteArray::fromStdString(boost::json::serialize(answer))));
    });
    // No newer definitions on the server: the stored history of 10,000 stays
    // the definition's, and its first open reads it from the store.
    ops.server.setHandler("GET", QStringLiteral("/on-demand-user-notification"),
                          [](const ops::RecordedRequest &request) {
                              if (!request.query.hasQueryItem(QStringLiteral("sync_notification_id")))
                                  return std::optional<ops::Reply>();
                              return std::optional(ops::Reply::json(R"({"sync":false})"));
                          });
    Session session(false, ops.host());
    App app;
    app.window()->resize(1366, 900);
    app.show();
    settle(app.window());
    navigation::Navigator &navigator = app.navigator();
    QPointer<LoginPage> login;
    if (!waitFor([&] {
            login = app.window()->findChild<LoginPage *>();
            return !login.isNull();
        }))
        return 1;
    login->view()->userField()->setText(QStringLiteral("operator@harbourview.example"));
    login->view()->passwordField()->setText(QStringLiteral("harbour-demo"));
    settle(app.window());

    const auto quiet = [] { return off_ui_thread::unfinished() == 0; };
    bench_support::EventLoopPulse whole;
    qint64 parts[3] = {0, 0, 0};

    // Tapped from the event loop, as a tap comes.
    auto pulse = std::make_unique<bench_support::EventLoopPulse>();
    QTimer::singleShot(0, app.window(), [&] { login->view()->loginButton()->click(); });
    if (!waitFor([&] {
            return (!login || !login->isVisible()) && !core::Registry::find<LoginController>().isBusy() &&
                   quiet() &&
                   core::Registry::find<UserAlertNotificationModelBox>().getLastNotificationAlertId() ==
                       kRows + kNewAlerts;
        })) {
        std::fprintf(stderr, "Sign-in: %d requests to /login, page %s, busy %d, highest alert id %lld\n",
                     int(ops.server.requestsTo(QStringLiteral("/login")).size()),
                     login && login->isVisible() ? "shown" : "gone",
                     int(core::Registry::find<LoginController>().isBusy()),
                     static_cast<long long>(
                         core::Registry::find<UserAlertNotificationModelBox>().getLastNotificationAlertId()));
        return 1;
    }
    bench_support::answerFor(kBetweenTapsMs);
    parts[0] = pulse->stop();

    pulse = std::make_unique<bench_support::EventLoopPulse>();
    QPointer<NotificationView> centre;
    QTimer::singleShot(0, app.window(), [&] {
        openMenuPage(MenuPage::of(MenuPage::Kind::notifications));
        if (auto *page = qobject_cast<NotificationPage *>(navigator.current()))
            centre = page->view();
    });
    if (!waitFor([&] {
            QWidget *panel = centre ? centre->sidePanel(1) : nullptr;
            return panel && !centre->tiles(1).isEmpty() && panel->findChild<UserAlertCard *>() && quiet();
        }))
        return 1;
    bench_support::answerFor(kBetweenTapsMs);
    parts[1] = pulse->stop();

    pulse = std::make_unique<bench_support::EventLoopPulse>();
    QPointer<UserNotificationView> history;
    QTimer::singleShot(0, app.window(), [&] {
        history = new UserNotificationView(QStringLiteral("History"), kDefinition, {});
        navigator.push(history);
    });
    if (!waitFor([&] {
            return history && history->controller().status().isSuccess() && !history->cards().isEmpty() &&
                   quiet();
        }))
        return 1;
    settle(app.window());
    if (!boxstore::waitUntilMemoryGivenBack(60000))
        return 1;
    parts[2] = pulse->stop();
    std::printf("%lld %lld %lld %lld\n", static_cast<long long>(whole.stop()),
                static_cast<long long>(parts[0]), static_cast<long long>(parts[1]),
                static_cast<long long>(parts[2]));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = bench_support::offscreenArguments(argc, argv);
    if (arguments.contains(QStringLiteral("--store"))) {
        QApplication app(argc, argv);
        return store();
    }
    if (arguments.contains(QStringLiteral("--road"))) {
        QApplication app(argc, argv);
        return road();
    }
    const int runsAt = int(arguments.indexOf(QStringLiteral("--runs")));
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 5;
    // The last line of a run of this program in the home folder given.
    const auto runChild = [&](const QString &step, const QString &home) {
        QProcess child;
        child.setProcessEnvironment(bench_support::homeEnvironment(home));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {step});
        child.waitForFinished(900000);
        return child.readAllStandardOutput().trimmed().split('\n').last();
    };

    std::vector<qint64> whole, signIn, centre, history;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir home;
        runChild(QStringLiteral("--store"), home.path());
        const QList<QByteArray> out = runChild(QStringLiteral("--road"), home.path()).split(' ');
        if (out.size() != 4)
            continue;
        whole.push_back(out[0].toLongLong());
        signIn.push_back(out[1].toLongLong());
        centre.push_back(out[2].toLongLong());
        history.push_back(out[3].toLongLong());
    }
    if (whole.empty()) {
        std::printf("sign-in and sync after a restart: no figures\n");
        return 1;
    }
    std::printf("longest hold, sign-in and sync after a restart: %lld ms (goal at most %lld ms)\n",
                static_cast<long long>(median(whole)), static_cast<long long>(kGoalMs));
    std::printf("  medians of %zu runs by part: sign-in and sync %lld ms, centre %lld ms, history %lld ms; "
                "whole road %lld to %lld ms\n",
                whole.size(), static_cast<long long>(median(signIn)), static_cast<long long>(median(centre)),
                static_cast<long long>(median(history)),
                static_cast<long long>(*std::min_element(whole.begin(), whole.end())),
                static_cast<long long>(*std::max_element(whole.begin(), whole.end())));
    std::fflush(stdout);
    return 0;
}
