// The user reports page while a large answer of snapshots is read and
// stored: the window answers a click meanwhile, also while the box is
// written, and shows the reports once they are stored; leaving the page or
// ending the session meanwhile keeps the store whole. The history is read a snapshot at a time from the
// answer as it came. An answer whose rows carry no snapshot id, or that stops being a list after some
// snapshots, is refused and stores nothing. The app's worker that reads large answers is held where a test
// looks at the window before the answer has been read.

#include "app/root/app_env.h"
#include "support/screenshot.h"
#include "support/thread_pool_hold.h"
#include "support/waits.h"

#include "app/data/box/user_notification_model_box.h"
#include "app/data/network/api_response.h"
#include "app/data/repository/base_repository.h"
#include "app/data/repository/dashboard_repository.h"
#include "app/data/repository/home_modules/json_list_reader.h"
#include "app/data/service/dashboard_service.h"
#include "app/data/session_fixture.h"
#include "app/helpers/off_ui_thread.h"
#include "app/navigation/menu_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/dashboard/snapshot_card.h"
#include "app/ui/view/reports/user_report_notification_view.h"
#include "app/ui/widget/shimmer.h"
#include "boxstore/box_store.h"
#include "boxstore/box_test_support.h"
#include "boxstore/prepared_frames.h"
#include "support/ops_fixture.h"
#include "support/test_case.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <boost/json.hpp>

namespace {

constexpr int kLargeAnswerRows = 2000;

class ReportsEnv : public apptest::AppEnv {
public:
    ReportsEnv()
    {
        ops.server.clearRequests();
        storeSession(1, 7, ops.host());
        runStartUp();
        showApp(QSize(1366, 900));
    }

    UserReportNotificationView *openReports()
    {
        openMenuPage(MenuPage::report(12, FrequencySpecialType::onDemand));
        return qobject_cast<UserReportNotificationView *>(current());
    }

    // The snapshot box itself: every user's rows, and a row under key 0 too.
    std::shared_ptr<boxstore::Box> snapshotBox() const
    {
        return core::Registry::find<boxstore::BoxStore>().box(
            core::Registry::find<UserNotificationModelBox>().getBoxName());
    }

    void answerReports(QByteArray body)
    {
        ops.server.setReply("GET", QStringLiteral("/user-notification"), ops::Reply::json(std::move(body)));
    }

    testsupport::OpsFixture ops;
};

// A picture as the server renders a report, in Base64.
std::string reportPicture()
{
    QImage picture(320, 180, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 320, 180);
    gradient.setColorAt(0, QColor(0x1E, 0x88, 0xE5));
    gradient.setColorAt(1, QColor(0x43, 0xA0, 0x47));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Monthly power usage"));
    painter.end();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    return png.data().toBase64().toStdString();
}

// Reports of module 12 made on demand, each with its picture: some MB.
QByteArray largeAnswer(int rowCount = kLargeAnswerRows)
{
    const std::string picture = reportPicture();
    boost::json::array rows;
    for (int i = 1; i <= rowCount; ++i)
        rows.push_back({{"user_notification_id", 700000 + i},
                        {"notification_id", 105},
                        {"type_name", "Report"},
                        {"notification_name", "Monthly power usage " + std::to_string(i)},
                        {"frequency_type", "Daily"},
                        {"image", picture},
                        {"created_time", "2026-12-14 06:00:00"},
                        {"user_id", 1},
                        {"frequency_special_type", 2},
                        {"module_id", 12}});
    return QByteArray::fromStdString(boost::json::serialize(rows));
}

// A row of the answer with every key of a snapshot, each null.
boost::json::object nullRow()
{
    boost::json::object row;
    for (const char *key :
         {"user_notification_id", "notification_id", "type", "type_name", "notification_name",
          "frequency_type", "frequency_time", "image", "created_time", "short_message", "message",
          "is_unread", "is_deleted", "user_id", "frequency_special_type", "frequency_type_id", "module_id",
          "is_chart_data", "chart_data"})
        row[key] = nullptr;
    return row;
}

QByteArray serialized(const boost::json::array &rows)
{
    return QByteArray::fromStdString(boost::json::serialize(rows));
}

// Waits while the reports load, a minute at most: empty once the page shows
// them, else what it shows instead. A load that failed ends the wait at
// once (frames encoded on the UI thread fail the write at once, where they
// would wait there for the box for ever).
QString whyNotShown(const UserReportNotificationView *reports)
{
    const auto &status = reports->controller().status;
    if (!QTest::qWaitFor([&status] { return !status().is(LoadState::loading); }, 60000))
        return QStringLiteral("the reports were still loading after a minute");
    return status().isSuccess() ? QString() : QStringLiteral("the load failed: ") + status().message;
}

} // namespace

// The worker encodes the frames while the box writes them and waits for the
// box when it is ahead: a test lets it go by running the event loop, never
// by waiting for it (boxtest::deliverUntilSlicedWriteBegins delivers what it
// posts until the write has begun).
class TestLargeReportsAnswer : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theWindowAnswersAClickWhileALargeAnswerIsStored()
    {
        ReportsEnv env;
        env.answerReports(largeAnswer());
        const qsizetype storedBefore = env.snapshotBox()->length();
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        UserReportNotificationView *reports = env.openReports();
        QVERIFY(reports);
        // The answer is in: reading it waits for the worker (or, read on the
        // UI thread, it would be stored by now).
        QTRY_VERIFY_WITH_TIMEOUT(
            off_ui_thread::unfinished() > 0 || !reports->controller().status().is(LoadState::loading), 20000);
        QVERIFY2(reports->controller().status().is(LoadState::loading),
                 "the answer was read and stored before the window could answer anything");
        shootEveryLook(env, QStringLiteral("large_reports_answer_while_stored"));

        // The drawer's button opens the drawer, and the page keeps loading.
        QVERIFY(!reports->drawer());
        QTest::mouseClick(reports->leadingButton(), Qt::LeftButton);
        QTRY_VERIFY(reports->drawer() && reports->drawer()->isVisible());
        testsupport::shoot(env.app->window(), QStringLiteral("large_reports_answer_drawer_while_stored"));
        QVERIFY(reports->controller().status().is(LoadState::loading));
        QCOMPARE(env.snapshotBox()->length(), storedBefore);
        reports->toggleDrawer();
        QTRY_VERIFY(!reports->drawer());

        hold.release();
        QVERIFY2(boxtest::deliverUntilSlicedWriteBegins(*env.snapshotBox()), "the answer was never stored");
        // Read now, the snapshots are stored a slice per turn of the event
        // loop: a click and a timer are answered before the write ends, and
        // the box shows the old rows until then.
        QVERIFY2(env.snapshotBox()->isWritingSlices(), "the answer was stored in one go on the UI thread");
        QTest::mouseClick(reports->leadingButton(), Qt::LeftButton);
        QVERIFY(reports->drawer());
        bool ticked = false;
        QTimer::singleShot(0, reports, [&ticked] { ticked = true; });
        QTRY_VERIFY(ticked);
        if (!env.snapshotBox()->isWritingSlices())
            QFAIL(qPrintable(QStringLiteral("the write ended before a click and a timer were answered; ") +
                             whyNotShown(reports)));
        QCOMPARE(env.snapshotBox()->length(), storedBefore);
        reports->toggleDrawer();
        const QString notShown = whyNotShown(reports);
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown));
        QVERIFY(!env.snapshotBox()->isWritingSlices());
        QCOMPARE(reports->controller().userNotificationList().size(), size_t(kLargeAnswerRows));
        QCOMPARE(core::Registry::find<UserNotificationModelBox>().getCounts(105), kLargeAnswerRows);
        QTRY_VERIFY(!reports->cards().isEmpty());
        shootEveryLook(env, QStringLiteral("large_reports_answer_stored"));
    }

    // The snapshots reach the box while the worker still encodes them: the
    // write begins before the last frame is encoded (the worker then waits
    // for the box while it is ahead, so the encoded frames never take memory
    // in the size of the answer), and the page shows the reports once it ends.
    void theWriteBeginsBeforeTheLastFrameIsEncoded()
    {
        ReportsEnv env;
        QByteArray answer = largeAnswer();
        // More than the worker may encode ahead of the box.
        QVERIFY(answer.size() > 2 * boxstore::PreparedFrames::kUnwrittenBoundBytes);
        env.answerReports(std::move(answer));
        const qsizetype storedBefore = env.snapshotBox()->length();
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        UserReportNotificationView *reports = env.openReports();
        QVERIFY(reports);
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        hold.release();
        QVERIFY2(boxtest::deliverUntilSlicedWriteBegins(*env.snapshotBox()), "the answer was never stored");
        QVERIFY2(off_ui_thread::unfinished() > 0, "the write began once every frame was encoded");
        QCOMPARE(env.snapshotBox()->length(), storedBefore);
        QVERIFY(reports->controller().status().is(LoadState::loading));
        const QString notShown = whyNotShown(reports);
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown));
        QCOMPARE(off_ui_thread::unfinished(), 0);
        QCOMPARE(core::Registry::find<UserNotificationModelBox>().getCounts(105), kLargeAnswerRows);
    }

    // The placeholder's cells speak the chosen language while the answer is
    // read, also after a switch with the page open.
    void thePlaceholderFollowsALiveLanguageSwitch()
    {
        ReportsEnv env;
        env.answerReports(largeAnswer());
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        env.navigator().switchLanguage(QStringLiteral("Deutsche"));
        UserReportNotificationView *reports = env.openReports();
        QVERIFY(reports);
        const auto cellTexts = [reports] {
            QSet<QString> texts;
            for (const ShimmerBox *cell : reports->findChildren<ShimmerBox *>())
                if (cell->isVisibleTo(reports))
                    texts << cell->text();
            return texts;
        };
        QVERIFY(reports->controller().status().is(LoadState::loading));
        QCOMPARE(cellTexts(), QSet<QString>{QStringLiteral("Kein Bild")});
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        QCOMPARE(cellTexts(), QSet<QString>{QString::fromUtf8("لا توجد صورة")});
        env.navigator().switchLanguage(QStringLiteral("English"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        hold.release();
        const QString notShown = whyNotShown(reports);
        QVERIFY2(notShown.isEmpty(), qPrintable(notShown));
    }

    // The answer belongs to the session that asked: it is stored whole when
    // its page has gone, and not at all when its session has ended.
    void whatIsStoredWhenThePageOrTheSessionEndsWhileTheAnswerIsRead_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("whileWritten"); // else while read
        QTest::addColumn<int>("stored");
        QTest::newRow("the page left") << QStringLiteral("leave") << false << kLargeAnswerRows;
        QTest::newRow("signed out") << QStringLiteral("sign out") << false << 0;
        QTest::newRow("another user signed in") << QStringLiteral("other user") << false << 0;
        QTest::newRow("the page left while written") << QStringLiteral("leave") << true << kLargeAnswerRows;
        QTest::newRow("signed out while written") << QStringLiteral("sign out") << true << 0;
        QTest::newRow("another user signed in while written") << QStringLiteral("other user") << true << 0;
    }

    void whatIsStoredWhenThePageOrTheSessionEndsWhileTheAnswerIsRead()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, whileWritten);
        QFETCH(int, stored);
        ReportsEnv env;
        env.answerReports(largeAnswer());
        // An ended session fails the load as that end: the records read for
        // it are not handed on, whatever became of the write.
        if (stored == 0)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Loading the snapshots failed: ") +
                                                    QRegularExpression::escape(
                                                        QString::fromUtf8(SessionChangedError().what()))));
        testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
        QPointer<UserReportNotificationView> reports = env.openReports();
        QVERIFY(reports);
        QTRY_VERIFY_WITH_TIMEOUT(off_ui_thread::unfinished() > 0, 20000);
        if (whileWritten) {
            // Read now: the session ends between two slices of the write.
            hold.release();
            QVERIFY2(boxtest::deliverUntilSlicedWriteBegins(*env.snapshotBox()),
                     "the answer was never stored");
        }
        if (meanwhile == QLatin1String("leave")) {
            openMenuPage(MenuPage::list(QStringLiteral("Dashboards"), 1));
            QTRY_VERIFY(!reports);
        } else if (meanwhile == QLatin1String("sign out")) {
            BaseController::signOutRefused();
            QTRY_VERIFY(!env.prefs->get(pref_keys::login));
        } else {
            env.prefs->set(pref_keys::userId, 2);
        }

        if (!whileWritten)
            hold.release();
        QTRY_COMPARE_WITH_TIMEOUT(off_ui_thread::unfinished(), 0, 60000);
        // The read snapshots are written a slice per turn of the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!env.snapshotBox()->isWritingSlices(), 60000);
        QCoreApplication::processEvents();
        int rows = 0;
        for (const boxstore::Value &value : env.snapshotBox()->values())
            rows += value.as<UserNotificationModel>() &&
                            value.as<UserNotificationModel>()->notificationId == 105 &&
                            value.as<UserNotificationModel>()->userNotificationId > 700000
                        ? 1
                        : 0;
        QCOMPARE(rows, stored);
        if (reports)
            QVERIFY(!reports->controller().status().isSuccess());
    }

    // The repository's own word for it: a write given up because the
    // session ended after the answer was read fails as that end, not as a
    // failed write.
    void aSessionThatEndsWhileTheAnswerIsWrittenFailsAsASessionChange()
    {
        ReportsEnv env;
        DashboardRepository repository(nullptr);
        // Fewer frames than the worker may hold unwritten: it ends without
        // waiting for the box.
        QCoro::Task<testsession::Outcome<std::vector<DashboardRepository::Snapshot>>> kept =
            testsession::catching(repository.keepSnapshots(ApiResponse::received(200, largeAnswer(100)),
                                                           BaseRepository::answerOwner()));
        // The worker's end is handed back, and the repository awaits the
        // write, before any timer lets the box write a slice.
        QElapsedTimer clock;
        clock.start();
        while (off_ui_thread::unfinished() > 0 && clock.elapsed() < 60000) {
            QCoreApplication::sendPostedEvents();
            QThread::msleep(1);
        }
        QCOMPARE(off_ui_thread::unfinished(), 0);
        QVERIFY(env.snapshotBox()->isWritingSlices());
        env.prefs->set(pref_keys::userId, 2);
        const auto outcome = QCoro::waitFor(std::move(kept));
        QVERIFY(!outcome.value);
        QCOMPARE(outcome.otherError, QString::fromUtf8(SessionChangedError().what()));
        QVERIFY(!env.snapshotBox()->isWritingSlices());
    }

    // A history is kept as it came and read a snapshot at a time; the same
    // request's sync check, an object, is parsed whole.
    void theHistoryIsKeptToBeReadBySnapshot()
    {
        ReportsEnv env;
        DashboardService service(std::make_shared<MyApiClient>(), env.prefs);
        env.answerReports(largeAnswer(3));
        ApiResponse history =
            QCoro::waitFor(service.getUserNotificationListProvider({{"notification_id", 105}}));
        QVERIFY(!history.listBody.isEmpty());
        QVERIFY(history.data.is_null());
        QCOMPARE(json_list_reader::readList<UserNotificationModel>(history).size(), size_t(3));

        env.answerReports(R"({"status":true,"sync":false})");
        const ApiResponse sync =
            QCoro::waitFor(service.getUserNotificationListProvider({{"notification_id", 105}}));
        QVERIFY(sync.listBody.isEmpty());
        QVERIFY(sync.data.is_object());
    }

    // As the alert synchronisation does with an alert without its id, and
    // an answer that stops being a list after some good snapshots.
    void aRefusedAnswerStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("every row all null") << serialized({nullRow(), nullRow(), nullRow()});
        QTest::newRow("empty rows") << serialized({boost::json::object{}, boost::json::object{}});
        boost::json::object good{{"user_notification_id", 800001},
                                 {"module_id", 12},
                                 {"user_id", 1},
                                 {"frequency_special_type", 2}};
        boost::json::object keyless = good;
        keyless.erase("user_notification_id");
        QTest::newRow("one row of three without its id") << serialized({good, keyless, good});
        boost::json::object second = good;
        second["user_notification_id"] = 800002;
        const QByteArray twoGood = serialized({good, second});
        QTest::newRow("cut after two snapshots") << twoGood.chopped(1) + R"(,{"user_notification_id":8)";
        QTest::newRow("text after the list") << twoGood + " <html>";
    }

    void aRefusedAnswerStoresNothing()
    {
        QFETCH(QByteArray, body);
        ReportsEnv env;
        // The first opening stores the server's reports.
        UserReportNotificationView *reports = env.openReports();
        QVERIFY(reports);
        QTRY_VERIFY(reports->controller().status().isSuccess());
        const std::vector<boxstore::Key> keys = env.snapshotBox()->keys();
        QFile file(env.snapshotBox()->path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        env.answerReports(body);
        reports = env.openReports();
        QVERIFY(reports);
        QTRY_VERIFY(reports->controller().status().is(LoadState::error));
        QCOMPARE(reports->body()->text(), BaseRepository::kUnreadableAnswer);
        QVERIFY(reports->cards().isEmpty());
        QVERIFY(!env.snapshotBox()->containsKey(boxstore::Key(0)));
        QCOMPARE(env.snapshotBox()->keys(), keys);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        shootEveryLook(env, QStringLiteral("reports_refused_%1")
                                .arg(QString::fromLatin1(QTest::currentDataTag())
                                         .replace(QLatin1Char(' '), QLatin1Char('_'))));
    }
};

QTEST_MAIN(TestLargeReportsAnswer)
#include "test_large_reports_answer.moc"
