// The dashboards' screens in the running application against the local
// operations server and its demo data: the list of dashboards and frames
// opened from the menu, one refresh and the refresh-all, the history, the
// user reports and the full-screen view with its share files.

#include "app/root/app_env.h"
#include "support/screenshot.h"
#include "support/thread_pool_hold.h"
#include "support/waits.h"

#include "app/constants/app_global.h"
#include "app/controller/dashboard/on_demand_user_notification_list_controller.h"
#include "app/data/box/on_demand_user_notification_list_model_box.h"
#include "app/data/network/my_api_client.h"
#include "app/helpers/picture_decoding.h"
#include "app/navigation/menu_page.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/dashboard/load_full_notification_image_view.h"
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/dashboard/snapshot_widgets.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/widget/card_grid.h"
#include "app/ui/widget/carousel.h"
#include "app/ui/widget/image_display.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "boxstore/box_store.h"
#include "support/disk_full.h"
#include "support/focus_mark.h"
#include "support/grid_place.h"
#include "support/ops_fixture.h"
#include "support/png_bytes.h"
#include "support/spoken_names.h"
#include "support/test_case.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <array>
#include <functional>

namespace {

class ScreenEnv : public apptest::AppEnv {
public:
    explicit ScreenEnv(QSize size = QSize(1366, 900))
    {
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        runStartUp();
        showApp(size);
    }

    template <class Page> Page *open(const MenuPage &choice)
    {
        openMenuPage(choice);
        return qobject_cast<Page *>(current());
    }

    OnDemandUserNotificationListPage *openList(int kind)
    {
        auto *page =
            open<OnDemandUserNotificationListPage>(MenuPage::list(QStringLiteral("Dashboards"), kind));
        if (page)
            testsupport::waitOrFail([page] { return page->controller().status().is(LoadState::success); },
                                    10000);
        return page;
    }

    int requests(const QString &endpoint) const { return int(ops.server.requestsTo(endpoint).size()); }

    QString sharePath(const QString &name) const { return fakes.share->dir + QLatin1Char('/') + name; }

    testsupport::OpsFixture ops;
};

// The picture of the one slide the list answers with, as its card shows it
// once decoded (the slide's last picture is picture as a PNG); null when the
// card or its picture does not come.
ImageDisplay *showSlidePicture(ScreenEnv &env, const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return nullptr;
    const QByteArray body =
        QStringLiteral(R"([{"notification_id":1,"notification_user_id":100001,"type":"slide","type_id":"3",)"
                       R"("type_name":"Slide","notification_name":"Photo slide","frequency_type":"Daily",)"
                       R"("last_notification_time":"2026-12-14 06:00:00","count_user_notifications":1,)"
                       R"("user_id":1,"is_chart_data":false,"last_image":"%1"}])")
            .arg(QString::fromLatin1(png.toBase64()))
            .toUtf8();
    env.ops.server.setReply("GET", QStringLiteral("/on-demand-user-notification"), ops::Reply::json(body));
    auto *page = env.openList(3);
    // Decoded on the pictures' worker.
    ImageDisplay *shown = nullptr;
    const bool came =
        page && QTest::qWaitFor([&] {
            const QList<DefinitionCard *> cards = page->view()->cards();
            shown = cards.size() == 1
                        ? cards.first()->findChild<ImageDisplay *>(QStringLiteral("snapshotPicture"))
                        : nullptr;
            return shown != nullptr;
        });
    return came ? shown : nullptr;
}

// Ten thousand definitions of a kind (or count), named "Row 1" to "Row 10000".
OnDemandUserNotificationListController::Rows manyDefinitions(int kind, int count = 10000)
{
    OnDemandUserNotificationListController::Rows rows;
    for (int i = 1; i <= count; ++i) {
        auto row = std::make_shared<OnDemandUserNotificationListModel>();
        row->notificationId = 200000 + i;
        row->notificationUserId = 300000 + i;
        row->typeId = QString::number(kind);
        row->userId = 1;
        row->notificationName = QStringLiteral("Row %1").arg(i);
        row->frequencyType = QStringLiteral("Daily");
        row->countUserNotifications = 1;
        rows.push_back(row);
    }
    return rows;
}

// Ten thousand snapshots (or count) of module 12, on demand, named "Snapshot 1" and on.
UserNotificationController::Rows manySnapshots(int count = 10000)
{
    UserNotificationController::Rows rows;
    for (int i = 1; i <= count; ++i) {
        auto row = std::make_shared<UserNotificationModel>();
        row->userNotificationId = 400000 + i;
        row->notificationId = 105;
        row->userId = 1;
        row->notificationName = QStringLiteral("Snapshot %1").arg(i);
        row->moduleId = 12;
        row->frequencySpecialType = FrequencySpecialType::onDemand;
        rows.push_back(row);
    }
    return rows;
}

// Scrolled from its start to its end, a grid of ten thousand cards holds no
// more cards than a few screens show, and its last card is drawn on screen;
// named(text) finds a built card.
void checkBoundedGrid(CardGrid *grid, const std::function<int()> &built,
                      const std::function<bool(const QString &)> &named, const QString &first,
                      const QString &last)
{
    QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    // Cards at least 100 pixels tall: three screens of rows of them at most.
    const int bound = 3 * grid->columnCount() * (grid->scrollArea()->viewport()->height() / 100 + 1);
    QTRY_VERIFY(named(first));
    QVERIFY2(built() > 0 && built() <= bound, qPrintable(QStringLiteral("%1 > %2").arg(built()).arg(bound)));
    QVERIFY(!named(last));
    bar->setValue(bar->maximum());
    QTRY_VERIFY(named(last));
    QVERIFY2(built() <= bound, qPrintable(QStringLiteral("%1 > %2").arg(built()).arg(bound)));
    QVERIFY(!named(first));
    QVERIFY2(grid->findChildren<QWidget *>().size() < 60 * bound,
             qPrintable(QString::number(grid->findChildren<QWidget *>().size())));
    // No card stands far from the view, also in its parent's terms: a
    // widget a million pixels down is not drawn.
    QWidget *viewport = grid->scrollArea()->viewport();
    for (QWidget *card : grid->cards())
        QVERIFY2(qAbs(card->y()) < 2 * viewport->height(), qPrintable(QString::number(card->y())));
    QTRY_VERIFY(!grid->cards().isEmpty() && testsupport::coloursShown(viewport, grid->cards().last()) > 1);
}

// At the end of a long list, in the dark theme, the light one and Arabic:
// the last card stays on screen and drawn, right to left in Arabic.
void shootTheEndInEveryLook(QWidget *window, CardGrid *grid,
                            const std::function<bool(const QString &)> &named, const QString &last,
                            const QString &name)
{
    const auto cleanup = qScopeGuard([] {
        core::Locator::get<MyTheme>().switchTheme(true);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    });
    QWidget *viewport = grid->scrollArea()->viewport();
    const auto endDrawn = [&] {
        return named(last) && !grid->cards().isEmpty() &&
               testsupport::coloursShown(viewport, grid->cards().last()) > 1;
    };
    QTRY_VERIFY(endDrawn());
    testsupport::shoot(window, name + QStringLiteral("_dark"));
    core::Locator::get<MyTheme>().switchTheme(false);
    QTRY_VERIFY(endDrawn());
    testsupport::shoot(window, name + QStringLiteral("_light"));
    core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
    QTRY_COMPARE(grid->layoutDirection(), Qt::RightToLeft);
    QTRY_VERIFY(endDrawn());
    // The first of a row stands at the right.
    QWidget *card = grid->cards().last();
    if (grid->columnCount() > 1 && grid->sourceIndexOf(card) % grid->columnCount() == 0)
        QVERIFY(card->x() + card->width() > viewport->width() / 2);
    testsupport::shoot(window, name + QStringLiteral("_arabic"));
}

DefinitionCard *cardNamed(OnDemandUserNotificationListPage *page, const QString &name)
{
    for (DefinitionCard *card : page->view()->cards())
        if (card->record()->notificationName == name)
            return card;
    return nullptr;
}

// A list of snapshots on show: a definition's history, or the user's reports
// of module 12 on demand, loaded from the local server.
struct SnapshotList {
    UserNotificationController *controller = nullptr;
    QWidget *view = nullptr;
    CardGrid *grid = nullptr;
    std::function<QList<SnapshotCard *>()> cards;

    // Whether a built card shows the snapshot of that name.
    bool named(const QString &name) const
    {
        for (SnapshotCard *card : cards())
            if (card->record()->notificationName == name)
                return true;
        return false;
    }
};

template <class View> SnapshotList snapshotListOf(View *view)
{
    if (!view)
        return {};
    return {&view->controller(), view, view->body()->grid(), [view] { return view->cards(); }};
}

// The list opened as a user would; its view is null where it did not open.
SnapshotList openSnapshots(ScreenEnv &env, bool history)
{
    if (!history)
        return snapshotListOf(
            env.open<UserReportNotificationView>(MenuPage::report(12, FrequencySpecialType::onDemand)));
    auto *page = env.openList(1);
    QTest::mouseClick(cardNamed(page, QStringLiteral("Water leakage watch"))->historyLink(), Qt::LeftButton);
    return snapshotListOf(qobject_cast<UserNotificationView *>(env.current()));
}

QDialog *openDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(widget);
            dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(widget);
            dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    return nullptr;
}

} // namespace

class TestDashboardScreens : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theMenuOpensTheDashboardsFromTheServerThenFromTheStore()
    {
        ScreenEnv env;
        auto *page = env.openList(1);
        QVERIFY(page);
        QCOMPARE(page->view()->cards().size(), 8);
        // The load from the server, then the check for newer ones.
        QTRY_COMPARE(env.requests(QStringLiteral("/on-demand-user-notification")), 2);
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_dark_theme"));

        // A second opening reads the store and then asks whether there is newer.
        page = env.openList(1);
        QVERIFY(page);
        QTRY_COMPARE(env.requests(QStringLiteral("/on-demand-user-notification")), 3);
        QCOMPARE(env.ops.server.requestsTo(QStringLiteral("/on-demand-user-notification")).at(1).rawQuery,
                 QByteArray("type_id=1&sync_notification_id=108"));
        const auto last = env.ops.server.requestsTo(QStringLiteral("/on-demand-user-notification")).last();
        QCOMPARE(last.query.queryItemValue(QStringLiteral("sync_notification_id")), QStringLiteral("108"));
        QVERIFY(!page->syncAllButton()->isDotVisible());

        core::Locator::get<MyTheme>().switchTheme(false);
        QCoreApplication::processEvents();
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_light_theme"));
        core::Locator::get<MyTheme>().switchTheme(true);
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        page = env.openList(1);
        QTRY_COMPARE(page->layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_arabic"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The list's title from the menu follows a live language switch, as does
    // a failure's message told in its body.
    void theTitleAndAFailureFollowALiveLanguageSwitch()
    {
        ScreenEnv env;
        const auto english = lookupAppLocalizations(QLocale(QLocale::English));
        const auto arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        auto *page = env.open<OnDemandUserNotificationListPage>(MenuPage::list(english->dashboard(), 1));
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(), english->dashboard());
        auto *body = page->view()->findChild<snapshot_widgets::StatusBody *>();
        QVERIFY(body);
        auto *status = body->findChild<QLabel *>(QStringLiteral("statusText"));
        QVERIFY(status);
        body->showText(english->connectionError());
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(page->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(page->titleLabel()->text(), arabic->dashboard());
        QCOMPARE(status->text(), arabic->connectionError());
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_title_arabic"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // An empty list's text follows a live switch between any two languages,
    // not only from English: shown in German, it reads in Arabic after the
    // switch (the user reports' "Keine Berichte", the dashboards' "Keine",
    // the history's "Kein Verlauf").
    void emptyTextsFollowASwitchFromGerman_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("user reports") << 0;
        QTest::newRow("dashboards") << 1;
        QTest::newRow("history") << 2;
    }
    void emptyTextsFollowASwitchFromGerman()
    {
        QFETCH(int, page);
        using Text = QString (AppLocalizations::*)() const;
        const Text text = std::array<Text, 3>{&AppLocalizations::noReports, &AppLocalizations::none,
                                              &AppLocalizations::noHistory}[size_t(page)];
        ScreenEnv env;
        const auto german = lookupAppLocalizations(QLocale(QLocale::German));
        const auto arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        const auto backToEnglish = apptest::englishAtEnd();
        // No snapshot of any definition, and (for the dashboards) no definition.
        env.ops.server.setReply("GET", QStringLiteral("/user-notification"), ops::Reply::json("[]"));
        if (page == 1)
            env.ops.server.setHandler(
                "GET", QStringLiteral("/on-demand-user-notification"),
                [](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                    if (request.query.hasQueryItem(QStringLiteral("sync_notification_id")))
                        return ops::Reply::json(R"({"sync":false})");
                    return ops::Reply::json(R"({"status":true,"data":[]})");
                });
        QWidget *shown = nullptr;
        if (page == 2) {
            auto *list = env.openList(1);
            QVERIFY(list);
            env.navigator().switchLanguage(QStringLiteral("Deutsche"));
            QTest::mouseClick(cardNamed(list, QStringLiteral("Water leakage watch"))->historyLink(),
                              Qt::LeftButton);
            shown = qobject_cast<UserNotificationView *>(env.current());
        } else {
            env.navigator().switchLanguage(QStringLiteral("Deutsche"));
            shown = page == 0
                        ? static_cast<QWidget *>(env.open<UserReportNotificationView>(
                              MenuPage::report(1, FrequencySpecialType::onDemand)))
                        : env.open<OnDemandUserNotificationListPage>(MenuPage::list(german->dashboard(), 1));
        }
        QVERIFY(shown);
        QLabel *status = nullptr;
        QTRY_VERIFY((status = shown->findChild<QLabel *>(QStringLiteral("statusText"))) &&
                    status->isVisible());
        QTRY_COMPARE(status->text(), ((*german).*text)());
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QTRY_COMPARE(shown->layoutDirection(), Qt::RightToLeft);
        QTRY_COMPARE(status->text(), ((*arabic).*text)());
        testsupport::shoot(env.app->window(), QStringLiteral("empty_text_arabic_%1").arg(page));
    }

    void columnsFollowTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1000") << 1000 << 1;
        QTest::newRow("1366") << 1366 << 3;
        QTest::newRow("1920") << 1920 << 4;
    }

    void columnsFollowTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        ScreenEnv env(QSize(width, 900));
        auto *page = env.openList(2);
        QVERIFY(page);
        QTRY_COMPARE(page->view()->grid()->columnCount(), columns);
    }

    // Which links a card shows depends on its history count and kind.
    void cardLinksFollowTheirRules()
    {
        ScreenEnv env;
        auto *dashboards = env.openList(1);
        DefinitionCard *noHistory = cardNamed(dashboards, QStringLiteral("Card reader traffic"));
        QVERIFY(noHistory && noHistory->refreshLink() && !noHistory->historyLink() && !noHistory->viewLink());
        DefinitionCard *withHistory = cardNamed(dashboards, QStringLiteral("Portfolio energy overview"));
        QVERIFY(withHistory && withHistory->historyLink() && withHistory->viewLink());
        QCOMPARE(withHistory->historyLink()->text(), QStringLiteral(" History (14)"));
        DefinitionCard *charts = cardNamed(dashboards, QStringLiteral("Riverside Plaza tenants"));
        auto *carousel = charts->findChild<Carousel *>();
        QVERIFY(carousel);
        QCOMPARE(carousel->pageCount(), 3);
        QVERIFY(carousel->isAutoTurning());

        auto *frames = env.openList(2);
        DefinitionCard *pendingFrame = cardNamed(frames, QStringLiteral("Harbour Tower lobby frame"));
        QVERIFY(pendingFrame && !pendingFrame->refreshLink());
        QVERIFY(pendingFrame->findChild<QLabel *>(QStringLiteral("pendingText")));
        DefinitionCard *empty = cardNamed(frames, QStringLiteral("Old Mill frame"));
        QVERIFY(empty->findChild<QWidget *>(QStringLiteral("noImage")));
        QVERIFY(!empty->pictureOpensFullScreen());
    }

    // Every card has the same links: each is read with the definition it acts
    // on, so that no two read alike, in English and after a live switch to
    // Arabic.
    void theDefinitionLinksNameTheirDefinition()
    {
        ScreenEnv env;
        auto *page = env.openList(1);
        QVERIFY(page);
        const QString name = QStringLiteral("Portfolio energy overview");
        const QString isolated = QChar(0x2068) + name + QChar(0x2069);
        const auto namesOf = [&] {
            DefinitionCard *card = cardNamed(page, name);
            return card && card->refreshLink() && card->historyLink() && card->viewLink()
                       ? QStringList{testsupport::spokenName(card->refreshLink()),
                                     testsupport::spokenName(card->historyLink()),
                                     testsupport::spokenName(card->viewLink())}
                       : QStringList();
        };
        QCOMPARE(namesOf(), (QStringList{QStringLiteral("Refresh ") + isolated,
                                         QStringLiteral("History of %1 (14)").arg(isolated),
                                         QStringLiteral("View ") + isolated}));
        QVERIFY2(testsupport::duplicateNames(page).isEmpty(),
                 qPrintable(testsupport::duplicateNames(page).join(QLatin1Char('\n'))));

        const auto arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(page->layoutDirection(), Qt::RightToLeft);
        QTRY_COMPARE(namesOf(), (QStringList{QStringLiteral("تحديث ") + isolated,
                                             QStringLiteral("سجل %1 (14)").arg(isolated),
                                             QStringLiteral("عرض ") + isolated}));
        QVERIFY2(testsupport::duplicateNames(page).isEmpty(),
                 qPrintable(testsupport::duplicateNames(page).join(QLatin1Char('\n'))));
    }

    // The snapshots of a definition share its name: each card's links are
    // read with the snapshot's name and its time written out, in the
    // history and in the user's reports, in English and in Arabic.
    void theSnapshotLinksNameTheirSnapshot_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("history") << true;
        QTest::newRow("reports") << false;
    }
    void theSnapshotLinksNameTheirSnapshot()
    {
        QFETCH(bool, history);
        ScreenEnv env;
        const SnapshotList list = openSnapshots(env, history);
        QVERIFY(list.view);
        QTRY_VERIFY(list.cards().size() >= 3);
        // The definition's name, with the snapshot's day at 6:00, as the
        // interface's language writes a short date and time.
        const auto expected = [](const QString &verb, const QString &name, int day) {
            const QString time =
                QLocale().toString(QDateTime(QDate(2026, 12, day), QTime(6, 0)), QLocale::ShortFormat);
            return verb.arg(QChar(0x2068) + name + QChar(0x2069) + QStringLiteral(", ") + time);
        };
        const QString name =
            history ? QStringLiteral("Water leakage watch") : QStringLiteral("Building usage on demand");
        // The history's newest three days; the reports' a week apart.
        const QList<int> days = history ? QList<int>{14, 13, 12} : QList<int>{11, 4};
        const auto cardOf = [&list](int day) -> SnapshotCard * {
            for (SnapshotCard *card : list.cards())
                if (card->record()->createdTime.startsWith(
                        QStringLiteral("2026-12-%1").arg(day, 2, 10, QChar('0'))))
                    return card;
            return nullptr;
        };
        for (int day : days) {
            SnapshotCard *card = cardOf(day);
            QVERIFY2(card && card->deleteLink() && card->viewLink(), qPrintable(QString::number(day)));
            QCOMPARE(testsupport::spokenName(card->deleteLink()),
                     expected(QStringLiteral("Delete %1"), name, day));
            QCOMPARE(testsupport::spokenName(card->viewLink()),
                     expected(QStringLiteral("View %1"), name, day));
        }
        QVERIFY2(testsupport::duplicateNames(list.view).isEmpty(),
                 qPrintable(testsupport::duplicateNames(list.view).join(QLatin1Char('\n'))));

        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(list.view->layoutDirection(), Qt::RightToLeft);
        const auto arabicName = [&](const QString &verb, int day) {
            const QString time =
                QLocale().toString(QDateTime(QDate(2026, 12, day), QTime(6, 0)), QLocale::ShortFormat);
            return verb + QChar(0x2068) + name + QChar(0x2069) + QStringLiteral("، ") + time;
        };
        for (int day : days) {
            QTRY_VERIFY(cardOf(day) && cardOf(day)->deleteLink() && cardOf(day)->viewLink());
            QTRY_COMPARE(testsupport::spokenName(cardOf(day)->deleteLink()),
                         arabicName(QStringLiteral("حذف "), day));
            QCOMPARE(testsupport::spokenName(cardOf(day)->viewLink()),
                     arabicName(QStringLiteral("عرض "), day));
        }
        QVERIFY2(testsupport::duplicateNames(list.view).isEmpty(),
                 qPrintable(testsupport::duplicateNames(list.view).join(QLatin1Char('\n'))));
    }

    void oneRefreshShowsThePlaceholderThenTheNewSnapshot()
    {
        ScreenEnv env;
        auto *page = env.openList(1);
        DefinitionCard *card = cardNamed(page, QStringLiteral("North Campus B2 HVAC"));
        QVERIFY(card);
        env.ops.server.setReply("GET", QStringLiteral("/user-dashboard"), [] {
            ops::Reply reply = ops::Reply::json(R"({"status":false})");
            reply.delayMs = 300;
            return reply;
        }());
        QTest::mouseClick(card->refreshLink(), Qt::LeftButton);
        QTRY_VERIFY(cardNamed(page, QStringLiteral("North Campus B2 HVAC"))->isPlaceholder());
        QTRY_VERIFY(!cardNamed(page, QStringLiteral("North Campus B2 HVAC"))->isPlaceholder());
        QCOMPARE(cardNamed(page, QStringLiteral("North Campus B2 HVAC"))->record()->countUserNotifications,
                 4);

        env.ops.server.clearOverrides();
        QTest::mouseClick(cardNamed(page, QStringLiteral("North Campus B2 HVAC"))->refreshLink(),
                          Qt::LeftButton);
        QTRY_COMPARE(
            cardNamed(page, QStringLiteral("North Campus B2 HVAC"))->record()->countUserNotifications, 5);
        QTRY_VERIFY(!cardNamed(page, QStringLiteral("North Campus B2 HVAC"))->isPlaceholder());
        QCOMPARE(cardNamed(page, QStringLiteral("North Campus B2 HVAC"))->historyLink()->text(),
                 QStringLiteral(" History (5)"));
        // The new snapshot is in the history store, and stored definitions agree.
        QCOMPARE(core::Registry::find<OnDemandUserNotificationListModelBox>().getCountUserNotifications(105),
                 5);
        QTRY_COMPARE(env.requests(QStringLiteral("/user-notification")), 1);
    }

    // After Return on a card's Refresh, or a click on it, through the
    // placeholder and the card built again, the focus is on that card's
    // Refresh, marked; the next Tab goes on to its History, not back to the
    // first card. So for a refused refresh and for one that brings a new
    // snapshot.
    void aRefreshKeepsTheFocusOnItsCard_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("by keys") << false;
        QTest::newRow("by a click") << true;
    }
    void aRefreshKeepsTheFocusOnItsCard()
    {
        QFETCH(bool, byClick);
        ScreenEnv env;
        auto *page = env.openList(1);
        QVERIFY(page);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        const QString name = QStringLiteral("North Campus B2 HVAC");
        QVERIFY(cardNamed(page, name) != page->view()->cards().first());
        env.ops.server.setReply("GET", QStringLiteral("/user-dashboard"), [] {
            ops::Reply reply = ops::Reply::json(R"({"status":false})");
            reply.delayMs = 300;
            return reply;
        }());
        for (int count : {4, 5}) {
            if (byClick) {
                QVERIFY(QApplication::focusWidget() != cardNamed(page, name)->refreshLink());
                QTest::mouseClick(cardNamed(page, name)->refreshLink(), Qt::LeftButton);
            } else {
                // Not by Tab: the list would take a focus coming in by Tab to its first card.
                cardNamed(page, name)->refreshLink()->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
            }
            if (count == 4) // the answer waits: the placeholder shows meanwhile
                QTRY_VERIFY(cardNamed(page, name)->isPlaceholder());
            QTRY_VERIFY(!cardNamed(page, name)->isPlaceholder());
            QTRY_COMPARE(cardNamed(page, name)->record()->countUserNotifications, count);
            DefinitionCard *card = cardNamed(page, name);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(card->refreshLink()));
            QVERIFY(testsupport::showsTheFocus(card->refreshLink()));
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(card->historyLink()));
            env.ops.server.clearOverrides();
        }
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_refresh_focus_") +
                                                  QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    }

    // A sync whose answer cannot be stored because the disk is full: the
    // stored definitions stay on screen, a message that stays until read
    // says that the disk is full, and the box file is as it was.
    void aFullDiskKeepsTheStoredListAndSaysSo()
    {
        ScreenEnv env;
        auto *page = env.openList(1);
        QVERIFY(page);
        QCOMPARE(page->view()->cards().size(), 8);
        auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
        const QString path = core::Registry::find<boxstore::BoxStore>().box(definitions.getBoxName())->path();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        QTRY_COMPARE(env.requests(QStringLiteral("/on-demand-user-notification")), 2);
        {
            testsupport::ScopedDiskFull full(path);
            if (full.redirected() == 0)
                QSKIP("no /dev/full to write into");
            QTest::mouseClick(page->syncAllButton(), Qt::LeftButton);
            QTRY_VERIFY(openDialog(QStringLiteral("diskFull")));
        }
        QCOMPARE(env.requests(QStringLiteral("/on-demand-user-notification")), 3);
        QVERIFY(page->controller().status().isSuccess());
        QCOMPARE(page->view()->cards().size(), 8);
        QVERIFY(cardNamed(page, QStringLiteral("North Campus B2 HVAC")));
        auto *message = qobject_cast<QMessageBox *>(openDialog(QStringLiteral("diskFull")));
        QVERIFY(message);
        QVERIFY2(message->text().startsWith(QStringLiteral("The disk is full")), qPrintable(message->text()));
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_disk_full"));
        testsupport::shoot(message, QStringLiteral("dashboards_disk_full_message"));
        // The message reads in the language chosen while it is open, right to left in Arabic.
        core::Locator::get<MyTheme>().switchTheme(false);
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QTRY_COMPARE(message->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!message->text().startsWith(QStringLiteral("The disk is full")));
        testsupport::shoot(message, QStringLiteral("dashboards_disk_full_message_arabic_light"));
        core::Locator::get<MyTheme>().switchTheme(true);
        env.navigator().switchLanguage(QStringLiteral("English"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        message->accept();
    }

    // A refresh whose new snapshot cannot be stored (a full disk, a write
    // refused): the card shows it, the box file is as it was, and a snackbar
    // says that it was not stored, and why when the disk is full.
    void aRefreshedSnapshotNotStoredIsShownAndSaysSo_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("full disk") << true;
        QTest::newRow("unwritable") << false;
    }
    void aRefreshedSnapshotNotStoredIsShownAndSaysSo()
    {
        QFETCH(bool, full);
        ScreenEnv env;
        auto *page = env.openList(1);
        QVERIFY(page);
        const QString name = QStringLiteral("North Campus B2 HVAC");
        QVERIFY(cardNamed(page, name));
        const qint64 count = cardNamed(page, name)->record()->countUserNotifications;
        auto &definitions = core::Registry::find<OnDemandUserNotificationListModelBox>();
        const QString path = core::Registry::find<boxstore::BoxStore>().box(definitions.getBoxName())->path();
        QTRY_COMPARE(env.requests(QStringLiteral("/on-demand-user-notification")), 2);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            using Device = testsupport::ScopedRedirect::Device;
            const testsupport::ScopedRedirect failing(path, full ? Device::full : Device::readOnly);
            QVERIFY2(failing.redirected() > 0, "no descriptor of the box file to redirect");
            QTest::mouseClick(cardNamed(page, name)->refreshLink(), Qt::LeftButton);
            QTRY_VERIFY(!env.navigator().snackbars().isEmpty());
        }
        QTRY_COMPARE(cardNamed(page, name)->record()->countUserNotifications, count + 1);
        QCOMPARE(env.navigator().lastSnackbarMessage(),
                 full ? QStringLiteral("The disk is full: the new data could not be stored.")
                      : QStringLiteral("The new snapshot is shown, but it could not be stored on this device: its "
                                       "stored data could not be written."));
        QVERIFY(!openDialog(QStringLiteral("diskFull")));
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_snapshot_not_stored_") +
                                                  QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QTRY_COMPARE(env.requests(QStringLiteral("/user-notification")), 1);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
    }

    void refreshAllWalksTheListAndCancelStopsIt()
    {
        ScreenEnv env;
        auto *page = env.openList(2); // six frames
        env.ops.server.setHandler("GET", QStringLiteral("/user-dashboard"), [](const ops::RecordedRequest &) {
            ops::Reply reply = ops::Reply::json(R"({"status":false})");
            reply.delayMs = 150;
            return std::optional(reply);
        });
        QTest::mouseClick(page->refreshAllButton(), Qt::LeftButton);
        QDialog *dialog = page->view()->progressDialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(page->refreshAllButton()->isSpinning());
        QCOMPARE(*page->refreshAllButton()->count(), 6);
        auto *text = dialog->findChild<QLabel *>(QStringLiteral("refreshAllText"));
        QTRY_COMPARE(text->text(), QStringLiteral("Refreshing Operations frame"));
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_refresh_all"));
        // While it runs, the toolbar's buttons do nothing.
        QTest::mouseClick(page->syncAllButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("refreshAllCancel")),
                          Qt::LeftButton);
        QCOMPARE(text->text(), QStringLiteral("Cancelling..."));
        QTRY_VERIFY(!page->controller().isBusy());
        QTRY_VERIFY(!page->view()->progressDialog());
        QTRY_COMPARE(env.requests(QStringLiteral("/on-demand-user-notification")), 2);
        QCOMPARE(env.requests(QStringLiteral("/user-dashboard")), 1);
        QCOMPARE(page->controller().refreshCount(), 0);
        QVERIFY(!page->refreshAllButton()->isSpinning());
        // The opening's load and its sync check; the sync button did nothing.
        QCOMPARE(env.requests(QStringLiteral("/on-demand-user-notification")), 2);

        // Uncancelled, every frame is refreshed in list order.
        env.ops.server.clearRequests();
        QTest::mouseClick(page->refreshAllButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->controller().isBusy(), 10000);
        QStringList order;
        for (const auto &request : env.ops.server.requestsTo(QStringLiteral("/user-dashboard")))
            order << request.query.queryItemValue(QStringLiteral("notification_user_id"));
        QCOMPARE(order, (QStringList{"5206", "5205", "5204", "5203", "5202", "5201"}));
    }

    // The refresh-all dialog shows the whole name of what it refreshes, whatever its length.
    void refreshAllShowsTheWholeName_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("arabic") << false << true;
    }
    void refreshAllShowsTheWholeName()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        ScreenEnv env;
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (arabic)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        auto *page = env.openList(3); // slides
        QVERIFY(page);
        env.ops.server.setHandler("GET", QStringLiteral("/user-dashboard"), [](const ops::RecordedRequest &) {
            ops::Reply reply = ops::Reply::json(R"({"status":false})");
            reply.delayMs = 400;
            return std::optional(reply);
        });
        QTest::mouseClick(page->refreshAllButton(), Qt::LeftButton);
        QDialog *dialog = page->view()->progressDialog();
        QVERIFY(dialog);
        auto *text = dialog->findChild<QLabel *>(QStringLiteral("refreshAllText"));
        // As shown, before any name: already wide enough for every name of the list, so
        // it never has to grow while shown (which a window manager may not follow).
        const auto listed = page->controller().onDemandUserNotificationList();
        QVERIFY(!listed.empty());
        for (const auto &entry : listed) {
            const QString name = QStringLiteral("Refreshing ") + entry->notificationName;
            QVERIFY2(text->contentsRect().width() >= text->fontMetrics().horizontalAdvance(name),
                     qPrintable(QStringLiteral("%1: %2 px").arg(name).arg(text->contentsRect().width())));
        }
        QTRY_VERIFY(text->text().contains(QStringLiteral("Sustainability slide")));
        QCoreApplication::processEvents();
        const QString shown = text->text();
        const int needed = text->fontMetrics().horizontalAdvance(shown);
        QVERIFY2(text->contentsRect().width() >= needed || text->wordWrap(),
                 qPrintable(QStringLiteral("%1 px for %2 px").arg(text->contentsRect().width()).arg(needed)));
        if (text->wordWrap())
            QVERIFY(text->height() >= text->heightForWidth(text->width()));
        QVERIFY(dialog->rect().contains(QRect(text->mapTo(dialog, QPoint(0, 0)), text->size())));
        testsupport::shoot(
            dialog, QStringLiteral("refresh_all_dialog_%1").arg(QLatin1String(QTest::currentDataTag())));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("refreshAllCancel")),
                          Qt::LeftButton);
        QTRY_VERIFY(!page->controller().isBusy());
    }

    void anEmptyRefreshAllClosesItsDialogAtOnce()
    {
        ScreenEnv env;
        env.ops.server.setReply("GET", QStringLiteral("/on-demand-user-notification"),
                                ops::Reply::json("[]"));
        auto *page = env.open<OnDemandUserNotificationListPage>(MenuPage::list(QStringLiteral("Slides"), 3));
        QTRY_VERIFY(page->controller().status().is(LoadState::empty));
        QTest::mouseClick(page->refreshAllButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->view()->progressDialog());
        QVERIFY(!page->controller().isBusy());
    }

    // Thousands of slides: the page builds a step of cards, more as it is
    // scrolled, and a refresh-all walks them all and closes its dialog with
    // real cards on the page.
    void aLargeListLeavesAWorkingPage()
    {
        constexpr int kRows = 1500;
        QByteArray body = "[";
        for (int i = 1; i <= kRows; ++i) {
            if (i > 1)
                body += ',';
            body +=
                QStringLiteral(
                    R"({"notification_id":%1,"notification_user_id":%2,"type":"slide","type_id":"3",)"
                    R"("type_name":"Slide","notification_name":"Large slide %1","frequency_type":"Daily",)"
                    R"("last_notification_time":"2026-12-14 06:00:00","count_user_notifications":1,)"
                    R"("user_id":1,"is_chart_data":false})")
                    .arg(i)
                    .arg(100000 + i)
                    .toUtf8();
        }
        body += ']';
        ScreenEnv env;
        env.ops.server.setReply("GET", QStringLiteral("/on-demand-user-notification"),
                                ops::Reply::json(body));
        auto *page = env.openList(3);
        QVERIFY(page);
        QCOMPARE(int(page->controller().onDemandUserNotificationList().size()), kRows);
        const int built = int(page->view()->cards().size());
        QVERIFY2(built > 0 && built < 100, qPrintable(QString::number(built)));
        QCOMPARE(page->view()->cards().first()->record()->notificationName,
                 QStringLiteral("Large slide 1500"));

        // Scrolled to its end, the grid builds the last cards and lets the first go.
        QScrollBar *bar = page->view()->grid()->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(cardNamed(page, QStringLiteral("Large slide 1")));
        QVERIFY(!cardNamed(page, QStringLiteral("Large slide 1500")));
        QVERIFY(page->view()->cards().size() < 100);
        // Every card without a picture shows the same no-image picture, decoded
        // once: the cards built hold its pixels once, not once per card. So do
        // the icons of their links.
        QSet<qint64> pictures;
        QSet<qint64> refreshIcons;
        qint64 pictureBytes = 0;
        for (DefinitionCard *card : page->view()->cards()) {
            refreshIcons.insert(card->refreshLink()->icon().cacheKey());
            auto *noImage = card->findChild<ImageDisplay *>(QStringLiteral("noImage"));
            QVERIFY(noImage && noImage->hasImage());
            if (!pictures.contains(noImage->image().cacheKey()))
                pictureBytes += noImage->image().sizeInBytes();
            pictures.insert(noImage->image().cacheKey());
        }
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(refreshIcons.size(), 1);
        QVERIFY2(pictureBytes <= 400 * 300 * 4, qPrintable(QString::number(pictureBytes)));

        env.ops.server.setHandler("GET", QStringLiteral("/user-dashboard"), [](const ops::RecordedRequest &) {
            return std::optional(ops::Reply::json(R"({"status":false})"));
        });
        QTest::mouseClick(page->refreshAllButton(), Qt::LeftButton);
        QVERIFY(page->view()->progressDialog());
        QTRY_VERIFY_WITH_TIMEOUT(!page->view()->progressDialog(), 120000);
        QVERIFY(!page->controller().isBusy());
        QCOMPARE(env.requests(QStringLiteral("/user-dashboard")), kRows);
        const QList<DefinitionCard *> cards = page->view()->cards();
        QVERIFY(!cards.isEmpty());
        QVERIFY(page->view()->currentBody() == page->view()->grid());
        for (DefinitionCard *card : cards) {
            QVERIFY(!card->isPlaceholder());
            QVERIFY(card->refreshLink());
        }
        QVERIFY(cards.first()->isVisible());
        testsupport::shoot(env.app->window(), QStringLiteral("slides_large_list"));
    }

    // A slide's picture is shown as a thumbnail of the card's height: the card
    // keeps no more of its pixels than that, and draws it where it drew the
    // full picture.
    void aSlidePictureIsKeptAtTheSizeItIsShown()
    {
        QImage photo(1600, 1200, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ScreenEnv env;
        ImageDisplay *shown = showSlidePicture(env, photo);
        QVERIFY(shown);
        QVERIFY(shown->hasImage());
        QTRY_VERIFY(shown->isVisible());
        const qreal ratio = shown->devicePixelRatioF();
        QVERIFY2(
            shown->image().height() <= qCeil(shown->height() * ratio),
            qPrintable(
                QStringLiteral("%1 kept for %2 shown").arg(shown->image().height()).arg(shown->height())));
        QVERIFY(shown->image().sizeInBytes() < photo.sizeInBytes() / 10);
        // Drawn as large as the full picture would be: the whole height of its box.
        const QRectF drawn = shown->imageRect();
        QCOMPARE(qRound(drawn.height()), shown->height());
        QVERIFY(qAbs(drawn.width() - shown->height() * 4.0 / 3.0) <= 1.0);
    }

    // A palette picture (here 1 bit: two colours) keeps its colours on a
    // card that shows it smaller: Qt scales a 1-bit picture as black and
    // white, dithered, unless it is made full colour first.
    void aPalettePictureKeepsItsColoursWhenScaledDown_data()
    {
        QTest::addColumn<QRgb>("left");
        QTest::addColumn<QRgb>("right");
        QTest::newRow("red and blue") << qRgb(220, 30, 30) << qRgb(30, 60, 220);
        QTest::newRow("green and see-through") << qRgb(20, 160, 60) << qRgba(0, 0, 0, 0);
    }
    void aPalettePictureKeepsItsColoursWhenScaledDown()
    {
        QFETCH(QRgb, left);
        QFETCH(QRgb, right);
        QImage picture(1600, 1200, QImage::Format_Mono);
        picture.setColorTable({left, right});
        picture.fill(0);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() / 2; x < picture.width(); ++x)
                picture.setPixel(x, y, 1);
        ScreenEnv env;
        ImageDisplay *shown = showSlidePicture(env, picture);
        QVERIFY(shown);
        QVERIFY(shown->hasImage());
        const QImage kept = shown->image();
        QVERIFY2(kept.height() < picture.height(), "scaled down for the card");
        testsupport::shoot(env.app->window(),
                           QStringLiteral("slide_palette_picture_") + QTest::currentDataTag());
        const int middle = kept.height() / 2;
        QCOMPARE(kept.pixelColor(kept.width() / 4, middle), QColor::fromRgba(left));
        const QColor seenRight = kept.pixelColor(kept.width() * 3 / 4, middle);
        QCOMPARE(seenRight.alpha(), qAlpha(right));
        if (qAlpha(right) != 0)
            QCOMPARE(seenRight, QColor::fromRgba(right));
    }

    // Decoding a photo takes 10 to 20 ms: a screen of pictures held the
    // window for a fifth of a second. The cards show while their pictures
    // are decoded on a worker; a card built again shows its picture at once.
    void aCardsPictureIsDecodedOffTheUiThread()
    {
        // Three slides of pictures no other test shows, so none is decoded yet.
        QJsonArray slides;
        for (int i = 1; i <= 3; ++i)
            slides.append(
                QJsonObject{{QStringLiteral("notification_id"), i},
                            {QStringLiteral("notification_user_id"), 100000 + i},
                            {QStringLiteral("type"), QStringLiteral("slide")},
                            {QStringLiteral("type_id"), QStringLiteral("3")},
                            {QStringLiteral("type_name"), QStringLiteral("Slide")},
                            {QStringLiteral("notification_name"), QStringLiteral("Photo slide %1").arg(i)},
                            {QStringLiteral("frequency_type"), QStringLiteral("Daily")},
                            {QStringLiteral("last_notification_time"), QStringLiteral("2026-12-14 06:00:00")},
                            {QStringLiteral("count_user_notifications"), 1},
                            {QStringLiteral("user_id"), 1},
                            {QStringLiteral("is_chart_data"), false},
                            {QStringLiteral("last_image"),
                             QString::fromLatin1(
                                 testsupport::pngBytes(640 + i, 361, QColor(40 * i, 90, 120)).toBase64())}});
        ScreenEnv env;
        env.ops.server.setReply("GET", QStringLiteral("/on-demand-user-notification"),
                                ops::Reply::json(QJsonDocument(slides).toJson(QJsonDocument::Compact)));
        const auto pictures = [](const QList<DefinitionCard *> &cards) {
            int shown = 0;
            for (DefinitionCard *card : cards)
                if (auto *picture = card->findChild<ImageDisplay *>(QStringLiteral("snapshotPicture")))
                    shown += picture->hasImage() ? 1 : 0;
            return shown;
        };

        auto held = std::make_unique<testsupport::ThreadPoolHold>(&picture_decoding::pool());
        auto *page = env.openList(3);
        QVERIFY(page);
        QTRY_COMPARE(page->view()->cards().size(), 3);
        QCoreApplication::processEvents();
        for (DefinitionCard *card : page->view()->cards())
            QVERIFY(card->findChild<QWidget *>(QStringLiteral("pictureBox")));
        QCOMPARE(pictures(page->view()->cards()), 0);
        QVERIFY(held->releaseAndWait());
        QTRY_COMPARE(pictures(page->view()->cards()), 3);

        // Built again in the light theme, with the worker held: from the cache.
        held = std::make_unique<testsupport::ThreadPoolHold>(&picture_decoding::pool());
        const auto cleanup = qScopeGuard([] {
            core::Locator::get<MyTheme>().switchTheme(true);
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        const QPointer<DefinitionCard> before = page->view()->cards().first();
        core::Locator::get<MyTheme>().switchTheme(false);
        QTRY_VERIFY(!before);
        QTRY_COMPARE(page->view()->cards().size(), 3);
        QCOMPARE(pictures(page->view()->cards()), 3);
        held->release();
        testsupport::shoot(env.app->window(), QStringLiteral("slides_pictures_light"));
        core::Locator::get<MyTheme>().switchTheme(true);
        QTRY_COMPARE(pictures(page->view()->cards()), 3);
        testsupport::shoot(env.app->window(), QStringLiteral("slides_pictures_dark"));
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(page->view()->layoutDirection(), Qt::RightToLeft);
        QTRY_COMPARE(pictures(page->view()->cards()), 3);
        testsupport::shoot(env.app->window(), QStringLiteral("slides_pictures_arabic"));
    }

    // Dashboards, frames and slides: ten thousand definitions build the cards in view alone.
    void tenThousandDefinitionsBuildOnlyTheCardsInView_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("dashboards") << 1;
        QTest::newRow("frames") << 2;
        QTest::newRow("slides") << 3;
    }
    void tenThousandDefinitionsBuildOnlyTheCardsInView()
    {
        QFETCH(int, kind);
        ScreenEnv env;
        auto *page = env.openList(kind);
        QVERIFY(page);
        page->controller().onDemandUserNotificationList.set(manyDefinitions(kind));
        checkBoundedGrid(
            page->view()->grid(), [page] { return int(page->view()->cards().size()); },
            [page](const QString &name) { return cardNamed(page, name) != nullptr; }, QStringLiteral("Row 1"),
            QStringLiteral("Row 10000"));
        shootTheEndInEveryLook(
            env.app->window(), page->view()->grid(),
            [page](const QString &name) { return cardNamed(page, name) != nullptr; },
            QStringLiteral("Row 10000"), QStringLiteral("definitions_ten_thousand_%1").arg(kind));
    }

    // The history and the user's reports: ten thousand snapshots, the cards in view alone.
    void tenThousandSnapshotsBuildOnlyTheCardsInView_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("history") << true;
        QTest::newRow("user reports") << false;
    }
    void tenThousandSnapshotsBuildOnlyTheCardsInView()
    {
        QFETCH(bool, history);
        ScreenEnv env;
        const SnapshotList list = openSnapshots(env, history);
        QVERIFY(list.view);
        QTRY_VERIFY(list.controller->status().is(LoadState::success));
        list.controller->userNotificationList.set(manySnapshots());
        CardGrid *grid = list.grid;
        const auto cards = list.cards;
        const auto named = [&list](const QString &name) { return list.named(name); };
        checkBoundedGrid(
            grid, [cards] { return int(cards().size()); }, named, QStringLiteral("Snapshot 1"),
            QStringLiteral("Snapshot 10000"));
        shootTheEndInEveryLook(
            env.app->window(), grid, named, QStringLiteral("Snapshot 10000"),
            QStringLiteral("snapshots_ten_thousand_%1").arg(history ? "history" : "reports"));
    }

    // A list replaced on the page lets the records listed before go on a
    // worker once the UI thread's turn is over (the controller's copies are
    // gone by then): freed as the list was replaced, 10,000 snapshots held
    // the window most of a second.
    void aReplacedListIsFreedOnAWorker_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("history") << true;
        QTest::newRow("user reports") << false;
    }
    void aReplacedListIsFreedOnAWorker()
    {
        QFETCH(bool, history);
        ScreenEnv env;
        const SnapshotList list = openSnapshots(env, history);
        QVERIFY(list.view);
        UserNotificationController *controller = list.controller;
        QWidget *view = list.view;
        CardGrid *grid = list.grid;
        const auto cards = list.cards;
        QTRY_VERIFY(controller->status().is(LoadState::success));
        UserNotificationController::Rows before = manySnapshots(300);
        // The last one: far below the view, no card holds it.
        const std::weak_ptr<UserNotificationModel> listedBefore = before.back();
        controller->userNotificationList.set(std::move(before));
        QTRY_VERIFY(!cards().isEmpty());

        testsupport::ThreadPoolHold workers;
        controller->userNotificationList.set(manySnapshots(6));
        QVERIFY2(!listedBefore.expired(), "the records listed before were freed as the list was replaced");
        // The view's own queued calls alone: nothing may paint while the workers are held.
        QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
        QVERIFY2(!listedBefore.expired(), "the records listed before were freed on the UI thread");
        QVERIFY(workers.releaseAndWait());
        QVERIFY(listedBefore.expired());

        const auto named = [&list](const QString &name) { return list.named(name); };
        shootTheEndInEveryLook(env.app->window(), grid, named, QStringLiteral("Snapshot 6"),
                               QStringLiteral("snapshots_replaced_%1").arg(history ? "history" : "reports"));
    }

    // Scrolled half-way down a list, the card at the top of the view stays
    // where it stood when a card is deleted (the card after it closes the
    // gap), when the window is resized across a change of the column count
    // (the card then stands in another row: keeping the pixel would show
    // another card), left to right and right to left, and when the theme or
    // the language changes while another page lies over it.
    void aListKeepsTheCardAtTheTop_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("action");
        for (const QString list : {"dashboards", "history", "reports"})
            for (const QString action :
                 {"delete", "narrower", "narrower right to left", "wider right to left", "theme", "language"})
                if (action != QLatin1String("delete") || list != QLatin1String("dashboards"))
                    QTest::addRow("%s, %s", qPrintable(list), qPrintable(action)) << list << action;
    }
    void aListKeepsTheCardAtTheTop()
    {
        QFETCH(QString, list);
        QFETCH(QString, action);
        const bool wider = action.startsWith(QLatin1String("wider"));
        // Two columns below 1366 pixels, three from there.
        constexpr int kTwoColumns = 1100, kThreeColumns = 1440;
        ScreenEnv env(QSize(wider ? kTwoColumns : kThreeColumns, 900));
        const auto cleanup = qScopeGuard([] {
            core::Locator::get<MyTheme>().switchTheme(true);
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        CardGrid *grid = nullptr;
        std::function<QString(QWidget *)> idOf;
        if (list == QLatin1String("dashboards")) {
            auto *page = env.openList(1);
            QVERIFY(page);
            page->controller().onDemandUserNotificationList.set(manyDefinitions(1, 120));
            grid = page->view()->grid();
            idOf = [](QWidget *card) {
                auto *definition = qobject_cast<DefinitionCard *>(card);
                return definition ? definition->record()->notificationName : QString();
            };
        } else {
            UserNotificationController *controller = nullptr;
            if (list == QLatin1String("history")) {
                auto *page = env.openList(1);
                QVERIFY(page);
                QTest::mouseClick(cardNamed(page, QStringLiteral("Water leakage watch"))->historyLink(),
                                  Qt::LeftButton);
                auto *view = qobject_cast<UserNotificationView *>(env.current());
                QVERIFY(view);
                controller = &view->controller();
                grid = view->body()->grid();
            } else {
                auto *view = env.open<UserReportNotificationView>(
                    MenuPage::report(12, FrequencySpecialType::onDemand));
                QVERIFY(view);
                controller = &view->controller();
                grid = view->body()->grid();
            }
            QTRY_VERIFY(controller->status().is(LoadState::success));
            controller->userNotificationList.set(manySnapshots(list == QLatin1String("history") ? 60 : 70));
            idOf = [](QWidget *card) {
                auto *snapshot = qobject_cast<SnapshotCard *>(card);
                return snapshot ? snapshot->record()->notificationName : QString();
            };
        }
        if (action.endsWith(QLatin1String("right to left"))) {
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
            QTRY_COMPARE(grid->layoutDirection(), Qt::RightToLeft);
        }
        QScrollBar *bar = grid->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        QTRY_VERIFY(testsupport::topCard(grid).card);
        const testsupport::TopCard before = testsupport::topCard(grid);
        QString expected = idOf(before.card);
        QVERIFY(!expected.endsWith(QLatin1String(" 1")));
        const QString shot = QStringLiteral("keeps_place_") +
                             QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("_"));
        testsupport::shoot(env.app->window(), shot + QStringLiteral("_before"));
        if (action == QLatin1String("delete")) {
            // The card after it takes its place.
            for (QWidget *card : grid->cards())
                if (grid->sourceIndexOf(card) == grid->sourceIndexOf(before.card) + 1)
                    expected = idOf(card);
            QVERIFY(expected != idOf(before.card));
            const QString deleted = idOf(before.card);
            QTest::mouseClick(qobject_cast<SnapshotCard *>(before.card.data())->deleteLink(), Qt::LeftButton);
            QDialog *ask = openDialog(QStringLiteral("deleteDialog"));
            QVERIFY(ask);
            QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
            QTRY_VERIFY(!testsupport::cardNamed(grid, deleted, idOf));
        } else if (action == QLatin1String("theme") || action == QLatin1String("language")) {
            // Switched on another page, then back to the list.
            auto *over = new QWidget;
            env.navigator().push(over);
            QTRY_COMPARE(env.current(), over);
            if (action == QLatin1String("theme"))
                core::Locator::get<MyTheme>().switchTheme(false);
            else
                core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
            QCoreApplication::processEvents();
            env.navigator().pop();
            QTRY_VERIFY(env.current() != over);
            if (action == QLatin1String("language"))
                QTRY_COMPARE(grid->layoutDirection(), Qt::RightToLeft);
        } else {
            QCOMPARE(grid->columnCount(), wider ? 2 : 3);
            env.app->window()->resize(wider ? kThreeColumns : kTwoColumns, 900);
            QTRY_COMPARE(env.app->window()->width(), wider ? kThreeColumns : kTwoColumns);
            QTRY_COMPARE(grid->columnCount(), wider ? 3 : 2);
        }
        QCoreApplication::processEvents();
        QTRY_VERIFY2(testsupport::standsWhere(grid, expected, before, idOf).isEmpty(),
                     qPrintable(testsupport::standsWhere(grid, expected, before, idOf)));
        testsupport::shoot(env.app->window(), shot + QStringLiteral("_after"));
    }

    // By keyboard: a card's focused "History (n)" link takes Return as a click.
    void aCardsHistoryLinkAnswersReturn()
    {
        ScreenEnv env;
        auto *page = env.openList(1);
        QVERIFY(page);
        QAbstractButton *link = cardNamed(page, QStringLiteral("Water leakage watch"))->historyLink();
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, Qt::Key_Return);
        UserNotificationView *history = nullptr;
        QTRY_VERIFY((history = qobject_cast<UserNotificationView *>(env.current())));
        QTRY_VERIFY(history->controller().status().is(LoadState::success));
    }

    // Closed by Escape, Alt+Left or a click on its back arrow, the history
    // gives the focus back to the History link that opened it (by keys or by
    // a click), marked, in the list read again; Return
    // there opens the history again.
    void closingTheHistoryGivesTheFocusBackToItsLink_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("opened and closed by clicks") << 0 << int(Qt::NoModifier);
    }
    void closingTheHistoryGivesTheFocusBackToItsLink()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ScreenEnv env;
        auto *page = env.openList(1);
        QVERIFY(page);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        const QString name = QStringLiteral("Water leakage watch");
        const bool byClicks = key == 0;
        if (byClicks) {
            QTest::mouseClick(cardNamed(page, name)->historyLink(), Qt::LeftButton);
        } else {
            // Not the Tab reason: the list would take that for a Tab into it.
            env.app->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            cardNamed(page, name)->historyLink()->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        }
        UserNotificationView *history = nullptr;
        QTRY_VERIFY((history = qobject_cast<UserNotificationView *>(env.current())));
        QTRY_VERIFY(history->controller().status().is(LoadState::success));
        const int lists = env.requests(QStringLiteral("/on-demand-user-notification"));

        if (byClicks)
            QTest::mouseClick(history->leadingButton(), Qt::LeftButton);
        else
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        // The list is read again, and built anew.
        QTRY_VERIFY(env.requests(QStringLiteral("/on-demand-user-notification")) > lists);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QTRY_VERIFY(page->controller().status().is(LoadState::success));
        // The window's focus: the offscreen platform may have taken the
        // keyboard from the window meanwhile; it comes back with it.
        QTRY_VERIFY(cardNamed(page, name) &&
                    env.app->window()->focusWidget() ==
                        static_cast<QWidget *>(cardNamed(page, name)->historyLink()));
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QWidget *link = QApplication::focusWidget();
        QCOMPARE(link, static_cast<QWidget *>(cardNamed(page, name)->historyLink()));
        const QImage marked = testsupport::seenAs(link);
        link->clearFocus();
        QVERIFY(testsupport::showsFocusMark(marked, testsupport::seenAs(link)));
        link->setFocus(Qt::OtherFocusReason);
        testsupport::shoot(env.app->window(), QStringLiteral("dashboards_history_closed_focus"));
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<UserNotificationView *>(env.current()));
    }

    // F5 reads the list again from the server: the link that had the focus
    // has it again on its card built anew, marked, in a history as in the
    // list of dashboards.
    void f5KeepsTheFocusOnItsLink_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("a history") << true;
        QTest::newRow("the dashboards") << false;
    }
    void f5KeepsTheFocusOnItsLink()
    {
        QFETCH(bool, history);
        ScreenEnv env;
        // The second card's View link, in the list of either kind.
        std::function<QAbstractButton *()> link;
        QString endpoint;
        if (history) {
            const SnapshotList list = openSnapshots(env, true);
            QVERIFY(list.view);
            QTRY_VERIFY(list.controller->status().is(LoadState::success));
            QTRY_VERIFY(list.cards().size() >= 2);
            const qint64 id = list.cards().at(1)->record()->userNotificationId;
            link = [list, id]() -> QAbstractButton * {
                for (SnapshotCard *card : list.cards())
                    if (card->record()->userNotificationId == id)
                        return card->viewLink();
                return nullptr;
            };
            endpoint = QStringLiteral("/user-notification");
        } else {
            auto *page = env.openList(1);
            QVERIFY(page);
            link = [page] {
                DefinitionCard *card = cardNamed(page, QStringLiteral("Water leakage watch"));
                return card ? card->viewLink() : nullptr;
            };
            endpoint = QStringLiteral("/on-demand-user-notification");
        }
        QVERIFY(link());
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        // Not the Tab reason: the list would take that for a Tab into it.
        env.app->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        link()->setFocus(Qt::OtherFocusReason);
        const int reads = env.requests(endpoint);

        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_F5);
        QTRY_VERIFY(env.requests(endpoint) > reads);
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        // The window's focus: the offscreen platform may have taken the
        // keyboard from the window meanwhile; it comes back with it.
        QTRY_VERIFY(link() && env.app->window()->focusWidget() == static_cast<QWidget *>(link()));
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QWidget *stop = QApplication::focusWidget();
        QCOMPARE(stop, static_cast<QWidget *>(link()));
        const QImage marked = testsupport::seenAs(stop);
        stop->clearFocus();
        QVERIFY(testsupport::showsFocusMark(marked, testsupport::seenAs(stop)));
    }

    // The history's cards follow a live language switch: their links read in
    // the new language, as the definitions' cards do.
    void theHistoryCardsFollowALiveLanguageSwitch()
    {
        ScreenEnv env;
        const SnapshotList history = openSnapshots(env, true);
        QVERIFY(history.view);
        QTRY_VERIFY(!history.cards().isEmpty());
        const auto arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        QTRY_COMPARE(history.view->layoutDirection(), Qt::RightToLeft);
        QTRY_VERIFY(!history.cards().isEmpty() && history.cards().front()->deleteLink() &&
                    history.cards().front()->deleteLink()->text() == QStringLiteral(" ") + arabic->delete_());
        testsupport::shoot(env.app->window(), QStringLiteral("dashboard_history_arabic"));
    }

    void theHistoryDeletesAndReturnsRefresh()
    {
        ScreenEnv env;
        auto *page = env.openList(1);
        QTest::mouseClick(cardNamed(page, QStringLiteral("Water leakage watch"))->historyLink(),
                          Qt::LeftButton);
        auto *history = qobject_cast<UserNotificationView *>(env.current());
        QVERIFY(history);
        QTRY_VERIFY(history->controller().status().is(LoadState::success));
        QCOMPARE(history->cards().size(), 3);
        QCOMPARE(history->titleLabel()->text(), QStringLiteral("Dashboard"));
        testsupport::shoot(env.app->window(), QStringLiteral("dashboard_history"));

        // Refused: the card stays.
        env.ops.server.setReply("POST", QStringLiteral("/user-notification"),
                                ops::Reply::json(R"({"status":false,"message":"Locked"})"));
        QTest::mouseClick(history->cards().front()->deleteLink(), Qt::LeftButton);
        QDialog *ask = openDialog(QStringLiteral("deleteDialog"));
        QVERIFY(ask);
        QCOMPARE(ask->findChild<QPushButton *>(QStringLiteral("deleteButton"))->text(),
                 QStringLiteral("DELETE"));
        QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
        QTRY_COMPARE(env.navigator().lastSnackbarMessage(), QStringLiteral("Locked"));
        QTRY_COMPARE(history->cards().size(), 3);

        env.ops.server.clearOverrides();
        for (int left = 3; left > 1; --left) {
            QTest::mouseClick(history->cards().front()->deleteLink(), Qt::LeftButton);
            ask = openDialog(QStringLiteral("deleteDialog"));
            QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
            QTRY_COMPARE(history->controller().userNotificationList().size(), size_t(left - 1));
        }
        // The last one cannot be deleted: no link.
        QTRY_COMPARE(history->cards().size(), 1);
        QVERIFY(!history->cards().front()->deleteLink());
        QVERIFY(history->cards().front()->viewLink());

        QTest::mouseClick(history->leadingButton(), Qt::LeftButton);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        QTRY_COMPARE(cardNamed(page, QStringLiteral("Water leakage watch"))->historyLink()->text(),
                     QStringLiteral(" History (1)"));
    }

    void theFullScreenPictureSharesItsCaptionedFile()
    {
        ScreenEnv env;
        auto *page = env.openList(1);
        QTest::mouseClick(cardNamed(page, QStringLiteral("Portfolio energy overview"))->viewLink(),
                          Qt::LeftButton);
        auto *full = qobject_cast<LoadFullNotificationImageView *>(env.current());
        QVERIFY(full);
        QTRY_VERIFY(full->controller().status().is(LoadState::success));
        QVERIFY(full->shareButton()->isVisible());
        testsupport::shoot(env.app->window(), QStringLiteral("dashboard_full_screen"));
        QTest::mouseClick(full->shareButton(), Qt::LeftButton);
        QTRY_COMPARE(env.fakes.share->offers.size(), 1);
        const QString merged = env.sharePath(QStringLiteral("brevalo_image.png"));
        QCOMPARE(env.fakes.share->offers.front().paths, QStringList{merged});
        QFile file(merged);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(8).startsWith("\x89PNG"));
        // The picture with its caption band below; the two parts written for
        // the merge are removed once the shared picture is written.
        const QImage merge(merged);
        QVERIFY(merge.height() > 80);
        QVERIFY(!QFile::exists(env.sharePath(QStringLiteral("brevalo_image1.png"))));
        QVERIFY(!QFile::exists(env.sharePath(QStringLiteral("brevalo_image2.png"))));
        // A second share replaces the shared picture.
        QTest::mouseClick(full->shareButton(), Qt::LeftButton);
        QTRY_COMPARE(env.fakes.share->offers.size(), 2);
        QCOMPARE(QDir(env.fakes.share->dir).entryList(QDir::Files),
                 QStringList{QStringLiteral("brevalo_image.png")});
        QCOMPARE(QImage(merged).size(), merge.size());
        QTest::mouseClick(full->closeButton(), Qt::LeftButton);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
    }

    // The full-screen snapshot while it loads, when it fails and when it is
    // shown, in the dark and light themes and in Arabic: the spinner and the
    // message in the middle, readable, with the way back at the top end corner
    // (and the other buttons only beside a snapshot).
    void theFullScreenSnapshotInEveryState_data()
    {
        QTest::addColumn<QString>("look");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("arabic") << QStringLiteral("arabic");
    }
    void theFullScreenSnapshotInEveryState()
    {
        QFETCH(QString, look);
        ScreenEnv env;
        core::Locator::get<MyTheme>().switchTheme(look == QLatin1String("dark"));
        if (look == QLatin1String("arabic")) {
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
            QTRY_COMPARE(env.app->window()->layoutDirection(), Qt::RightToLeft);
        }
        auto *page = env.openList(1);
        QVERIFY(page);
        const auto checkFrame = [](LoadFullNotificationImageView *view, bool loaded) {
            // A new content is shown by a queued call once it is in the layout.
            QTRY_VERIFY(view->content() && view->content()->isVisible());
            QWidget *content = view->content();
            if (!loaded) {
                const QPoint middle = content->mapTo(view, content->rect().center());
                QVERIFY(qAbs(middle.x() - view->width() / 2) <= 30);
                QVERIFY(qAbs(middle.y() - view->height() / 2) <= 30);
            }
            QVERIFY(view->closeButton()->isVisible());
            QCOMPARE(view->infoButton()->isVisible(), loaded);
            const int closeX = view->closeButton()->mapTo(view, QPoint(0, 0)).x();
            if (view->isRightToLeft())
                QCOMPARE(closeX, 0);
            else
                QCOMPARE(closeX + view->closeButton()->width(), view->width());
        };
        const auto open = [&env](qint64 id) {
            auto *view = new LoadFullNotificationImageView(id);
            env.navigator().push(view);
            QCoreApplication::processEvents();
            return view;
        };

        ops::Reply stalled;
        stalled.stall = true;
        env.ops.server.setReply("GET", QStringLiteral("/user-notification"), stalled);
        LoadFullNotificationImageView *loading = open(424242);
        QVERIFY(loading->controller().status().is(LoadState::loading));
        checkFrame(loading, false);
        QVERIFY(testsupport::shoot(env.app->window(), QStringLiteral("snapshot_full_loading_") + look));
        QTest::mouseClick(loading->closeButton(), Qt::LeftButton);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        env.ops.server.clearOverrides();

        LoadFullNotificationImageView *failed = open(424243);
        QTRY_VERIFY(failed->controller().status().is(LoadState::error));
        auto *label = qobject_cast<QLabel *>(failed->content());
        QVERIFY(label);
        // The interface's words around the failure's message, in the page's language.
        const QString prefix = localizedTexts(label).anErrorOccurred().arg(QString());
        QVERIFY2(label->text().startsWith(prefix), qPrintable(label->text()));
        QVERIFY(label->text().size() > prefix.size());
        checkFrame(failed, false);
        const QColor ink = label->palette().color(label->foregroundRole());
        const QColor background = failed->palette().color(QPalette::Window);
        QVERIFY2(qAbs(ink.lightness() - background.lightness()) > 100,
                 qPrintable(ink.name() + QLatin1Char(' ') + background.name()));
        QVERIFY(testsupport::shoot(env.app->window(), QStringLiteral("snapshot_full_error_") + look));
        QTest::mouseClick(failed->closeButton(), Qt::LeftButton);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));

        QTest::mouseClick(cardNamed(page, QStringLiteral("Portfolio energy overview"))->viewLink(),
                          Qt::LeftButton);
        auto *shown = qobject_cast<LoadFullNotificationImageView *>(env.current());
        QVERIFY(shown);
        QTRY_VERIFY(shown->controller().status().is(LoadState::success));
        checkFrame(shown, true);
        // The corner buttons read over the picture (the share button stands
        // over its dark blue heading): each icon has a backing of the page's
        // colour around it.
        QCoreApplication::processEvents();
        const QImage window = env.app->window()->grab().toImage();
        for (QToolButton *button : {shown->closeButton(), shown->infoButton(), shown->shareButton()}) {
            const QPoint corner = button->mapTo(env.app->window(), QPoint(0, 0));
            const QColor around = window.pixelColor(corner + QPoint(button->width() / 2, 4));
            const QColor icon = button->palette().color(QPalette::WindowText);
            QVERIFY2(apptheme::contrastRatio(icon, around) >= 3,
                     qPrintable(button->objectName() + QLatin1Char(' ') + icon.name() + QLatin1Char(' ') +
                                around.name()));
        }
        QVERIFY(testsupport::shoot(env.app->window(), QStringLiteral("snapshot_full_loaded_") + look));
        // A theme switch on the open page re-tints the buttons.
        core::Locator::get<MyTheme>().switchTheme(look != QLatin1String("dark"));
        QCoreApplication::processEvents();
        const QImage switched = shown->closeButton()->grab().toImage();
        const QColor newInk = shown->closeButton()->palette().color(QPalette::WindowText);
        bool inked = false;
        for (int y = 0; y < switched.height() && !inked; ++y)
            for (int x = 0; x < switched.width() && !inked; ++x)
                inked = apptheme::contrastRatio(switched.pixelColor(x, y), newInk) < 1.2 &&
                        switched.pixelColor(x, y).alpha() == 255;
        QVERIFY(inked);
    }

    void theShareButtonFollowsTheWidgets_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("shared");
        QTest::newRow("one chart") << "Water leakage watch" << true;
        QTest::newRow("three charts") << "Riverside Plaza tenants" << false;
    }

    void theShareButtonFollowsTheWidgets()
    {
        QFETCH(QString, definition);
        QFETCH(bool, shared);
        ScreenEnv env;
        auto *page = env.openList(1);
        QTest::mouseClick(cardNamed(page, definition)->viewLink(), Qt::LeftButton);
        auto *full = qobject_cast<LoadFullNotificationImageView *>(env.current());
        QTRY_VERIFY(full->controller().status().is(LoadState::success));
        QCOMPARE(full->shareButton()->isVisible(), shared);
        if (!shared)
            return;
        testsupport::shoot(env.app->window(), QStringLiteral("dashboard_full_screen_chart"));
        QTest::mouseClick(full->shareButton(), Qt::LeftButton);
        QTRY_COMPARE(env.fakes.share->offers.size(), 1);
        const QImage chart(env.sharePath(QStringLiteral("brevalo_chart.png")));
        QVERIFY(!chart.isNull());
        QVERIFY(chart.width() >= 3 * 100);
    }

    // A report without a picture (no image, or a chart report whose widgets did not
    // come) keeps its "No Image" area at its full height, in every theme and direction.
    void aReportWithoutPictureKeepsItsNoImageArea_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("arabic") << false << true;
    }
    void aReportWithoutPictureKeepsItsNoImageArea()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        ScreenEnv env;
        core::Locator::get<MyTheme>().switchTheme(dark);
        if (arabic)
            core::Locator::get<MyLocale>().switchLocal(app_global::gLanguageModelList().last().name);
        const auto cleanup = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        const QString row =
            QStringLiteral(R"({"user_notification_id":%1,"notification_id":901,"type":"report",
            "type_name":"Report","notification_name":"%2","frequency_type":"On demand","frequency_time":"07:00",
            "image":"","created_time":"2026-12-13 06:00:00","short_message":"%2","message":"%2","is_unread":true,
            "is_deleted":false,"user_id":1,"frequency_special_type":2,"frequency_type_id":7,"module_id":12,
            "is_chart_data":%3})");
        const QByteArray rows =
            QStringLiteral("[%1,%2]")
                .arg(row.arg(90101).arg(QStringLiteral("Without image"), QStringLiteral("false")),
                     row.arg(90102).arg(QStringLiteral("Chart without widgets"), QStringLiteral("true")))
                .toUtf8();
        env.ops.server.setHandler(
            "GET", QStringLiteral("/user-notification"),
            [rows](const ops::RecordedRequest &request) -> std::optional<ops::Reply> {
                if (request.query.hasQueryItem(QStringLiteral("sync_user_notification_id")))
                    return std::nullopt;
                return ops::Reply::json(rows);
            });
        auto *reports =
            env.open<UserReportNotificationView>(MenuPage::report(12, FrequencySpecialType::onDemand));
        QVERIFY(reports);
        QTRY_VERIFY(reports->controller().status().is(LoadState::success));
        QTRY_COMPARE(reports->cards().size(), 2);
        QCoreApplication::processEvents();
        for (SnapshotCard *card : reports->cards()) {
            auto *area = card->findChild<QLabel *>(QStringLiteral("noImageText"));
            QVERIFY2(area, qPrintable(card->record()->notificationName));
            QTRY_COMPARE(area->height(), 200);
            QVERIFY(area->isVisible());
            // The whole area lies inside the card, above its links, and shows its text.
            const QRect inCard(area->mapTo(card, QPoint(0, 0)), area->size());
            QVERIFY2(card->rect().contains(inCard), qPrintable(card->record()->notificationName));
            const QImage drawn = card->grab(inCard).toImage();
            const QRgb background = drawn.pixel(2, 2);
            int ink = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    ink += drawn.pixel(x, y) != background;
            QVERIFY2(ink > 20, qPrintable(card->record()->notificationName));
        }
        testsupport::shoot(
            env.app->window(),
            QStringLiteral("user_reports_no_image_%1").arg(QLatin1String(QTest::currentDataTag())));
    }

    // A snapshot deleted by keyboard (Return on its Delete, Space on the
    // question's DELETE) or by clicks hands the focus to the card after it,
    // or to the one before when it was the last, marked: the next key stays
    // in the list instead of leaving the page from its back arrow or menu
    // button.
    void aDeletionLeavesTheFocusOnTheNeighbour_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("byClicks");
        QTest::newRow("history, by keys") << true << false;
        QTest::newRow("user reports, by keys") << false << false;
        QTest::newRow("history, by clicks") << true << true;
        QTest::newRow("user reports, by clicks") << false << true;
    }
    void aDeletionLeavesTheFocusOnTheNeighbour()
    {
        QFETCH(bool, history);
        QFETCH(bool, byClicks);
        ScreenEnv env;
        const SnapshotList list = openSnapshots(env, history);
        QVERIFY(list.view);
        QTRY_VERIFY(list.controller->status().is(LoadState::success));
        const auto cards = list.cards;
        QTRY_VERIFY(cards().size() >= 3);
        const auto idOf = [](const SnapshotCard *card) { return card->record()->userNotificationId; };
        // The card holding the focus, or null.
        const auto focusedCard = []() -> SnapshotCard * {
            for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
                if (auto *card = qobject_cast<SnapshotCard *>(widget))
                    return card;
            return nullptr;
        };
        const auto deleteOne = [&env, byClicks](SnapshotCard *card) {
            env.app->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
            if (byClicks) {
                QTest::mouseClick(card->deleteLink(), Qt::LeftButton);
                QDialog *ask = openDialog(QStringLiteral("deleteDialog"));
                QVERIFY(ask);
                QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
                return;
            }
            // Not the Tab reason: the list would take that for a Tab into it.
            // The window is marked as one the keyboard moved the focus in.
            env.app->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            card->deleteLink()->setFocus(Qt::OtherFocusReason);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(card->deleteLink()));
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
            QDialog *ask = openDialog(QStringLiteral("deleteDialog"));
            QVERIFY(ask);
            auto *remove = ask->findChild<QPushButton *>(QStringLiteral("deleteButton"));
            remove->setFocus(Qt::TabFocusReason);
            QTest::keyClick(remove, Qt::Key_Space);
        };

        // One in the middle: the card after it.
        const QList<SnapshotCard *> before = cards();
        const qint64 middle = idOf(before.at(1));
        const qint64 after = idOf(before.at(2));
        deleteOne(before.at(1));
        QTRY_VERIFY(!openDialog(QStringLiteral("deleteDialog")));
        QTRY_VERIFY(focusedCard() && idOf(focusedCard()) == after);
        // And shows where it is.
        QWidget *stop = QApplication::focusWidget();
        const QImage marked = testsupport::seenAs(stop);
        stop->clearFocus();
        QVERIFY(testsupport::showsFocusMark(marked, testsupport::seenAs(stop)));
        stop->setFocus(Qt::OtherFocusReason);
        const QList<SnapshotCard *> shown = cards();
        QVERIFY(std::none_of(shown.cbegin(), shown.cend(),
                             [&idOf, middle](const SnapshotCard *card) { return idOf(card) == middle; }));
        testsupport::shoot(env.app->window(), QStringLiteral("snapshot_deleted_by_%1_%2")
                                                  .arg(QLatin1String(byClicks ? "clicks" : "keyboard"),
                                                       QLatin1String(history ? "history" : "reports")));
        // The server's answer builds the list anew: the focus stays on that card.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QTRY_VERIFY(focusedCard() && idOf(focusedCard()) == after);

        // The last one: the card before it.
        const QList<SnapshotCard *> left = cards();
        QVERIFY(left.size() >= 2);
        const qint64 previous = idOf(left.at(left.size() - 2));
        deleteOne(left.last());
        QTRY_VERIFY(!openDialog(QStringLiteral("deleteDialog")));
        QTRY_VERIFY(focusedCard() && idOf(focusedCard()) == previous);
    }

    void theUserReportsShowTheirModuleAndKind()
    {
        ScreenEnv env;
        auto *reports =
            env.open<UserReportNotificationView>(MenuPage::report(12, FrequencySpecialType::onDemand));
        QVERIFY(reports);
        QTRY_VERIFY(reports->controller().status().is(LoadState::success));
        QCOMPARE(reports->cards().size(), 4);
        for (SnapshotCard *card : reports->cards()) {
            QCOMPARE(card->record()->moduleId, 12);
            QVERIFY(card->deleteLink());
        }
        QVERIFY(!reports->leadingButton()->objectName().contains(QStringLiteral("back")));
        testsupport::shoot(env.app->window(), QStringLiteral("user_reports"));
    }
};

QTEST_MAIN(TestDashboardScreens)
#include "test_dashboard_screens.moc"
