// Signing in while the disk is full: the session cannot be stored, and the
// user is told so in a message that stays until it is read (as every message
// about this device's stored data does), not in a snackbar that is gone
// before it is read. Once the disk has room, the same sign-in goes through.

#include "app/sync/menu_server.h"

#include "app/controller/userauth/login_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/root/message_shots.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/view/userauth/login_view.h"
#include "boxstore/box_store.h"
#include "support/disk_full.h"
#include "support/test_case.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

using namespace menuserver;

namespace {

QMessageBox *openMessage(const QString &name)
{
    for (QDialog *open : core::Registry::find<navigation::Navigator>().openDialogs())
        if (open->objectName() == name)
            return qobject_cast<QMessageBox *>(open);
    return nullptr;
}

void clickSignIn(AppEnv &env)
{
    auto *page = shown<LoginPage>(env);
    QVERIFY(page);
    page->view()->userField()->setText(QStringLiteral("operator@harbourview.example"));
    page->view()->passwordField()->setText(QStringLiteral("harbour-demo"));
    QTest::mouseClick(page->view()->loginButton(), Qt::LeftButton);
}

} // namespace

class TestSignInFullDisk : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aFullDiskIsToldUntilRead()
    {
        testsupport::OpsFixture ops;
        serveMenus(ops);
        AppEnv env;
        startOnServer(env, ops);
        auto &navigator = core::Registry::find<navigation::Navigator>();
        QMessageBox *told = nullptr;
        {
            // Every box file of the store, as on a full disk.
            std::vector<std::unique_ptr<testsupport::ScopedDiskFull>> full;
            QDirIterator files(core::Registry::find<boxstore::BoxStore>().folder(), QDir::Files);
            while (files.hasNext())
                full.push_back(std::make_unique<testsupport::ScopedDiskFull>(files.next()));
            clickSignIn(env);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(told = openMessage(QStringLiteral("signInDiskFull")));
            QTRY_VERIFY(!core::Registry::find<LoginController>().isBusy());
        }
        QCOMPARE(told->text(), lookupAppLocalizations(QLocale(QLocale::English))->signInDiskFull());
        QVERIFY(navigator.snackbars().isEmpty());
        // The form is back for another try, under the message.
        QVERIFY(shown<LoginPage>(env));
        QCoreApplication::processEvents();
        QVERIFY(told->isVisible());
        apptest::shootMessage(env.app->window(), told, QStringLiteral("sign_in_disk_full"));
        QTest::mouseClick(told->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!openMessage(QStringLiteral("signInDiskFull")));

        // With room again, the same sign-in goes through.
        clickSignIn(env);
        QTRY_VERIFY_WITH_TIMEOUT(shown<ModulesPage>(env), 20000);
    }
};

QTEST_MAIN(TestSignInFullDisk)
#include "test_sign_in_full_disk.moc"
