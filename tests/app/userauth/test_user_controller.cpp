/*
 * Feeds UserController from a SessionFixture's preferences and checks what its getters return
 * after onInit(), once with the keys stored and once with none. The last test puts a Navigator in
 * the registry and looks there for the dialog that logout() opens. Each test creates its fixture
 * before its controller, so the controller is destroyed first.
 */
#include "app/controller/userauth/user_controller.h"
#include "app/data/session_fixture.h"
#include "app/navigation/navigator.h"
#include "app/ui/widget/logout_dialog.h"
#include "support/test_case.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

class UserControllerTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void loadsProfileFromPreferences()
    {
        testsession::SessionFixture session;
        session.prefs->setString(QStringLiteral("name"), QStringLiteral("Olivia Marsh"));
        session.prefs->setString(QStringLiteral("title"), QStringLiteral("Supervisor"));
        session.prefs->setString(QStringLiteral("company_detail"), QStringLiteral("Harbour View Towers"));
        session.prefs->setString(QStringLiteral("profile_image"), QStringLiteral("iVBORw0KGgo="));
        session.prefs->setInt(QStringLiteral("user_login_id"), 101);
        UserController controller;
        // Both spies must exist before onInit(), since a QSignalSpy records only what is emitted
        // after it is connected.
        QSignalSpy busy(&controller, &BaseController::busyChanged);
        QSignalSpy name(&controller, &UserController::nameChanged);
        controller.onInit();
        QCOMPARE(controller.name(), QStringLiteral("Olivia Marsh"));
        QCOMPARE(controller.title(), QStringLiteral("Supervisor"));
        QCOMPARE(controller.companyDetail(), QStringLiteral("Harbour View Towers"));
        QCOMPARE(controller.profileImage(), QStringLiteral("iVBORw0KGgo="));
        QCOMPARE(controller.userLoginId(), 101);
        QCOMPARE(name.count(), 1);
        // Busy while loading, off afterwards.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!controller.isBusy());
    }

    void absentKeysGiveEmptyValues()
    {
        testsession::SessionFixture session;
        UserController controller;
        controller.onInit();
        QVERIFY(controller.name().isEmpty());
        QVERIFY(controller.profileImage().isEmpty());
        QVERIFY(controller.title().isEmpty());
        QVERIFY(controller.companyDetail().isEmpty());
        QCOMPARE(controller.userLoginId(), 0);
    }

    void logoutAsksFirst()
    {
        testsession::SessionFixture session;
        QStackedWidget stack;
        core::Registry::put(std::make_shared<navigation::Navigator>(&stack));
        UserController controller;
        // logout() has to return with its dialog still open; if it blocked until an answer came,
        // the checks below would not be reached.
        controller.logout();
        const auto dialogs = core::Registry::find<navigation::Navigator>().openDialogs();
        QCOMPARE(dialogs.size(), 1);
        QVERIFY(qobject_cast<LogoutDialog *>(dialogs.first()));
        dialogs.first()->reject();
        QVERIFY(!controller.isBusy());
        // The registry shares ownership of the navigator, so it is emptied while the stack given
        // to that navigator still exists.
        core::Registry::reset();
    }
};

QTEST_MAIN(UserControllerTest)
#include "test_user_controller.moc"
