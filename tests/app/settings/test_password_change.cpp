// The password change: the four rules and their lines, and the form driven
// against the local server (the request, the bearer header, the answers,
// the exact comparison, one request per tap, the fresh page afterwards).

#include "app/drawer/drawer_env.h"

#include "app/controller/userauth/password_rules.h"
#include "app/controller/userauth/set_password_controller.h"
#include "app/data/network/my_api_client.h"
#include "app/navigation/navigator.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/userauth/password_rule_checker.h"
#include "app/ui/view/userauth/set_password_page.h"
#include "app/ui/widget/menu_page_scaffold.h"
#include "support/in_view.h"
#include "support/screenshot.h"
#include "support/test_case.h"
#include "support/waits.h"
#include "support/window_place.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

using drawertest::DrawerEnv;
using testsupport::placeInWindow;

namespace {

const QString kEndpoint = QStringLiteral("/set-new-password");
// What the form sends filled in with "Old-pass1" and the new password.
QByteArray filledIn(const QByteArray &password)
{
    // Compared byte for byte with what was sent, so key order and spacing matter. The password is
    // put in unescaped: pass none with a quote or a backslash.
    return R"({"old_password":"Old-pass1","password":")" + password +
           R"(","user_id":101,"form_type":"change_password_form"})";
}

// A DrawerEnv with the password form of user 101 open on top of a start page, which makes the
// navigation two pages deep. The helpers drive the form through its widgets and read back what the
// local server recorded.
class PasswordEnv : public DrawerEnv {
public:
    PasswordEnv()
    {
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        pushMenuPage(MenuPage::passwordChange(101));
        QCoreApplication::processEvents();
    }

    // Null when another kind of page is on top. Asked for anew at each use, because an accepted
    // change puts a fresh page in place of the old one.
    SetPasswordPage *page() { return qobject_cast<SetPasswordPage *>(current()); }

    // Types at the cursor and clears nothing first, so a second call would add to the texts
    // already there; tests that replace a text use setText() instead.
    void fill(const QString &old, const QString &password, const QString &confirmation)
    {
        SetPasswordPage *form = page();
        QTest::keyClicks(form->oldPasswordField(), old);
        QTest::keyClicks(form->newPasswordField(), password);
        QTest::keyClicks(form->confirmationField(), confirmation);
    }

    // Returns after one round of event handling, without waiting for an answer; the caller waits
    // for the request or the message it expects.
    void submit()
    {
        QTest::mouseClick(page()->submitButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    int requests() const { return int(ops.server.requestsTo(kEndpoint).size()); }
    // The bodies in the order recorded. Comparing the whole list checks both what was sent and
    // that nothing else was.
    QList<QByteArray> bodies() const
    {
        QList<QByteArray> sent;
        for (const ops::RecordedRequest &request : ops.server.requestsTo(kEndpoint))
            sent << request.body;
        return sent;
    }

    // Submits the form as it stands to a server that refuses it, and waits
    // until a message shows and every answer is in: a request sent before
    // this one has been received by then.
    [[nodiscard]] bool submitRefused()
    {
        ops.server.setReply("POST", kEndpoint, ops::Reply::json(R"({"status":false,"message":"Refused"})"));
        // Counted before the press, so messages left from earlier steps do not end the wait too
        // soon.
        const qsizetype shown = navigator().snackbars().size();
        submit();
        // The message comes first, then the wait for outstanding answers; if no message appears in
        // time the second wait is skipped and the result is false.
        return testsupport::waitFor([&] { return navigator().snackbars().size() > shown; }) &&
               testsupport::waitForAllAnswers(ops.server, app->binding().client().get());
    }
};

} // namespace

class TestPasswordChange : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // The four flags stand in the order length, upper case, digits, special. Most rows break a
    // single rule, so a failure points at the rule concerned.
    void rules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<bool>>("met");
        using L = QList<bool>;
        QTest::newRow("all four") << QStringLiteral("Ab123$") << L{true, true, true, true};
        QTest::newRow("no upper case") << QStringLiteral("ab123$") << L{true, false, true, true};
        QTest::newRow("two digits") << QStringLiteral("Abc12$") << L{true, true, false, true};
        // Five characters where six are needed; the other three rules are met.
        QTest::newRow("five long") << QStringLiteral("A123$") << L{false, true, true, true};
        // The three digits need not stand together: 1, 2 and 3 are counted across the whole text.
        QTest::newRow("digits apart") << QStringLiteral("1A2b3!") << L{true, true, true, true};
        // This row and the next two fix characters that do not count as special, while the
        // vertical bar and the quote after them do.
        QTest::newRow("blank not special") << QStringLiteral("Ab123 ") << L{true, true, true, false};
        QTest::newRow("tilde not special") << QStringLiteral("Ab123~") << L{true, true, true, false};
        QTest::newRow("bracket not special") << QStringLiteral("Ab123[") << L{true, true, true, false};
        QTest::newRow("vertical bar") << QStringLiteral("Ab123|") << L{true, true, true, true};
        QTest::newRow("quote") << QStringLiteral("Ab123'") << L{true, true, true, true};
        // A capital outside A to Z does not meet the upper case rule.
        QTest::newRow("accented upper") << QStringLiteral("\u00C9b123$") << L{true, false, true, true};
        QTest::newRow("empty") << QString() << L{false, false, false, false};
    }
    void rules()
    {
        QFETCH(QString, password);
        QFETCH(QList<bool>, met);
        const password_rules::Check check = password_rules::check(password);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QList<bool>{check.met[0], check.met[1], check.met[2], check.met[3]}), met);
        // The summary must agree with the flags: true only when none of the four is false.
        QCOMPARE(check.allMet(), !met.contains(false));
    }

    void ruleLines()
    {
        // The language is named here, so the texts do not depend on the locale of the machine.
        const auto english = lookupAppLocalizations(QLocale(QLocale::English));
        QCOMPARE(password_rules::ruleLine(*english, password_rules::length),
                 QStringLiteral("At least 6 character"));
        QCOMPARE(password_rules::ruleLine(*english, password_rules::upperCase),
                 QStringLiteral("1 Uppercase letter"));
        QCOMPARE(password_rules::ruleLine(*english, password_rules::digits),
                 QStringLiteral("3 Numeric character"));
        QCOMPARE(password_rules::ruleLine(*english, password_rules::special),
                 QStringLiteral("1 Special character"));
    }

    // The untouched colour holds until the first setPassword(); from then on each line is met or
    // unmet on its own. "abcdef" has the six characters for the length line but no capital, so the
    // two lines differ.
    void checkerColoursFollowTheText()
    {
        PasswordRuleChecker checker;
        QCOMPARE(checker.lineColour(password_rules::length), PasswordRuleChecker::kUntouched);
        checker.setPassword(QStringLiteral("abc"));
        QCOMPARE(checker.lineColour(password_rules::length), PasswordRuleChecker::kUnmet);
        checker.setPassword(QStringLiteral("abcdef"));
        QCOMPARE(checker.lineColour(password_rules::length), PasswordRuleChecker::kMet);
        QCOMPARE(checker.lineColour(password_rules::upperCase), PasswordRuleChecker::kUnmet);
    }

    // Each rule's text stands beside its dot in either reading direction
    // (right to left the dot is at the right edge, and so is the text), and
    // each line reads in its own direction: the count of "1 Uppercase letter"
    // stays at the line's start, left in English, right in Arabic.
    void ruleTextsStandBesideTheirDots_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("countAtRight");
        QTest::newRow("English") << QLocale::English << false << false;
        QTest::newRow("Arabic") << QLocale::Arabic << true << true;
        // The layout and the language are set apart in this row: the dots are at the right edge,
        // yet the count of an English line still stands at the left end of its text.
        QTest::newRow("English lines, right to left") << QLocale::English << true << false;
    }
    // Paints the checker into an image and measures the dark columns of each line, so it checks
    // the painted result and not the layout settings.
    void ruleTextsStandBesideTheirDots()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, countAtRight);
        // As under Arabic: the application reads right to left, and so do its painters.
        const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        PasswordRuleChecker checker;
        checker.setLocale(QLocale(language));
        checker.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // Black text on the white image makes the brightness limit of 128 used below tell text
        // from background.
        QPalette palette = checker.palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        checker.setPalette(palette);
        QImage image(checker.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        checker.render(&image);
        // Put back before the first check, since a failing check returns at once and would leave
        // the direction changed for the tests that follow.
        QGuiApplication::setLayoutDirection(before);
        testsupport::shootImage(image, QStringLiteral("password_rules_%1").arg(QTest::currentDataTag()));

        // Text ink: dark pixels outside the dots' column, line by line below the bar.
        constexpr int dotColumn = 10 + 8;
        constexpr int firstLine = 4 + 8 + 10;
        constexpr int lineHeight = 26;
        // The advance of a digit includes the space around it, so the ink of a single digit is
        // narrower than this, while a word is wider.
        const int countWidth = checker.fontMetrics().horizontalAdvance(QStringLiteral("3"));
        // Blank columns needed to end a word: one less than the width of a blank, but at least 3,
        // so the thin gaps between letters do not split it. A blank of 7 pixels gives 6.
        const int wordGap = qMax(3, checker.fontMetrics().horizontalAdvance(QLatin1Char(' ')) - 1);
        for (int line = 0; line < 4; ++line) {
            // Columns with ink, in the line's band, as runs split at blanks.
            QList<QPair<int, int>> runs;
            // Starts as if a full gap had been seen, so the first inked column opens a run and
            // runs.last() below is never asked of an empty list.
            int gap = wordGap;
            for (int x = 0; x < image.width(); ++x) {
                // Distance from the inner edge of the dots' column, counted into the text. Left to
                // right, x = 18 gives 0; right to left in an image 200 wide, x = 181 gives 0.
                // Negative values lie in the dots' column and do not count as ink.
                const int fromDot = rightToLeft ? image.width() - dotColumn - 1 - x : x - dotColumn;
                bool ink = false;
                // One dark pixel is enough to mark the column, so the scan down the line stops at
                // the first.
                for (int y = firstLine + line * lineHeight; y < firstLine + (line + 1) * lineHeight && !ink;
                     ++y)
                    ink = fromDot >= 0 && qGray(image.pixel(x, y)) < 128;
                if (!ink) {
                    ++gap;
                    continue;
                }
                // With a wordGap of 4, ink at columns 18 to 24 and 27 to 30 is one run, as only
                // two blanks lie between; ink at column 36 comes after five blanks and opens the
                // next.
                if (gap >= wordGap)
                    runs.append({x, x});
                runs.last().second = x;
                gap = 0;
            }
            // The count and the words need a run each. This also guards the first() and last()
            // calls below against an empty list.
            QVERIFY2(runs.size() >= 2,
                     qPrintable(QStringLiteral("line %1: %2 runs").arg(line).arg(runs.size())));
            // The edge of the text that faces the dots: the end of the last run when the dots are
            // on the right, the start of the first run when they are on the left.
            const int nearest = rightToLeft ? image.width() - dotColumn - 1 - runs.last().second
                                            : runs.first().first - dotColumn;
            QVERIFY2(nearest <= 4,
                     qPrintable(QStringLiteral("line %1: %2 px from its dot").arg(line).arg(nearest)));
            if (line == password_rules::length)
                continue; // "At least 6 character": the count stands inside the line.
            const QPair<int, int> count = countAtRight ? runs.last() : runs.first();
            const QPair<int, int> other = countAtRight ? runs.first() : runs.last();
            // Checks both ends of the line: the expected one holds something as narrow as a digit,
            // the other something at least as wide. A count that slipped to the wrong end fails on
            // both conditions.
            QVERIFY2(count.second - count.first < countWidth && other.second - other.first >= countWidth,
                     qPrintable(QStringLiteral("line %1: the count's end holds %2 px of ink")
                                    .arg(line)
                                    .arg(count.second - count.first + 1)));
        }
    }

    // Follows one accepted change from the request to the emptied form, the message and the page
    // that replaces the first.
    void acceptedChangeEmptiesTheFormAndOpensAFreshOne()
    {
        PasswordEnv env;
        env.ops.server.setReply("POST", kEndpoint,
                                ops::Reply::json(R"({"status":true,"message":"Password changed"})"));
        SetPasswordPage *page = env.page();
        QVERIFY(page);
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("Change Password"));
        QCOMPARE(page->oldPasswordField()->echoMode(), QLineEdit::Password);
        // The trailing blank is part of the password on purpose: trimming it anywhere on the way
        // would change the body checked below.
        env.fill(QStringLiteral("Old-pass1"), QStringLiteral("New-pass123 "), QStringLiteral("New-pass123 "));
        QVERIFY(page->rulesMet());
        testsupport::shoot(env.app->window(), QStringLiteral("password_dark"));
        env.submit();
        QTRY_COMPARE(env.requests(), 1);
        const auto request = env.ops.server.requestsTo(kEndpoint).first();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer token-user-1"));
        // Sent as typed, blanks included.
        QCOMPARE(request.body, QByteArray(R"({"old_password":"Old-pass1","password":"New-pass123 ",)"
                                          R"("user_id":101,"form_type":"change_password_form"})"));
        // The form is emptied before the fresh page arrives, so this is checked on the first page.
        QTRY_VERIFY(page->newPasswordField()->text().isEmpty());
        QVERIFY(page->oldPasswordField()->text().isEmpty());
        QCOMPARE(env.navigator().snackbars().last().title, QStringLiteral("Successed!"));
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("Password changed"));
        // Turns null if the first page is deleted during the wait. A plain pointer could by chance
        // equal the address of the new page.
        QPointer<SetPasswordPage> first = page;
        QTRY_VERIFY_WITH_TIMEOUT(env.page() && env.page() != first.data(), 3000);
        QCOMPARE(env.page()->userId(), 101);
        // Still two deep: the fresh page took the place of the old one instead of being stacked on
        // it.
        QCOMPARE(env.navigator().depth(), 2);
    }

    // After an accepted change the focus is on the first field, in the form
    // emptied and in the fresh page after it, whether the page was opened
    // from the settings or from the avatar in the side drawer; the next
    // keys typed go into the old password.
    void anAcceptedChangeLeavesTheFocusOnTheFirstField_data()
    {
        QTest::addColumn<bool>("fromAvatar");
        QTest::newRow("from the menu") << false;
        QTest::newRow("from the avatar") << true;
    }
    void anAcceptedChangeLeavesTheFocusOnTheFirstField()
    {
        QFETCH(bool, fromAvatar);
        // A plain DrawerEnv, because PasswordEnv would already have opened the form and here the
        // way to it is what varies.
        DrawerEnv env;
        env.ops.server.setReply("POST", kEndpoint,
                                ops::Reply::json(R"({"status":true,"message":"Password changed"})"));
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        QCoreApplication::processEvents();
        // The keys below are sent to the window, not to a widget, so they arrive at whatever has
        // the focus; the window must be active for that.
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        if (fromAvatar) {
            auto *start = qobject_cast<MenuPageScaffold *>(env.current());
            QVERIFY(start);
            start->leadingButton()->click();
            // The drawer is waited for, as it need not exist yet when the click returns.
            QTRY_VERIFY(start->drawer());
            auto *avatar = start->drawer()->findChild<QToolButton *>(QStringLiteral("avatar"));
            QVERIFY(avatar);
            // Focus and Return stand in for a keyboard user, so the focus is on the avatar, not in
            // the page, when the form opens.
            avatar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        } else {
            pushMenuPage(MenuPage::passwordChange(101));
        }
        QTRY_VERIFY(qobject_cast<SetPasswordPage *>(env.current()));
        QCoreApplication::processEvents();
        auto *page = qobject_cast<SetPasswordPage *>(env.current());
        QTest::keyClicks(page->oldPasswordField(), QStringLiteral("Old-pass1"));
        QTest::keyClicks(page->newPasswordField(), QStringLiteral("New-pass123"));
        QTest::keyClicks(page->confirmationField(), QStringLiteral("New-pass123"));
        // Return goes to the window below, so the focus is set first on the field that is to
        // receive it.
        page->confirmationField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(int(env.ops.server.requestsTo(kEndpoint).size()), 1);
        QTRY_VERIFY(page->oldPasswordField()->text().isEmpty());
        QCoreApplication::processEvents();
        // The window's focus (the snackbar may hold the application's meanwhile).
        QCOMPARE(env.app->window()->focusWidget(), static_cast<QWidget *>(page->oldPasswordField()));

        // Guards the comparison below against a deleted first page, as in the test before.
        QPointer<SetPasswordPage> first = page;
        QTRY_VERIFY_WITH_TIMEOUT(
            qobject_cast<SetPasswordPage *>(env.current()) && env.current() != first.data(), 3000);
        QCoreApplication::processEvents();
        auto *fresh = qobject_cast<SetPasswordPage *>(env.current());
        QTRY_COMPARE(env.app->window()->focusWidget(), static_cast<QWidget *>(fresh->oldPasswordField()));
        // Sent to the window and not to the field, so the letter shows up in the old password only
        // if the focus is really there.
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_A);
        QCOMPARE(fresh->oldPasswordField()->text(), QStringLiteral("a"));
        testsupport::shoot(
            env.app->window(),
            QStringLiteral("password_focus_after_change_%1").arg(fromAvatar ? "avatar" : "menu"));
    }

    // The fields are wide enough for their hints (German too), up to 400.
    void fieldsShowTheirHintsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("English");
        QTest::newRow("German") << QStringLiteral("Deutsche");
        QTest::newRow("Arabic") << QStringLiteral("Arabic");
    }

    // Switches the language with the form already open, so the hints and widths checked are those
    // of the page after the change of language.
    void fieldsShowTheirHintsWhole()
    {
        QFETCH(QString, language);
        PasswordEnv env;
        env.navigator().switchLanguage(language);
        SetPasswordPage *page = env.page();
        QCoreApplication::processEvents();
        for (QLineEdit *field :
             {page->oldPasswordField(), page->newPasswordField(), page->confirmationField()}) {
            QVERIFY2(field->width() >= 260 && field->width() <= 400,
                     qPrintable(QString::number(field->width())));
            // The hint needs 24 pixels beside its own width: one of 300 needs a field of at least
            // 324, and at the upper limit of 400 a hint may take 376.
            const int hint = field->fontMetrics().horizontalAdvance(field->placeholderText());
            QVERIFY2(hint + 24 <= field->width(), qPrintable(field->placeholderText()));
        }
        testsupport::shoot(env.app->window(), QStringLiteral("password_change_%1").arg(language));
        // Set back to English, in which the other tests compare their messages.
        env.navigator().switchLanguage(QStringLiteral("English"));
    }

    void confirmationMustMatchExactly_data()
    {
        QTest::addColumn<QString>("confirmation");
        // Differs from the new password only by the blank at its end, so trimming before the
        // comparison would let it through.
        QTest::newRow("trailing blank") << QStringLiteral("New-pass123 ");
        // Blanks alone count as a confirmation that differs and bring the message, not as a field
        // left empty.
        QTest::newRow("blanks only") << QStringLiteral("   ");
        QTest::newRow("other") << QStringLiteral("New-pass124");
    }
    // The comparison is made before anything is sent: the message appears, the server sees no
    // request and the controller is not left busy.
    void confirmationMustMatchExactly()
    {
        QFETCH(QString, confirmation);
        PasswordEnv env;
        env.fill(QStringLiteral("Old-pass1"), QStringLiteral("New-pass123"), confirmation);
        env.submit();
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().first().message, QStringLiteral("Password didn't match"));
        QCOMPARE(env.requests(), 0);
        QVERIFY(!core::Registry::find<SetPasswordController>().isBusy());
    }

    // Three submits that must stay silent, then one that sends. That last one makes the check
    // firm: it waits for the server, so a request wrongly sent earlier would be in the list by
    // then.
    void emptyOrUnmetSendsNothing()
    {
        PasswordEnv env;
        env.fill(QString(), QStringLiteral("New-pass123"), QStringLiteral("New-pass123"));
        env.submit();
        // An old password of blanks only is treated like an empty one.
        env.page()->oldPasswordField()->setText(QStringLiteral("   "));
        env.submit();
        env.page()->oldPasswordField()->setText(QStringLiteral("Old-pass1"));
        // Both fields agree, so it is the rules that stop this submit: "short" has five characters
        // and no capital, digit or special character.
        env.page()->newPasswordField()->setText(QStringLiteral("short"));
        env.page()->confirmationField()->setText(QStringLiteral("short"));
        env.submit();
        QVERIFY(env.navigator().snackbars().isEmpty());
        // Filled in full, the form sends: the only request sent, and its
        // refusal the only message shown.
        env.page()->newPasswordField()->setText(QStringLiteral("New-pass123"));
        env.page()->confirmationField()->setText(QStringLiteral("New-pass123"));
        QVERIFY(env.submitRefused());
        // The whole list is compared: a request from one of the three earlier submits would make
        // it longer.
        QCOMPARE(env.bodies(), QList<QByteArray>{filledIn("New-pass123")});
        QCOMPARE(env.navigator().snackbars().size(), 1);
    }

    // An empty message in a row means that its text is not compared; the title and the kept form
    // are checked all the same.
    void refusedOrFailedChangeKeepsTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":false,"message":"Old password is wrong"})")
                                 << QStringLiteral("Old password is wrong");
        QTest::newRow("refused with 401")
            << 401 << QByteArray(R"({"message":"Unauthenticated."})") << QString();
        QTest::newRow("answer without status") << 200 << QByteArray(R"({"message":"?"})") << QString();
    }
    // A refusal, a 401 and an answer without a status all end alike: a "Failed!" message, the
    // typed password still there, Submit visible and the user signed in.
    void refusedOrFailedChangeKeepsTheForm()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        PasswordEnv env;
        env.ops.server.setReply("POST", kEndpoint, ops::Reply::json(answer, status));
        env.fill(QStringLiteral("Old-pass1"), QStringLiteral("New-pass123"), QStringLiteral("New-pass123"));
        env.submit();
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().first().title, QStringLiteral("Failed!"));
        if (!message.isEmpty())
            QCOMPARE(env.navigator().snackbars().first().message, message);
        QCOMPARE(env.page()->newPasswordField()->text(), QStringLiteral("New-pass123"));
        QVERIFY(env.page()->submitButton()->isVisible());
        // A refused password signs nobody out.
        QVERIFY(env.prefs->get(pref_keys::login));
    }

    // After a submit that was not accepted the focus is in the field to
    // correct, not on the back arrow, where the next Return would leave the
    // page and drop the passwords typed, and the field is in view, in a
    // window too small for the whole form. Submit is pressed by keyboard
    // (Tab, Return), as a user without a mouse does.
    void aFailedSubmitFocusesTheFieldToCorrect_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("focused");
        // The field expected to have the focus depends on the cause: the old password when the
        // server refuses or the field is empty, the confirmation when it differs, the new password
        // when the rules are not met.
        QTest::newRow("refused by the server") << "Old-pass1"
                                               << "New-pass123"
                                               << "New-pass123" << 1 << "oldPassword";
        QTest::newRow("confirmation differs") << "Old-pass1"
                                              << "New-pass123"
                                              << "New-pass124" << 0 << "confirmPassword";
        // "New-pass" is long enough and has a capital and a special character; only the three
        // digits are missing.
        QTest::newRow("rules not met") << "Old-pass1"
                                       << "New-pass"
                                       << "New-pass" << 0 << "newPassword";
        QTest::newRow("old password empty") << ""
                                            << "New-pass123"
                                            << "New-pass123" << 0 << "oldPassword";
    }
    void aFailedSubmitFocusesTheFieldToCorrect()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(int, sent);
        QFETCH(QString, focused);
        PasswordEnv env;
        // Set for every row, though only the first sends anything; the others must stop before the
        // server is asked.
        env.ops.server.setReply("POST", kEndpoint,
                                ops::Reply::json(R"({"status":false,"message":"Old password is wrong"})"));
        // A 1366x768 screen at a scale of 2 has this much room.
        env.app->window()->resize(683, 384);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        env.fill(oldPassword, password, confirmation);
        SetPasswordPage *page = env.page();
        page->confirmationField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->submitButton());
        // Checked beforehand so that the later check means something: the first field starts out
        // of view, so it can be in view at the end only if the form has scrolled to it.
        QVERIFY(!testsupport::inView(page->oldPasswordField()));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        // For the rows that expect 0 this passes at once, so the wait for the controller and the
        // round of events below are what let the focus settle.
        QTRY_COMPARE(env.requests(), sent);
        if (sent)
            QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QTRY_VERIFY(!core::Registry::find<SetPasswordController>().isBusy());
        QCoreApplication::processEvents();
        QVERIFY(QApplication::focusWidget());
        // The focus is compared by object name, which is why the rows hold names and not widgets.
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QVERIFY(testsupport::inView(QApplication::focusWidget()));
        // Nothing typed is lost, and Return again stays on the page.
        QCOMPARE(page->newPasswordField()->text(), password);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The same page object is still on top: it was neither left nor replaced.
        QCOMPARE(env.page(), page);
    }

    // Return in the confirmation, the form's last field, sends the form.
    void returnInTheConfirmationSendsTheForm()
    {
        // No window needs to be active here, because the key is sent straight to the confirmation
        // field.
        PasswordEnv env;
        env.ops.server.setReply("POST", kEndpoint,
                                ops::Reply::json(R"({"status":false,"message":"Old password is wrong"})"));
        env.fill(QStringLiteral("Old-pass1"), QStringLiteral("New-pass123"), QStringLiteral("New-pass123"));
        QTest::keyClick(env.page()->confirmationField(), Qt::Key_Return);
        QTRY_COMPARE(env.requests(), 1);
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().first().message, QStringLiteral("Old password is wrong"));
    }

    // Tab to Submit and Return: the form is sent, as by a click.
    void returnOnSubmitSendsTheForm()
    {
        PasswordEnv env;
        env.ops.server.setReply("POST", kEndpoint,
                                ops::Reply::json(R"({"status":false,"message":"Old password is wrong"})"));
        // QApplication::focusWidget() and focusWindow() follow the active window, so it has to be
        // active before either is used.
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        env.fill(QStringLiteral("Old-pass1"), QStringLiteral("New-pass123"), QStringLiteral("New-pass123"));
        env.page()->confirmationField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Tab);
        // Makes sure that Tab really led to Submit; otherwise Return could send the form from the
        // confirmation field and the test would pass without touching the button.
        QCOMPARE(QApplication::focusWidget(), env.page()->submitButton());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
        QTRY_COMPARE(env.requests(), 1);
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
    }

    // A change the server has not answered yet: Submit stays where it was
    // pressed, with a busy sign under it, and a second press there sends
    // nothing more.
    void oneTapOneRequest()
    {
        PasswordEnv env;
        env.ops.server.setReply("POST", kEndpoint, ops::Reply::json(R"({"status":false,"message":"no"})"));
        env.fill(QStringLiteral("Old-pass1"), QStringLiteral("New-pass123"), QStringLiteral("New-pass123"));
        SetPasswordPage *page = env.page();
        QPushButton *submit = page->submitButton();
        QWidget *busy = page->busySign();
        QVERIFY(!busy->isVisible());
        // Taken before the press and compared twice, while the answer is held and after it has
        // come: the busy sign must not shift the button.
        const QRect place = placeInWindow(submit);
        // Set before the press; otherwise the answer could arrive before the busy state is looked
        // at.
        env.ops.server.holdAnswers(kEndpoint);
        env.submit();
        QTRY_COMPARE(env.ops.server.heldAnswers(kEndpoint), 1);
        QVERIFY(core::Registry::find<SetPasswordController>().isBusy());
        QVERIFY(busy->isVisible());
        QVERIFY(submit->isVisible());
        QCOMPARE(placeInWindow(submit), place);
        // The topmost widget at the middle of the button is the button itself, so the second press
        // lands on it and not on something laid over it.
        QCOMPARE(env.app->window()->childAt(place.center()), submit);
        apptest::shootEveryLook(env, QStringLiteral("password_change_sending"));
        // Pressed while the first answer is still held, then released, so the two presses fall
        // within the same pending change.
        env.submit();
        env.ops.server.releaseAnswers(kEndpoint);
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        // A second request might still be under way when the message shows; waiting for all
        // answers ensures that the count below includes it.
        QVERIFY(testsupport::waitForAllAnswers(env.ops.server, env.app->binding().client().get()));
        QCOMPARE(env.requests(), 1);
        QVERIFY(!busy->isVisible());
        QCOMPARE(placeInWindow(submit), place);
    }

    // After a change of window size the new password counts as not met although its text is still
    // there, and it takes an edit in the field to have it checked again.
    void newLayoutNeedsTheNewPasswordAgain()
    {
        PasswordEnv env;
        env.fill(QStringLiteral("Old-pass1"), QStringLiteral("New-pass123"), QStringLiteral("New-pass123"));
        env.app->window()->resize(700, 600);
        QTRY_VERIFY(!env.page()->rulesMet());
        // Must send nothing, since the rules are not met; the single body compared at the end
        // proves it.
        env.submit();
        // One edit at the end of the text is enough: "New-pass123" loses its 3 and gains a 4, and
        // the rules are met again with "New-pass124".
        QTest::keyClick(env.page()->newPasswordField(), Qt::Key_End);
        QTest::keyClick(env.page()->newPasswordField(), Qt::Key_Backspace);
        QTest::keyClicks(env.page()->newPasswordField(), QStringLiteral("4"));
        QVERIFY(env.page()->rulesMet());
        core::Locator::get<MyTheme>().switchTheme(false);
        testsupport::shoot(env.app->window(), QStringLiteral("password_light"));
        // Typed again, and confirmed, it sends: the only request sent.
        env.page()->confirmationField()->setText(QStringLiteral("New-pass124"));
        QVERIFY(env.submitRefused());
        // Exactly one body, and with the edited password: the submit made after the resize left no
        // request behind.
        QCOMPARE(env.bodies(), QList<QByteArray>{filledIn("New-pass124")});
    }
};

// As in other tests whose class is declared in the source file, the output of moc is included
// after it.
QTEST_MAIN(TestPasswordChange)
#include "test_password_change.moc"
