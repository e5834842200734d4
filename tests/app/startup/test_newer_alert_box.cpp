// The alert box written by a newer version, the whole way through, against
// the local operations server with its demo answers: start-up opens every
// other box and says, in a message that stays until read, which data it
// could not open ("alerts", as the user knows them); the user signs in through
// the sign-in page and the code dialog, reaches the modules page and a
// module's page, and the notification centre says why it has no alerts. The
// alert box's file stays as it was.

#include "app/alert/alert_env.h"
#include "app/root/app_env.h"
#include "app/sync/menu_server.h"

#include "app/data/repository/base_repository.h"
#include "app/ui/pages/dashboard/on_demand_user_notification_list_page.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/view/dashboard/on_demand_user_notification_list_view.h"
#include "app/ui/view/drawer/side_drawer.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/ui/view/userauth/otp_code_field.h"
#include "app/ui/view/userauth/otp_dialog.h"
#include "app/ui/view/userauth/otp_widget.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "app/ui/widget/message_label.h"
#include "app/ui/widget/spinning_icon_button.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "support/box_frames.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>

using namespace menuserver;
using testsupport::shoot;

namespace {

const QString kAlerts = QStringLiteral("useralertnotificationmodelboxv3_7");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

OtpDialog *codeDialog(AppEnv &env)
{
    for (QDialog *dialog : env.navigator().openDialogs())
        if (auto *code = qobject_cast<OtpDialog *>(dialog))
            return code;
    return nullptr;
}

// The failures the user was told of since the window opened, in snackbars.
QStringList failuresTold(AppEnv &env)
{
    QStringList texts;
    for (const navigation::SnackbarRecord &shown : env.navigator().snackbars())
        if (shown.title == apptest::english().failed())
            texts << shown.message;
    return texts;
}

} // namespace

class TestNewerAlertBox : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void theUserSignsInAndTheNotificationCentreSaysWhy_data()
    {
        QTest::addColumn<bool>("entriesStored");
        QTest::newRow("nothing else stored") << false;
        QTest::newRow("the centre's entries stored before") << true;
    }
    void theUserSignsInAndTheNotificationCentreSaysWhy()
    {
        QFETCH(bool, entriesStored);
        testsupport::OpsFixture ops;
        AppEnv env;
        // A server set up (code 7), nobody signed in.
        env.prefs->set(pref_keys::appVersionLast, QStringLiteral("2.6.0"));
        env.prefs->set(pref_keys::host, true);
        env.prefs->set(pref_keys::hostName, ops.host());
        env.prefs->set(pref_keys::code, 7);
        if (entriesStored) {
            // The entries of the alerts a sign-in before brought (the
            // notification centre's own box), as a run leaves them.
            QCOMPARE(env.runStartUp().kind, StartUp::Result::Kind::ready);
            auto &entries = core::Registry::find<AppRemoteMessageModelBox>();
            entries.addAll({alerttest::entry(QStringLiteral("m1"), 41, 1, QStringLiteral("2026-12-14 09:30:00"), false, 1),
                            alerttest::entry(QStringLiteral("m2"), 42, 1, QStringLiteral("2026-12-14 10:30:00"), true, 1)});
            testsupport::resetAppGlobals();
        }
        // The alert box holds a frame this version cannot read.
        const QString folder = env.dir.filePath(QStringLiteral("docs/") + boxstore::kStoreFolderName);
        QVERIFY(QDir().mkpath(folder));
        const QString alertFile = boxstore::boxFilePath(folder, kAlerts);
        {
            QFile file(alertFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(testsupport::newerFrame()), testsupport::newerFrame().size());
        }

        // Start-up, and the window as the program opens it.
        const StartUp::Result result = env.runStartUp();
        QCOMPARE(result.kind, StartUp::Result::Kind::boxesLimited);
        env.app = launchApp(result);
        QVERIFY(env.app);
        env.app->window()->resize(1024, 720);
        QMainWindow *window = env.app->window();
        QTRY_VERIFY(window->isVisible());

        // The message names the data by what it holds, not by the box's name.
        auto *problem = window->findChild<QMessageBox *>(QStringLiteral("startUpProblem"));
        QVERIFY(problem);
        QTRY_VERIFY(problem->isVisible());
        QCOMPARE(problem->text(), StartUp::newerDataAdvice(apptest::english(), apptest::english().storedAlerts()));
        QVERIFY2(!problem->text().contains(QStringLiteral("useralert"), Qt::CaseInsensitive),
                 qPrintable(problem->text()));
        shoot(problem, QStringLiteral("newer_alerts_1_message"));
        QTest::mouseClick(problem->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());

        // Sign-in, with the code the demo server asks for.
        auto *signInPage = shown<LoginPage>(env);
        QVERIFY(signInPage);
        signInPage->view()->userField()->setText(QStringLiteral("operator@harbourview.example"));
        signInPage->view()->passwordField()->setText(QStringLiteral("harbour-demo"));
        QTest::mouseClick(signInPage->view()->loginButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(codeDialog(env), 20000);
        QTRY_VERIFY(codeDialog(env)->isVisible());
        QTest::keyClicks(codeDialog(env)->otpWidget()->codeField(), QStringLiteral("042517"));

        // The modules page, with no failure told on the way.
        QTRY_VERIFY_WITH_TIMEOUT(shown<ModulesPage>(env), 20000);
        QTRY_VERIFY(!shown<ModulesPage>(env)->view()->tiles().isEmpty());
        QTRY_VERIFY(!core::Registry::find<LoginController>().isBusy());
        QVERIFY2(failuresTold(env).isEmpty(), qPrintable(failuresTold(env).join('\n')));
        shoot(window, QStringLiteral("newer_alerts_2_modules"));

        // A module's page, from boxes that opened.
        QTest::mouseClick(shown<ModulesPage>(env)->view()->tiles().first()->picture(), Qt::LeftButton);
        QTRY_VERIFY(shown<OnDemandUserNotificationListPage>(env));
        auto *modulePage = shown<OnDemandUserNotificationListPage>(env);
        // The slides the sign-in stored, listed from their box.
        const auto slideNames = [modulePage] {
            QStringList names;
            for (DefinitionCard *card : modulePage->view()->cards())
                names << card->record()->notificationName;
            return names;
        };
        QTRY_VERIFY_WITH_TIMEOUT(slideNames().contains(QStringLiteral("Sustainability slide")), 10000);
        QVERIFY2(failuresTold(env).isEmpty(), qPrintable(failuresTold(env).join('\n')));
        shoot(window, QStringLiteral("newer_alerts_3_module_page"));

        // The notification centre, the alert box's screen, says why it has
        // no alerts, in place of "No Alerts", an empty card or a failure of
        // the server.
        QTest::mouseClick(modulePage->leadingButton(), Qt::LeftButton);
        auto *drawer = qobject_cast<SideDrawer *>(modulePage->drawer());
        QVERIFY(drawer);
        QTRY_VERIFY(drawer->isVisible());
        QTest::mouseClick(drawer->row(QStringLiteral("notificationsEntry")), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<NotificationPage *>(env.current()));
        NotificationView *centre = qobject_cast<NotificationPage *>(env.current())->view();
        // Where the list would be, or where the opened alert's card would be
        // beside the stored entries.
        const auto reason = [centre] {
            for (auto *label : centre->findChildren<MessageLabel *>())
                if (label->isVisible())
                    return label->message();
            return QString();
        };
        const QString why = apptest::english().storedDataNotOpened();
        QTRY_COMPARE_WITH_TIMEOUT(reason(), why, 10000);
        QVERIFY(!centre->findChild<QWidget *>(QStringLiteral("emptyText")));
        QCOMPARE(centre->tiles(1).size(), entriesStored ? 2 : 0);
        shoot(window, QStringLiteral("newer_alerts_4_notifications_%1").arg(entriesStored));

        // The sync button asks the server again and says the same; the stored
        // entries stay.
        ops.server.clearRequests();
        QTest::mouseClick(centre->syncButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!ops.server.requestsTo(QStringLiteral("/user-alert-notification")).isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!core::Registry::find<NotificationController>().isSyncing(), 10000);
        if (entriesStored) {
            QTRY_COMPARE_WITH_TIMEOUT(failuresTold(env), QStringList{why}, 10000);
            QTRY_COMPARE(centre->tiles(1).size(), 2);
        } else {
            QVERIFY2(failuresTold(env).isEmpty(), qPrintable(failuresTold(env).join('\n')));
        }
        QTRY_COMPARE_WITH_TIMEOUT(reason(), why, 10000);

        // Nothing was cut off or written over.
        QCOMPARE(readFile(alertFile), testsupport::newerFrame());
        QVERIFY(!core::Registry::find<boxstore::BoxStore>().isBoxOpen(kAlerts));
    }
};

QTEST_MAIN(TestNewerAlertBox)
#include "test_newer_alert_box.moc"
