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
// Then, each in a process of its own too, what the notification centre does
// with many rows at once over 10,000 stored alerts: deleting a pile of 1,000
// (grouped by device type, the pile selected by a long press, DELETE
// confirmed) and Select All, then clearing it. Measured: the time from the
// tap to the end of the next paint, and the peak resident memory added on
// the way; each step is printed on a line of its own with its goals.
//
// Last, the first opening after a restart: the definition's history of
// 10,000 snapshots with charts and the notification centre over 10,000
// alerts, each stored by one process and opened by the next one over the
// same folders, so that none of the stored rows has been read when the page
// opens; opened as the user opens them, from the Dashboards list (left to
// settle first): its definition's "History (10000)", or the drawer, then
// Notifications. Measured: the longest stretch in which the event loop did not run
// (a 1 ms timer stands for input and paint events), from the opening until
// the list shows, no work is in flight and the freed memory is given back;
// the median of the runs is printed on a line of its own with its goal. And
// the time from the tap until the list's first cards show (the history's
// newest, the centre's first tiles), its median on a line of its own too.
//
//   list_open_bench [--runs N] [--only NAME]
//       every list and step, N runs each (3 by default); NAME one list
//       ("notifications", ...), "actions" for the steps alone or "cold" for
//       the first openings after a restart alone

#include "alert_rows.h"
#include "bench_start_up.h"
#include "bench_support.h"
#include "snapshot_records.h"
#include "stored_rows.h"

#include "app/app_root.h"
#include "app/controller/drawer/my_drawer_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/controller/tickets/ticket_list_controller.h"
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
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/notification/widget/category.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/view/tickets/ticket_list_view.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "boxstore/let_go.h"
#include "platform/fake_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

using bench_support::settle;

const QStringList kLists = {QStringLiteral("notifications"), QStringLiteral("dashboards"),
                            QStringLiteral("frames"),        QStringLiteral("slides"),
                            QStringLiteral("history"),       QStringLiteral("reports"),
                            QStringLiteral("tickets")};

// False, with a line on stderr, when done has not come within a minute.
bool waitFor(const std::function<bool()> &done)
{
    return bench_support::runEventsUntil(done, 60000, "The list did not open within a minute");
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

std::shared_ptr<AppRemoteMessageModel> alertEntry(int i,
                                                  const QString &deviceType = QStringLiteral("Chiller"))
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
                     {Value("device_name"), Value("Chiller 2")},
                     {Value("device_type_name"), Value(deviceType)}};
    return message;
}

// In a home folder of its own: a server set up (code 7) and user 1 signed
// in, and the application as start-up leaves it.
// In the folder given (for the next process to find), else in a temporary one.
struct SignedIn {
    explicit SignedIn(const QString &folder = {}) : path(folder.isEmpty() ? home.path() : folder)
    {
        preferences->set(pref_keys::appVersionLast, StartUp::kCurrentVersion);
        preferences->set(pref_keys::host, true);
        preferences->set(pref_keys::hostName, QStringLiteral("localhost:1"));
        preferences->set(pref_keys::code, 7);
        preferences->set(pref_keys::login, true);
        preferences->set(pref_keys::userId, 1);
        QCoro::waitFor(startUp.run());
    }

    QTemporaryDir home;
    QString path;
    std::shared_ptr<MySharedPreferences> preferences =
        std::make_shared<MySharedPreferences>(path + QStringLiteral("/prefs.ini"));
    platform::PlatformFakes fakes{path + QStringLiteral("/docs")};
    bench_support::BenchStartUp startUp{preferences};
};

// One opening in this process: prints "ms peak-KiB widgets".
int openOnce(const QString &list, int rows)
{
    SignedIn session;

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
    bench_support::requireSignedIn();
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

    // The centre's controller made, and its own first load (of the empty
    // store, from the worker) ended, before its list is given.
    if (list == QLatin1String("notifications") && !waitFor([] {
            return core::Registry::find<NotificationController>().status() !=
                   NotificationController::Status::loading;
        }))
        return 1;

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

// The steps over many rows: kActionRows stored alerts, kPileRows of them pumps.
const QStringList kActions = {QStringLiteral("delete-pile"), QStringLiteral("select-all")};
constexpr int kActionRows = 10000;
constexpr int kPileRows = 1000;
// Goals: time from the tap to the end of the next paint, and peak memory added.
constexpr double kActionGoalMs = 500;
constexpr double kActionGoalMiB = 16;

// From here on VmHWM reports the peak of what follows (Linux; elsewhere the
// process's peak so far).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Times a step from its start to the end of the window's next paint; prints
// "name ms peak-KiB".
void timeStep(const char *name, QMainWindow *window, const std::function<void()> &step)
{
    settle(window);
    resetPeak();
    const qint64 before = bench_support::statusKiB("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    step();
    settle(window);
    const qint64 elapsed = clock.elapsed();
    std::printf("%s %lld %lld\n", name, static_cast<long long>(elapsed),
                static_cast<long long>(bench_support::statusKiB("VmHWM:") - before));
    std::fflush(stdout);
}

QPushButton *dialogButton(navigation::Navigator &navigator, const QString &dialog, const QString &button)
{
    for (QDialog *open : navigator.openDialogs())
        if (open->objectName() == dialog)
            return open->findChild<QPushButton *>(button);
    return nullptr;
}

// The steps of an action in this process, each printed by timeStep.
int actOnce(const QString &action)
{
    SignedIn session;
    std::vector<NotificationController::Entry> entries;
    for (int i = 0; i < kActionRows; ++i)
        entries.push_back(alertEntry(i, i < kPileRows ? QStringLiteral("Pump") : QStringLiteral("Chiller")));
    auto &store = core::Registry::find<AppRemoteMessageModelBox>();
    store.addAll(entries);

    App app;
    bench_support::requireSignedIn();
    app.window()->resize(1366, 900);
    app.show();
    settle(app.window());
    navigation::Navigator &navigator = app.navigator();
    auto &controller = core::Registry::find<NotificationController>();
    QCoro::waitFor(controller.getNotifications());
    auto *view = new NotificationView(1);
    navigator.push(view);
    settle(app.window());
    const auto fail = [](const char *what) {
        std::fprintf(stderr, "%s\n", what);
        return 1;
    };

    if (action == QLatin1String("delete-pile")) {
        view->chooseGroupBy(NotificationGroupBy::deviceType);
        NotificationTile *pump = nullptr;
        for (NotificationTile *tile : view->tiles(1))
            if (tile->entry()->dataText(QStringLiteral("device_type_name")) == QLatin1String("Pump"))
                pump = tile;
        if (!pump)
            return fail("No pile of pumps");
        emit pump->longPressed();
        if (view->selectedIds().size() != kPileRows)
            return fail("The pile was not selected");
        view->confirmDeletion();
        QPushButton *confirm =
            dialogButton(navigator, QStringLiteral("deleteSelectedDialog"), QStringLiteral("deleteButton"));
        if (!confirm)
            return fail("No deletion dialog");
        timeStep("delete-pile", app.window(), [&] { confirm->click(); });
        if (controller.notificationList().size() != size_t(kActionRows - kPileRows) ||
            store.getList().size() != size_t(kActionRows - kPileRows))
            return fail("The pile was not deleted");
        return 0;
    }
    // Every alert listed, not piled; one selected, so the selection bar shows.
    for (NotificationCategoryHeader *header : view->headers(1))
        emit header->toggled();
    settle(app.window());
    if (view->tiles(1).isEmpty())
        return fail("No tile");
    emit view->tiles(1).front()->longPressed();
    timeStep("select-all", app.window(), [&] { view->selectAllBox()->click(); });
    if (view->selectedIds().size() != kActionRows)
        return fail("Select All did not select every alert");
    timeStep("clear-select-all", app.window(), [&] { view->selectAllBox()->click(); });
    if (!view->selectedIds().isEmpty())
        return fail("Clearing Select All left a selection");
    return 0;
}

// The first openings after a restart: kColdRows rows stored by one process,
// the list opened by the next.
const QStringList kColdLists = {QStringLiteral("history"), QStringLiteral("notifications")};
constexpr int kColdRows = 10000;
constexpr qint64 kColdGoalMs = 50;
constexpr qint64 kColdDefinition = 105;
// From the tap until the list shows its first cards.
constexpr qint64 kFirstCardsGoalMs = 500;
constexpr const char *kFirstCardsLine = "first-cards";

// Stores what the first opening after a restart finds: the definition's
// history with its count, or the alerts with their notification centre
// entries, as a synchronisation stores them.
int storeCold(const QString &list)
{
    SignedIn session(qEnvironmentVariable("HOME"));
    // The definition whose history it is, on the Dashboards list.
    auto owner = definition(1, 0);
    owner->notificationId = kColdDefinition;
    owner->countUserNotifications = kColdRows;
    core::Registry::find<OnDemandUserNotificationListModelBox>().replaceKind(1, {owner});
    if (list == QLatin1String("history")) {
        // As the server sends a history of charts: 10,000 snapshots of one
        // widget of thirty rows each (about 26 MB of JSON).
        bench_records::storeSnapshots(kColdDefinition, kColdRows);
        return 0;
    }
    bench_records::storeAlertsWithEntries(kColdRows);
    return 0;
}

// Opens the list over what storeCold left in the same home folder, none of it
// read yet, as the user does: the Dashboards list first (left to settle),
// then its definition's "History (10000)", or the drawer and its
// Notifications. Prints the time from the tap until the list's first cards
// show ("first-cards" and the ms), then the longest hold of the event loop in
// ms, from the tap until the whole list shows.
int openCold(const QString &list)
{
    // Start-up opens the stores as it does after a restart: none of their rows is read.
    SignedIn session(qEnvironmentVariable("HOME"));
    App app;
    bench_support::requireSignedIn();
    app.window()->resize(1366, 900);
    app.show();
    settle(app.window());
    navigation::Navigator &navigator = app.navigator();
    openMenuPage(MenuPage::list(QStringLiteral("Dashboards"), 1));
    QAbstractButton *history = nullptr;
    if (!waitFor([&] {
            history = navigator.current()->findChild<QAbstractButton *>(QStringLiteral("historyLink"));
            return history && off_ui_thread::unfinished() == 0;
        }))
        return 1;
    settle(app.window());
    auto *page = qobject_cast<MenuPageScaffold *>(navigator.current());
    if (!page)
        return 1;

    bench_support::EventLoopPulse pulse;
    // The list whole, and its first cards.
    std::function<bool()> shown;
    std::function<bool()> firstCards;
    QElapsedTimer sinceTap;
    qint64 firstCardsAt = -1;
    // Tapped from the event loop, as a tap comes.
    QTimer::singleShot(0, app.window(), [&] {
        sinceTap.start();
        if (list == QLatin1String("history")) {
            history->click();
            auto *view = qobject_cast<UserNotificationView *>(navigator.current());
            firstCards = [pointer = QPointer<UserNotificationView>(view)] {
                return pointer && pointer->controller().status().isSuccess() && !pointer->cards().isEmpty();
            };
            shown = [pointer = QPointer<UserNotificationView>(view), firstCards] {
                return firstCards() &&
                       pointer->controller().userNotificationList().size() == size_t(kColdRows);
            };
            return;
        }
        page->leadingButton()->click();
        QTimer::singleShot(0, app.window(), [&] {
            auto *drawer = qobject_cast<SideDrawer *>(page->drawer());
            DrawerRow *notifications = drawer ? drawer->row(QStringLiteral("notificationsEntry")) : nullptr;
            if (!notifications)
                return;
            emit notifications->clicked();
            auto *view = navigator.current()->findChild<NotificationView *>();
            firstCards = [pointer = QPointer<NotificationView>(view)] {
                return pointer && !pointer->tiles(1).isEmpty();
            };
            shown = [pointer = QPointer<NotificationView>(view), firstCards] {
                QWidget *panel = firstCards() ? pointer->sidePanel(1) : nullptr;
                return panel && panel->findChild<UserAlertCard *>();
            };
        });
    });
    if (!waitFor([&] {
            if (firstCardsAt < 0 && firstCards && firstCards())
                firstCardsAt = sinceTap.elapsed();
            return shown && shown() && off_ui_thread::unfinished() == 0;
        }))
        return 1;
    settle(app.window());
    if (!boxstore::waitUntilMemoryGivenBack(60000))
        return 1;
    // The first cards on a line of their own, the longest hold last.
    std::printf("%s %lld\n", kFirstCardsLine, static_cast<long long>(firstCardsAt));
    std::printf("%lld\n", static_cast<long long>(pulse.stop()));
    std::fflush(stdout);
    return 0;
}

// A figure of each first opening (the first cards, the longest hold): the
// median with its goal on a line, then the range.
void printRuns(const QString &list, const char *figure, const char *figures, std::vector<qint64> times,
               qint64 goalMs)
{
    if (times.empty()) {
        std::printf("%s: %s, no figures\n", qPrintable(list), figure);
        return;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: %s, first open after a restart: %lld ms (goal at most %lld ms)\n", qPrintable(list), figure,
                static_cast<long long>(times[times.size() / 2]), static_cast<long long>(goalMs));
    std::printf("%s: the runs' %s, %lld to %lld ms over %zu runs\n", qPrintable(list), figures,
                static_cast<long long>(times.front()), static_cast<long long>(times.back()), times.size());
}

// The first cards' time in an openCold's lines, -1 when it has none.
qint64 firstCardsOf(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines)
        if (line.startsWith(kFirstCardsLine)) {
            bool read = false;
            const qint64 ms = line.mid(qsizetype(std::strlen(kFirstCardsLine))).trimmed().toLongLong(&read);
            return read ? ms : -1;
        }
    return -1;
}

struct Figures {
    double ms = 0;
    double kib = 0;
    double widgets = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = bench_support::offscreenArguments(argc, argv);
    const int listAt = int(arguments.indexOf(QStringLiteral("--list")));
    const int rowsAt = int(arguments.indexOf(QStringLiteral("--rows")));
    if (listAt >= 0 && rowsAt >= 0) {
        QApplication app(argc, argv);
        return openOnce(arguments.value(listAt + 1), arguments.value(rowsAt + 1).toInt());
    }
    if (const int actionAt = int(arguments.indexOf(QStringLiteral("--action"))); actionAt >= 0) {
        QApplication app(argc, argv);
        return actOnce(arguments.value(actionAt + 1));
    }
    if (const int storeAt = int(arguments.indexOf(QStringLiteral("--store-cold"))); storeAt >= 0) {
        QApplication app(argc, argv);
        return storeCold(arguments.value(storeAt + 1));
    }
    if (const int coldAt = int(arguments.indexOf(QStringLiteral("--open-cold"))); coldAt >= 0) {
        QApplication app(argc, argv);
        return openCold(arguments.value(coldAt + 1));
    }
    const int runsAt = int(arguments.indexOf(QStringLiteral("--runs")));
    const int runs = runsAt >= 0 ? std::max(1, arguments.value(runsAt + 1).toInt()) : 3;
    const int onlyAt = int(arguments.indexOf(QStringLiteral("--only")));
    const QString only = onlyAt >= 0 ? arguments.value(onlyAt + 1) : QString();
    // The last lines of a run of this program in the home folder given, or in a fresh one.
    const auto runChild = [&](const QStringList &childArguments, const QString &givenHome = {}) {
        QProcess child;
        QTemporaryDir fresh;
        const QString home = givenHome.isEmpty() ? fresh.path() : givenHome;
        child.setProcessEnvironment(bench_support::homeEnvironment(home));
        child.start(QString::fromLocal8Bit(argv[0]), childArguments);
        child.waitForFinished(900000);
        return child.readAllStandardOutput().trimmed().split('\n');
    };

    const bool coldOnly = only == QLatin1String("cold");
    if (!coldOnly)
        std::printf("%-14s %6s %10s %12s %8s\n", "list", "rows", "open ms", "peak +KiB", "widgets");
    for (const QString &list : kLists) {
        if (!only.isEmpty() && only != list)
            continue;
        std::map<int, Figures> best;
        for (int rows : {1000, 10000}) {
            Figures figures{1e18, 1e18, 1e18};
            for (int run = 0; run < runs; ++run) {
                const QList<QByteArray> out = runChild({QStringLiteral("--list"), list,
                                                        QStringLiteral("--rows"), QString::number(rows)})
                                                  .last()
                                                  .split(' ');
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

    if (!only.isEmpty() && only != QLatin1String("actions") && !coldOnly)
        return 0;
    // The best of the runs of each step: time and peak memory added.
    std::map<QByteArray, Figures> steps;
    for (const QString &action : coldOnly ? QStringList() : kActions)
        for (int run = 0; run < runs; ++run)
            for (const QByteArray &line : runChild({QStringLiteral("--action"), action})) {
                const QList<QByteArray> out = line.split(' ');
                if (out.size() != 3)
                    continue;
                Figures &figures = steps.try_emplace(out[0], Figures{1e18, 1e18, 0}).first->second;
                figures.ms = std::min(figures.ms, out[1].toDouble());
                figures.kib = std::min(figures.kib, out[2].toDouble());
            }
    const std::pair<const char *, const char *> described[] = {
        {"delete-pile", "deleting a pile of 1,000 among 10,000 alerts"},
        {"select-all", "Select All over 10,000 alerts"},
        {"clear-select-all", "clearing Select All over 10,000 alerts"}};
    for (const auto &[step, what] : described) {
        if (coldOnly)
            break;
        const auto found = steps.find(QByteArray(step));
        if (found == steps.end()) {
            std::printf("%s: no figures\n", what);
            continue;
        }
        std::printf(
            "%s: %.0f ms (goal at most %.0f ms), peak memory added %.1f MiB (goal at most %.0f MiB)\n", what,
            found->second.ms, kActionGoalMs, found->second.kib / 1024, kActionGoalMiB);
    }
    std::fflush(stdout);

    if (!only.isEmpty() && !coldOnly)
        return 0;
    for (const QString &list : kColdLists) {
        std::vector<qint64> holds;
        std::vector<qint64> firstCards;
        for (int run = 0; run < runs; ++run) {
            QTemporaryDir home;
            runChild({QStringLiteral("--store-cold"), list}, home.path());
            bool read = false;
            const QList<QByteArray> lines = runChild({QStringLiteral("--open-cold"), list}, home.path());
            const qint64 held = lines.last().toLongLong(&read);
            if (read)
                holds.push_back(held);
            if (const qint64 first = firstCardsOf(lines); first >= 0)
                firstCards.push_back(first);
        }
        printRuns(list, "first cards", "first cards", std::move(firstCards), kFirstCardsGoalMs);
        printRuns(list, "longest hold", "longest holds", std::move(holds), kColdGoalMs);
    }
    std::fflush(stdout);
    return 0;
}
