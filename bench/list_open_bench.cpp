// Opening the long lists with 1,000 and with 10,000 rows: the notification
// centre (its alerts listed, the section opened), the dashboards, frames and
// slides, a definition's history, the user's reports and the ticket list.
// Each opening runs in a process of its own (the program starts itself again
// with --list and --rows), in an empty home folder with the offscreen
// platform, on the application as start-up leaves it; the rows are in the
// stores or the controllers before the clock starts. Measured: the time from
// opening the page to the end of its first paint, the peak resident memory
// added by it, and the widgets alive then. The goal: 10,000 rows within two
// times the 1,000 rows' figures, each ratio printed on a line of its own.
//
//   list_open_bench [--runs N]        every list, N runs each (3 by default)

#include "bench_support.h"

#include "app/app_root.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/core/registry.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/preference_keys.h"
#include "app/navigation/menu_page.h"
#include "app/navigation/navigator.h"
#include "app/start_up.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/view/tickets/ticket_list_view.h"
#include "platform/fake_services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

const QStringList kLists = {QStringLiteral("notifications"), QStringLiteral("dashboards"),
                            QStringLiteral("frames"),        QStringLiteral("slides"),
                            QStringLiteral("history"),       QStringLiteral("reports"),
                            QStringLiteral("tickets")};

// Start-up over preferences of its own: a server set up (code 7) and user 1 signed in.
class BenchStartUp : public StartUp {
public:
    explicit BenchStartUp(std::shared_ptr<MySharedPreferences> preferences)
        : _preferences(std::move(preferences))
    {
    }

protected:
    std::shared_ptr<MySharedPreferences> loadPreferences() override { return _preferences; }
    // No credential store here: the session stands without a token.
    QCoro::Task<> dropSessionWithoutToken() override { co_return; }

private:
    std::shared_ptr<MySharedPreferences> _preferences;
};

// False, with a line on stderr, when done has not come within a minute.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000) {
            std::fprintf(stderr, "The list did not open within a minute\n");
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets every queued event run, then draws the window once.
void settle(QMainWindow *window)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    window->grab();
}

OnDemandUserNotificationListModelBox::Record definition(int kind, int i)
{
    auto row = std::make_shared<OnDemandUserNotificationListModel>();
    row->notificationId = 200000 + i;
    row->notificationUserId = 300000 + i;
    row->typeId = QString::number(kind);
    row->userId = 1;
    row->notificationName = QStringLiteral("Definition %1").arg(i);
    row->typeName = QStringLiteral("Kind");
    row->frequencyType = QStringLiteral("Daily");
    row->lastNotificationTime = QStringLiteral("2026-12-14 06:00:00");
    row->countUserNotifications = 1;
    return row;
}

UserNotificationModelBox::Record snapshot(int i)
{
    auto row = std::make_shared<UserNotificationModel>();
    row->userNotificationId = 400000 + i;
    row->notificationId = 105;
    row->userId = 1;
    row->notificationName = QStringLiteral("Snapshot %1").arg(i);
    row->createdTime = QStringLiteral("2026-12-14 06:00:00");
    row->moduleId = 12;
    row->frequencySpecialType = FrequencySpecialType::onDemand;
    return row;
}

std::shared_ptr<AppRemoteMessageModel> alertEntry(int i)
{
    auto message = std::make_shared<AppRemoteMessageModel>();
    message->messageId = QStringLiteral("m%1").arg(i);
    message->title = QStringLiteral("High Consumption: Chiller %1").arg(i % 12);
    message->body = QStringLiteral("Harbour View Towers | North Tower Level 12");
    message->isViewed = i % 3 == 0;
    using boxstore::Value;
    message->data = {{Value("user_id"), Value("1")},
                     {Value("notification_type"), Value("1")},
                     {Value("alert_source_id"), Value("2")},
                     {Value("created_time"), Value("2026-11-01 10:00:00")},
                     {Value("notification_id"), Value(QString::number(100000 + i))},
                     {Value("device_name"), Value("Chiller 2")}};
    return message;
}

// One opening in this process: prints "ms peak-KiB widgets".
int openOnce(const QString &list, int rows)
{
    QTemporaryDir home;
    auto preferences = std::make_shared<MySharedPreferences>(home.filePath(QStringLiteral("prefs.ini")));
    preferences->set(pref_keys::appVersionLast, StartUp::kCurrentVersion);
    preferences->set(pref_keys::host, true);
    preferences->set(pref_keys::hostName, QStringLiteral("localhost:1"));
    preferences->set(pref_keys::code, 7);
    preferences->set(pref_keys::login, true);
    preferences->set(pref_keys::userId, 1);
    platform::PlatformFakes fakes(home.filePath(QStringLiteral("docs")));
    BenchStartUp startUp(preferences);
    QCoro::waitFor(startUp.run());

    const int kind = list == QLatin1String("dashboards") ? 1 : list == QLatin1String("frames") ? 2 : 3;
    if (list == QLatin1String("dashboards") || list == QLatin1String("frames") ||
        list == QLatin1String("slides")) {
        std::vector<OnDemandUserNotificationListModelBox::Record> stored;
        for (int i = 1; i <= rows; ++i)
            stored.push_back(definition(kind, i));
        core::Registry::find<OnDemandUserNotificationListModelBox>().replaceKind(kind, stored);
    }
    if (list == QLatin1String("history") || list == QLatin1String("reports")) {
        std::vector<UserNotificationModelBox::Record> stored;
        for (int i = 1; i <= rows; ++i)
            stored.push_back(snapshot(i));
        core::Registry::find<UserNotificationModelBox>().putAll(stored);
        // The history reads the store when its definition counts what is stored.
        auto owner = definition(1, 0);
        owner->notificationId = 105;
        owner->countUserNotifications = rows;
        core::Registry::find<OnDemandUserNotificationListModelBox>().replaceKind(1, {owner});
    }
    std::vector<NotificationController::Entry> entries;
    TicketListController::Tickets tickets;
    if (list == QLatin1String("notifications"))
        for (int i = 0; i < rows; ++i)
            entries.push_back(alertEntry(i));
    if (list == QLatin1String("tickets"))
        for (int i = 0; i < rows; ++i) {
            auto ticket = std::make_shared<TicketListModel>();
            ticket->recordId = 500000 + i;
            ticket->subject = QStringLiteral("Ticket %1").arg(i);
            tickets << ticket;
        }

    App app;
    app.window()->resize(1366, 900);
    app.show();
    settle(app.window());
    navigation::Navigator &navigator = app.navigator();

    // The user's reports always ask the server, and there is none here: the
    // page is open, its request failed, when its answer is handed over.
    UserReportNotificationView *reports = nullptr;
    if (list == QLatin1String("reports")) {
        openMenuPage(MenuPage::report(12, FrequencySpecialType::onDemand));
        reports = qobject_cast<UserReportNotificationView *>(navigator.current());
        if (!reports || !waitFor([&] { return !reports->controller().status().is(LoadState::loading); }))
            return 1;
        settle(app.window());
    }

    const qint64 before = bench_support::statusKiB("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    if (list == QLatin1String("notifications")) {
        auto &controller = core::Registry::find<NotificationController>();
        controller.notificationList.set(entries);
        controller.status.set(NotificationController::Status::success);
        auto *view = new NotificationView(1);
        navigator.push(view);
        // The section opened: every alert listed, not piled.
        for (NotificationCategoryHeader *header : view->headers(1))
            emit header->toggled();
    } else if (list == QLatin1String("history")) {
        auto *view = new UserNotificationView(QStringLiteral("History"), 105, {});
        navigator.push(view);
        if (!waitFor([&] { return !view->cards().isEmpty(); }))
            return 1;
    } else if (list == QLatin1String("reports")) {
        const auto answer = core::Registry::find<UserNotificationModelBox>().getList(105);
        reports->controller().userNotificationList.set(answer);
        reports->controller().status.set(LoadStatus<UserNotificationController::Rows>::success(answer));
        if (!waitFor([&] { return !reports->cards().isEmpty(); }))
            return 1;
    } else if (list == QLatin1String("tickets")) {
        auto &controller = core::Registry::find<TicketListController>();
        navigator.push(new TicketListView);
        controller.ticketList.set(tickets);
        controller.status.set(LoadStatus<>::success());
    } else {
        openMenuPage(MenuPage::list(QStringLiteral("Dashboards"), kind));
        if (!waitFor(
                [&] { return navigator.current()->findChild<QWidget *>(QStringLiteral("definitionCard")); }))
            return 1;
    }
    settle(app.window());
    const qint64 elapsed = clock.elapsed();
    const qint64 peak = bench_support::statusKiB("VmHWM:");
    std::printf("%lld %lld %lld\n", static_cast<long long>(elapsed), static_cast<long long>(peak - before),
                static_cast<long long>(QApplication::allWidgets().size()));
    std::fflush(stdout);
    return 0;
}

struct Figures {
    double ms = 0;
    double kib = 0;
    double widgets = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const int listAt = int(arguments.indexOf(QStringLiteral("--list")));
    const int rowsAt = int(arguments.indexOf(QStringLiteral("--rows")));
    if (listAt >= 0 && rowsAt >= 0) {
        QApplication app(argc, argv);
        return openOnce(arguments.value(listAt + 1), arguments.value(rowsAt + 1).toInt());
    }
    const int runsAt = int(arguments.indexOf(QStringLiteral("--runs")));
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 3;

    std::printf("%-14s %6s %10s %12s %8s\n", "list", "rows", "open ms", "peak +KiB", "widgets");
    for (const QString &list : kLists) {
        std::map<int, Figures> best;
        for (int rows : {1000, 10000}) {
            Figures figures{1e18, 1e18, 1e18};
            for (int run = 0; run < runs; ++run) {
                QProcess child;
                QTemporaryDir home;
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                for (const char *key : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
                    environment.insert(QString::fromLatin1(key), home.path());
                environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
                child.setProcessEnvironment(environment);
                child.start(
                    QString::fromLocal8Bit(argv[0]),
                    {QStringLiteral("--list"), list, QStringLiteral("--rows"), QString::number(rows)});
                child.waitForFinished(900000);
                const QList<QByteArray> out =
                    child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
                if (out.size() != 3) {
                    std::printf("%s %d: no figures\n", qPrintable(list), rows);
                    continue;
                }
                // The best of the runs: the machine's own noise only ever adds.
                figures.ms = std::min(figures.ms, out[0].toDouble());
                figures.kib = std::min(figures.kib, out[1].toDouble());
                figures.widgets = std::min(figures.widgets, out[2].toDouble());
            }
            best[rows] = figures;
            std::printf("%-14s %6d %10.0f %12.0f %8.0f\n", qPrintable(list), rows, figures.ms, figures.kib,
                        figures.widgets);
        }
        const Figures &small = best[1000];
        const Figures &large = best[10000];
        std::printf("%s, 10,000 rows / 1,000 rows: open %.2f, memory %.2f, widgets %.2f (goal at most 2)\n",
                    qPrintable(list), large.ms / std::max(1.0, small.ms),
                    large.kib / std::max(1.0, small.kib), large.widgets / std::max(1.0, small.widgets));
        std::fflush(stdout);
    }
    return 0;
}
