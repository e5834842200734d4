/*
 * Checks that a sign-out empties the share folder: two files are written through the share
 * service, a controller signs out, and the folder must then hold no entries.
 */
#include "app/controller/base_controller.h"

#include "app/data/session_fixture.h"
#include "platform/fake_services.h"
#include "platform/platform_services.h"
#include "support/test_case.h"

#include <QDir>
#include <QTest>

namespace {
class AnyController : public BaseController {};
} // namespace

// The files a user shared belong to that user's session: a sign-out leaves none behind.
class ShareFolderAtLogoutTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void signOutEmptiesTheShareFolder()
    {
        testsession::SessionFixture session;
        QTemporaryDir dir;
        platform::PlatformFakes fakes(dir.path());
        session.prefs->set(pref_keys::login, true);
        int signIns = 0;
        BaseController::setSignInNavigation([&] { ++signIns; });
        platform::ShareService &share = platform::services().share();
        // Both writes must return something, or the emptiness check at the end could pass merely
        // because nothing had been written.
        QVERIFY(!share.writeFile(QStringLiteral("brevalo_chart.png"), "png").isEmpty());
        QVERIFY(!share.writeFile(QStringLiteral("brevalo_pdf.pdf"), "%PDF-").isEmpty());

        AnyController controller;
        QCoro::waitFor(controller.makeLogout(false));

        QCOMPARE(signIns, 1);
        // Hidden files count as left behind too; only the dot entries are skipped.
        QVERIFY(QDir(share.folder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
};

QTEST_MAIN(ShareFolderAtLogoutTest)
#include "test_share_folder_at_logout.moc"
