// A sync whose answer cannot be stored because the disk is full, on every
// screen that stores a server answer and then shows it: the rows stored
// before stay on view, and a message that stays until read says that the
// disk is full. The disk fills up while the server answers (after what the
// sync empties first), as a real disk would, and the sync brings rows other
// than the stored ones.

#include "app/data/network/my_api_client.h"
#include "app/root/app_env.h"
#include "support/disk_full.h"
#include "support/ops_fixture.h"
#include "support/screenshot.h"
#include "support/waits.h"

#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/box/user_alert_notification_model_box.h"
#include "app/data/box/user_notification_model_box.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/alert/user_alert_card.h"
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/notification/notification_tile.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "boxstore/box_store.h"
#include "support/test_case.h"

#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

enum class Screen { dashboards, slides, history, userReports, alerts };

// What a case needs of its screen once it is open.
struct Opened {
    // The rows the screen shows now, by a name each.
    std::function<QStringList()> shown;
    // Starts the sync (a press of the screen's sync button, or a new opening
    // where every opening asks the server).
    std::function<void()> sync;
    // Whether the screen's load status is success.
    std::function<bool()> loaded;
    // The id of the record whose card the screen shows beside the list
    // (-1 for none); unset for screens without one.
    std::function<qint64()> openCard;
};

class Env : public apptest::AppEnv {
public:
    Env()
    {
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        runStartUp();
        showApp(QSize(1366, 900));
    }

    int requests(const QString &endpoint) const { return int(ops.server.requestsTo(endpoint).size()); }

    template <class Holder> QString boxPath() const
    {
        return core::Registry::find<boxstore::BoxStore>()
            .box(core::Registry::find<Holder>().getBoxName())
            ->path();
    }

    testsupport::OpsFixture ops;
};

// A theme or language switch rebuilds the cards and lays them out in later
// passes: a picture waits for them. Only when pictures are taken.
void settleForShot()
{
    if (!qEnvironmentVariableIsEmpty("BREVALO_SHOTS"))
        QTest::qWait(300);
}

// The rows in a fixed order: the stored rows come newest first, the server's
// answer in its own order.
QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

QDialog *openDialog(Env &env, const QString &name)
{
    for (QDialog *dialog : env.navigator().openDialogs())
        if (dialog->objectName() == name && dialog->isVisible())
            return dialog;
    return nullptr;
}

Opened openDefinitions(Env &env, int kind)
{
    openMenuPage(MenuPage::list(QStringLiteral("Dashboards"), kind));
    auto *page = qobject_cast<OnDemandUserNotificationListPage *>(env.current());
    if (!page)
        return {};
    testsupport::waitOrFail([page] { return page->controller().status().is(LoadState::success); }, 10000);
    // The opening's load and its check for newer definitions.
    testsupport::waitOrFail(
        [&env] { return env.requests(QStringLiteral("/on-demand-user-notification")) == 2; }, 10000);
    QPointer<OnDemandUserNotificationListPage> guarded(page);
    return {[guarded] {
                QStringList names;
                for (DefinitionCard *card : guarded->view()->cards())
                    names << card->record()->notificationName;
                return names;
            },
            [guarded] { QTest::mouseClick(guarded->syncAllButton(), Qt::LeftButton); },
            [guarded] { return guarded->controller().status().isSuccess(); },
            {}};
}

template <class View> QStringList snapshotNames(View *view)
{
    QStringList names;
    for (SnapshotCard *card : view->cards())
        names << QString::number(card->record()->userNotificationId);
    return names;
}

Opened openHistory(Env &env)
{
    Opened list = openDefinitions(env, 1);
    auto *page = qobject_cast<OnDemandUserNotificationListPage *>(env.current());
    for (DefinitionCard *card : page->view()->cards())
        if (card->record()->notificationName == QLatin1String("Water leakage watch"))
            QTest::mouseClick(card->historyLink(), Qt::LeftButton);
    QPointer<UserNotificationView> history = qobject_cast<UserNotificationView *>(env.current());
    if (!history)
        return {};
    testsupport::waitOrFail([history] { return history->controller().status().is(LoadState::success); },
                            10000);
    // The load from the server, then the check for newer snapshots.
    testsupport::waitOrFail([&env] { return env.requests(QStringLiteral("/user-notification")) == 2; },
                            10000);
    return {[history] { return snapshotNames(history.data()); },
            [history] { QTest::mouseClick(history->syncButton(), Qt::LeftButton); },
            [history] { return history->controller().status().isSuccess(); },
            {}};
}

UserReportNotificationView *openUserReports(Env &env)
{
    openMenuPage(MenuPage::report(12, FrequencySpecialType::onDemand));
    auto *reports = qobject_cast<UserReportNotificationView *>(env.current());
    if (reports)
        testsupport::waitOrFail([reports] { return !reports->controller().status().is(LoadState::loading); },
                                10000);
    return reports;
}

Opened openUserReportsTwice(Env &env)
{
    // Every opening asks the server; the first one stores the reports.
    if (!openUserReports(env))
        return {};
    const auto current = [&env] { return qobject_cast<UserReportNotificationView *>(env.current()); };
    return {[current] { return current() ? snapshotNames(current()) : QStringList(); },
            [] { openMenuPage(MenuPage::report(12, FrequencySpecialType::onDemand)); },
            [current] { return current() && current()->controller().status().isSuccess(); },
            {}};
}

Opened openAlerts(Env &env)
{
    openMenuPage(MenuPage::of(MenuPage::Kind::notifications));
    auto *page = qobject_cast<NotificationPage *>(env.current());
    if (!page)
        return {};
    QPointer<NotificationView> view = page->view();
    auto &controller = core::Registry::find<NotificationController>();
    // Nothing is stored at sign-in here: a first sync stores the server's alerts.
    QTest::mouseClick(view->syncButton(), Qt::LeftButton);
    testsupport::waitOrFail(
        [&controller] { return controller.status() == NotificationController::Status::success; }, 10000);
    testsupport::waitOrFail([&controller] { return !controller.isSyncing(); }, 10000);
    // The entries the alerts tab, the one shown, lists now, built on screen
    // or not (the list builds only the tiles in view): those it has listed
    // that are still in the list.
    return {[view] {
                QStringList shown;
                if (!view)
                    return shown;
                QSet<QString> present;
                for (const auto &entry : core::Registry::find<NotificationController>().notificationList())
                    present.insert(entry->messageId);
                for (const QString &id : view->listedIds())
                    if (present.contains(id))
                        shown << id;
                return shown;
            },
            [view] { QTest::mouseClick(view->syncButton(), Qt::LeftButton); },
            [] {
                return core::Registry::find<NotificationController>().status() ==
                       NotificationController::Status::success;
            },
            [view]() -> qint64 {
                QWidget *panel = view->sidePanel(1);
                auto *card = panel ? panel->findChild<UserAlertCard *>() : nullptr;
                return card ? card->alert().notificationAlertId : -1;
            }};
}

QByteArray serialized(const boost::json::value &answer)
{
    return QByteArray::fromStdString(boost::json::serialize(answer));
}

// What the sync that finds the disk full brings: rows other than the stored
// ones, so that a write whose failure left them in memory would show them.
// Nothing for the screen's other requests (sync checks, single rows).
std::optional<ops::Reply> otherRows(Screen screen, const ops::RecordedRequest &request)
{
    const auto query = [&request](const char *key) {
        return request.query.queryItemValue(QString::fromLatin1(key));
    };
    boost::json::array rows;
    for (int id = 990001; id <= 990003; ++id) {
        switch (screen) {
        case Screen::dashboards:
        case Screen::slides:
            if (!query("sync_notification_id").isEmpty())
                return std::nullopt;
            rows.push_back({{"notification_id", id},
                            {"type_id", query("type_id").toStdString()},
                            {"user_id", 1},
                            {"notification_name", "Other definition " + std::to_string(id)}});
            break;
        case Screen::history:
        case Screen::userReports:
            if (!query("sync_user_notification_id").isEmpty())
                return std::nullopt;
            rows.push_back({{"user_notification_id", id},
                            {"notification_id", query("notification_id").toLongLong()},
                            {"user_id", 1},
                            {"module_id", 12},
                            {"frequency_special_type", 2}});
            break;
        case Screen::alerts:
            if (query("per_page") != QLatin1String("10000"))
                return std::nullopt;
            rows.push_back({{"notification_alert_id", id},
                            {"alert_text", "Other alert " + std::to_string(id)},
                            {"alert_time_stamp", "2026-12-14 09:00:00"},
                            {"user_id", 1},
                            {"notification_type", 1}});
            break;
        }
    }
    if (screen == Screen::alerts)
        return ops::Reply::json(serialized(boost::json::object{{"sync", true}, {"data", std::move(rows)}}));
    if (screen == Screen::dashboards || screen == Screen::slides)
        return ops::Reply::json(serialized(boost::json::object{{"status", true}, {"data", std::move(rows)}}));
    return ops::Reply::json(serialized(rows));
}

} // namespace

Q_DECLARE_METATYPE(Screen)

class TestFullDisk : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aFullDiskKeepsTheStoredRowsOnViewAndSaysSo_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("rows");
        QTest::newRow("dashboards") << Screen::dashboards << QStringLiteral("/on-demand-user-notification")
                                    << 8;
        QTest::newRow("slides") << Screen::slides << QStringLiteral("/on-demand-user-notification") << 5;
        QTest::newRow("history") << Screen::history << QStringLiteral("/user-notification") << 3;
        QTest::newRow("user reports") << Screen::userReports << QStringLiteral("/user-notification") << 4;
        QTest::newRow("alerts") << Screen::alerts << QStringLiteral("/user-alert-notification") << 28;
    }

    void aFullDiskKeepsTheStoredRowsOnViewAndSaysSo()
    {
        QFETCH(Screen, screen);
        QFETCH(QString, endpoint);
        QFETCH(int, rows);
        Env env;
        Opened opened;
        QStringList boxes;
        switch (screen) {
        case Screen::dashboards:
        case Screen::slides:
            opened = openDefinitions(env, screen == Screen::slides ? 3 : 1);
            boxes << env.boxPath<OnDemandUserNotificationListModelBox>();
            break;
        case Screen::history:
            opened = openHistory(env);
            boxes << env.boxPath<UserNotificationModelBox>();
            break;
        case Screen::userReports:
            opened = openUserReportsTwice(env);
            boxes << env.boxPath<UserNotificationModelBox>();
            break;
        case Screen::alerts:
            opened = openAlerts(env);
            // The sync writes both: the alerts and their entries in the centre.
            boxes << env.boxPath<UserAlertNotificationModelBox>() << env.boxPath<AppRemoteMessageModelBox>();
            break;
        }
        QVERIFY(opened.shown);
        QTRY_VERIFY(opened.loaded());
        const QStringList before = opened.shown();
        QCOMPARE(before.size(), rows);
        // The card beside the list comes in a turn after the list.
        if (opened.openCard)
            QTRY_VERIFY(opened.openCard() > 0);
        const qint64 cardBefore = opened.openCard ? opened.openCard() : -1;
        // A box whose write fails is cut back to what it held.
        QList<QByteArray> stored;
        for (const QString &path : boxes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            stored << file.readAll();
        }

        // The disk fills up while the server answers.
        std::vector<std::unique_ptr<testsupport::ScopedDiskFull>> full;
        env.ops.server.setHandler("GET", endpoint, [&](const ops::RecordedRequest &request) {
            if (full.empty())
                for (const QString &path : boxes)
                    full.push_back(std::make_unique<testsupport::ScopedDiskFull>(path));
            return otherRows(screen, request);
        });
        const int asked = env.requests(endpoint);
        opened.sync();
        QTRY_VERIFY_WITH_TIMEOUT(openDialog(env, QStringLiteral("diskFull")), 10000);
        QVERIFY(env.requests(endpoint) > asked);
        QVERIFY(!full.empty());
        if (full.front()->redirected() == 0)
            QSKIP("no /dev/full to write into");

        QVERIFY(opened.loaded());
        QCOMPARE(sorted(opened.shown()), sorted(before));
        if (opened.openCard)
            QTRY_COMPARE(opened.openCard(), cardBefore);
        auto *message = qobject_cast<QMessageBox *>(openDialog(env, QStringLiteral("diskFull")));
        QVERIFY(message);
        QVERIFY2(message->text().startsWith(QStringLiteral("The disk is full")), qPrintable(message->text()));
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        testsupport::shoot(env.app->window(), QStringLiteral("full_disk_%1_dark").arg(tag));
        testsupport::shoot(message, QStringLiteral("full_disk_%1_message").arg(tag));
        core::Locator::get<MyTheme>().switchTheme(false);
        settleForShot();
        testsupport::shoot(env.app->window(), QStringLiteral("full_disk_%1_light").arg(tag));
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QTRY_COMPARE(message->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(sorted(opened.shown()), sorted(before));
        settleForShot();
        testsupport::shoot(env.app->window(), QStringLiteral("full_disk_%1_arabic_light").arg(tag));
        testsupport::shoot(message, QStringLiteral("full_disk_%1_message_arabic_light").arg(tag));
        env.navigator().switchLanguage(QStringLiteral("English"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        core::Locator::get<MyTheme>().switchTheme(true);

        // A second sync on the same full disk adds no second message.
        opened.sync();
        testsupport::waitOrFail([&] { return env.requests(endpoint) > asked + 1; }, 10000);
        QVERIFY(testsupport::waitForAnswers(env.ops.server, endpoint, env.app->binding().client().get()));
        QTRY_VERIFY(opened.loaded());
        QTRY_COMPARE(sorted(opened.shown()), sorted(before));
        int messages = 0;
        for (QDialog *dialog : env.navigator().openDialogs())
            messages += dialog->objectName() == QLatin1String("diskFull") ? 1 : 0;
        QCOMPARE(messages, 1);

        full.clear();
        // Every box holds, byte for byte, what it held before the syncs.
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            QFile file(boxes.at(i));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), stored.at(i));
        }
        QCOMPARE(opened.shown().size(), rows);
        if (opened.openCard)
            QTRY_COMPARE(opened.openCard(), cardBefore);
        message->accept();
        QTRY_VERIFY(!openDialog(env, QStringLiteral("diskFull")));
    }
};

QTEST_MAIN(TestFullDisk)
#include "test_full_disk.moc"
