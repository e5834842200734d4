// Push messages on mobile, with the platform forced to mobile and fake push
// and badge services: the launch message, foreground and opened messages,
// the return to the foreground, and the background entry point with its
// hand-over to a running application.

#include "app/alert/alert_env.h"
#include "app/alert/large_answer.h"
#include "support/disk_full.h"
#include "support/screenshot.h"
#include "support/waits.h"

#include "app/firebase/firebase_messaging.h"
#include "app/firebase/push_inbox.h"
#include "app/helpers/off_ui_thread.h"
#include "app/notification/notification_nav.h"
#include "app/notification/push_receiver.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/notification/notification_view.h"
#include "boxstore/box_store.h"
#include "support/test_case.h"

#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

using alerttest::AlertEnv;
using alerttest::entry;
using alerttest::pushMessage;
using firebase_messaging::BackgroundOutcome;

namespace {

// A base and not a member: bases are constructed in the order listed, so as the first base of
// MobileEnv this forces mobile before the constructor of AlertEnv runs.
struct ForcedMobile {
    ForcedMobile() { platform::forceMobile(true); }
};

// A mobile application for user 1 of server 7, started; the root is not
// shown yet.
struct MobileEnv : ForcedMobile, AlertEnv {
    // False leaves showing the application to the test, which can first set the replies and the
    // launch message that start-up reads.
    MobileEnv() : AlertEnv(false) {}

    QString documents() const { return fakes.documents->path(); }
    QString storeFolder() const { return documents() + QStringLiteral("/brevalo_boxes"); }

    // The notification centre, on top or under the card of the alert it
    // opened, or null.
    NotificationPage *centre()
    {
        if (!app)
            return nullptr;
        // Searched from the top of the stack down, since the card of an alert may lie over the
        // centre. A stack without the centre gives null, as does an application not shown yet.
        for (int i = navigator().depth() - 1; i >= 0; --i)
            if (auto *page = qobject_cast<NotificationPage *>(navigator().pageAt(i)))
                return page;
        return nullptr;
    }
    // Asks for the root on top: with another page over it this is false, even though the root is
    // still in the stack.
    bool rootShown() { return app && qobject_cast<Navigation *>(current()); }

    // The application started without a launch message, once it shows the root.
    bool startWithoutLaunchMessage()
    {
        // The reply has to be in place before showApp(), because start-up asks for the list before
        // it shows the root.
        answerList({});
        showApp();
        // Gives false when the root does not come in time, so callers wrap the call in QVERIFY.
        return QTest::qWaitFor([this] { return rootShown(); });
    }
};

QStringList focusedIds(AppRemoteMessageModelBox &messages)
{
    return AlertEnv::messageIdsOf(messages.getFocused());
}

// The centre shows a focused entry: it marks it viewed, tells the server it
// was read and releases the focus.
void expectShownAsFocused(MobileEnv &env, const QString &messageId)
{
    // The pointer is taken once and then polled, so the checks below rest on the centre changing
    // this entry in place. An entry replaced by a new object would leave the old flags here and
    // time out.
    std::shared_ptr<AppRemoteMessageModel> stored;
    for (const auto &candidate : env.messages().getList())
        if (candidate->messageId == messageId)
            stored = candidate;
    QVERIFY(stored);
    QTRY_VERIFY(stored->isViewed);
    QTRY_VERIFY(!stored->isFocused);
    // Counts the updates of the whole environment, so this helper fits a test in which one focused
    // entry has been shown, and is called once.
    QTRY_COMPARE(env.updates().size(), 1);
    // The server's answer to the update has arrived and been taken in.
    QVERIFY(env.app);
    QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/user-alert-notification"),
                                        env.app->binding().client().get()));
}

// Every synchronisation started has ended: its answer taken in, read on the
// worker and written to both boxes, so none goes on into the next test.
void expectTheSyncsEnded(MobileEnv &env)
{
    QVERIFY(env.app);
    QVERIFY(testsupport::waitForAnswers(env.ops.server, QStringLiteral("/user-alert-notification"),
                                        env.app->binding().client().get()));
    // The order of the waits matters. Worker tasks start once an answer has arrived, and the boxes
    // are written from their results, so asking for unfinished tasks first could find 0 before the
    // work had begun.
    QTRY_COMPARE(off_ui_thread::unfinished(), 0);
    auto &store = core::Registry::find<boxstore::BoxStore>();
    // Writing in slices goes on after the worker is done, so both boxes are asked as well. They
    // are looked up by name in the store the application registered.
    QTRY_VERIFY(!store.box(env.alerts().getBoxName())->isWritingSlices() &&
                !store.box(env.messages().getBoxName())->isWritingSlices());
}

// Ids come in the order of the store's own list, so comparing with a list of two also checks how
// the store sorts.
QStringList storedIds(AppRemoteMessageModelBox &messages)
{
    return AlertEnv::messageIdsOf(messages.getList());
}

} // namespace

// Most tests build a MobileEnv, set the replies or the launch message, show the application and
// then act through the fake push service. Results are read from the entry store, the navigator's
// stack and the requests the fake server recorded. The tests of the bare background entry build
// the fakes themselves instead, with the registry emptied, as a process has it that was started
// for one message.
class TestPushMessages : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void launchWithoutMessageSyncsThenShowsTheRoot_data()
    {
        QTest::addColumn<bool>("syncFails");
        QTest::newRow("the sync answers") << false;
        QTest::newRow("the sync fails") << true;
    }
    void launchWithoutMessageSyncsThenShowsTheRoot()
    {
        QFETCH(bool, syncFails);
        MobileEnv env;
        // Start-up must reach the root even when the server answers 500; the failure shows only in
        // the empty store checked at the end.
        if (syncFails)
            env.ops.server.setReply("GET", QStringLiteral("/user-alert-notification"), ops::Reply::json("{}", 500));
        else
            env.answerList({alerttest::alertJson(31)});
        env.showApp(QSize(420, 760));
        // The loading page has to be on top at this point, or the root could have been shown
        // before the connection below was made and the count would stay at -1.
        QVERIFY(qobject_cast<NotificationNav *>(env.current()));
        if (!syncFails)
            testsupport::shoot(env.app->window(), QStringLiteral("push_launch_loading"));
        // -1 stands for a root that was not seen, which differs from a root shown with 0 requests
        // sent.
        int syncsBeforeRoot = -1;
        // The count is taken at the moment the root becomes the page. Reading it after the wait
        // could not tell a synchronisation sent before the root from one sent after it. The window
        // is the context object, so the connection ends with it.
        QObject::connect(&env.navigator(), &navigation::Navigator::pageChanged, env.app->window(),
                         [&](QWidget *page) {
                             if (qobject_cast<Navigation *>(page))
                                 syncsBeforeRoot = int(env.listRequests().size());
                         });
        QTRY_VERIFY(env.rootShown());
        QCOMPARE(syncsBeforeRoot, 1);
        // Depth 1 means the root took the place of the loading page and was not put over it, so
        // back cannot lead to the loading page.
        QCOMPARE(env.navigator().depth(), 1);
        QCOMPARE(env.fakes.push->calls.count(QStringLiteral("initialMessage")), 1);
        QCOMPARE(env.messages().getList().size(), syncFails ? size_t(0) : size_t(1));
    }

    void launchByAMessageOpensItsTab_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("alert") << 1;
        QTest::newRow("report") << 2;
    }
    void launchByAMessageOpensItsTab()
    {
        QFETCH(int, type);
        MobileEnv env;
        // Stored before showApp(), because the centre opens the card as soon as it shows the
        // focused entry.
        env.storeAlert(501, 1, type); // the card the centre opens is read locally
        env.fakes.push->launchMessage = pushMessage(QStringLiteral("m1"), 501, type);
        env.showApp();
        QTRY_VERIFY(env.centre());
        // The tab follows the type in the message: type 2 has to open the centre on 2.
        QCOMPARE(env.centre()->view()->currentType(), type);
        // The loading page stays at the bottom with the centre over it, unlike a start without a
        // message, where the root replaces it. Back therefore has no root to return to.
        QVERIFY(qobject_cast<NotificationNav *>(env.navigator().pageAt(0)));
        QCOMPARE(storedIds(env.messages()), QStringList{"m1"});
        expectShownAsFocused(env, QStringLiteral("m1"));
        // The list must have been loaded before the absence of list requests below can mean
        // anything.
        QVERIFY(alerttest::waitForCentreList());
        const auto stored = env.messages().getList().front();
        QCOMPARE(stored->title, QStringLiteral("Push m1"));
        QCOMPARE(stored->dataText(QStringLiteral("notification_id")), QStringLiteral("501"));
        QVERIFY(env.listRequests().isEmpty()); // no synchronisation for a launch by a message
        testsupport::shoot(env.app->window(), QStringLiteral("push_launch_type%1_dark").arg(type));
        // Theme and language are changed on the open page. The checks that follow go by object and
        // class names, so the change to Arabic does not affect them.
        core::Locator::get<MyTheme>().switchTheme(false);
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        testsupport::shoot(env.app->window(), QStringLiteral("push_launch_type%1_light_ar").arg(type));
        // The focused alert's card is a page over the centre; closing it shows the centre again.
        QTRY_COMPARE(env.current()->objectName(), QStringLiteral("alertCardSheet"));
        env.navigator().pop();
        // The cast gives both sides the type QWidget *, which QCOMPARE needs to compare them.
        QCOMPARE(env.current(), static_cast<QWidget *>(env.centre()));
        // "from_forground_notification" false: back leads to the modules page.
        QTest::mouseClick(env.centre()->view()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(QString::fromLatin1(env.current()->metaObject()->className()), QStringLiteral("ModulesPage"));
    }

    // The column "stored" parts two cases: without a notification part the message is dropped,
    // while with a type that has no tab it is stored as one entry but opens nothing.
    void aLaunchMessageThatOpensNothingStartsAsWithout_data()
    {
        QTest::addColumn<bool>("withNotification");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("stored");
        QTest::newRow("no notification part") << false << QStringLiteral("2") << 0;
        QTest::newRow("unknown type") << true << QStringLiteral("5") << 1;
        QTest::newRow("type not a number") << true << QStringLiteral("report") << 1;
    }
    void aLaunchMessageThatOpensNothingStartsAsWithout()
    {
        QFETCH(bool, withNotification);
        QFETCH(QString, type);
        QFETCH(int, stored);
        MobileEnv env;
        env.answerList({});
        platform::RemoteMessage message = pushMessage(QStringLiteral("m1"), 501, 2);
        if (!withNotification)
            message.notification.reset();
        // The pair is addressed by position: index 1 holds the type and index 2, used further
        // down, the alert's id. A change in the order in which pushMessage() builds its pairs
        // breaks these tests.
        message.data[1].second = type;
        env.fakes.push->launchMessage = message;
        env.showApp();
        QTRY_VERIFY(env.rootShown());
        QCOMPARE(int(env.messages().getList().size()), stored);
        QVERIFY(focusedIds(env.messages()).isEmpty() || stored == 1);
        // One request shows that the usual start-up synchronisation was made after all, unlike a
        // launch by a message that opens its tab, which makes none.
        QCOMPARE(env.listRequests().size(), 1);
    }

    // Three messages go in and one is stored: m2 lacks the notification part and the third has an
    // empty message id. The checks follow without waiting, so the handlers have to finish their
    // work before deliverInForeground() returns.
    void foregroundMessagesAreOnlyStored()
    {
        MobileEnv env;
        QVERIFY(env.startWithoutLaunchMessage());
        env.fakes.push->deliverInForeground(pushMessage(QStringLiteral("m1"), 501, 1));
        platform::RemoteMessage dataOnly = pushMessage(QStringLiteral("m2"), 502, 1);
        dataOnly.notification.reset();
        env.fakes.push->deliverInForeground(dataOnly);
        platform::RemoteMessage noId = pushMessage(QString(), 503, 1);
        env.fakes.push->deliverInForeground(noId);
        QCOMPARE(storedIds(env.messages()), QStringList{"m1"});
        QVERIFY(focusedIds(env.messages()).isEmpty());
        QCOMPARE(env.navigator().depth(), 1);
        QVERIFY(env.rootShown());
    }

    // A push message's texts are the server's too: stored without the
    // direction controls that would turn them around.
    void aMessageIsStoredWithoutDirectionControls()
    {
        MobileEnv env;
        QVERIFY(env.startWithoutLaunchMessage());
        platform::RemoteMessage message = pushMessage(QStringLiteral("m1"), 501, 1);
        // U+202E shows what follows it from right to left, so this title would be read as "Invoice
        // exe.png". Removing the control leaves the letters in their stored order: "Invoice
        // gnp.exe".
        message.notification->title = QStringLiteral("Invoice \u202Egnp.exe");
        // U+2067 opens a right-to-left isolate and U+2069 closes it. Both have to go, with the
        // text between them kept.
        message.notification->body = QStringLiteral("Leak on \u2067Chiller\u2069 2");
        // Binding by reference makes the assignment reach the message itself. The data values are
        // covered as well as title and body.
        for (auto &[key, value] : message.data)
            if (key == QLatin1String("device_name"))
                value = QStringLiteral("\u202DChiller 2");
        env.fakes.push->deliverInForeground(message);
        QCOMPARE(storedIds(env.messages()), QStringList{"m1"});
        const auto stored = env.messages().getList().front();
        QCOMPARE(stored->title, QStringLiteral("Invoice gnp.exe"));
        QCOMPARE(stored->body, QStringLiteral("Leak on Chiller 2"));
        for (const auto &entry : stored->data)
            if (entry.key.toText() == QLatin1String("device_name"))
                QCOMPARE(entry.value.toText(), QStringLiteral("Chiller 2"));
    }

    void anOpenedMessageIsFocusedAndOpensTheCentre()
    {
        MobileEnv env;
        QVERIFY(env.startWithoutLaunchMessage());
        // Type 2 matches the message opened below, so the card can be shown from local data.
        env.storeAlert(501, 1, 2);
        env.fakes.push->openNotification(pushMessage(QStringLiteral("m1"), 501, 2));
        // Checked without waiting: the centre has to be on the stack when openNotification()
        // returns.
        QVERIFY(env.centre());
        QCOMPARE(env.centre()->view()->currentType(), 2);
        expectShownAsFocused(env, QStringLiteral("m1"));
        QVERIFY(alerttest::waitForCentreList());
        QTRY_COMPARE(env.current()->objectName(), QStringLiteral("alertCardSheet")); // the focused alert's card
        env.navigator().pop();
        // "from_forground_notification" true: back returns to the page beneath.
        QTest::mouseClick(env.centre()->view()->backButton(), Qt::LeftButton);
        QTRY_VERIFY(env.rootShown());
        // Both the card and the centre are gone from the stack, leaving the root on which the
        // message was opened.
        QCOMPARE(env.navigator().depth(), 1);
    }

    void aDuplicateOpensTheCentreButStoresNothing()
    {
        MobileEnv env;
        QVERIFY(env.startWithoutLaunchMessage());
        // The synchronisation mirrored alert 501 already, under a key of its own.
        env.storeAlert(501);
        // The entry shares the alert id 501 with the message but not the message id, "uuid-1"
        // against "m1". A comparison by message id would miss the duplicate and store a second
        // entry for the same alert.
        env.messages().putData(entry(QStringLiteral("uuid-1"), 501, 1, QStringLiteral("2026-12-14 09:00:00")));
        env.fakes.push->openNotification(pushMessage(QStringLiteral("m1"), 501, 1));
        QVERIFY(env.centre());
        QCOMPARE(env.centre()->view()->currentType(), 1);
        QCOMPARE(storedIds(env.messages()), QStringList{"uuid-1"});
        QVERIFY(focusedIds(env.messages()).isEmpty());
        // The centre has its list and has looked for a focused entry; what
        // it would have told the server has been answered by now.
        QVERIFY(alerttest::waitForCentreList());
        // An update still to be sent would leave the list of updates empty too, so the controller
        // has to be idle and its requests answered before that list is judged.
        QTRY_VERIFY(!core::Registry::find<NotificationController>().isBusy());
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QVERIFY(env.updates().isEmpty()); // nothing was focused, so nothing was marked read
    }

    // A message the store cannot take (a full disk, a write refused): the
    // store keeps what it held, nothing opens, and the user is told, on a
    // full disk by the message that stays, otherwise in a snackbar.
    void aMessageTheStoreRefusesIsToldAndChangesNothing_data()
    {
        // Two independent choices make four rows: how the write fails decides how the user is
        // told, and how the message arrives decides whether the centre would have opened.
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("opened");
        QTest::newRow("full disk, opened") << true << true;
        QTest::newRow("full disk, in the foreground") << true << false;
        QTest::newRow("unwritable, opened") << false << true;
        QTest::newRow("unwritable, in the foreground") << false << false;
    }
    void aMessageTheStoreRefusesIsToldAndChangesNothing()
    {
        QFETCH(bool, full);
        QFETCH(bool, opened);
        MobileEnv env;
        QVERIFY(env.startWithoutLaunchMessage());
        // With alert 501 at hand, nothing but the refused write keeps the centre from opening.
        env.storeAlert(501, 1, 2);
        // This entry is about alert 400, so m1 for 501 is no duplicate and the store really has to
        // write it.
        env.messages().putData(entry(QStringLiteral("uuid-1"), 400, 1, QStringLiteral("2026-12-14 09:00:00")));
        const QString path = alerttest::boxOf(env.messages())->path();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are kept to be compared after the failure; a list of ids alone would not show
        // a half-written record at the end of the file.
        const QByteArray before = file.readAll();
        file.close();
        {
            using Device = testsupport::ScopedRedirect::Device;
            // The redirection lasts to the end of this block. The file is read again and the next
            // message is delivered after it, when writes reach the real file once more.
            const testsupport::ScopedRedirect failing(path, full ? Device::full : Device::readOnly);
            // With nothing redirected the write would succeed, and the checks below would fail for
            // a misleading reason.
            QVERIFY2(failing.redirected() > 0, "no descriptor of the box file to redirect");
            const platform::RemoteMessage message = pushMessage(QStringLiteral("m1"), 501, 2);
            if (opened)
                env.fakes.push->openNotification(message);
            else
                env.fakes.push->deliverInForeground(message);
        }
        // The list in memory must match the file: an entry added before the failed write has to be
        // taken out again.
        QCOMPARE(storedIds(env.messages()), QStringList{"uuid-1"});
        QVERIFY(focusedIds(env.messages()).isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(env.navigator().depth(), 1);
        QVERIFY(!env.centre());
        if (full) {
            // The two ways of telling exclude each other: this branch requires the dialog and no
            // snackbar, the other one the snackbar and no dialog.
            auto *told = qobject_cast<QMessageBox *>(alerttest::openDialog(env, QStringLiteral("diskFull")));
            QVERIFY(told);
            QVERIFY2(told->text().startsWith(QStringLiteral("The disk is full")), qPrintable(told->text()));
            QVERIFY(env.navigator().snackbars().isEmpty());
        } else {
            QVERIFY(!alerttest::openDialog(env, QStringLiteral("diskFull")));
            testsupport::shoot(env.app->window(), QStringLiteral("push_not_stored"));
            QCOMPARE(env.navigator().lastSnackbarMessage(),
                     QStringLiteral("The notification that came could not be stored on this device: its "
                                    "stored data could not be written."));
        }
        // Once the store takes writes again, the next message is stored as ever.
        env.fakes.push->deliverInForeground(pushMessage(QStringLiteral("m2"), 502, 1));
        // Two entries are uuid-1 and m2. The refused m1 is not kept aside and written later, or
        // there would be three.
        QCOMPARE(storedIds(env.messages()).size(), 2);
        QVERIFY(storedIds(env.messages()).contains(QStringLiteral("m2")));
    }

    void aMessageWithoutDecimalIdIsNotStoredNorOpened()
    {
        MobileEnv env;
        QVERIFY(env.startWithoutLaunchMessage());
        platform::RemoteMessage message = pushMessage(QStringLiteral("m1"), 501, 1);
        // "50x" starts with digits but is not a decimal number as a whole, so reading only its
        // leading 50 would be wrong. Without an id there is no alert to match, so the message is
        // dropped even though the user opened it.
        message.data[2].second = QStringLiteral("50x");
        env.fakes.push->openNotification(message);
        QVERIFY(env.messages().getList().empty());
        QCOMPARE(env.navigator().depth(), 1);
    }

    void everyReturnToTheForegroundSyncs()
    {
        MobileEnv env;
        QVERIFY(env.startWithoutLaunchMessage());
        QCOMPARE(env.listRequests().size(), 1);
        // Start-up made request 1, so the rounds expect totals of 2 and 3. Waiting inside the loop
        // ties one request to one return; two returns in a row could not be told apart by the
        // final total.
        for (int round = 2; round <= 3; ++round) {
            // The signal is emitted by hand, as no real change of state happens in a test. Leaving
            // comes first, so that the following Active is a return.
            emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
            emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
            QTRY_COMPARE(env.listRequests().size(), round);
        }
        // A failing synchronisation is only logged; the next return tries again.
        env.ops.server.setReply("GET", QStringLiteral("/user-alert-notification"), ops::Reply::json("{}", 500));
        // Inactive is used here in place of Suspended: coming back from either state has to
        // synchronise.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        // 4 is one request from start-up, two from the rounds and this one, which is answered with
        // 500.
        QTRY_COMPARE(env.listRequests().size(), 4);
        QVERIFY(env.rootShown());
        // The counts above show that requests were sent, not that their answers were taken in, so
        // the work still running is waited for here.
        expectTheSyncsEnded(env);
    }

    void theDesktopHasNoPushPaths()
    {
        // A plain AlertEnv without the forced platform. A launch message is set all the same, so
        // that reading it by mistake would leave an entry in the store.
        AlertEnv env(false);
        env.answerList({});
        env.fakes.push->launchMessage = pushMessage(QStringLiteral("m1"), 501, 1);
        env.showApp();
        // The root is there without waiting, since the desktop has no loading page to go through
        // first.
        QVERIFY(qobject_cast<Navigation *>(env.current()));
        QVERIFY(!env.app->pushReceiver());
        QVERIFY(env.fakes.push->foregroundHandlers.isEmpty());
        QVERIFY(env.fakes.push->openedHandlers.isEmpty());
        QVERIFY(!env.fakes.push->calls.contains(QStringLiteral("initialMessage")));
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        // Neither the launch message nor the change of application state put anything into the
        // store.
        QVERIFY(env.messages().getList().empty());
    }

    // The background entry point as start-up registered it, in the process
    // of the running application: it shares the application's store.
    void theRegisteredBackgroundHandlerStoresBesideTheApplication()
    {
        MobileEnv env;
        // showApp() has not been called: the handler is registered by the time the environment is
        // built.
        QVERIFY(env.fakes.push->backgroundHandler);
        env.messages().putData(entry(QStringLiteral("old"), 400, 1, QStringLiteral("2026-12-13 09:00:00")));
        // Cleared so that the list below holds just what the handler sends to the badge.
        env.fakes.badge->counts.clear();
        env.fakes.push->backgroundHandler(pushMessage(QStringLiteral("m1"), 501, 2));
        QCOMPARE(storedIds(env.messages()), (QStringList{"m1", "old"}));
        QVERIFY(focusedIds(env.messages()).isEmpty());
        // The badge counts the earlier unviewed entry and the new one.
        QCOMPARE(env.fakes.badge->counts, QList<int>{2});
        // Called directly because the outcome is wanted. The message id and the type differ from
        // m1, yet the alert id 501 is the same, and that is enough to make it a duplicate.
        QCOMPARE(firebase_messaging::firebaseMessagingBackgroundHandler(pushMessage(QStringLiteral("m2"), 501, 1)),
                 BackgroundOutcome::duplicate);
        QCOMPARE(env.messages().getList().size(), size_t(2));
    }

    void theBackgroundEntryWorksWithNothingRegistered_data()
    {
        // The expected badge is a list of the counts sent: {1} is one call with 1, and an empty
        // list means the badge was not touched, which differs from a call with 0.
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<bool>("badgeSupported");
        QTest::addColumn<QList<int>>("badge");
        QTest::newRow("mobile with badge") << true << true << QList<int>{1};
        QTest::newRow("mobile without badge") << true << false << QList<int>{};
        QTest::newRow("desktop") << false << true << QList<int>{};
    }
    void theBackgroundEntryWorksWithNothingRegistered()
    {
        QFETCH(bool, mobile);
        QFETCH(bool, badgeSupported);
        QFETCH(QList<int>, badge);
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.filePath(QStringLiteral("docs")));
        platform::forceMobile(mobile);
        fakes.badge->supported = badgeSupported;
        // Empties the registry, so the entry point has to set up for itself whatever it uses.
        core::Registry::reset();
        // The preferences file as the application left it: server 7, user 1.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        {
            // The object lives in a block of its own, so it is gone before the entry point opens
            // the preferences. The path for the settings is set before it is created, or the
            // values would go to another folder.
            MySharedPreferences written;
            written.set(pref_keys::code, 7);
            written.set(pref_keys::userId, 1);
        }

        QCOMPARE(firebase_messaging::firebaseMessagingBackgroundHandler(pushMessage(QStringLiteral("m1"), 501, 1)),
                 BackgroundOutcome::stored);
        // The entry point initialises the push service and asks nothing more of it, the launch
        // message included.
        QCOMPARE(fakes.push->calls, QStringList{"initialize"});
        QCOMPARE(fakes.badge->counts, badge);
        // Preferences and secure storage stay registered after the call, but the store does not:
        // left registered, it would go on holding the box that others need to open.
        QVERIFY(core::Registry::isRegistered<MySharedPreferences>());
        QVERIFY(core::Registry::isRegistered<MySecureStorage>());
        QVERIFY(!core::Registry::isRegistered<boxstore::BoxStore>());

        // Its store is gone with its lock: the next writer opens the box.
        boxstore::BoxStore store(fakes.documents->path() + QStringLiteral("/brevalo_boxes"));
        // The adapter has to be registered before the box is opened, as it reads the stored
        // entries. The box name ends in 7, the server code written to the preferences above.
        store.registerAdapter(std::make_shared<const AppRemoteMessageModelAdapter>());
        auto box = store.openTypedBox<AppRemoteMessageModel>(QStringLiteral("AppRemoteMessageModelBoxV4_7"));
        QCOMPARE(box.length(), 1);
        const auto stored = box.get(QStringLiteral("m1"));
        QVERIFY(stored);
        // The user's id is part of the stored data, and the entry is not focused, because nobody
        // has opened the notification yet.
        QCOMPARE(stored->dataText(QStringLiteral("user_id")), QStringLiteral("1"));
        QVERIFY(!stored->isFocused);
        // Empties the registry again while the fakes and the temporary folder still exist, so
        // nothing the entry point registered is left for the next test.
        core::Registry::reset();
    }

    void theBackgroundEntryHandsOverWhenTheBoxIsHeld()
    {
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.filePath(QStringLiteral("docs")));
        platform::forceMobile(true);
        core::Registry::reset();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        {
            MySharedPreferences written;
            // The server code is enough here: it names the box to be tried, and no user id is
            // written for this case.
            written.set(pref_keys::code, 7);
        }
        // The running application (another process) holds the box.
        boxstore::BoxStore application(fakes.documents->path() + QStringLiteral("/brevalo_boxes"));
        application.registerAdapter(std::make_shared<const AppRemoteMessageModelAdapter>());
        // Kept open for the whole test. The holder is a second BoxStore in this same process, so
        // the lock has to work between two stores and not just between processes.
        auto held = application.openTypedBox<AppRemoteMessageModel>(QStringLiteral("AppRemoteMessageModelBoxV4_7"));

        const platform::RemoteMessage message = pushMessage(QStringLiteral("m1"), 501, 2);
        QCOMPARE(firebase_messaging::firebaseMessagingBackgroundHandler(message), BackgroundOutcome::handedOver);
        // The open box has gained nothing, so the message was not written behind its holder's
        // back.
        QCOMPARE(held.length(), 0);
        // The badge counts stored entries; with nothing stored yet, the count is left to the
        // application that takes the message over.
        QVERIFY(fakes.badge->counts.isEmpty());
        // Reads the folder the way the running application does. The path must be the same
        // documents folder the entry point used, or the message would not be found.
        const std::vector<platform::RemoteMessage> waiting = PushInbox(fakes.documents->path()).take();
        QCOMPARE(waiting.size(), size_t(1));
        QCOMPARE(waiting[0].messageId, QStringLiteral("m1"));
        QCOMPARE(waiting[0].data, message.data);
        core::Registry::reset();
    }

    void theRunningApplicationStoresHandedOverMessages()
    {
        MobileEnv env;
        env.answerList({});
        // Handed over before the application watched its inbox.
        PushInbox inbox(env.documents());
        // Delivered before showApp(), so no change in the folder will announce it: start-up has to
        // look into the inbox by itself.
        QVERIFY(inbox.deliver(pushMessage(QStringLiteral("m1"), 501, 1)));
        env.showApp();
        QTRY_VERIFY(env.rootShown());
        // Compared without waiting: the message has to be in the store by the time the root is
        // shown.
        QCOMPARE(storedIds(env.messages()), QStringList{"m1"});
        QCOMPARE(env.fakes.badge->counts.last(), 1);

        // While it runs: stored as they come, neither focused nor opened.
        QVERIFY(inbox.deliver(pushMessage(QStringLiteral("m2"), 502, 2, 1, QStringLiteral("2026-12-14 10:00:00"))));
        // This time the folder has to be noticed while the application runs, so the result is
        // waited for. The newer m2 is expected ahead of m1.
        QTRY_COMPARE(storedIds(env.messages()), (QStringList{"m2", "m1"}));
        // Neither entry has been viewed, so the count goes from 1 to 2. It is waited for
        // separately, as the badge may follow the store a little later.
        QTRY_COMPARE(testsupport::lastOf(env.fakes.badge->counts), 2);
        QVERIFY(focusedIds(env.messages()).isEmpty());
        QCOMPARE(env.navigator().depth(), 1);
        // The application removed what it took, so the next look into the folder does not bring
        // the same messages again.
        QVERIFY(inbox.take().empty());
    }
};

QTEST_MAIN(TestPushMessages)
#include "test_push_messages.moc"
