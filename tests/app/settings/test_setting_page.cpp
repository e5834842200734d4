// The settings page driven as the user sees it: which rows show for the
// second-factor modes and on desktop or mobile, the notification switches,
// the mute period's time picker, the colour picker, the version dialog,
// the biometric password, and a language or theme change reaching every
// open page, the sign-in page after a logout included, the page's place
// kept through such a change made by keyboard, and the focus given back to
// the row that opened a page when that page closes.

#include "app/drawer/drawer_env.h"

#include "app/constants/app_global.h"
#include "app/controller/userauth/user_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/release/release_notes.h"
#include "app/ui/pages/userauth/login_page.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_locale.h"
#include "app/ui/theme/my_theme.h"
#include "app/ui/view/home_modules/module_tile.h"
#include "app/ui/view/home_modules/modules_view.h"
#include "app/ui/view/settings/settings_dialogs.h"
#include "app/ui/view/settings/settings_page.h"
#include "app/ui/view/under_development/under_development.h"
#include "app/ui/view/userauth/login_view.h"
#include "app/ui/widget/drawer_row.h"
#include "app/ui/widget/localized_texts.h"
#include "app/ui/widget/logout_dialog.h"
#include "support/focus_mark.h"
#include "support/in_view.h"
#include "support/ink_gaps.h"
#include "support/screenshot.h"
#include "support/spoken_names.h"
#include "support/test_case.h"
#include "support/waits.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimeEdit>
#include <QToolButton>

using drawertest::DrawerEnv;

namespace {

class SettingsEnv : public DrawerEnv {
public:
    explicit SettingsEnv(bool mobile = false)
    {
        platform::forceMobile(mobile);
        openMenuPage(MenuPage::placeholder(QStringLiteral("Start")));
        QCoreApplication::processEvents();
    }

    SettingPage *open()
    {
        pushMenuPage(MenuPage::of(MenuPage::Kind::settings));
        settle();
        return page();
    }

    SettingPage *page() { return qobject_cast<SettingPage *>(current()); }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void tap(const QString &row)
    {
        auto *target = qobject_cast<DrawerRow *>(page()->rowNamed(row));
        QVERIFY2(target, qPrintable(row));
        QTest::mouseClick(target, Qt::LeftButton);
        settle();
    }

    void toggle(const QString &name)
    {
        QCheckBox *box = page()->switchNamed(name);
        QVERIFY2(box, qPrintable(name));
        box->click();
        settle();
    }

    bool shows(const QString &name) { return page()->rowNamed(name) != nullptr; }

    // The settings opened in Arabic or English, and the version dialog opened
    // from its row, on screen; null when it does not open.
    VersionDialog *versionDialog(bool arabic)
    {
        if (arabic)
            navigator().switchLanguage(app_global::gLanguageModelList().last().name);
        open();
        tap(QStringLiteral("versionRow"));
        auto *dialog = qobject_cast<VersionDialog *>(navigator().openDialogs().value(0));
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }
};

// The look and language the tests start from, set back.
void backToDarkEnglish()
{
    core::Registry::find<navigation::Navigator>().switchLanguage(QStringLiteral("English"));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    core::Locator::get<MyTheme>().switchTheme(true);
}

// The colour picker opened by keyboard from the settings page, in a window
// as small as a 1366x768 screen at a scale of 2 gives, in the look asked for.
ColourPickerSheet *openColourPicker(DrawerEnv &env, bool dark, bool arabic)
{
    core::Locator::get<MyTheme>().switchTheme(dark);
    if (arabic)
        env.navigator().switchLanguage(app_global::gLanguageModelList().last().name);
    env.app->window()->resize(683, 384);
    pushMenuPage(MenuPage::of(MenuPage::Kind::settings));
    auto *page = qobject_cast<SettingPage *>(env.current());
    env.app->window()->activateWindow();
    if (!page || !QTest::qWaitForWindowActive(env.app->window()))
        return nullptr;
    page->rowNamed(QStringLiteral("colorRow"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
    auto *sheet = qobject_cast<ColourPickerSheet *>(env.navigator().openDialogs().value(0));
    if (!sheet)
        return nullptr;
    sheet->activateWindow();
    return QTest::qWaitForWindowActive(sheet) ? sheet : nullptr;
}

QToolButton *colourCircle(ColourPickerSheet *sheet, const QString &name, int shade)
{
    return sheet->findChild<QToolButton *>(QStringLiteral("colour_%1_%2").arg(name).arg(shade));
}

} // namespace

class TestSettingPage : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void secondFactorRowsFollowTheMode_data()
    {
        QTest::addColumn<int>("mfaStatus");
        QTest::addColumn<bool>("twoFactor");
        QTest::addColumn<bool>("tile");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("channel");
        QTest::newRow("0") << 0 << true << false << false << false;
        QTest::newRow("1, off") << 1 << false << true << false << false;
        QTest::newRow("1, on") << 1 << true << true << false << true;
        QTest::newRow("2, off") << 2 << false << true << true << false;
        QTest::newRow("2, on") << 2 << true << true << true << true;
    }
    void secondFactorRowsFollowTheMode()
    {
        QFETCH(int, mfaStatus);
        QFETCH(bool, twoFactor);
        QFETCH(bool, tile);
        QFETCH(bool, toggle);
        QFETCH(bool, channel);
        SettingsEnv env;
        env.prefs->set(pref_keys::mfaStatus, mfaStatus);
        env.prefs->set(pref_keys::isTwoFactorAuth, twoFactor);
        env.open();
        QCOMPARE(env.shows(QStringLiteral("mfaTile")), tile);
        if (tile)
            env.tap(QStringLiteral("mfaTile"));
        QCOMPARE(env.shows(QStringLiteral("twoFactorRow")), toggle);
        QCOMPARE(env.shows(QStringLiteral("verificationRow")), channel);
        QVERIFY(env.shows(QStringLiteral("changePasswordRow")));
        QVERIFY(env.shows(QStringLiteral("logoutRow")));
    }

    void mobileChannelWaitsForTheServersOffer()
    {
        SettingsEnv env;
        env.prefs->set(pref_keys::mfaStatus, 2);
        env.prefs->set(pref_keys::isTwoFactorAuth, true);
        env.prefs->set(pref_keys::mfaMobileStatus, false);
        env.open();
        env.tap(QStringLiteral("mfaTile"));
        auto *mobile = env.page()->findChild<QRadioButton *>(QStringLiteral("mobileChoice"));
        QVERIFY(mobile);
        QVERIFY(!mobile->isEnabled());
        QVERIFY(mobile->font().strikeOut());
        QCOMPARE(mobile->toolTip(), QStringLiteral("Mobile will be available in near future"));
        QTest::mouseClick(mobile, Qt::LeftButton);
        QCOMPARE(env.prefs->get(pref_keys::otpType), 0);
    }

    void desktopHasNoNotificationOrBiometricCard()
    {
        SettingsEnv env;
        env.open();
        QVERIFY(!env.shows(QStringLiteral("notificationsTile")));
        QVERIFY(!env.shows(QStringLiteral("biometricRow")));
        QVERIFY(env.shows(QStringLiteral("languageRow")));
        QCOMPARE(env.page()->biometricSupport(), SettingPage::SupportState::unknown);
    }

    void notificationSwitchesOnMobile()
    {
        SettingsEnv env(/*mobile=*/true);
        env.prefs->set(pref_keys::isNotificationMuted, true);
        env.open();
        QTRY_VERIFY(env.shows(QStringLiteral("biometricRow")));
        QVERIFY(!env.shows(QStringLiteral("mutedRow")));
        env.tap(QStringLiteral("notificationsTile"));
        QVERIFY(env.shows(QStringLiteral("mutedRow")));
        QVERIFY(env.shows(QStringLiteral("mutePeriodRow")));
        QVERIFY(!env.page()->findChild<QPushButton *>(QStringLiteral("muteStart"))->isEnabled());

        // The mute period, first time: the defaults become stored.
        env.toggle(QStringLiteral("mutePeriodSwitch"));
        QCOMPARE(env.prefs->getString(QStringLiteral("NotificationMutedTimeStart")),
                 QStringLiteral("11:00 PM"));
        auto *start = env.page()->findChild<QPushButton *>(QStringLiteral("muteStart"));
        QVERIFY(start->isEnabled());
        QCOMPARE(start->text(), QStringLiteral("11:00 PM"));
        QTest::mouseClick(start, Qt::LeftButton);
        auto *picker = qobject_cast<TimePickerDialog *>(env.navigator().openDialogs().value(0));
        QVERIFY(picker);
        picker->timeEdit()->setTime(QTime(0, 0));
        picker->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        SettingsEnv::settle();
        QCOMPARE(env.prefs->get(pref_keys::notificationMutedTimeStart), QStringLiteral("12:00 AM"));
        QCOMPARE(env.page()->findChild<QPushButton *>(QStringLiteral("muteStart"))->text(),
                 QStringLiteral("12:00 AM"));
        testsupport::shoot(env.app->window(), QStringLiteral("settings_mobile_dark"));

        // Notifications off: muted and its period go, and so do their rows.
        env.toggle(QStringLiteral("notificationsSwitch"));
        QVERIFY(!env.prefs->get(pref_keys::isNotificationMuted));
        QVERIFY(!env.prefs->get(pref_keys::isNotificationMutedTime));
        QVERIFY(!env.shows(QStringLiteral("mutedRow")));
        QVERIFY(!env.shows(QStringLiteral("mutePeriodRow")));
        QCOMPARE(qobject_cast<DrawerRow *>(env.page()->rowNamed(QStringLiteral("notificationsRow")))->text(),
                 QStringLiteral("Off"));
        // One request at a time: the changes made while one was on its way
        // go together, and the last request carries the newest state.
        const auto newest = [&env] {
            const QList<ops::RecordedRequest> sent =
                env.ops.server.requestsTo(QStringLiteral("/notification-settings-update"));
            return sent.isEmpty() ? boost::json::object()
                                  : boost::json::parse(sent.last().body.toStdString()).as_object();
        };
        QTRY_VERIFY_WITH_TIMEOUT(newest().contains("isNotificationEnabled") &&
                                     !newest().at("isNotificationEnabled").as_bool(),
                                 10000);
        QCOMPARE(newest().at("NotificationMutedTimeStart").as_string(), "12:00 AM");
        QVERIFY(!newest().at("isNotificationMuted").as_bool());
    }

    void biometricAsksForThePasswordOnce()
    {
        SettingsEnv env(/*mobile=*/true);
        env.open();
        QTRY_VERIFY(env.shows(QStringLiteral("biometricRow")));
        env.toggle(QStringLiteral("biometricSwitch"));
        auto *prompt = qobject_cast<BiometricPasswordDialog *>(env.navigator().openDialogs().value(0));
        QVERIFY(prompt);
        // Cancelled: stays off.
        prompt->reject();
        SettingsEnv::settle();
        QVERIFY(!env.page()->switchNamed(QStringLiteral("biometricSwitch"))->isChecked());
        env.toggle(QStringLiteral("biometricSwitch"));
        prompt = qobject_cast<BiometricPasswordDialog *>(env.navigator().openDialogs().value(0));
        QTest::keyClicks(prompt->passwordField(), QStringLiteral("Harbour-2026!"));
        prompt->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(env.prefs->get(pref_keys::isBiomatricEnabled));
        QCOMPARE(env.secrets->value(QString::fromLatin1(secure_keys::loginPass)),
                 std::optional<QString>(QStringLiteral("Harbour-2026!")));
        QTRY_VERIFY(env.page()->switchNamed(QStringLiteral("biometricSwitch"))->isChecked());
        env.toggle(QStringLiteral("biometricSwitch"));
        QTRY_VERIFY(!env.secrets->value(QString::fromLatin1(secure_keys::loginPass)));
    }

    void colourPickerSetsTheAccent()
    {
        SettingsEnv env;
        env.open();
        QCOMPARE(qobject_cast<DrawerRow *>(env.page()->rowNamed(QStringLiteral("colorRow")))
                     ->subtitleLabel()
                     ->text(),
                 QStringLiteral("Teal, 400"));
        env.tap(QStringLiteral("colorRow"));
        auto *sheet = qobject_cast<ColourPickerSheet *>(env.navigator().openDialogs().value(0));
        QVERIFY(sheet);
        QVERIFY(
            sheet->findChild<QToolButton *>(QStringLiteral("colour_Teal_400"))->property("current").toBool());
        QCOMPARE(sheet->findChildren<QToolButton *>().size(), 64);
        QTest::mouseClick(sheet->findChild<QToolButton *>(QStringLiteral("colour_Deep Orange_700")),
                          Qt::LeftButton);
        SettingsEnv::settle();
        QCOMPARE(core::Locator::get<MyTheme>().themeColor(), QStringLiteral("Deep Orange"));
        QCOMPARE(core::Locator::get<MyTheme>().colorHue(), 700);
        QCOMPARE(qobject_cast<DrawerRow *>(env.page()->rowNamed(QStringLiteral("colorRow")))
                     ->subtitleLabel()
                     ->text(),
                 QStringLiteral("Deep Orange, 700"));
    }

    // The check mark on the current colour reads on every colour of the
    // table, the light ones (Yellow 200) included.
    void checkMarkReadsOnEveryColour()
    {
        SettingsEnv env;
        const MyTheme &theme = core::Locator::get<MyTheme>();
        int checked = 0;
        for (const QString &name : ColourPickerSheet::accentNames())
            for (const int shade : ColourPickerSheet::kShades) {
                ColourPickerSheet sheet(name, shade);
                auto *circle =
                    sheet.findChild<QToolButton *>(QStringLiteral("colour_%1_%2").arg(name).arg(shade));
                QVERIFY(circle);
                const QImage mark = circle->icon().pixmap(QSize(24, 24), 3.0).toImage();
                QColor ink;
                for (int y = 0; y < mark.height() && !ink.isValid(); ++y)
                    for (int x = 0; x < mark.width() && !ink.isValid(); ++x)
                        if (mark.pixelColor(x, y).alpha() == 255)
                            ink = mark.pixelColor(x, y);
                QVERIFY(ink.isValid());
                const double ratio = apptheme::contrastRatio(ink, theme.getColor(name, shade));
                QVERIFY2(ratio >= 3.0,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(name).arg(shade).arg(ratio)));
                ++checked;
            }
        QCOMPARE(checked, 64);
    }

    // A theme switch while a dialog is open leaves the focus where it was,
    // also on a button the switch lays out anew, back and forth.
    void aThemeSwitchLeavesTheDialogsFocus_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<QString>("opener"); // the row tapped or the switch turned
        QTest::addColumn<int>("button");     // the dialog's button that has the focus
        QTest::newRow("version, Close") << false << "versionRow" << int(QDialogButtonBox::Close);
        QTest::newRow("biometric password, Cancel")
            << true << "biometricSwitch" << int(QDialogButtonBox::Cancel);
    }
    void aThemeSwitchLeavesTheDialogsFocus()
    {
        QFETCH(bool, mobile);
        QFETCH(QString, opener);
        QFETCH(int, button);
        SettingsEnv env(mobile);
        const auto restore = qScopeGuard([] { core::Locator::get<MyTheme>().switchTheme(true); });
        env.open();
        QTRY_VERIFY(env.shows(QStringLiteral("versionRow")));
        if (mobile)
            QTRY_VERIFY(env.shows(QStringLiteral("biometricRow")));
        if (env.page()->switchNamed(opener))
            env.toggle(opener);
        else
            env.tap(opener);
        QDialog *dialog = env.navigator().openDialogs().value(0);
        QVERIFY(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QPushButton *focused = buttons->button(QDialogButtonBox::StandardButton(button));
        QVERIFY(focused);
        focused->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), focused);
        for (const bool dark : {false, true}) {
            core::Locator::get<MyTheme>().switchTheme(dark);
            QTRY_COMPARE(QApplication::focusWidget(), focused);
            testsupport::shoot(
                dialog,
                QStringLiteral("settings_dialog_theme_switch_%1_%2").arg(opener, dark ? "dark" : "light"));
        }
        dialog->reject();
    }

    void versionDialogListsEveryReleaseNote()
    {
        SettingsEnv env;
        env.open();
        env.tap(QStringLiteral("versionRow"));
        auto *dialog = qobject_cast<VersionDialog *>(env.navigator().openDialogs().value(0));
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("versionTitle"))->text(),
                 QStringLiteral("Brevalo 2.6.0"));
        const auto lines = dialog->findChildren<QLabel *>(QStringLiteral("releaseNote"));
        QCOMPARE(lines.size(), int(releaseNotes().size()) * 3);
        QCOMPARE(lines.at(0)->text(), QStringLiteral("2.6.0"));
        QCOMPARE(lines.at(1)->text(), QStringLiteral("22 APR 2024"));
        QCOMPARE(lines.at(2)->text(), QStringLiteral("Added MFA for secure login."));
        dialog->findChild<QPushButton *>(QStringLiteral("visitUs"))->click();
        QCOMPARE(env.fakes.urls->opened, QList<QUrl>{SettingPage::makerSite()});
    }

    // Tabbed to, a swatch of the colour picker shows the mark, as Close of
    // the version dialog does after "Visit Us" (the release notes between
    // them are no stop: they scroll by the keys from Close).
    void dialogStopsShowTheMark_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("a colour swatch") << "colorRow"
                                         << "colour_Red_100"
                                         << "colour_Red_200";
        QTest::newRow("Close after the release notes") << "versionRow"
                                                       << "visitUs"
                                                       << "closeButton";
    }
    void dialogStopsShowTheMark()
    {
        QFETCH(QString, row);
        QFETCH(QString, from);
        QFETCH(QString, to);
        SettingsEnv env;
        env.open();
        env.tap(row);
        QDialog *dialog = env.navigator().openDialogs().value(0);
        QVERIFY(dialog);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *before = dialog->findChild<QWidget *>(from);
        auto *stop = dialog->findChild<QWidget *>(to);
        QVERIFY(before && stop);
        before->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QImage unfocused = testsupport::seenAs(stop);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stop);
        QVERIFY(testsupport::showsFocusMark(testsupport::seenAs(stop), unfocused));
        testsupport::shoot(dialog, QStringLiteral("settings_focus_") + to);
        dialog->reject();
    }

    // The release notes hold no control and take no focus: Down, Page Down
    // and End pressed on Close read them on to their end, Home back to
    // their start, and Close keeps the focus.
    void theReleaseNotesScrollFromClose()
    {
        SettingsEnv env;
        VersionDialog *dialog = env.versionDialog(false);
        QVERIFY(dialog);
        auto *notes = dialog->findChild<QScrollArea *>(QStringLiteral("releaseNotes"));
        QVERIFY(notes);
        QCOMPARE(notes->focusPolicy(), Qt::NoFocus);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QWidget *close = dialog->findChild<QPushButton *>(QStringLiteral("closeButton"));
        QCOMPARE(QApplication::focusWidget(), close);
        QScrollBar *bar = notes->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Down);
        QTRY_VERIFY(bar->value() > 0);
        const int afterDown = bar->value();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_PageDown);
        QTRY_VERIFY(bar->value() > afterDown);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_End);
        QTRY_COMPARE(bar->value(), bar->maximum());
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Home);
        QTRY_COMPARE(bar->value(), 0);
        QCOMPARE(QApplication::focusWidget(), close);
        dialog->reject();
    }

    // The title "Brevalo 2.6.0" is Latin in every language; it stands at the
    // reading start: at the left in English, at the right in Arabic.
    void versionTitleKeepsToTheReadingStart_data() { englishAndArabicRows(); }
    void versionTitleKeepsToTheReadingStart()
    {
        QFETCH(bool, arabic);
        SettingsEnv env;
        const auto english = apptest::englishAtEnd();
        VersionDialog *dialog = env.versionDialog(arabic);
        QVERIFY(dialog);
        QCOMPARE(dialog->isRightToLeft(), arabic);
        auto *title = dialog->findChild<QLabel *>(QStringLiteral("versionTitle"));
        const testsupport::InkGaps gaps = testsupport::inkGaps(title);
        QVERIFY(gaps.left >= 0);
        QVERIFY2(
            arabic ? gaps.right < gaps.left : gaps.left < gaps.right,
            qPrintable(QStringLiteral("%1 at the left, %2 at the right").arg(gaps.left).arg(gaps.right)));
        testsupport::shoot(dialog, QStringLiteral("version_dialog_%1").arg(arabic ? "arabic" : "english"));
    }

    // No picture of the application is shipped, and none is made room for:
    // "Brevalo 2.6.0" starts where the line under it starts, at the reading
    // start of the dialog, in each theme and language.
    void versionTitleStartsAtTheDialogsEdge_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<bool>("dark");
        QTest::newRow("English, dark") << false << true;
        QTest::newRow("English, light") << false << false;
        QTest::newRow("Arabic, light") << true << false;
    }
    void versionTitleStartsAtTheDialogsEdge()
    {
        QFETCH(bool, arabic);
        QFETCH(bool, dark);
        SettingsEnv env;
        const auto restore = qScopeGuard([&env] {
            env.navigator().switchLanguage(QStringLiteral("English"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            core::Locator::get<MyTheme>().switchTheme(true);
        });
        core::Locator::get<MyTheme>().switchTheme(dark);
        VersionDialog *dialog = env.versionDialog(arabic);
        QVERIFY(dialog);
        auto *title = dialog->findChild<QLabel *>(QStringLiteral("versionTitle"));
        auto *maker = dialog->findChild<QLabel *>(QStringLiteral("versionMaker"));
        QVERIFY(title && maker);
        // Where the ink of each line starts, from the dialog's reading start.
        const auto start = [dialog, arabic](QLabel *line) {
            const testsupport::InkGaps gaps = testsupport::inkGaps(line);
            const QRect box(line->mapTo(dialog, QPoint(0, 0)), line->size());
            return arabic ? dialog->width() - 1 - (box.right() - gaps.right) : box.left() + gaps.left;
        };
        const int titleStart = start(title);
        const int makerStart = start(maker);
        QVERIFY(titleStart >= 0 && makerStart >= 0);
        // Letters differ in their side bearings by a pixel or two.
        QVERIFY2(qAbs(titleStart - makerStart) <= 3,
                 qPrintable(QStringLiteral("the title starts %1 px in, the line under it %2 px")
                                .arg(titleStart)
                                .arg(makerStart)));
        testsupport::shoot(dialog, QStringLiteral("version_dialog_edge_%1_%2")
                                       .arg(arabic ? "arabic" : "english", dark ? "dark" : "light"));
    }

    void languageAndThemeReachEveryOpenPage()
    {
        SettingsEnv env;
        auto *below = qobject_cast<UnderDevelopment *>(env.current());
        QVERIFY(below);
        env.open();
        testsupport::shoot(env.app->window(), QStringLiteral("settings_dark"));
        QCOMPARE(env.page()->titleLabel()->text(), QStringLiteral("Settings"));

        env.toggle(QStringLiteral("darkModeSwitch"));
        QVERIFY(!core::Locator::get<MyTheme>().isDark());
        QVERIFY(env.page()->palette().color(QPalette::Window).lightness() > 128);
        QVERIFY(below->palette().color(QPalette::Window).lightness() > 128);
        QVERIFY(!env.page()->switchNamed(QStringLiteral("darkModeSwitch"))->isChecked());
        testsupport::shoot(env.app->window(), QStringLiteral("settings_light"));

        QComboBox *languages = env.page()->languageBox();
        const int arabic = languages->findText(app_global::gLanguageModelList().last().name);
        QVERIFY(arabic >= 0);
        languages->setCurrentIndex(arabic);
        emit languages->activated(arabic);
        SettingsEnv::settle();
        const AppLocalizations *texts = AppLocalizations::of(env.page());
        QVERIFY(texts->settings() != QStringLiteral("Settings"));
        QTRY_COMPARE(env.page()->titleLabel()->text(), texts->settings());
        QCOMPARE(below->message(), texts->noPrivileges());
        QCOMPARE(below->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(core::Locator::get<MyLocale>().language(), app_global::gLanguageModelList().last().name);
        testsupport::shoot(env.app->window(), QStringLiteral("settings_arabic"));

        // Signing out from here: the sign-in page speaks the new language too.
        env.tap(QStringLiteral("logoutRow"));
        auto *dialog = qobject_cast<LogoutDialog *>(env.navigator().openDialogs().value(0));
        QVERIFY(dialog);
        QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginPage *>(env.current()), 10000);
        auto *login = qobject_cast<LoginPage *>(env.current());
        QCOMPARE(login->view()->loginButton()->text(), AppLocalizations::of(login)->login());
        QVERIFY(AppLocalizations::of(login)->login() != QStringLiteral("Login"));
        QCOMPARE(login->layoutDirection(), Qt::RightToLeft);
    }

    // A language or theme changed by keyboard builds the page anew: the page
    // keeps its place, and the control just used keeps the focus where it
    // was on screen, so the next key goes on from there.
    void changeByKeyboardKeepsThePlace_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("the next language") << "languageBox" << int(Qt::Key_Down);
        QTest::newRow("Arabic, right to left") << "languageBox" << int(Qt::Key_End);
        QTest::newRow("light theme") << "darkModeSwitch" << int(Qt::Key_Space);
        // The row turns its switch as the switch does.
        QTest::newRow("the Dark Mode row, Return") << "darkModeRow" << int(Qt::Key_Return);
        QTest::newRow("the Dark Mode row, Space") << "darkModeRow" << int(Qt::Key_Space);
    }
    void changeByKeyboardKeepsThePlace()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        SettingsEnv env;
        env.prefs->set(pref_keys::mfaStatus, 2);
        env.app->window()->resize(1024, 420);
        SettingPage *page = env.open();
        auto *scroll = page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QWidget *used = page->findChild<QWidget *>(control);
        QVERIFY(used);
        // The page scrolled so that the control stands low in the view.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        const int low =
            used->mapTo(scroll->widget(), QPoint(0, used->height() + 10)).y() - scroll->viewport()->height();
        scroll->verticalScrollBar()->setValue(qBound(0, low, scroll->verticalScrollBar()->maximum()));
        const auto placeOf = [scroll](const QWidget *widget) {
            return widget->mapTo(scroll->viewport(), QPoint(0, 0)).y();
        };
        const int place = placeOf(used);
        QVERIFY2(scroll->viewport()->rect().contains(
                     QRect(used->mapTo(scroll->viewport(), QPoint(0, 0)), used->size())),
                 qPrintable(QString::number(place)));
        const QString before = page->titleLabel()->text();
        const bool wasDark = core::Locator::get<MyTheme>().isDark();

        used->setFocus(Qt::TabFocusReason);
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key(key));
        QTRY_VERIFY(page->findChild<QWidget *>(control) != used);
        SettingsEnv::settle();
        if (control == QLatin1String("languageBox"))
            QTRY_VERIFY(page->titleLabel()->text() != before);
        else
            QCOMPARE(core::Locator::get<MyTheme>().isDark(), !wasDark);
        if (key == Qt::Key_End)
            QCOMPARE(page->layoutDirection(), Qt::RightToLeft);

        QWidget *again = page->findChild<QWidget *>(control);
        // The control stands where it stood, whatever the new texts above it.
        QCOMPARE(placeOf(again), place);
        QCOMPARE(QApplication::focusWidget(), again);
        testsupport::shoot(env.app->window(),
                           QStringLiteral("settings_place_kept_%1_%2").arg(control).arg(key, 0, 16));
    }

    // Each setting is one Tab stop: a switch's row (which turns it), the
    // language's box, the verification choices; never the row and then its
    // control, and every stop once in a round.
    void eachSettingIsOneStop()
    {
        SettingsEnv env;
        env.prefs->set(pref_keys::mfaStatus, 2);
        env.prefs->set(pref_keys::isTwoFactorAuth, true);
        env.prefs->set(pref_keys::mfaMobileStatus, true);
        SettingPage *page = env.open();
        env.tap(QStringLiteral("mfaTile"));
        QTRY_VERIFY(page->rowNamed(QStringLiteral("emailChoice")));
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QWidget *first = page->rowNamed(QStringLiteral("colorRow"));
        first->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (focus == first)
                break;
            if (page->isAncestorOf(focus))
                visited << focus->objectName();
        }
        for (const char *stop : {"darkModeRow", "languageBox", "emailChoice", "mfaTile", "logoutRow"})
            QVERIFY2(visited.contains(QLatin1String(stop)), qPrintable(visited.join(QLatin1Char(' '))));
        for (const char *none : {"darkModeSwitch", "languageRow", "verificationRow", "twoFactorSwitch"})
            QVERIFY2(!visited.contains(QLatin1String(none)), qPrintable(visited.join(QLatin1Char(' '))));
        QCOMPARE(QSet<QString>(visited.cbegin(), visited.cend()).size(), visited.size());
    }

    // In the colour picker the arrows go from circle to circle (Up and Down
    // along a shade, Left and Right as the eye sees them), each brought into
    // view; past the first row the focus stays.
    void theColourCirclesGoByArrows_data() { englishAndArabicRows(); }
    void theColourCirclesGoByArrows()
    {
        QFETCH(bool, arabic);
        SettingsEnv env;
        const auto restore = qScopeGuard(backToDarkEnglish);
        ColourPickerSheet *sheet = openColourPicker(env, true, arabic);
        QVERIFY(sheet);
        const auto press = [sheet](int key) { QTest::keyClick(sheet->windowHandle(), Qt::Key(key)); };
        const auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        colourCircle(sheet, QStringLiteral("Red"), 100)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 14; ++i)
            press(Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("colour_Deep Orange_100"));
        QVERIFY(testsupport::inView(QApplication::focusWidget()));
        press(arabic ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(focused(), QStringLiteral("colour_Deep Orange_200"));
        press(Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("colour_Amber_200"));
        for (int i = 0; i < 20; ++i)
            press(Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("colour_Red_200"));
        QVERIFY(testsupport::inView(QApplication::focusWidget()));
        QVERIFY(sheet->isVisible());
        sheet->reject();
    }

    // The ring of the focused circle reads on the sheet beside it, a light
    // circle on the dark sheet as a dark one on the light sheet: of the
    // pixels on the circle's centre line, above its middle, that showed the
    // sheet, the most telling one the focus changed stands out from the
    // sheet by 3:1.
    void theColourRingReadsOnTheSheet_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("dark") << true << false;
        QTest::newRow("light") << false << false;
        QTest::newRow("dark, Arabic") << true << true;
    }
    void theColourRingReadsOnTheSheet()
    {
        QFETCH(bool, dark);
        QFETCH(bool, arabic);
        SettingsEnv env;
        const auto restore = qScopeGuard(backToDarkEnglish);
        ColourPickerSheet *sheet = openColourPicker(env, dark, arabic);
        QVERIFY(sheet);
        for (const auto &[name, shade] :
             {std::pair{QStringLiteral("Yellow"), 100}, {QStringLiteral("Indigo"), 700}}) {
            QToolButton *circle = colourCircle(sheet, name, shade);
            circle->setFocus(Qt::TabFocusReason);
            const QImage with = testsupport::seenAs(circle);
            circle->clearFocus();
            const QImage without = testsupport::seenAs(circle);
            circle->setFocus(Qt::TabFocusReason);
            const QColor behind = without.pixelColor(0, 0);
            double ring = 1;
            for (int y = 0; y < with.height() / 2; ++y) {
                const QColor was = without.pixelColor(with.width() / 2, y);
                const QColor now = with.pixelColor(with.width() / 2, y);
                // Where the sheet showed: a ring laid over the circle's
                // own edge draws nothing there.
                if (now != was && apptheme::contrastRatio(was, behind) < 1.1)
                    ring = std::max(ring, apptheme::contrastRatio(now, behind));
            }
            QVERIFY2(ring >= 3, qPrintable(QStringLiteral("%1 %2: %3").arg(name).arg(shade).arg(ring)));
            testsupport::shoot(sheet, QStringLiteral("settings_colour_ring_%1_%2%3")
                                          .arg(name, dark ? "dark" : "light", arabic ? "_arabic" : ""));
        }
        sheet->reject();
    }

    // A colour chosen by keyboard builds the page anew; the colour row, new
    // too, has the focus again and shows it, not the back arrow.
    void aColourChosenByKeyboardKeepsTheFocusOnItsRow()
    {
        SettingsEnv env;
        SettingPage *page = env.open();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QWidget *row = page->rowNamed(QStringLiteral("colorRow"));
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        auto *sheet = qobject_cast<ColourPickerSheet *>(env.navigator().openDialogs().value(0));
        QVERIFY(sheet);
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        auto *swatch = sheet->findChild<QToolButton *>(QStringLiteral("colour_Deep Orange_700"));
        QVERIFY(swatch);
        swatch->setFocus(Qt::TabFocusReason);
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(env.navigator().openDialogs().isEmpty());
        QCOMPARE(core::Locator::get<MyTheme>().themeColor(), QStringLiteral("Deep Orange"));
        QTRY_VERIFY(page->rowNamed(QStringLiteral("colorRow")) != row);
        auto *again = qobject_cast<DrawerRow *>(page->rowNamed(QStringLiteral("colorRow")));
        QVERIFY(again);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(again));
        QVERIFY(testsupport::drawnInHighlight(again, QPoint(1, again->height() / 2)));
        testsupport::shoot(env.app->window(), QStringLiteral("settings_colour_by_keyboard"));
    }

    // By keyboard: Return on "Brevalo Modules" opens the modules page with
    // the focus on its first tile; Escape closes it, and the row that opened
    // it has the focus again, the next Tab going on from there.
    void aPageClosedGivesTheFocusBackToItsRow()
    {
        SettingsEnv env;
        for (int id : {1, 9}) {
            env.privileges().putData(apptest::privilege(id));
            env.modules().putData(apptest::module(id, QStringLiteral("Module %1").arg(id)));
        }
        SettingPage *page = env.open();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QWidget *row = page->rowNamed(QStringLiteral("modulesRow"));
        QVERIFY(row);
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(env.current() && env.current()->findChild<ModulesView *>());
        auto *modules = env.current()->findChild<ModulesView *>();
        QTRY_VERIFY(!modules->tiles().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(testsupport::firstOf(modules->tiles())));
        testsupport::shoot(env.app->window(), QStringLiteral("settings_modules_arrival"));

        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(env.current(), static_cast<QWidget *>(page));
        QWidget *again = page->rowNamed(QStringLiteral("modulesRow"));
        QCOMPARE(QApplication::focusWidget(), again);
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != again);
        QVERIFY(page->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(QApplication::focusWidget()->mapTo(page, QPoint(0, 0)).y() >
                again->mapTo(page, QPoint(0, 0)).y());
    }

    // A screen reader reads each row as it shows: a row that opens a page
    // or a dialog is a button named by its title; the Dark Mode row is a
    // switch named by its title that says on or off, and a click turns it;
    // the language's drop-down is named by its row's title, the language
    // as its value; the second factor's row says whether it is open. No
    // control is read wrongly and the page's scroll area takes no focus; in
    // Arabic as in English.
    void rowsAreReadByTheirRoleAndState_data() { englishAndArabicRows(); }
    void rowsAreReadByTheirRoleAndState()
    {
        QFETCH(bool, arabic);
        SettingsEnv env;
        const auto restore = qScopeGuard(backToDarkEnglish);
        env.prefs->set(pref_keys::mfaStatus, 2);
        if (arabic)
            env.navigator().switchLanguage(app_global::gLanguageModelList().last().name);
        SettingPage *page = env.open();
        QVERIFY(page);
        const AppLocalizations &texts = localizedTexts(page);
        const auto face = [page](const char *name) {
            QWidget *row = page->rowNamed(QString::fromLatin1(name));
            return row ? QAccessible::queryAccessibleInterface(row) : nullptr;
        };
        for (const char *button :
             {"colorRow", "versionRow", "modulesRow", "changePasswordRow", "logoutRow"}) {
            QVERIFY2(face(button), button);
            QCOMPARE(face(button)->role(), QAccessible::Button);
        }
        QCOMPARE(face("versionRow")->text(QAccessible::Name), texts.brevalo() + QStringLiteral(" 2.6.0"));

        const bool darkOn = core::Locator::get<MyTheme>().darkModeControlOn();
        QCOMPARE(face("darkModeRow")->role(), QAccessible::CheckBox);
        QCOMPARE(face("darkModeRow")->text(QAccessible::Name), texts.darkMode());
        QVERIFY(face("darkModeRow")->state().checkable);
        QCOMPARE(bool(face("darkModeRow")->state().checked), darkOn);
        env.tap(QStringLiteral("darkModeRow"));
        QTRY_COMPARE(core::Locator::get<MyTheme>().darkModeControlOn(), !darkOn);
        QTRY_COMPARE(bool(face("darkModeRow")->state().checked), !darkOn);

        QAccessibleInterface *language = QAccessible::queryAccessibleInterface(page->languageBox());
        QCOMPARE(language->text(QAccessible::Name), texts.language());
        QCOMPARE(language->text(QAccessible::Value), page->languageBox()->currentText());
        QCOMPARE(page->languageBox()->currentText(),
                 arabic ? QStringLiteral("Arabic") : QStringLiteral("English"));

        QVERIFY(face("mfaTile")->state().expandable);
        QVERIFY(!face("mfaTile")->state().expanded);
        env.tap(QStringLiteral("mfaTile"));
        QTRY_VERIFY(page->rowNamed(QStringLiteral("twoFactorRow")));
        QVERIFY(face("mfaTile")->state().expanded);
        QCOMPARE(face("twoFactorRow")->role(), QAccessible::CheckBox);
        QCOMPARE(face("twoFactorRow")->text(QAccessible::Name), texts.multiFactorAuthentication());

        for (QScrollArea *area : page->findChildren<QScrollArea *>())
            QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        const QStringList faults = testsupport::spokenFaults(page) + testsupport::duplicateNames(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The Dark Mode row's title is in the text's colour, as the rows around
    // it are, whether the switch is on (the dark theme) or off (the light one).
    void theDarkModeTitleReadsLikeItsNeighbours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theDarkModeTitleReadsLikeItsNeighbours()
    {
        QFETCH(bool, dark);
        SettingsEnv env;
        const auto restore = qScopeGuard(backToDarkEnglish);
        core::Locator::get<MyTheme>().switchTheme(dark);
        SettingPage *page = env.open();
        const auto ink = [page](const char *name) {
            auto *row = qobject_cast<DrawerRow *>(page->rowNamed(QString::fromLatin1(name)));
            return row ? row->textLabel()->palette().color(QPalette::WindowText) : QColor();
        };
        QVERIFY(ink("colorRow").isValid());
        QCOMPARE(ink("darkModeRow"), ink("colorRow"));
        QCOMPARE(ink("darkModeRow"), ink("versionRow"));
        testsupport::shoot(env.app->window(),
                           QStringLiteral("settings_dark_mode_row_%1").arg(dark ? "dark" : "light"));
    }

    // Closed by a click on Close or by Escape, the version dialog leaves
    // the focus on its row, marked and in view, whether a click or Return
    // opened it, never on the page's scroll area; the next Tab goes on to
    // the row under it.
    void theVersionDialogGivesTheFocusBackToItsRow_data()
    {
        QTest::addColumn<bool>("openedByClick");
        QTest::addColumn<bool>("closedByClick");
        QTest::newRow("click, click") << true << true;
        QTest::newRow("click, Escape") << true << false;
        QTest::newRow("Return, click") << false << true;
    }
    void theVersionDialogGivesTheFocusBackToItsRow()
    {
        QFETCH(bool, openedByClick);
        QFETCH(bool, closedByClick);
        SettingsEnv env;
        SettingPage *page = env.open();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        auto *row = qobject_cast<DrawerRow *>(page->rowNamed(QStringLiteral("versionRow")));
        QVERIFY(row);
        for (QScrollArea *area : page->findChildren<QScrollArea *>())
            if (area->widget() && area->widget()->isAncestorOf(row))
                area->ensureWidgetVisible(row);
        if (openedByClick) {
            QTest::mouseClick(row, Qt::LeftButton);
        } else {
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        }
        QTRY_VERIFY(qobject_cast<VersionDialog *>(env.navigator().openDialogs().value(0)));
        QPointer<QDialog> dialog = env.navigator().openDialogs().value(0);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        if (closedByClick)
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("closeButton")),
                              Qt::LeftButton);
        else
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        // The window's own focus, which it gives back as it takes the keyboard again.
        QCOMPARE(env.app->window()->focusWidget(), static_cast<QWidget *>(row));
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(row));
        QVERIFY(testsupport::inView(row));
        QVERIFY(testsupport::drawnInHighlight(row, QPoint(1, row->height() / 2)));
        testsupport::shoot(env.app->window(),
                           QStringLiteral("settings_version_closed_") +
                               QString::fromLatin1(QTest::currentDataTag()).replace(", ", "_"));
        QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next && next != row && page->isAncestorOf(next));
        QVERIFY(next->mapTo(page, QPoint(0, 0)).y() > row->mapTo(page, QPoint(0, 0)).y());
    }

    // A click on the page's empty space (the margin around the cards)
    // leaves the focus on the row that had it.
    void aClickOnEmptySpaceLeavesTheFocus()
    {
        SettingsEnv env;
        SettingPage *page = env.open();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QWidget *row = page->rowNamed(QStringLiteral("colorRow"));
        row->setFocus(Qt::TabFocusReason);
        auto *scroll = page->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->widget());
        const QPoint margin(4, 4);
        QCOMPARE(scroll->widget()->childAt(margin), nullptr);
        QTest::mouseClick(scroll->widget(), Qt::LeftButton, Qt::NoModifier, margin);
        QCOMPARE(QApplication::focusWidget(), row);
    }

    // The colour picker opens with the focus on the colour in use (the
    // circle with the check mark), brought into view, whether a click or
    // Return opened it: the arrows go on from there.
    void theColourPickerOpensOnTheColourInUse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shade");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("above");
        QTest::newRow("Teal 400, click") << "Teal" << 400 << true << "colour_Cyan_400";
        QTest::newRow("Pink 700, Return") << "Pink" << 700 << false << "colour_Deep Orange_700";
        QTest::newRow("Pink 700, click") << "Pink" << 700 << true << "colour_Deep Orange_700";
    }
    void theColourPickerOpensOnTheColourInUse()
    {
        QFETCH(QString, name);
        QFETCH(int, shade);
        QFETCH(bool, byClick);
        QFETCH(QString, above);
        SettingsEnv env;
        const auto restore =
            qScopeGuard([] { core::Locator::get<MyTheme>().switchColor(QStringLiteral("Teal"), 400); });
        core::Locator::get<MyTheme>().switchColor(name, shade);
        // Small enough that the last rows of circles start out of view.
        env.app->window()->resize(683, 384);
        SettingPage *page = env.open();
        env.app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env.app->window()));
        QWidget *row = page->rowNamed(QStringLiteral("colorRow"));
        if (byClick) {
            QTest::mouseClick(row, Qt::LeftButton);
        } else {
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(env.app->window()->windowHandle(), Qt::Key_Return);
        }
        QTRY_VERIFY(qobject_cast<ColourPickerSheet *>(env.navigator().openDialogs().value(0)));
        auto *sheet = qobject_cast<ColourPickerSheet *>(env.navigator().openDialogs().value(0));
        sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QToolButton *current = colourCircle(sheet, name, shade);
        QVERIFY(current && current->property("current").toBool());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(current));
        QTRY_VERIFY(testsupport::inView(current));
        testsupport::shoot(sheet, QStringLiteral("settings_colour_opens_on_%1_%2").arg(name).arg(shade));
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget()->objectName(), above);
        sheet->reject();
    }

    void entriesOpenTheirPages()
    {
        SettingsEnv env;
        env.prefs->set(pref_keys::userLoginId, 101);
        core::Registry::delete_<UserController>();
        env.open();
        env.tap(QStringLiteral("changePasswordRow"));
        QCOMPARE(env.navigator().depth(), 3);
        QVERIFY(env.current()->objectName() == QStringLiteral("setPasswordPage"));
    }
};

QTEST_MAIN(TestSettingPage)
#include "test_setting_page.moc"
