// The sign-in page's own background (1200 x 1200 pixels), in a process of
// its own: the first page the process shows is the first to need it.

#include "login_fixture.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"

#include "app/helpers/picture_decoding.h"
#include "app/ui/view/userauth/login_view.h"

#include <QLabel>

using logintest::LoginFixture;

class LoginBackgroundTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Decoded once, on the pictures' worker: the first page waits for that
    // worker, and the page a sign-out builds shows it at once while that
    // worker is busy, instead of decoding it again in the turn that builds it.
    void theBackgroundIsDecodedOnceOffTheUiThread()
    {
        {
            LoginFixture f(_ops);
            testsupport::ThreadPoolHold held(&picture_decoding::pool());
            LoginView *view = f.showPage(false)->view();
            QCoreApplication::processEvents();
            QVERIFY2(view->backgroundPanel()->pixmap().isNull(),
                     "the background was decoded on the UI thread");
            held.release();
            QTRY_COMPARE(view->backgroundPanel()->pixmap().size(), QSize(1200, 1200));
        }
        testsupport::ThreadPoolHold held(&picture_decoding::pool());
        LoginFixture f(_ops);
        LoginView *view = f.showPage(true)->view();
        QCOMPARE(view->backgroundPanel()->pixmap().size(), QSize(1200, 1200));
    }

private:
    testsupport::OpsFixture _ops;
};

QTEST_MAIN(LoginBackgroundTest)
#include "test_login_background.moc"
