/*
 * Drives the sign-in page and the code dialog over it with keys and clicks against a scripted
 * local server, and checks what is shown, what is sent and what is stored. A test builds a
 * LoginFixture on the shared _ops, puts the server's answers and the stored settings in place, and
 * then shows the page, because the page and the sign-in take them from there. signIn() submits the
 * form, waitForCodeDialog() hands back the dialog that follows, and the right six digits finish
 * the sign-in, which f.commonCodeCalls counts. Dialogs are found by object name through the
 * navigator and waited for, since they open and close while the event loop runs. The theme, the
 * layout direction and the picture limit belong to the whole process and outlive a fixture.
 */
#include "login_fixture.h"
#include "support/waits.h"

#include "app/navigation/spoken_walk.h"

#include "app/controller/server/server_controller.h"
#include "app/data/shared/keychain_secure_store.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/secure_ledger.h"
#include "app/l10n/localization_scope.h"
#include "app/navigation/dialog_frame.h"
#include "app/navigation/routes.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/userauth/login_dialogs.h"
#include "app/ui/view/userauth/login_view.h"
#include "app/ui/view/userauth/my_biometric.h"
#include "app/ui/view/userauth/otp_code_field.h"
#include "app/ui/view/userauth/otp_dialog.h"
#include "app/ui/view/userauth/otp_widget.h"
#include "app/ui/widget/maker_logo_footer.h"
#include "app/ui/widget/network_image_loader.h"
#include "app/ui/widget/three_dot_animation.h"
#include "support/focus_mark.h"
#include "support/held_secure_store.h"
#include "support/ink_gaps.h"
#include "support/ops_fixture.h"
#include "support/png_bytes.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QStyle>
#include <QTcpServer>
#include <QToolButton>

using logintest::LoginFixture;
using namespace std::chrono_literals;

namespace {

// Plain ASCII, because typeInto() sends its text as Latin-1 keys. Tests that remember a different
// name first use this one to show that the typed name has replaced it.
const QString kUser = QStringLiteral("operator@harbourview.example");

// Returns the first dialog in the list that is visible, has this name and is a T, or null when
// there is none. Null and hidden entries are skipped, so a dialog that has closed but is not yet
// deleted counts as gone. That makes the same call fit for waiting until a dialog opens and until
// it has closed.
template <class T> T *findDialog(navigation::Navigator &navigator, const QString &name)
{
    for (QDialog *dialog : navigator.openDialogs())
        if (dialog && dialog->isVisible() && dialog->objectName() == name)
            if (auto *typed = qobject_cast<T *>(dialog))
                return typed;
    return nullptr;
}

} // namespace

// Each test makes its own LoginFixture and shares nothing with the next but _ops and what is
// process-wide. QTest takes a slot ending in _data as the source of rows for the slot named
// without that ending, so the two names have to be changed together.
class LoginViewTest : public testsupport::TestCase {
    Q_OBJECT

    static LoginPage *showPage(LoginFixture &f, bool isLoggedOut) { return f.showPage(isLoggedOut); }

    // Types the demo user's name and password and presses "Login".
    void signIn(LoginView *view, const QString &password = QStringLiteral("secret"))
    {
        // A remembered name may already stand in the field, and without the clear the new one
        // would be added to it. The password is typed into the field as it is. These keys are sent
        // straight to the widgets, so the window need not be active, unlike with typeInto().
        view->userField()->clear();
        QTest::keyClicks(view->userField(), kUser);
        QTest::keyClicks(view->passwordField(), password);
        QTest::mouseClick(view->loginButton(), Qt::LeftButton);
    }

    // Types into whatever has the keyboard focus, as a user does.
    static void typeInto(const QString &text)
    {
        // The focus window is asked for again with each key, so the text follows the focus if a
        // window changes midway. There is no focus window until one is active, which is why
        // callers wait for that first. A character outside Latin-1 would be sent as 0.
        for (const QChar c : text)
            QTest::keyClick(QGuiApplication::focusWindow(), c.toLatin1());
    }

    // The message that failedSignInKeepsTheForm looks for when the request for a code is answered
    // with status 500.
    static QString temporaryCodeIssue()
    {
        return QStringLiteral("We're encountering a temporary issue while trying to send verification code.");
    }

    // A loopback port that nothing listens on: a server that has stopped.
    static quint16 closedPort()
    {
        // Port 0 lets the system choose a free port. The server stops listening when it goes out
        // of scope at the return, so a connection to the number handed back is refused as long as
        // no other process has taken it in the meantime.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    // A label named "serverPage" where the application root's route would
    // build the set-up page (only the controller's registration is asked for).
    static void standInForTheServerPage()
    {
        core::Registry::lazyPut<ServerController>([] { return std::shared_ptr<ServerController>(); });
        // Each call builds a new label without a parent, for the caller to take over. Its object
        // name is what the tests compare with the navigator's current page.
        navigation::Routes::setServerPage([] {
            auto *page = new QLabel(QStringLiteral("server set-up"));
            page->setObjectName(QStringLiteral("serverPage"));
            return page;
        });
    }

    // The application's look (its style, palette and style sheet), as the
    // application root applies it.
    static void applyTheAppsTheme(bool dark = false)
    {
        // The empty store in memory keeps settings of earlier tests out. The theme is registered
        // as well as applied, for code that looks it up through the Locator, and it is switched
        // before it is applied, because applying it first would put the previous look on the
        // application.
        auto theme = std::make_shared<MyTheme>(std::make_shared<MemorySettingsStore>());
        core::Locator::registerSingleton(theme);
        theme->switchTheme(dark);
        apptheme::applyTheme(*theme);
    }

    // The lambda keeps the hit as it tests for it, so the pointer returned is the dialog that
    // ended the wait. It stays null when no dialog came, so callers have to check it before using
    // it.
    OtpDialog *waitForCodeDialog(LoginFixture &f)
    {
        OtpDialog *dialog = nullptr;
        testsupport::waitOrFail(
            [&] { return (dialog = findDialog<OtpDialog>(*f.navigator, QStringLiteral("otpDialog"))); });
        return dialog;
    }

private slots:
    // The set-up's logo is fetched once, however often the window changes
    // height; a logo over the picture limit shows the error icon, and its
    // tooltip says why.
    void theLogoIsFetchedOnce_data()
    {
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("a logo") << false;
        QTest::newRow("a logo over the limit") << true;
    }
    void theLogoIsFetchedOnce()
    {
        QFETCH(bool, tooLarge);
        LoginFixture f(_ops);
        // The limit is shared by the whole process, so its old value is kept to be put back at the
        // end. 64 KiB lies between the two rows: an 80 by 40 picture is 12800 bytes even unpacked
        // at four bytes a pixel, while the padded one is over 128 KiB.
        const qint64 limitBefore = NetworkImageLoader::limits().maxBytes;
        NetworkImageLoader::limits().maxBytes = 64 * 1024;
        // The row's flag is part of the path, so the two rows use different URLs and a picture
        // remembered from the first cannot answer for the second.
        const QString path = QStringLiteral("/assets/tests/login-logo-%1.png").arg(tooLarge);
        QByteArray bytes = testsupport::pngBytes(80, 40, Qt::darkBlue);
        // The picture at the front stays the same and the zeros follow after its end, so the
        // number of bytes is the one thing that sets this row apart.
        if (tooLarge)
            bytes += QByteArray(128 * 1024, '\0');
        ops::Reply reply{200, bytes};
        reply.contentType = "image/png";
        f.ops.server.setReply("GET", path, reply);
        f.session.prefs->set(pref_keys::logoUrl, QStringLiteral("https://") + f.ops.host() + path);

        LoginView *view = showPage(f, false)->view();
        for (int height : {700, 900, 500, 760})
            f.stack->resize(1100, height);
        QLabel *logo = view->findChild<QLabel *>(QStringLiteral("loginLogo"));
        QVERIFY(logo);
        if (tooLarge)
            QTRY_COMPARE(logo->toolTip(), QStringLiteral("The picture is too large to be shown."));
        else // decoded on the pictures' worker, after the page's own pictures
            QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap().isNull(), 30000);
        // The earlier resizes came while the picture could still be on its way. This one comes
        // after it has arrived or been refused, when a view that loads the logo again on a resize
        // would send a second request.
        f.stack->resize(1100, 600);
        QCoreApplication::processEvents();
        // The server may have been asked for other things too, so requests are counted by path;
        // each comparison adds 0 or 1.
        int fetched = 0;
        for (const ops::RecordedRequest &request : f.ops.server.requests())
            fetched += request.path == path;
        QCOMPARE(fetched, 1);
        // Holds in both rows: a logo refused for its size leaves the error icon in the label, not
        // an empty label.
        QVERIFY(!logo->pixmap().isNull());
        NetworkImageLoader::limits().maxBytes = limitBefore;
    }

    // Without a platform credential store the user is told, once, that the
    // session will not be remembered: when a sign-in stores it, not on the
    // sign-in page (after a logout there is no session to remember). With a
    // platform store nothing is said.
    void tellsOnceWhenTheSessionCannotBeRemembered_data()
    {
        QTest::addColumn<bool>("keeps");
        QTest::newRow("platform store") << true;
        QTest::newRow("memory only") << false;
    }
    void tellsOnceWhenTheSessionCannotBeRemembered()
    {
        QFETCH(bool, keeps);
        LoginFixture f(_ops);
        f.session.secrets->setKeepsAcrossRestarts(keeps);
        // A message that stays until read, not a snackbar that goes by itself.
        auto notices = [&f] {
            // Lists the matching dialogs instead of stopping at the first, so that a notice shown
            // twice would be noticed. findDialog() could not tell one from two.
            QStringList found;
            for (QDialog *open : f.navigator->openDialogs())
                if (open->objectName() == QLatin1String("sessionNotRemembered"))
                    found << open->objectName();
            return found;
        };
        LoginView *view = showPage(f, true)->view();
        QCoreApplication::processEvents();
        QCOMPARE(notices().size(), 0);
        signIn(view);
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        // The dialog compares the code as soon as the sixth digit is in, with no button to press.
        // 042517 is the code of the fixture's own answer, used wherever a test does not set
        // another with answerOtp().
        QTest::keyClicks(dialog->otpWidget()->codeField(), QStringLiteral("042517"));
        QVERIFY(QTest::qWaitFor([&] { return f.commonCodeCalls == 1; }));
        // The token is handed to the store in both rows; the rows differ in whether the user is
        // told that it will not last.
        QVERIFY(f.secret(secure_keys::accessToken).has_value());
        QCOMPARE(notices().size(), keeps ? 0 : 1);
        // The sign-in page after a logout says nothing more.
        showPage(f, true);
        QCoreApplication::processEvents();
        QCOMPARE(notices().size(), keeps ? 0 : 1);
    }

    void desktopFormWithoutBiometrics()
    {
        LoginFixture f(_ops);
        // The setting and the remembered name are both in place, so a missing button and a missing
        // prompt can only come from running as a desktop. The key has to be spelled exactly like
        // this, or the setting would count as never made.
        f.session.prefs->setBool(QStringLiteral("isBiomatricEnabled"), true);
        f.session.prefs->setString(QStringLiteral("login_name"), kUser);
        LoginView *view = showPage(f, false)->view();
        // On mobile the page asks the platform as it is built, and the fake
        // platform answers at once; on the desktop it asks nothing.
        QVERIFY(testsupport::waitForQueuedCalls());
        QVERIFY(!view->biometricButton()->isVisible());
        QVERIFY(f.fakes.biometrics->reasons.isEmpty());
        QVERIFY(view->backgroundPanel()->isVisible());
        QCOMPARE(view->userField()->text(), kUser);
        QCOMPARE(view->passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(view->loginButton()->text(), QStringLiteral("Login"));
        QCOMPARE(view->goToServerButton()->text(), QStringLiteral("Go to server"));
        // The maker's logo under the form, as on the server set-up page.
        QVERIFY(view->footer()->isVisible());
        QTRY_VERIFY(!view->footer()->logo().isNull());
        // The button may sit inside a nested widget, so its top edge is mapped into the view
        // before the footer's is compared with it.
        QVERIFY(view->footer()->geometry().top() >= view->goToServerButton()->mapTo(view, QPoint()).y());
        testsupport::shoot(f.stack, QStringLiteral("login_light"));
    }

    // "Go to server" is a list entry: its icon stands beside its text, in
    // either reading direction, not at the far edge of a wide button.
    void goToServerIconStandsBesideItsText_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void goToServerIconStandsBesideItsText()
    {
        QFETCH(bool, rightToLeft);
        LoginFixture f(_ops);
        LoginView *view = showPage(f, false)->view();
        // At this width a button stretched to the form's full width would be far wider than its
        // contents, which is what moves an icon away from its text.
        f.stack->resize(1400, 800);
        view->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QPushButton *button = view->goToServerButton();
        QTRY_VERIFY(button->isVisible());
        // The size hint is the room that icon and text need side by side; a button no wider than
        // that, give or take two pixels, has no space in which to part them. This holds for both
        // directions, so the position of the icon itself need not be measured.
        QVERIFY2(button->width() <= button->sizeHint().width() + 2,
                 qPrintable(QStringLiteral("%1 > %2").arg(button->width()).arg(button->sizeHint().width())));
    }

    // The fields take the form's share, not a fixed 800 pixels: at 1024 the
    // picture keeps about two thirds, and the window may be narrower.
    void formAndPictureShareTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1600") << 1600;
    }

    void formAndPictureShareTheWidth()
    {
        QFETCH(int, width);
        LoginFixture f(_ops);
        LoginView *view = showPage(f, false)->view();
        f.stack->resize(width, 720);
        QTRY_COMPARE(view->width(), width);
        QCoreApplication::processEvents();
        // In whole numbers this asks for at least 614 of 1024 pixels and 960 of 1600. What is left
        // for the form is then at most 410 and 640 pixels, and the field has to keep 300 of them.
        QVERIFY2(view->backgroundPanel()->width() >= width * 6 / 10,
                 qPrintable(QString::number(view->backgroundPanel()->width())));
        const int field = view->userField()->width();
        QVERIFY2(field >= 300 && field <= 800, qPrintable(QString::number(field)));
        QCOMPARE(view->passwordField()->width(), field);
        // The right end of the field, mapped into the view, must not reach under the picture.
        QVERIFY(view->userField()->mapTo(view, QPoint(field, 0)).x() <= view->backgroundPanel()->x());
        // The layout's own minimum lies well below both tested widths, so the sizes above come
        // from how the space is shared and not from a layout that could not shrink further.
        QVERIFY2(view->minimumSizeHint().width() < 700,
                 qPrintable(QString::number(view->minimumSizeHint().width())));
        testsupport::shoot(f.stack, QStringLiteral("login_width_%1").arg(width));
    }

    void busyReplacesFormUntilAnswered()
    {
        LoginFixture f(_ops);
        // Held back for 400 ms so that the busy page is still up when the checks after the click
        // run. An answer that came at once could have ended it already.
        ops::Reply slow = ops::Reply::json(f.loginAnswer({{"status", false}, {"message", "Wrong password"}}));
        slow.delayMs = 400;
        f.ops.server.setReply("POST", QStringLiteral("/login"), slow);
        LoginView *view = showPage(f, true)->view();
        signIn(view);
        // Checked without waiting: the busy state has to be set while the click itself is handled.
        // A gap before it would leave the button enabled for a second click and a second request.
        QVERIFY(view->isShowingBusy());
        QVERIFY(view->busyIndicator()->isVisible());
        QVERIFY(!view->loginButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !view->isShowingBusy(); }));
        // A single request in total shows that neither the busy page nor the refusal made the view
        // send the form again.
        QCOMPARE(f.ops.server.requestsTo(QStringLiteral("/login")).size(), 1);
        QCOMPARE(f.snackbarMessages(), QStringList{QStringLiteral("Failed! | Wrong password")});
        // The form comes back with what was typed.
        QCOMPARE(view->userField()->text(), kUser);
        QCOMPARE(view->passwordField()->text(), QStringLiteral("secret"));
    }

    // A sign-in that fails gives the form back as it was typed, with the
    // focus in the password field: Enter tries again.
    void failedSignInKeepsTheForm_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("signInBy");
        // The field that takes the focus back: the one typed in last; after
        // a click on "Login", the password. Each way leaves the focus
        // elsewhere while the sign-in runs.
        QTest::newRow("refused") << "refused"
                                 << "Wrong password"
                                 << "Return in the password";
        QTest::newRow("server stopped") << "stopped"
                                        << "Connection Error"
                                        << "Return in the password";
        QTest::newRow("no code sent") << "no code" << temporaryCodeIssue() << "Return in the password";
        QTest::newRow("refused, Return in the user name") << "refused"
                                                          << "Wrong password"
                                                          << "Return in the user name";
        QTest::newRow("refused, a click on Login") << "refused"
                                                   << "Wrong password"
                                                   << "a click on Login";
    }
    void failedSignInKeepsTheForm()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(QString, signInBy);
        LoginFixture f(_ops);
        // The three failures strike at different points. "refused" is the server's own answer to
        // the login, "no code" lets the login pass and fails the request for a code, and "stopped"
        // points the base address at a port without a listener, so that no answer comes at all.
        // Each has to be in place before the form is sent.
        if (failure == QLatin1String("refused"))
            f.answerLogin(f.loginAnswer({{"status", false}, {"message", "Wrong password"}}));
        else if (failure == QLatin1String("no code"))
            f.answerOtp("{}", 500);
        else
            SessionValues::current().baseUrl =
                QStringLiteral("https://127.0.0.1:%1/api/mobile-app").arg(closedPort());
        LoginView *view = showPage(f, true)->view();
        QVERIFY(QTest::qWaitForWindowActive(f.stack));
        QTRY_COMPARE(QApplication::focusWidget(), view->userField());
        typeInto(kUser);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        // The space belongs to the password: the field, the controller and the request body are
        // all compared with it further down, so a step that removed or split at blanks would be
        // caught.
        typeInto(QStringLiteral("se cret"));
        QLineEdit *typedLast = view->passwordField();
        // A refused connection can show the busy page and end it within one
        // turn of the event loop: what happens meanwhile is recorded as it happens.
        QWidget *busyPage = view->busyIndicator()->parentWidget();
        // The view's layout shows one page at a time, and the parent of the busy dots is the page
        // to watch for. Its currentChanged signal reports a page even when it is replaced before
        // the test looks again.
        auto *pages = qobject_cast<QStackedLayout *>(view->layout());
        QVERIFY(pages);
        bool busyShown = false;
        bool focusLeft = false;
        const QMetaObject::Connection shownWatch =
            connect(pages, &QStackedLayout::currentChanged, this, [&busyShown, pages, busyPage] {
                busyShown = busyShown || pages->currentWidget() == busyPage;
            });
        // typedLast is captured by reference, so the watch goes by the new field when typedLast is
        // changed below.
        const QMetaObject::Connection focusWatch = connect(
            qApp, &QApplication::focusChanged, this,
            [&focusLeft, &typedLast](QWidget *old, QWidget *) { focusLeft = focusLeft || old == typedLast; });
        // Both lambdas write to local variables, and a failed check leaves the function early.
        // Without the guard a later signal would write to variables that no longer exist, since
        // the receiver, the test object, lives on.
        const auto unwatch = qScopeGuard([&] {
            disconnect(shownWatch);
            disconnect(focusWatch);
        });
        if (signInBy == QLatin1String("a click on Login")) {
            QTest::mouseClick(view->loginButton(), Qt::LeftButton);
        } else {
            if (signInBy == QLatin1String("Return in the user name")) {
                // Goes back from the password to the user name, so that Return is pressed in the
                // other field and the focus has to come back there.
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Backtab, Qt::ShiftModifier);
                typedLast = view->userField();
            }
            QCOMPARE(QApplication::focusWidget(), typedLast);
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        }
        // While the sign-in runs the form is hidden and the focus leaves it.
        QTRY_VERIFY(busyShown);
        QTRY_VERIFY(focusLeft);
        // The long limit leaves time for a connection to fail on its own. The snackbar is the
        // first sign common to the three kinds of failure.
        QTRY_COMPARE_WITH_TIMEOUT(f.snackbarMessages().size(), 1, 20000);
        QVERIFY2(f.snackbarMessages().constFirst().contains(message),
                 qPrintable(f.snackbarMessages().join('\n')));
        QTRY_VERIFY(!view->isShowingBusy());
        QCOMPARE(view->userField()->text(), kUser);
        QCOMPARE(view->passwordField()->text(), QStringLiteral("se cret"));
        // The controller holds a copy of the password apart from the field. Both have to survive
        // the failure, or the form would show one thing and the next try would send another.
        QCOMPARE(core::Registry::find<LoginController>().password(), QStringLiteral("se cret"));
        QTRY_COMPARE(QApplication::focusWidget(), typedLast);

        // Nothing is typed or clicked before this Return, so a second message can only come if the
        // focus is back in a field that submits and both values are still there.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(f.snackbarMessages().size(), 2, 20000);
        // A stopped server records no requests, so in that row the second snackbar is the whole
        // proof of the second try.
        if (failure != QLatin1String("stopped")) {
            const auto sent = f.ops.server.requestsTo(QStringLiteral("/login"));
            QCOMPARE(sent.size(), 2);
            QCOMPARE(f.bodyOf(sent.last()).at("password").as_string(), "se cret");
        }
        QCOMPARE(f.commonCodeCalls, 0);
    }

    // The user types at once, with no click: the name into the field that has
    // the focus when the page shows (a remembered name is replaced), Tab to
    // the password, Enter to sign in, then the code into the dialog's boxes.
    void typedWithoutAClick_data()
    {
        QTest::addColumn<bool>("isLoggedOut");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("first start") << false << QString();
        QTest::newRow("after server set-up") << true << QString();
        QTest::newRow("after a logout") << true << QStringLiteral("engineer@harbourview.example");
    }
    void typedWithoutAClick()
    {
        QFETCH(bool, isLoggedOut);
        QFETCH(QString, remembered);
        LoginFixture f(_ops);
        if (!remembered.isEmpty())
            f.session.prefs->setString(QStringLiteral("login_name"), remembered);
        if (isLoggedOut) {
            // The page before (server set-up, a module's page) had a field in use.
            auto *before = new QLineEdit;
            f.navigator->replaceAll(before);
            // A widget gets the keyboard focus only inside an active window. The old page is
            // therefore shown and activated first; otherwise there would be no focus for the
            // sign-in page to take over.
            f.stack->show();
            QVERIFY(QTest::qWaitForWindowActive(f.stack));
            before->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), before);
        }
        LoginView *view = showPage(f, isLoggedOut)->view();
        // The remembered name has to be in the field before the typing starts. The request below
        // then carries kUser alone, which shows that the first key replaced the old name and was
        // not added to it.
        QCOMPARE(view->userField()->text(), remembered);
        QVERIFY(QTest::qWaitForWindowActive(f.stack));
        QTRY_COMPARE(QApplication::focusWidget(), view->userField());
        typeInto(kUser);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        typeInto(QStringLiteral("harbour-demo"));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        const auto sent = f.ops.server.requestsTo(QStringLiteral("/login"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(f.bodyOf(sent.first()).at("username").as_string(), kUser.toStdString());
        QCOMPARE(f.bodyOf(sent.first()).at("password").as_string(), "harbour-demo");

        // The dialog is a window of its own and typeInto() follows the focus window. Digits sent
        // before the dialog is active would land in the page behind it.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog->otpWidget()->codeField());
        typeInto(QStringLiteral("042517"));
        QTRY_COMPARE(f.commonCodeCalls, 1);
        // Checked without a wait, as the dialog has to be gone by the time the sign-in has been
        // counted as finished.
        QVERIFY(!findDialog<OtpDialog>(*f.navigator, QStringLiteral("otpDialog")));
    }

    void countdownStart_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        // Timers are in seconds. Without otp_timer the model's 120 apply and show as 2:00; 75
        // shows as 1:15, and 5 is padded to 0:05. The last row sends the largest 32-bit number,
        // which is cut to 600 seconds.
        QTest::newRow("no timer") << QByteArray(
                                         R"({"status":true,"message":"sent","otp":123456,"otp_ref_no":"R1"})")
                                  << "2:00";
        QTest::newRow("75 seconds") << QByteArray(
                                           R"({"status":true,"message":"sent","otp":123456,"otp_timer":75})")
                                    << "1:15";
        QTest::newRow("5 seconds") << QByteArray(
                                          R"({"status":true,"message":"sent","otp":123456,"otp_timer":5})")
                                   << "0:05";
        // The server's lifetime is held to ten minutes.
        QTest::newRow("absurd timer")
            << QByteArray(R"({"status":true,"message":"sent","otp":123456,"otp_timer":2147483647})")
            << "10:00";
    }
    void countdownStart()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        LoginFixture f(_ops);
        f.clock = [] { return qint64(1000000); }; // time stands still: the start is what shows
        f.answerOtp(answer);
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        auto *expiry = dialog->findChild<QLabel *>(QStringLiteral("otpExpiry"));
        QVERIFY(expiry->isVisible());
        QVERIFY2(expiry->text().endsWith(QStringLiteral("will expire in ") + shown),
                 qPrintable(expiry->text()));
        QVERIFY(dialog->otpWidget()->codeField()->isVisible());
        // The link for a new code stays hidden as long as the current one can still be used.
        QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("resendLink"))->isVisible());
    }

    // The countdown keeps to the clock, not to the number of timer ticks.
    void countdownFollowsTheClock()
    {
        LoginFixture f(_ops);
        // The clock counts in milliseconds and reads this variable by reference, so time moves for
        // the dialog just when the test adds to it. It has to be set before the sign-in, because
        // the start of the countdown is taken from it.
        qint64 now = 5000;
        f.clock = [&now] { return now; };
        f.answerOtp(R"({"status":true,"message":"sent","otp":123456,"otp_timer":75,"otp_ref_no":"R2"})");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        auto *expiry = dialog->findChild<QLabel *>(QStringLiteral("otpExpiry"));
        QVERIFY(expiry->text().endsWith(QStringLiteral("will expire in 1:15")));
        // The code was opened at 5000 with 75 seconds, so it ends at 80000. At 5999 there are
        // 74.001 seconds left, which still count as 75; at 6000 exactly 74 are left and the text
        // goes to 1:14. The remaining time is thus rounded up, and 0 is reached when the last
        // millisecond has gone and not before.
        now += 999;
        QTest::qWait(OtpWidget::kTickMs * 2); // ticks come, the clock has not reached the next second
        QCOMPARE(dialog->otpWidget()->remainingSeconds(), 75);
        now += 1;
        QTRY_VERIFY2(expiry->text().endsWith(QStringLiteral("will expire in 1:14")),
                     qPrintable(expiry->text()));
        // A long pause (a late timer, a suspended machine) skips the seconds it missed.
        now += 60000;
        // At 66000 there are 14000 ms left. A countdown that took one second off per tick would
        // still be near 74 here. The wait is for the next tick, which reads the clock again.
        QTRY_COMPARE(dialog->otpWidget()->remainingSeconds(), 14);
        now += 14000;
        // The clock is now at 80000, the exact end. The same tick that reaches 0 has to change the
        // boxes for the expired text, as the checks below do not wait.
        QTRY_COMPARE(dialog->otpWidget()->remainingSeconds(), 0);
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("otpExpired"))->isVisible());
        QVERIFY(!dialog->otpWidget()->codeField()->isVisible());
    }

    void expiredCodeOffersResend()
    {
        LoginFixture f(_ops);
        f.answerOtp(R"({"status":true,"message":"sent","otp":123456,"otp_timer":1,"otp_ref_no":"HV-9"})");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        // The timer of one second is waited out here without a clock of the test's own, so the
        // limit of three seconds leaves room for a slow run.
        QVERIFY(QTest::qWaitFor([&] { return dialog->otpWidget()->remainingSeconds() == 0; }, 3000));
        QVERIFY(!dialog->otpWidget()->codeField()->isVisible());
        auto *expired = dialog->findChild<QLabel *>(QStringLiteral("otpExpired"));
        QVERIFY(expired->isVisible());
        // U+2068 and U+2069 are invisible Unicode isolates around the reference number. They keep
        // its characters in order when the sentence around it reads right to left, and being part
        // of the text they have to be part of the comparison.
        QCOMPARE(expired->text(), QStringLiteral("Your OTP [ Ref. No. : \u2068HV-9\u2069 ] expired."));
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("resendLink"))->isVisible());
    }

    void zeroTimerIsExpiredAtOnce_data()
    {
        // Rows for zeroTimerIsExpiredAtOnce, which is defined further down. They set a sent 0 or
        // -30 apart from a missing timer: a missing one means 120 seconds, while these leave no
        // time at all.
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("zero") << QByteArray(R"({"status":true,"message":"sent","otp":123456,"otp_timer":0})");
        QTest::newRow("negative") << QByteArray(
            R"({"status":true,"message":"sent","otp":123456,"otp_timer":-30})");
    }

    // The reference number is the server's text: shown as it is, never as HTML.
    void referenceNumberIsPlainText()
    {
        LoginFixture f(_ops);
        // The number contains tags that a QLabel left on its automatic format would take for rich
        // text, and an img tag could make it open the named file. The backslashes are escaped
        // twice, once for C++ and once for JSON.
        f.answerOtp("{\"status\":true,\"message\":\"sent\",\"otp\":123456,"
                    "\"otp_ref_no\":\"<b>HV</b><img src=\\\"/etc/hostname\\\">\"}");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        auto *expiry = dialog->findChild<QLabel *>(QStringLiteral("otpExpiry"));
        QCOMPARE(expiry->textFormat(), Qt::PlainText);
        QVERIFY2(expiry->text().contains(
                     QStringLiteral("[ Ref. No. : \u2068<b>HV</b><img src=\"/etc/hostname\">\u2069 ]")),
                 qPrintable(expiry->text()));
        // The expired text shows the same number later on, so its format matters although the
        // countdown is still running here.
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("otpExpired"))->textFormat(), Qt::PlainText);
    }

    // Every text of the code dialog differs from the dialog's background, in
    // the light and in the dark theme.
    void codeDialogIsReadableInBothThemes()
    {
        LoginFixture f(_ops);
        auto settings = std::make_shared<MemorySettingsStore>();
        auto theme = std::make_shared<MyTheme>(settings);
        core::Locator::registerSingleton(theme);
        f.answerOtp(R"({"status":true,"message":"sent","otp":123456,"otp_ref_no":"HV-1"})");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        // The same open dialog goes through both themes, so the test also covers a dialog that has
        // to follow a switch made while it is showing.
        for (bool dark : {false, true}) {
            theme->switchTheme(dark);
            apptheme::applyTheme(*theme);
            QCoreApplication::processEvents();
            const QImage shot = dialog->grab().toImage();
            // Three pixels in from the lower left corner, where no text is expected. Comparing it
            // with the palette first makes sure that the sampled colour is the background before
            // the texts are measured against it.
            const QColor background = shot.pixelColor(3, shot.height() - 3);
            QCOMPARE(background.rgb(), dialog->palette().color(QPalette::Window).rgb());
            int texts = 0;
            for (QLabel *label : dialog->otpWidget()->findChildren<QLabel *>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                ++texts;
                // The colour that the label's palette gives for its text. Lightness runs from 0 to
                // 255, and a difference of more than 80 is demanded whichever of the two is the
                // lighter.
                const QColor ink = label->palette().color(label->foregroundRole());
                QVERIFY2(qAbs(ink.lightness() - background.lightness()) > 80,
                         qPrintable(QStringLiteral("%1: %2 on %3 (%4)")
                                        .arg(label->text().left(30), ink.name(), background.name(),
                                             dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            }
            // Guards the loop above, which skips hidden and empty labels: if a text vanished, the
            // loop would pass without having looked at it. The number holds while the countdown
            // runs and has to change when a text is added to that state or taken from it.
            QCOMPARE(texts, 7); // every text of the code dialog
            // The title is really painted in a colour far from the background.
            QLabel *title = dialog->otpWidget()->findChildren<QLabel *>().first();
            const QImage titleShot = title->grab().toImage();
            // A style sheet can overrule the palette, so the title is measured in its pixels too.
            // The two values start at the wrong ends, 255 and 0, so that the first pixel replaces
            // both; text that is really painted then drives them more than 80 apart.
            int darkest = 255, lightest = 0;
            for (int y = 0; y < titleShot.height(); ++y)
                for (int x = 0; x < titleShot.width(); ++x) {
                    const int l = titleShot.pixelColor(x, y).lightness();
                    darkest = qMin(darkest, l);
                    lightest = qMax(lightest, l);
                }
            QVERIFY2(lightest - darkest > 80,
                     qPrintable(QStringLiteral("%1..%2").arg(darkest).arg(lightest)));
            testsupport::shoot(dialog,
                               dark ? QStringLiteral("otp_dialog_dark") : QStringLiteral("otp_dialog_light"));
        }
    }

    // The code dialog in Arabic: every line that reads right to left keeps
    // its first letter whole at the right edge ("Your OTP [ Ref. No. :
    // HV-2041 ]" lost the right-hand part of its first Arabic letter), in
    // the light and the dark theme.
    void arabicCodeDialogCutsNoLetter_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void arabicCodeDialogCutsNoLetter()
    {
        QFETCH(bool, dark);
        LoginFixture f(_ops);
        applyTheAppsTheme(dark);
        const QLocale arabic(QLocale::Arabic);
        QLocale::setDefault(arabic);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // Direction and theme belong to the application, not to the fixture. The guard puts them
        // back on a failed check too, which would otherwise leave the following tests reading
        // right to left.
        const auto restore = qScopeGuard([] {
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            apptheme::applyTheme(MyTheme(std::make_shared<MemorySettingsStore>()));
        });
        // Installed before the sign-in, so that the dialog is built in Arabic from the start and
        // is not translated while it is open.
        l10n::LocalizationScope::install(f.stack, arabic);
        f.answerOtp(R"({"status":true,"message":"sent","otp":123456,"otp_ref_no":"HV-2041","otp_timer":90})");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->otpWidget()->layoutDirection(), Qt::RightToLeft);
        QCoreApplication::processEvents();
        auto *expiry = dialog->findChild<QLabel *>(QStringLiteral("otpExpiry"));
        QVERIFY(expiry && expiry->isVisible());
        QVERIFY(expiry->text().contains(QStringLiteral("HV-2041")));
        int checked = 0;
        for (QLabel *label : dialog->otpWidget()->findChildren<QLabel *>()) {
            // Goes by the direction of the text itself and not of the layout, so lines that do not
            // begin in Arabic are left out.
            if (!label->isVisible() || !label->text().isRightToLeft())
                continue;
            // In a right-to-left layout an alignment to the left means the leading side, which is
            // the right edge on screen. visualAlignment gives the side as it is seen, and that is
            // the edge where the first letter stands.
            const Qt::Alignment side = QStyle::visualAlignment(Qt::RightToLeft, label->alignment());
            if (!(side & Qt::AlignRight))
                continue; // centred: room on both sides
            ++checked;
            const testsupport::InkGaps gaps = testsupport::inkGaps(label);
            // The gaps are the pixels between the painted text and the edges of its label. One
            // free column on the right shows that the first letter ends inside the label; on the
            // left, where the line ends, the ink may reach the edge but not pass it.
            QVERIFY2(gaps.left >= 0 && gaps.right >= 1,
                     qPrintable(QStringLiteral("%1: the first letter touches the right edge (%2 px room)")
                                    .arg(label->text().left(24))
                                    .arg(gaps.right)));
        }
        // Without a minimum the test would pass with no label measured, for instance if the dialog
        // had opened in English.
        QVERIFY2(checked >= 3, qPrintable(QString::number(checked)));
        testsupport::shoot(dialog, dark ? QStringLiteral("otp_dialog_arabic_dark")
                                        : QStringLiteral("otp_dialog_arabic_light"));
    }

    // A keyring that does not answer while the session is stored: after a
    // moment the busy screen says that the sign-in waits for the system
    // keyring and how long at most, counting down, in the chosen language;
    // once the keyring answers the words go and the sign-in goes on.
    void aSlowKeyringSaysWhatTheSignInWaitsFor_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::newRow("en") << "en" << false;
        QTest::newRow("en dark") << "en" << true;
        QTest::newRow("de") << "de" << false;
        QTest::newRow("ar") << "ar" << false;
    }
    void aSlowKeyringSaysWhatTheSignInWaitsFor()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        LoginFixture f(_ops);
        applyTheAppsTheme(dark);
        const auto restore =
            qScopeGuard([] { apptheme::applyTheme(MyTheme(std::make_shared<MemorySettingsStore>())); });
        // Wraps the fixture's own store and holds back the access token until release() is called.
        // It is given the keychain's real time limit, so that the seconds shown are the ones a
        // user would see. It has to replace the registered storage before the page is shown and
        // the sign-in looks for it.
        auto held = std::make_shared<testsupport::HeldSecureStore>(
            QString::fromLatin1(secure_keys::accessToken), KeychainSecureStore::kDefaultTimeLimit,
            f.session.secrets);
        core::Registry::replace<MySecureStorage>(std::make_shared<MySecureStorage>(held));
        const QLocale locale(language);
        l10n::LocalizationScope::install(f.stack, locale);
        // Without a second factor the sign-in goes from the login answer straight to storing the
        // session, so no code dialog comes between the click and the held write.
        f.answerLogin(f.loginAnswer({{"is_two_factor_auth", false}}));
        LoginView *view = showPage(f, true)->view();
        signIn(view);
        // From here on the write is known to be held, so the busy page below belongs to the wait
        // for the keyring and not to the request before it.
        QTRY_COMPARE(held->waiting(), 1);
        QVERIFY(view->isShowingBusy());
        QLabel *wait = view->keyringWaitLabel();
        QTRY_VERIFY(wait->isVisible());
        const auto texts = lookupAppLocalizations(locale);
        // At most the keyring's 15 seconds, less the moment before the words.
        const qint64 limit = KeychainSecureStore::kDefaultTimeLimit.count() / 1000;
        // With a limit of 15 seconds the words start at 15 or at 14, depending on how much of the
        // first second has passed when they come up. Both are accepted, so that the test does not
        // hang on the moment it happens to look.
        QVERIFY2(wait->text() == texts->keyringWaiting(limit) ||
                     wait->text() == texts->keyringWaiting(limit - 1),
                 qPrintable(wait->text()));
        // Two steps further, 13 of 15 seconds, proves that the number really counts down while the
        // store is still held.
        QTRY_COMPARE_WITH_TIMEOUT(wait->text(), texts->keyringWaiting(limit - 2), 4000);
        QCOMPARE(wait->layoutDirection(), locale.textDirection());
        // Whole: as high as its lines need, and wider than the busy dots.
        QVERIFY(wait->height() >= wait->heightForWidth(wait->width()));
        QVERIFY(wait->width() > view->busyIndicator()->width());
        testsupport::shoot(f.stack, QStringLiteral("login_keyring_wait_%1")
                                        .arg(QString::fromLatin1(QTest::currentDataTag()))
                                        .replace(QLatin1Char(' '), QLatin1Char('_')));
        // As long as the token is not stored the sign-in must not go on, so nothing may be counted
        // before release().
        QCOMPARE(f.commonCodeCalls, 0);
        held->release();
        QTRY_COMPARE(f.commonCodeCalls, 1);
        QVERIFY(!wait->isVisible());
        // Read back through the fixture: the held write has reached the store behind the wrapper
        // with its value intact.
        QCOMPARE(f.secret(secure_keys::accessToken),
                 std::optional<QString>(QStringLiteral("demo-access-token-harbourview-0001")));
    }

    // The help over the code dialog in the dark theme: a framed window with a
    // solid background of its own that covers what it stands over, its texts
    // readable on it, and the code dialog dimmed behind it.
    void helpDialogStandsOutOverTheCodeInTheDarkTheme()
    {
        LoginFixture f(_ops);
        auto settings = std::make_shared<MemorySettingsStore>();
        auto theme = std::make_shared<MyTheme>(settings);
        core::Locator::registerSingleton(theme);
        theme->switchTheme(true);
        apptheme::applyTheme(*theme);
        f.answerOtp(R"({"status":true,"message":"sent","otp":123456,"otp_ref_no":"HV-1","otp_type":1})");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        // Opened by a direct call, since what counts here is how the window looks. The way there
        // by Tab and Return is covered by helpByKeyboardGivesTheBoxesTheFocusBack.
        dialog->otpWidget()->openHelpDialog();
        ChoiceDialog *help = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (help = findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("helpDialog"))); }));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCoreApplication::processEvents();
        QVERIFY(help->isWindow());
        QVERIFY(help->findChild<navigation::DialogFrame *>());
        const QColor background = help->palette().color(QPalette::Window);
        QVERIFY(background.lightness() < 100); // the dark theme's
        QCOMPARE(background.alpha(), 255);
        const QImage helpShot = help->grab().toImage();
        // The palette says what the background should be and the grabbed pixel what was painted.
        // Together with the alpha of 255 above this shows that the code dialog cannot shine
        // through.
        QCOMPARE(helpShot.pixelColor(3, helpShot.height() - 3).rgb(), background.rgb());
        // Every text lies inside the help window and reads on its background.
        const QRect inside = help->rect();
        // The labels are counted for the same reason as in codeDialogIsReadableInBothThemes: the
        // loop skips what is hidden or empty.
        int helpTexts = 0;
        for (QLabel *label : help->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            ++helpTexts;
            QVERIFY(inside.contains(QRect(label->mapTo(help, QPoint(0, 0)), label->size())));
            const QColor ink = label->palette().color(label->foregroundRole());
            QVERIFY2(qAbs(ink.lightness() - background.lightness()) > 80,
                     qPrintable(label->text().left(30) + QLatin1Char(' ') + ink.name()));
        }
        // The number belongs to otp_type 1, for which the help lists three bullets; with another
        // type there are fewer.
        QCOMPARE(helpTexts, 5); // every text of the help window
        // The code boxes behind it are dimmed.
        auto *dim = dialog->findChild<navigation::DialogBackdrop *>();
        // The backdrop is a child of the code dialog and not of the help, and it has to cover the
        // dialog's whole area, including the parts that the help leaves free.
        QVERIFY(dim);
        QVERIFY(dim->isVisible());
        QCOMPARE(dim->geometry(), dialog->rect());
        // What a person sees: the code dialog with the help window over it.
        QImage seen = dialog->grab().toImage();
        {
            // The inner block ends the painter before the picture is handed on; it must not still
            // be painting on the image when that is saved.
            QPainter painter(&seen);
            painter.drawImage(help->mapToGlobal(QPoint(0, 0)) - dialog->mapToGlobal(QPoint(0, 0)), helpShot);
        }
        QVERIFY(testsupport::shootImage(seen, QStringLiteral("otp_help_dark")));
        QTest::mouseClick(help->choice(QStringLiteral("ok")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&] { return !findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("helpDialog")); }));
    }

    void zeroTimerIsExpiredAtOnce()
    {
        QFETCH(QByteArray, answer);
        LoginFixture f(_ops);
        f.answerOtp(answer);
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        // Checked without waiting for a tick: the dialog has to open in its expired state and must
        // not show the boxes even for a moment.
        QVERIFY(!dialog->otpWidget()->codeField()->isVisible());
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("resendLink"))->isVisible());
    }

    void wrongThenRightCodeWithLeadingZero()
    {
        LoginFixture f(_ops);
        LoginView *view = showPage(f, true)->view();
        signIn(view);
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        testsupport::shoot(dialog, QStringLiteral("otp_dialog"));
        OtpCodeField *code = dialog->otpWidget()->codeField();
        // The digits of the right code with the zero moved from the front to the end. They have to
        // be told apart by place, although 042517 reaches the page as the number 42517.
        QTest::keyClicks(code, QStringLiteral("425170"));
        auto *error = dialog->findChild<QLabel *>(QStringLiteral("otpError"));
        QCOMPARE(error->text(), QStringLiteral("The OTP you provided is incorrect."));
        QVERIFY(error->isVisible());
        QVERIFY(code->errorState());
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.commonCodeCalls, 0);
        // The flag for a finished sign-in must not be written by a wrong code, even though the
        // server has accepted the password by now.
        QVERIFY(!f.session.prefs->containsKey(QStringLiteral("login")));

        // The keys go where the dialog's focus is, with no click first.
        QCOMPARE(dialog->focusWidget(), code);
        // The wrong digits stay in the boxes for the user to correct, so six presses are needed to
        // empty them. A seventh digit would find no box.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Backspace);
        QCOMPARE(code->text(), QString());
        QTest::keyClicks(code, QStringLiteral("042517"));
        QVERIFY(QTest::qWaitFor([&] { return f.commonCodeCalls == 1; }));
        QVERIFY(!findDialog<OtpDialog>(*f.navigator, QStringLiteral("otpDialog")));
        QVERIFY(f.snackbarMessages().contains(
            QStringLiteral("Success! | Your OTP has been successfully validated.")));
        // Up to this point the token was held as pending. Once the code is right it goes into the
        // secure store and the flag is set, and nothing may be left pending.
        QCOMPARE(f.secret(secure_keys::accessToken),
                 std::optional<QString>(QStringLiteral("demo-access-token-harbourview-0001")));
        QCOMPARE(f.session.prefs->getBool(QStringLiteral("login")), std::optional<bool>(true));
        QVERIFY(!f.service->hasPendingToken());
    }

    void resendReplacesTheCode()
    {
        LoginFixture f(_ops);
        // Tells the first request for a code from the second. The first code runs out after a
        // second, which brings up the link; the second is a different code with its own timer, so
        // the checks can tell which of the two is in force.
        int codeRequests = 0;
        f.ops.server.setHandler("POST", QStringLiteral("/otp_login"), [&](const ops::RecordedRequest &) {
            ++codeRequests;
            return ops::Reply::json(codeRequests == 1
                                        ? R"({"status":true,"message":"sent","otp":111111,"otp_timer":1})"
                                        : R"({"status":true,"message":"sent","otp":731904,"otp_timer":60})");
        });
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        OtpWidget *widget = dialog->otpWidget();
        QVERIFY(QTest::qWaitFor([&] { return widget->remainingSeconds() == 0; }, 3000));
        // Sent as the label's own signal, because the place of the link inside the text depends on
        // font and language. Reaching it by keyboard is covered by resendByKeyboard.
        emit dialog->findChild<QLabel *>(QStringLiteral("resendLink"))->linkActivated(QStringLiteral("#"));
        ChoiceDialog *confirm = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return (confirm = findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("resendDialog")));
        }));
        QVERIFY(confirm->findChildren<QLabel *>().size() >= 2);
        QTest::mouseClick(confirm->choice(QStringLiteral("yesPlease")), Qt::LeftButton);
        // The count goes up as the request arrives, before its answer has been worked in. Waiting
        // for isResending() to end as well makes sure that the new code and timer are in place.
        QVERIFY(QTest::qWaitFor([&] { return codeRequests == 2 && !widget->isResending(); }));
        // The remaining time is rounded up, so 60 holds during the first second after the answer.
        // It is therefore read before the other checks.
        QCOMPARE(widget->remainingSeconds(), 60);
        QVERIFY(widget->codeField()->isVisible());
        QVERIFY(f.snackbarMessages().contains(
            QStringLiteral("Success! | A new OTP has been sent to your registered email address.")));
        // The bearer header of the resend is the pending token as well.
        QCOMPARE(f.ops.server.requestsTo(QStringLiteral("/otp_login")).last().header("Authorization"),
                 QByteArray("Bearer demo-access-token-harbourview-0001"));

        // The first code would have been right before the resend; now it must be refused like any
        // other wrong one.
        QTest::keyClicks(widget->codeField(), QStringLiteral("111111"));
        QVERIFY(widget->codeField()->errorState());
        QCOMPARE(f.commonCodeCalls, 0);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(widget->codeField(), Qt::Key_Backspace);
        QTest::keyClicks(widget->codeField(), QStringLiteral("731904"));
        QVERIFY(QTest::qWaitFor([&] { return f.commonCodeCalls == 1; }));
    }

    void failedResendOffersTheLinkAgain()
    {
        LoginFixture f(_ops);
        int codeRequests = 0;
        // A timer of 0 makes the first code expired as the dialog opens, so a resend is on offer
        // without waiting. The second request is answered with status 500.
        f.ops.server.setHandler("POST", QStringLiteral("/otp_login"), [&](const ops::RecordedRequest &) {
            ++codeRequests;
            return codeRequests == 1
                       ? ops::Reply::json(R"({"status":true,"message":"sent","otp":111111,"otp_timer":0})")
                       : ops::Reply::json("{}", 500);
        });
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        dialog->otpWidget()->openResendDialog();
        ChoiceDialog *confirm = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return (confirm = findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("resendDialog")));
        }));
        QTest::mouseClick(confirm->choice(QStringLiteral("yesPlease")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return codeRequests == 2 && !dialog->otpWidget()->isResending(); }));
        // Compared with the text exactly as it is shown, which has no space after "time."; a
        // change to the wording has to be made in both places.
        QVERIFY(f.snackbarMessages().contains(QStringLiteral(
            "Failed! | Oops! We couldn't send the verification code at this time.Please try again later.")));
        // The failure leaves the old code expired, so the link has to be there for another try and
        // the dialog must not close.
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("resendLink"))->isVisible());
        QVERIFY(dialog->isVisible());
    }

    void helpBulletsFollowWhereTheCodeWent_data()
    {
        QTest::addColumn<int>("otpType");
        QTest::addColumn<QStringList>("bullets");
        // Ends the list for each kind of delivery. Types 0 and 1 put their own advice in front of
        // it, and another value, such as 2, shows this line alone.
        const QString later =
            QStringLiteral("\u2022 Try again in a few minutes - There might be a temporary delay.");
        QTest::newRow("e-mail")
            << 0
            << QStringList{QStringLiteral("\u2022 Check your spam folder - The OTP might be hiding there."),
                           later};
        QTest::newRow("text message")
            << 1
            << QStringList{
                   QStringLiteral("\u2022 Check your phone for a text message containing the OTP code."),
                   QStringLiteral(
                       "\u2022 Make sure your phone has good signal strength and isn't in airplane mode."),
                   later};
        QTest::newRow("other") << 2 << QStringList{later};
    }
    void helpBulletsFollowWhereTheCodeWent()
    {
        QFETCH(int, otpType);
        QFETCH(QStringList, bullets);
        LoginFixture f(_ops);
        f.answerOtp(QStringLiteral(R"({"status":true,"message":"sent","otp":123456,"otp_type":%1})")
                        .arg(otpType)
                        .toUtf8());
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        // The second label of the widget, after the title. It is found by its place among the
        // labels, so one added in front of it would move the index.
        auto *info = dialog->otpWidget()->findChildren<QLabel *>().at(1);
        // The text knows two cases: 0 names the e-mail address and the other values the mobile
        // number, also 2, for which the help has no advice of its own.
        QVERIFY(info->text().endsWith(otpType == 0 ? QStringLiteral("email address.")
                                                   : QStringLiteral("mobile number.")));
        dialog->otpWidget()->openHelpDialog();
        ChoiceDialog *help = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (help = findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("helpDialog"))); }));
        // The order of the bullets is part of the comparison, as findChildren gives the labels in
        // the order in which they are held.
        QStringList shown;
        for (QLabel *label : help->findChildren<QLabel *>(QStringLiteral("helpBullet")))
            shown << label->text();
        QCOMPARE(shown, bullets);
        QTest::mouseClick(help->choice(QStringLiteral("ok")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&] { return !findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("helpDialog")); }));
        QVERIFY(dialog->isVisible());
    }

    void cancelStoresNothing()
    {
        LoginFixture f(_ops);
        LoginView *view = showPage(f, true)->view();
        signIn(view);
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        ChoiceDialog *confirm = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return (confirm =
                        findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("cancelVerificationDialog")));
        }));
        // "No" comes first, to show that the question can be declined and asked again; the second
        // round below then ends the sign-in.
        QTest::mouseClick(confirm->choice(QStringLiteral("no")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] {
            return !findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("cancelVerificationDialog"));
        }));
        QVERIFY(dialog->isVisible());

        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] {
            return (confirm =
                        findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("cancelVerificationDialog")));
        }));
        QTest::mouseClick(confirm->choice(QStringLiteral("yes")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&] { return !findDialog<OtpDialog>(*f.navigator, QStringLiteral("otpDialog")); }));
        QVERIFY(!view->isShowingBusy());
        QVERIFY(view->loginButton()->isEnabled());
        // The server has accepted the password by now, yet no trace may remain: no secret, no
        // flag, no remembered name and no pending token. Even the name is written only after the
        // right code.
        QVERIFY(f.session.secrets->isEmpty());
        QVERIFY(!f.session.prefs->containsKey(QStringLiteral("login")));
        QVERIFY(!f.session.prefs->containsKey(QStringLiteral("login_name")));
        QVERIFY(!f.service->hasPendingToken());
        QCOMPARE(f.commonCodeCalls, 0);
    }

    // Escape acts as the code dialog's cancel button: it asks first; "No"
    // (or Escape again) leaves the dialog with the digits typed so far and
    // the boxes ready for the rest, "Yes" ends the sign-in.
    void escapeAsksAsTheCancelButtonDoes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("No") << "no";
        QTest::newRow("Escape again") << "escape";
        QTest::newRow("Yes") << "yes";
    }
    void escapeAsksAsTheCancelButtonDoes()
    {
        QFETCH(QString, answer);
        LoginFixture f(_ops);
        LoginView *view = showPage(f, true)->view();
        signIn(view);
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog->otpWidget()->codeField());
        // Two of the six digits: enough to see whether they survive the question, and too few to
        // start the comparison. With "2517" added further down they make 042517.
        typeInto(QStringLiteral("04"));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        ChoiceDialog *confirm = nullptr;
        QVERIFY2(QTest::qWaitFor([&] {
                     return (confirm = findDialog<ChoiceDialog>(*f.navigator,
                                                                QStringLiteral("cancelVerificationDialog")));
                 }),
                 "Escape did not ask to cancel");
        QVERIFY(dialog->isVisible());
        // One question at a time, however often it is asked for.
        dialog->cancelButton()->click();
        QCoreApplication::processEvents();
        // Counted over the open dialogs, because findDialog() stops at the first match and would
        // hide a second question behind it.
        int questions = 0;
        for (QDialog *open : f.navigator->openDialogs())
            questions += open->objectName() == QStringLiteral("cancelVerificationDialog");
        QCOMPARE(questions, 1);
        // Escape has to reach the question and not the code dialog, so the question must be the
        // active window first. The other answers are clicked by the name of the choice, which is
        // why the rows carry "no" and "yes".
        if (answer == QLatin1String("escape")) {
            QVERIFY(QTest::qWaitForWindowActive(confirm));
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(confirm->choice(answer), Qt::LeftButton);
        }
        QVERIFY(QTest::qWaitFor([&] {
            return !findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("cancelVerificationDialog"));
        }));
        if (answer == QLatin1String("yes")) {
            QVERIFY(QTest::qWaitFor(
                [&] { return !findDialog<OtpDialog>(*f.navigator, QStringLiteral("otpDialog")); }));
            QVERIFY(view->loginButton()->isEnabled());
            QCOMPARE(f.commonCodeCalls, 0);
            return;
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->otpWidget()->codeField()->text(), QStringLiteral("04"));
        QTRY_COMPARE(QApplication::focusWidget(), dialog->otpWidget()->codeField());
        // The rest of the code goes in without a click and completes the digits typed before the
        // question. A box that had been emptied, or a cursor set back to the start, would give a
        // wrong code.
        typeInto(QStringLiteral("2517"));
        QTRY_COMPARE(f.commonCodeCalls, 1);
    }

    // By keyboard alone: Tab reaches "Having trouble receiving the OTP?",
    // Return opens the help, and however the help closes the boxes take
    // the digits typed next without a click.
    void helpByKeyboardGivesTheBoxesTheFocusBack_data()
    {
        QTest::addColumn<int>("closeKey");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Space on OK") << int(Qt::Key_Space);
    }
    void helpByKeyboardGivesTheBoxesTheFocusBack()
    {
        QFETCH(int, closeKey);
        LoginFixture f(_ops);
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog->otpWidget()->codeField());
        auto *helpLink = dialog->findChild<QLabel *>(QStringLiteral("helpLink"));
        // At most six steps, so a link that Tab does not reach fails the comparison below and does
        // not keep the loop running for good.
        for (int i = 0; i < 6 && QApplication::focusWidget() != helpLink; ++i)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), helpLink);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        ChoiceDialog *help = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (help = findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("helpDialog"))); }));
        QVERIFY(QTest::qWaitForWindowActive(help));
        // Space presses the button that holds the focus, so OK has to have it before the key is
        // sent. Escape closes the help wherever the focus is.
        if (closeKey == Qt::Key_Space) {
            QPushButton *ok = help->choice(QStringLiteral("ok"));
            for (int i = 0; i < 6 && QApplication::focusWidget() != ok; ++i)
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), ok);
        }
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(closeKey));
        QVERIFY(QTest::qWaitFor(
            [&] { return !findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("helpDialog")); }));
        QVERIFY(dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog->otpWidget()->codeField());
        // The complete code, typed where the focus happens to be: the sign-in finishes only if the
        // boxes took all six digits.
        typeInto(QStringLiteral("042517"));
        QTRY_COMPARE(f.commonCodeCalls, 1);
    }

    // The code dialog's own questions by keyboard alone: each opens with its
    // first button focused and framed by the focus mark, Tab goes on to the
    // next, and Return presses the one focused.
    void theCodeDialogsQuestionsAnswerReturn_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("codeDialogStays");
        QTest::addColumn<int>("codeRequestsAfter");
        // The last column is the total of requests for a code, including the one made by the
        // sign-in. It rises to 2 for "Yes Please" and stays at 1 for the other answers.
        QTest::newRow("help, OK") << "helpDialog"
                                  << "ok" << true << 1;
        QTest::newRow("resend, Yes Please") << "resendDialog"
                                            << "yesPlease" << true << 2;
        QTest::newRow("resend, Cancel") << "resendDialog"
                                        << "cancel" << true << 1;
        QTest::newRow("cancel, Yes") << "cancelVerificationDialog"
                                     << "yes" << false << 1;
        QTest::newRow("cancel, No") << "cancelVerificationDialog"
                                    << "no" << true << 1;
    }
    void theCodeDialogsQuestionsAnswerReturn()
    {
        QFETCH(QString, question);
        QFETCH(QString, choice);
        QFETCH(bool, codeDialogStays);
        QFETCH(int, codeRequestsAfter);
        LoginFixture f(_ops);
        applyTheAppsTheme();
        // An expired code, so "Resend code?" can be reached.
        if (question == QLatin1String("resendDialog"))
            f.answerOtp(R"({"status":true,"message":"sent","otp":123456,"otp_timer":0})");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Fixes the starting point, so that the number compared at the end shows what the answer
        // to the question has added.
        QCOMPARE(int(f.ops.server.requestsTo(QStringLiteral("/otp_login")).size()), 1);
        if (question == QLatin1String("cancelVerificationDialog")) {
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        } else {
            // The help link and the resend link are labels, so they are found by object name and
            // reached by Tab. The cancel question has no link and is opened with Escape instead.
            auto *link = dialog->findChild<QLabel *>(question == QLatin1String("helpDialog")
                                                         ? QStringLiteral("helpLink")
                                                         : QStringLiteral("resendLink"));
            for (int i = 0; i < 8 && QApplication::focusWidget() != link; ++i)
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), link);
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        }
        ChoiceDialog *asked = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (asked = findDialog<ChoiceDialog>(*f.navigator, question)); }));
        QVERIFY(QTest::qWaitForWindowActive(asked));
        // The first button holds the focus and shows it.
        auto *first = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(first);
        QVERIFY(asked->isAncestorOf(first));
        testsupport::shoot(asked, QStringLiteral("question_focus_%1").arg(question));
        // Taken while the first button still has the focus it opened with. The second picture has
        // to be taken after Tab has moved on, as the focus mark is found by comparing the two.
        const QImage firstOnOpen = testsupport::seenAs(first);
        QPushButton *wanted = asked->choice(choice);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        // In the help OK is the sole button, so Tab comes back to it and there is no picture
        // without the focus to compare with. In that case it has to be the wanted button as well.
        if (first->hasFocus())
            QVERIFY(first == wanted); // a question of one button
        else
            QVERIFY(testsupport::showsFocusMark(firstOnOpen, testsupport::seenAs(first)));
        // One Tab has been pressed already. If the wanted button is the first one, the loop goes
        // on round until the focus is back on it, in four steps at most.
        for (int i = 0; i < 4 && QApplication::focusWidget() != wanted; ++i)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), wanted);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !findDialog<ChoiceDialog>(*f.navigator, question); }));
        QTRY_COMPARE(int(f.ops.server.requestsTo(QStringLiteral("/otp_login")).size()), codeRequestsAfter);
        if (codeDialogStays)
            QVERIFY(dialog->isVisible());
        else
            QTRY_VERIFY(!findDialog<OtpDialog>(*f.navigator, QStringLiteral("otpDialog")));
        // A resend has been counted as soon as its request arrived, so its answer may still be on
        // the way. It is waited for here, before the fixture goes.
        QVERIFY(testsupport::waitForAllAnswers(f.ops.server, nullptr));
    }

    // Every stop that Tab reaches in the code dialog shows that it holds the
    // focus: the boxes, the links, the cancel button; no stop is unmarked.
    void everyTabStopOfTheCodeDialogIsMarked()
    {
        LoginFixture f(_ops);
        applyTheAppsTheme();
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog->otpWidget()->codeField());
        QList<QWidget *> stops;
        // Goes round with Tab until a stop comes up for the second time, which closes the circle.
        // Each stop has to lie inside the dialog, so a focus that escapes to the page behind fails
        // at once.
        for (int i = 0; i < 10; ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused && dialog->isAncestorOf(focused));
            if (stops.contains(focused))
                break;
            stops << focused;
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        }
        QStringList unmarked;
        for (QWidget *stop : std::as_const(stops)) {
            // Given with the reason that Tab would give, as a style may mark the focus for the
            // keyboard and not for other ways of setting it.
            stop->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            const QImage focused = testsupport::seenAs(stop);
            // Against the same stop with the focus on nothing in the dialog
            // (a stop that holds others must show its own mark).
            stop->clearFocus();
            QCoreApplication::processEvents();
            QVERIFY(!dialog->focusWidget() || !dialog->focusWidget()->hasFocus());
            if (!testsupport::showsFocusMark(focused, testsupport::seenAs(stop)))
                unmarked << QStringLiteral("%1 %2").arg(QString::fromLatin1(stop->metaObject()->className()),
                                                        stop->objectName());
        }
        // The boxes, the links and the cancel button make at least three stops. Without this a
        // dialog in which Tab goes nowhere would pass with a single stop.
        QVERIFY2(stops.size() >= 3, qPrintable(QString::number(stops.size())));
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(", "))));
    }

    // "Go to server" by Tab and Return.
    void goToServerByReturn()
    {
        LoginFixture f(_ops);
        applyTheAppsTheme();
        standInForTheServerPage();
        LoginView *view = showPage(f, true)->view();
        // Keys are sent to the focus window, and there is none until the page's window is active.
        f.stack->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.stack));
        QPushButton *button = view->goToServerButton();
        for (int i = 0; i < 10 && QApplication::focusWidget() != button; ++i)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        // The picture with the focus comes first; Shift and Tab then take the focus away for the
        // second one. After that Tab has to bring it back, so that Return is pressed on the
        // button.
        const QImage focused = testsupport::seenAs(button);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Backtab);
        QVERIFY(testsupport::showsFocusMark(focused, testsupport::seenAs(button)));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QTRY_COMPARE(f.navigator->current()->objectName(), QStringLiteral("serverPage"));
    }

    // Once the code has expired, Tab reaches "Resend code?" and Return opens
    // the resend question.
    void resendByKeyboard()
    {
        LoginFixture f(_ops);
        f.answerOtp(R"({"status":true,"message":"sent","otp":123456,"otp_timer":0})");
        signIn(showPage(f, true)->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *resend = dialog->findChild<QLabel *>(QStringLiteral("resendLink"));
        // The timer of 0 has the link showing from the start. A hidden label would not be a stop
        // for Tab.
        QVERIFY(resend->isVisible());
        for (int i = 0; i < 6 && QApplication::focusWidget() != resend; ++i)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), resend);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        ChoiceDialog *question = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            return (question = findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("resendDialog")));
        }));
        // Declined, as the test is about reaching the question. The code dialog has to outlive it.
        QTest::mouseClick(question->choice(QStringLiteral("cancel")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [&] { return !findDialog<ChoiceDialog>(*f.navigator, QStringLiteral("resendDialog")); }));
        QVERIFY(dialog->isVisible());
    }

    // The code dialog by keyboard, as seen: the focused box and the focused
    // help link in the light and dark themes and in Arabic.
    void codeDialogShowsTheFocus_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("Arabic") << false << true;
    }
    void codeDialogShowsTheFocus()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        LoginFixture f(_ops);
        auto theme = std::make_shared<MyTheme>(std::make_shared<MemorySettingsStore>());
        core::Locator::registerSingleton(theme);
        theme->switchTheme(dark);
        apptheme::applyTheme(*theme);
        LoginPage *page = showPage(f, true);
        // Installed between showing the page and signing in, so the page is translated while it
        // shows and the dialog opens in Arabic.
        if (arabic)
            l10n::LocalizationScope::install(f.stack, QLocale(QLocale::Arabic));
        signIn(page->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        OtpCodeField *code = dialog->otpWidget()->codeField();
        QTRY_COMPARE(QApplication::focusWidget(), code);
        typeInto(QStringLiteral("04"));
        // The row decides the name of the pictures; no row is both dark and Arabic, so the order
        // of the two tests makes no difference.
        const QString name = dark     ? QStringLiteral("dark")
                             : arabic ? QStringLiteral("arabic")
                                      : QStringLiteral("light");
        testsupport::shoot(dialog, QStringLiteral("otp_focus_boxes_") + name);
        auto *helpLink = dialog->findChild<QLabel *>(QStringLiteral("helpLink"));
        for (int i = 0; i < 6 && QApplication::focusWidget() != helpLink; ++i)
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        // The pixel looked at next lies in the second column, halfway down the label, on the left
        // side of the frame. It is read once with the focus and once without, so a label that
        // always had the colour there would fail the second time.
        QCOMPARE(QApplication::focusWidget(), helpLink);
        // The link is framed in the highlight colour while it holds the focus.
        QVERIFY(testsupport::drawnInHighlight(helpLink, QPoint(1, helpLink->height() / 2)));
        testsupport::shoot(dialog, QStringLiteral("otp_focus_help_") + name);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != helpLink);
        QVERIFY(!testsupport::drawnInHighlight(helpLink, QPoint(1, helpLink->height() / 2)));
        // The theme is the application's, so the light one is put back for the tests that follow.
        theme->switchTheme(false);
        apptheme::applyTheme(*theme);
    }

    // An application start on mobile with biometric sign-in on prompts at once.
    void biometricUnlockAtStart_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("signsIn");
        // In three rows the platform is able to check, and just an approval may sign in. In the
        // last row the fake would approve, yet no sign-in may follow because the platform is not
        // supported. The question to the platform is recorded in each row.
        QTest::newRow("approve") << true << int(platform::BiometricResult::Approved) << true;
        QTest::newRow("deny") << true << int(platform::BiometricResult::Denied) << false;
        QTest::newRow("error") << true << int(platform::BiometricResult::Error) << false;
        QTest::newRow("unsupported") << false << int(platform::BiometricResult::Approved) << false;
    }
    void biometricUnlockAtStart()
    {
        QFETCH(bool, supported);
        QFETCH(int, result);
        QFETCH(bool, signsIn);
        LoginFixture f(_ops);
        // Has to come before the page is shown, because the page asks the platform while it is
        // being built. The fakes and the stored values below are needed by then for the same
        // reason.
        platform::forceMobile(true);
        f.fakes.biometrics->supported = supported;
        f.fakes.biometrics->result = platform::BiometricResult(result);
        f.session.prefs->setBool(QStringLiteral("isBiomatricEnabled"), true);
        f.session.prefs->setString(QStringLiteral("login_name"), kUser);
        // Nobody types a password in this test. The one stored here has to turn up in the login
        // request, and its value is unlike the one signIn() uses.
        f.session.secrets->setValue(QString::fromLatin1(secure_keys::loginPass),
                                    QStringLiteral("remembered"));
        LoginView *view = nullptr;
        // Showing the page is wrapped in a callable, so that in the rows without a sign-in
        // asksNothing() can watch the server while the page is built. view is set through the
        // reference and is used after either branch.
        const auto show = [&] { view = showPage(f, false)->view(); };
        // The prompt's answer, the stored password and the sign-in's request
        // follow each other at once here (the platform and the store are
        // fakes that answer at once): a sign-in is under way when the page
        // has been built.
        if (signsIn)
            show();
        else
            QVERIFY(testsupport::asksNothing(f.ops.server, f.client.get(), show));
        // Waited for in each row: the checks for a sign-in that does not happen mean something
        // only after the platform has been asked.
        QVERIFY(testsupport::waitFor([&] { return !f.fakes.biometrics->reasons.isEmpty(); }));
        QCOMPARE(f.fakes.biometrics->reasons,
                 QStringList{QStringLiteral("Scan your fingerprint or face to authenticate")});
        if (signsIn) {
            // The second factor still applies.
            QVERIFY(waitForCodeDialog(f));
            const auto requests = f.ops.server.requestsTo(QStringLiteral("/login"));
            QCOMPARE(requests.size(), 1);
            QCOMPARE(f.bodyOf(requests[0]).at("password").as_string(), "remembered");
        } else {
            // Turning the prompt down is the user's choice, so it leaves the form ready without a
            // message. The same is expected for an error and for an unsupported platform.
            QVERIFY(f.navigator->snackbars().isEmpty());
            QVERIFY(!view->isShowingBusy());
        }
        // At an application start the button itself is not offered.
        QVERIFY(!view->biometricButton()->isVisible());
    }

    void biometricButtonAfterLogout_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("shown");
        // The button needs four things at once: a supported platform, the setting, a remembered
        // name and a closed keyboard. Each row after the first takes away one of them, so a
        // condition that is dropped from the view fails in its own row.
        QTest::newRow("all hold") << true << true << kUser << false << true;
        QTest::newRow("unsupported") << false << true << kUser << false << false;
        QTest::newRow("setting off") << true << false << kUser << false << false;
        QTest::newRow("no user name") << true << true << QString() << false << false;
        QTest::newRow("keyboard open") << true << true << kUser << true << false;
    }
    void biometricButtonAfterLogout()
    {
        QFETCH(bool, supported);
        QFETCH(bool, setting);
        QFETCH(QString, remembered);
        QFETCH(bool, keyboard);
        QFETCH(bool, shown);
        LoginFixture f(_ops);
        platform::forceMobile(true);
        f.fakes.biometrics->supported = supported;
        f.session.prefs->setBool(QStringLiteral("isBiomatricEnabled"), setting);
        f.session.prefs->setString(QStringLiteral("login_name"), remembered);
        f.session.secrets->setValue(QString::fromLatin1(secure_keys::loginPass),
                                    QStringLiteral("remembered"));
        LoginView *view = showPage(f, true)->view();
        // Before the platform has answered, the state is unknown and the button would be hidden
        // for the wrong reason. The rows that expect it hidden need this wait as much as the one
        // that expects it to show.
        QVERIFY(
            QTest::qWaitFor([&] { return view->supportState() != LoginController::SupportState::unknown; }));
        view->setKeyboardOpen(keyboard);
        QCOMPARE(view->biometricButton()->isVisible(), shown);
        // The open keyboard takes room from the form, so this button goes too, in that row alone.
        QCOMPARE(view->goToServerButton()->isVisible(), !keyboard);
        // After a logout the page must not prompt by itself, as it does at an application start;
        // the prompt has to wait for the click below.
        QVERIFY(f.fakes.biometrics->reasons.isEmpty());
        QVERIFY(!view->backgroundPanel()->isVisible());
        if (!shown)
            return;
        testsupport::shoot(f.stack, QStringLiteral("login_mobile_biometric"));
        QTest::mouseClick(view->biometricButton(), Qt::LeftButton);
        QVERIFY(
            QTest::qWaitFor([&] { return !f.ops.server.requestsTo(QStringLiteral("/login")).isEmpty(); }));
        // The click led to one prompt, and the request shows that its approval was followed by a
        // sign-in with the remembered password.
        QCOMPARE(f.fakes.biometrics->reasons.size(), 1);
    }

    // The remembered password from a keyring that gives no answer, whether
    // it does not answer within its time limit or fails at once: the form
    // comes back, a message that stays says why in the interface language,
    // nothing is sent, and the password stays in the keyring for a later try.
    void aRememberedPasswordTheKeyringDoesNotGiveIsSaid_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("language");
        QTest::newRow("no answer") << false << "en";
        QTest::newRow("fails") << true << "en";
        QTest::newRow("fails, Arabic") << true << "ar";
    }
    void aRememberedPasswordTheKeyringDoesNotGiveIsSaid()
    {
        QFETCH(bool, fails);
        QFETCH(QString, language);
        const QString key = QString::fromLatin1(secure_keys::loginPass);
        LoginFixture f(_ops);
        platform::forceMobile(true);
        f.fakes.biometrics->supported = true;
        f.session.prefs->setBool(QStringLiteral("isBiomatricEnabled"), true);
        f.session.prefs->setString(QStringLiteral("login_name"), kUser);
        // As turning biometrics on leaves it: the password went to the keyring.
        f.session.secrets->setValue(key, QStringLiteral("remembered"));
        // The ledger lives in the preferences and notes that the password is kept in the keyring,
        // so a read without an answer can be told from a password that was never stored.
        secure_ledger::setState(*f.session.prefs, key, secure_ledger::State::kept);
        // The short limit of 1.2 seconds keeps the row without an answer quick; the keychain's own
        // limit would make it wait 15. Reads are held as well, since it is the reading of the
        // password that has to hang here and not the storing of a token.
        auto held = std::make_shared<testsupport::HeldSecureStore>(key, 1200ms, f.session.secrets);
        held->holdReadsToo();
        if (fails)
            held->failInstead();
        // The preferences are passed too, unlike in the test with the slow token, as the ledger
        // entry set above is kept in them.
        core::Registry::replace<MySecureStorage>(std::make_shared<MySecureStorage>(held, f.session.prefs));
        const QLocale locale(language);
        l10n::LocalizationScope::install(f.stack, locale);
        const auto messages = [&f] {
            QList<QDialog *> found;
            for (QDialog *open : f.navigator->openDialogs())
                if (open->objectName() == QLatin1String("keyringPasswordNoAnswer"))
                    found << open;
            return found;
        };
        LoginView *view = showPage(f, true)->view();
        QVERIFY(
            QTest::qWaitFor([&] { return view->supportState() != LoginController::SupportState::unknown; }));
        QTest::mouseClick(view->biometricButton(), Qt::LeftButton);
        QTRY_COMPARE(messages().size(), 1);
        const auto texts = lookupAppLocalizations(locale);
        // The dialog may have other labels, such as a title, so one label with the exact text in
        // the chosen language is enough.
        const QList<QLabel *> labels = messages().first()->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [&texts](const QLabel *label) {
            return label->text() == texts->keyringPasswordNoAnswer();
        }));
        QVERIFY(!view->isShowingBusy());
        // An empty password in the controller shows that the failed read was not taken for a value
        // that could be sent.
        QCOMPARE(f.controller().password(), QString());
        // Requests under way are finished first; without this a login sent late would not yet be
        // in the server's list and the next check would pass too early.
        QVERIFY(testsupport::waitForAllAnswers(f.ops.server, f.client.get()));
        QVERIFY(f.ops.server.requestsTo(QStringLiteral("/login")).isEmpty());
        // Read from the store behind the held one: the failed attempt must not have removed the
        // password.
        QCOMPARE(f.secret(secure_keys::loginPass), std::optional<QString>(QStringLiteral("remembered")));
        testsupport::shoot(messages().first(), QStringLiteral("login_keyring_password_%1")
                                                   .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                   .replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    void goToServerDropsTheController()
    {
        LoginFixture f(_ops);
        LoginView *view = showPage(f, true)->view();
        // A QPointer turns null when its object is deleted. The registration has to be gone
        // straight after the click, while the deletion may come later through the event loop and
        // is therefore waited for.
        QPointer<LoginController> before(&f.controller());
        bool requested = false;
        connect(view, &LoginView::goToServerRequested, this, [&] { requested = true; });
        QTest::mouseClick(view->goToServerButton(), Qt::LeftButton);
        QVERIFY(requested);
        QVERIFY(!core::Registry::isPrepared<LoginController>());
        QVERIFY(QTest::qWaitFor([&] { return before.isNull(); }));
    }

    // "Go to server" replaces every page with the server set-up page that the
    // application root routes to.
    void goToServerShowsTheServerPage()
    {
        LoginFixture f(_ops);
        standInForTheServerPage();
        LoginView *view = showPage(f, true)->view();
        QTest::mouseClick(view->goToServerButton(), Qt::LeftButton);
        // A depth of one means that the sign-in page was replaced and not covered, so there is no
        // page to go back to.
        QCOMPARE(f.navigator->depth(), 1);
        QCOMPARE(f.navigator->current()->objectName(), QStringLiteral("serverPage"));
    }

    // A screen reader reads the six boxes as one text field named "One-time
    // code" in the interface's language (also after a switch with the dialog
    // open), which has the focus as the dialog opens: its text and value are
    // the digits typed, the cursor after them, each digit where its box
    // stands on screen.
    void theCodeIsReadAsOneField_data()
    {
        // The first flag is the language as the dialog opens and the second the one it is read in.
        // Where they differ, the switch is made while the dialog is showing.
        QTest::addColumn<bool>("arabicFirst");
        QTest::addColumn<bool>("arabicAfter");
        QTest::newRow("English") << false << false;
        QTest::newRow("Arabic") << true << true;
        QTest::newRow("a switch to Arabic") << false << true;
    }
    void theCodeIsReadAsOneField()
    {
        QFETCH(bool, arabicFirst);
        QFETCH(bool, arabicAfter);
        LoginFixture f(_ops);
        // Its style names the icon-only buttons (the cancel button) by their tooltips.
        applyTheAppsTheme();
        LoginPage *page = showPage(f, true);
        if (arabicFirst)
            l10n::LocalizationScope::install(f.stack, QLocale(QLocale::Arabic));
        signIn(page->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        OtpCodeField *code = dialog->otpWidget()->codeField();
        QCOMPARE(dialog->focusWidget(), code);
        // The interface belongs to Qt's accessibility cache, so it is not deleted here. The same
        // one is used to the end, so what it reports has to follow the field and the language and
        // must not be a copy made when it was created.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(code);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QVERIFY(face->state().editable && face->state().focusable);
        // The interface has been fetched by now, so this row checks that its name follows a
        // switch. The dialog is told of the new language through the event loop, hence the wait in
        // the comparison below.
        if (arabicAfter && !arabicFirst)
            l10n::LocalizationScope::install(f.stack, QLocale(QLocale::Arabic));
        const QLocale language = arabicAfter ? QLocale(QLocale::Arabic) : QLocale(QLocale::English);
        QTRY_COMPARE(face->text(QAccessible::Name), lookupAppLocalizations(language)->oneTimeCode());
        QCOMPARE(face->text(QAccessible::Name).isEmpty(), false);

        // "0425" loses its last digit and gets a 9, so the field holds "0429" with the cursor
        // after the fourth digit. A text collected from the keys alone, without the deletion,
        // would be five long.
        QTest::keyClicks(code, QStringLiteral("0425"));
        QTest::keyClick(code, Qt::Key_Backspace);
        QTest::keyClick(code, Qt::Key_9);
        QAccessibleTextInterface *text = face->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 4);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("0429"));
        QCOMPARE(text->cursorPosition(), 4);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("0429"));
        // Where the second digit stands on screen: its box.
        QCOMPARE(text->characterRect(1).center(), code->mapToGlobal(OtpCodeField::boxRect(1).center()));
        // The way back, from a point to a digit. Boxes are counted from 0, so the middle of box 2
        // belongs to offset 2; boxRect is in the field's own coordinates and has to be mapped to
        // the screen, which is what a screen reader works with.
        QCOMPARE(text->offsetAtPoint(code->mapToGlobal(OtpCodeField::boxRect(2).center())), 2);
        const QStringList faults = testsupport::spokenFaults(dialog) + testsupport::duplicateNames(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The layout the new language asked for is done before the picture.
        QVERIFY(testsupport::waitForQueuedCalls());
        testsupport::shoot(dialog,
                           QStringLiteral("otp_code_read_") + QString::fromLatin1(QTest::currentDataTag()));
        // Emptied by the program and not by keys: the interface has to report that as well.
        code->clear();
        QCOMPARE(text->characterCount(), 0);
        QCOMPARE(face->text(QAccessible::Value), QString());
    }

    // The sign-in page and the code dialog over it are read right by a
    // screen reader (every control named, not by a drop-down's value, on one
    // line; no name shared; no container with the focus) as they open,
    // after Tab has gone round them and after the mouse has pressed their
    // controls and their empty space, in English and in Arabic.
    void signInIsReadRight_data() { englishAndArabicRows(); }
    void signInIsReadRight()
    {
        QFETCH(bool, arabic);
        LoginFixture f(_ops);
        applyTheAppsTheme();
        LoginPage *page = showPage(f, true);
        if (arabic)
            l10n::LocalizationScope::install(f.stack, QLocale(QLocale::Arabic));
        QVERIFY(testsupport::waitForQueuedCalls());
        // The page is walked before the sign-in, as the dialog would cover it afterwards. Faults
        // from all the walks are gathered and reported together at the end, so one run shows the
        // complete list.
        QStringList faults = spokenwalk::asItStands(page);
        faults << spokenwalk::byTab(page) << spokenwalk::byMouse(page);
        signIn(page->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        faults << spokenwalk::asItStands(dialog) << spokenwalk::byTab(dialog) << spokenwalk::byMouse(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void themesAndArabic()
    {
        LoginFixture f(_ops);
        auto settings = std::make_shared<MemorySettingsStore>();
        auto theme = std::make_shared<MyTheme>(settings);
        core::Locator::registerSingleton(theme);
        apptheme::applyTheme(*theme);
        LoginPage *page = showPage(f, true);
        // The background is decoded on the pictures' worker.
        QTRY_VERIFY(!page->view()->backgroundPanel()->pixmap().isNull());
        testsupport::shoot(f.stack, QStringLiteral("login_dark"));

        l10n::LocalizationScope::install(f.stack, QLocale(QLocale::Arabic));
        // The layout the new direction asked for is done before the picture.
        QVERIFY(testsupport::waitForQueuedCalls());
        // The page was built before the language was installed, so its texts and its direction
        // have to change while it is showing.
        QCOMPARE(page->view()->loginButton()->text(),
                 lookupAppLocalizations(QLocale(QLocale::Arabic))->login());
        QCOMPARE(page->layoutDirection(), Qt::RightToLeft);
        testsupport::shoot(f.stack, QStringLiteral("login_dark_arabic"));

        signIn(page->view());
        OtpDialog *dialog = waitForCodeDialog(f);
        QVERIFY(dialog);
        // The first label is the title of the dialog, the same one that
        // codeDialogIsReadableInBothThemes measures by its pixels.
        QCOMPARE(dialog->otpWidget()->findChildren<QLabel *>().first()->text(),
                 lookupAppLocalizations(QLocale(QLocale::Arabic))->otpVerification());
        // The digits read left to right in every language.
        QCOMPARE(dialog->otpWidget()->codeField()->layoutDirection(), Qt::LeftToRight);
        testsupport::shoot(dialog, QStringLiteral("otp_dialog_arabic"));
        // Leaves the application with the light theme, since the look set here would otherwise
        // stay for whatever runs next.
        theme->switchTheme(false);
        apptheme::applyTheme(*theme);
    }

private:
    // Lives as long as the test object and is passed to the fixtures, which are local to their
    // tests, so it outlives each of them. The server that f.ops refers to in the tests is reached
    // through it.
    testsupport::OpsFixture _ops;
};

QTEST_MAIN(LoginViewTest)
#include "test_login_view.moc"
