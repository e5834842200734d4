// What each settings change stores and sends: notifications off turning the
// mute off, the first mute period, the time texts, the second factor and its
// channel going back when the server refuses or fails, one request per tap,
// notification updates one at a time with the newest state last,
// the "Failed!" of a notification update, and the biometric password.

#include "app/drawer/drawer_env.h"

#include "app/controller/settings/settings_controller.h"
#include "app/controller/settings/time_of_day.h"
#include "app/data/network/my_api_client.h"
#include "app/navigation/navigator.h"
#include "app/ui/theme/my_theme.h"
#include "support/owner_checks.h"
#include "support/screenshot.h"
#include "support/test_case.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>

using drawertest::DrawerEnv;

namespace {

SettingsController &settings()
{
    return core::Registry::find<SettingsController>();
}

int posts(DrawerEnv &env, const QString &endpoint)
{
    return int(env.ops.server.requestsTo(endpoint).size());
}

boost::json::object lastBody(DrawerEnv &env, const QString &endpoint)
{
    return boost::json::parse(env.ops.server.requestsTo(endpoint).last().body.toStdString()).as_object();
}

// Counts the failed writes the preferences log while it lives.
QtMessageHandler gPreviousHandler = nullptr;
int gFailedWrites = 0;

void countFailedWrites(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QByteArray(context.category) == "brevalo.preferences" &&
        message.startsWith(QLatin1String("The preferences could not be written")))
        ++gFailedWrites;
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

struct FailedWrites {
    FailedWrites()
    {
        gFailedWrites = 0;
        gPreviousHandler = qInstallMessageHandler(countFailedWrites);
    }
    ~FailedWrites() { qInstallMessageHandler(gPreviousHandler); }
    int count() const { return gFailedWrites; }
};

const QString kNotificationUpdate = QStringLiteral("/notification-settings-update");
const QString kProfileUpdate = QStringLiteral("/user-profile-update");

} // namespace

class TestSettingsController : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void timeTexts_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("00:00") << QTime(0, 0) << QStringLiteral("12:00 AM");
        QTest::newRow("00:05") << QTime(0, 5) << QStringLiteral("12:05 AM");
        QTest::newRow("08:00") << QTime(8, 0) << QStringLiteral("8:00 AM");
        QTest::newRow("11:59") << QTime(11, 59) << QStringLiteral("11:59 AM");
        QTest::newRow("12:00") << QTime(12, 0) << QStringLiteral("12:00 PM");
        QTest::newRow("12:30") << QTime(12, 30) << QStringLiteral("12:30 PM");
        QTest::newRow("23:00") << QTime(23, 0) << QStringLiteral("11:00 PM");
    }
    void timeTexts()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(time_of_day::format(time), text);
        QCOMPARE(time_of_day::parse(text), std::optional<QTime>(time));
    }

    void otherTimeTextsDoNotParse_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : {"", "13:00 PM", "0:30 AM", "08:00 AM", "8:0 AM", "8:00", "8:00 am", "noon"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void otherTimeTextsDoNotParse()
    {
        QFETCH(QString, text);
        QVERIFY(!time_of_day::parse(text));
    }

    void notificationsOffTurnsTheMuteOff()
    {
        DrawerEnv env;
        env.prefs->set(pref_keys::isNotificationMuted, true);
        env.prefs->set(pref_keys::isNotificationMutedTime, true);
        settings().setNotificationsEnabled(false);
        QVERIFY(!env.prefs->get(pref_keys::isNotificationEnabled));
        QVERIFY(!env.prefs->get(pref_keys::isNotificationMuted));
        QVERIFY(!env.prefs->get(pref_keys::isNotificationMutedTime));
        QTRY_COMPARE(posts(env, kNotificationUpdate), 1);
        const auto body = lastBody(env, kNotificationUpdate);
        QCOMPARE(body.at("isNotificationEnabled").as_bool(), false);
        QCOMPARE(body.at("isNotificationMuted").as_bool(), false);
        QCOMPARE(body.at("isNotificationMutedTime").as_bool(), false);
    }

    void unmuteTurnsThePeriodOff()
    {
        DrawerEnv env;
        env.prefs->set(pref_keys::isNotificationMuted, true);
        env.prefs->set(pref_keys::isNotificationMutedTime, true);
        settings().setMuted(false);
        QVERIFY(!env.prefs->get(pref_keys::isNotificationMutedTime));
        QVERIFY(env.prefs->get(pref_keys::isNotificationEnabled));
        settings().setVibrate(true);
        QTRY_COMPARE(posts(env, kNotificationUpdate), 2);
        QCOMPARE(lastBody(env, kNotificationUpdate).at("isNotificationVibrate").as_bool(), true);
    }

    void firstMutePeriodStoresTheDefaults()
    {
        DrawerEnv env;
        QVERIFY(!env.prefs->containsKey(QStringLiteral("NotificationMutedTimeStart")));
        settings().setMutePeriod(true);
        QCOMPARE(env.prefs->getString(QStringLiteral("NotificationMutedTimeStart")), QStringLiteral("11:00 PM"));
        QCOMPARE(env.prefs->getString(QStringLiteral("NotificationMutedTimeEnd")), QStringLiteral("8:00 AM"));
        QVERIFY(env.prefs->get(pref_keys::isNotificationMutedTime));
        settings().setMuteStart(QTime(0, 0));
        settings().setMuteEnd(QTime(12, 0));
        QCOMPARE(env.prefs->get(pref_keys::notificationMutedTimeStart), QStringLiteral("12:00 AM"));
        QCOMPARE(env.prefs->get(pref_keys::notificationMutedTimeEnd), QStringLiteral("12:00 PM"));
        // The two times changed while the first request was on its way: one more request carries both.
        QTRY_COMPARE(posts(env, kNotificationUpdate), 2);
        QCOMPARE(lastBody(env, kNotificationUpdate).at("NotificationMutedTimeStart").as_string(), "12:00 AM");
        QCOMPARE(lastBody(env, kNotificationUpdate).at("NotificationMutedTimeEnd").as_string(), "12:00 PM");
    }

    // Each request carries the whole state: one at a time, the newest sent
    // after the one on its way, so the server ends with the newest values.
    void quickChangesGoOneAtATimeAndTheNewestLast()
    {
        DrawerEnv env;
        int overlapping = 0;
        env.ops.server.setHandler("POST", kNotificationUpdate, [&](const ops::RecordedRequest &) {
            // This request is recorded already: every one before it must have had its answer.
            if (env.ops.server.answersSentTo(kNotificationUpdate) < posts(env, kNotificationUpdate) - 1)
                ++overlapping;
            // A slow answer, so the changes below come while the first request is on its way.
            ops::Reply reply = ops::Reply::json(R"({"status":true,"message":"Saved"})");
            reply.delayMs = 300;
            return std::optional<ops::Reply>(reply);
        });
        settings().setMuted(true);
        settings().setVibrate(true);
        settings().setMutePeriod(true);
        settings().setMuteStart(QTime(22, 30));
        QTRY_COMPARE_WITH_TIMEOUT(posts(env, kNotificationUpdate), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(env.ops.server.answersSentTo(kNotificationUpdate), 2, 10000);
        QCOMPARE(overlapping, 0);
        const boost::json::object first =
            boost::json::parse(env.ops.server.requestsTo(kNotificationUpdate).first().body.toStdString()).as_object();
        QCOMPARE(first.at("isNotificationMuted").as_bool(), true);
        QCOMPARE(first.at("isNotificationVibrate").as_bool(), false);
        const boost::json::object newest = lastBody(env, kNotificationUpdate);
        QCOMPARE(newest.at("isNotificationMuted").as_bool(), true);
        QCOMPARE(newest.at("isNotificationVibrate").as_bool(), true);
        QCOMPARE(newest.at("isNotificationMutedTime").as_bool(), true);
        QCOMPARE(newest.at("NotificationMutedTimeStart").as_string(), "10:30 PM");
    }

    // Preferences that cannot be written (a config folder the user may not
    // write to): the user is told once, naming the file, in a message that
    // stays until read; the values still hold for this run.
    void aSettingThatCannotBeSavedIsToldOnce()
    {
        DrawerEnv env;
        const QString folder = QFileInfo(env.prefs->fileName()).absolutePath();
        const QFile::Permissions mode = QFile::permissions(folder);
        auto restore = qScopeGuard([&] { QFile::setPermissions(folder, mode); });
        testsupport::ScopedOwnerChecks checks;
        if (!checks.active())
            QSKIP("file modes cannot be made to count for this user");
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const auto messages = [&env] {
            QList<QMessageBox *> found;
            for (QDialog *dialog : env.navigator().openDialogs())
                if (dialog->objectName() == QLatin1String("preferencesNotSaved"))
                    found << qobject_cast<QMessageBox *>(dialog);
            return found;
        };
        const FailedWrites failedWrites;
        settings().setVibrate(true);
        QTRY_COMPARE_WITH_TIMEOUT(messages().size(), 1, 10000);
        QCOMPARE(failedWrites.count(), 1);
        QVERIFY(env.prefs->get(pref_keys::isNotificationVibrate));
        QMessageBox *message = messages().first();
        QVERIFY(message);
        // The file's name isolated, so it reads left to right within Arabic text too.
        const QString file = QChar(0x2066) + env.prefs->fileName() + QChar(0x2069);
        QCOMPARE(message->text(), apptest::english().preferencesNotSaved().arg(file));
        // Seen in the dark theme it starts with, in the light one, and in Arabic.
        testsupport::shoot(message, QStringLiteral("preferences_not_saved_dark"));
        core::Locator::get<MyTheme>().switchTheme(false);
        testsupport::shoot(message, QStringLiteral("preferences_not_saved_light"));
        // A later write fails as well, and adds no second message: not while
        // the first is open, nor once it has been read.
        settings().setMuted(true);
        QTRY_COMPARE_WITH_TIMEOUT(failedWrites.count(), 2, 10000);
        QCOMPARE(messages().size(), 1);
        QVERIFY(env.prefs->get(pref_keys::isNotificationMuted));
        env.navigator().switchLanguage(QStringLiteral("Arabic"));
        const std::unique_ptr<AppLocalizations> arabic = lookupAppLocalizations(QLocale(QLocale::Arabic));
        QTRY_COMPARE(message->text(), arabic->preferencesNotSaved().arg(file));
        testsupport::shoot(message, QStringLiteral("preferences_not_saved_arabic"));
        message->accept();
        QTRY_COMPARE(messages().size(), 0);
        const int before = failedWrites.count();
        settings().setVibrate(false);
        QTRY_VERIFY_WITH_TIMEOUT(failedWrites.count() > before, 10000);
        QCOMPARE(messages().size(), 0);
        // Each change was sent to the server: the last request carries the
        // newest state, and its answer is taken in here, not in the next test.
        QTRY_VERIFY_WITH_TIMEOUT(posts(env, kNotificationUpdate) > 0 &&
                                     !lastBody(env, kNotificationUpdate).at("isNotificationVibrate").as_bool(),
                                 10000);
        QVERIFY(testsupport::waitForAnswers(env.ops.server, kNotificationUpdate,
                                            env.app->binding().client().get()));
    }

    void failedNotificationUpdateSaysSo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":false,"message":"Token unknown"})")
                                 << QStringLiteral("Token unknown");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})") << QString();
    }
    void failedNotificationUpdateSaysSo()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        DrawerEnv env;
        env.ops.server.setReply("POST", kNotificationUpdate, ops::Reply::json(answer, status));
        settings().setVibrate(true);
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().first().title, QStringLiteral("Failed!"));
        if (!message.isEmpty())
            QCOMPARE(env.navigator().snackbars().first().message, message);
        // The local value stays as set.
        QVERIFY(env.prefs->get(pref_keys::isNotificationVibrate));
    }

    void secondFactorFollowsTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"status":true,"message":"Updated"})") << true;
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":false,"message":"Not allowed"})") << false;
        QTest::newRow("no status") << 200 << QByteArray(R"({})") << false;
        QTest::newRow("failed") << 500 << QByteArray(R"({"message":"boom"})") << false;
    }
    void secondFactorFollowsTheServer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, kept);
        DrawerEnv env;
        env.prefs->set(pref_keys::isTwoFactorAuth, false);
        env.ops.server.setReply("POST", kProfileUpdate, ops::Reply::json(answer, status));
        QCoro::waitFor(settings().setTwoFactor(true));
        QCOMPARE(env.prefs->get(pref_keys::isTwoFactorAuth), kept);
        // The request carried the new value.
        QCOMPARE(lastBody(env, kProfileUpdate).at("is_two_factor_auth").as_bool(), true);
        QCOMPARE(env.navigator().snackbars().size(), kept ? 0 : 1);
        if (!kept)
            QCOMPARE(env.navigator().snackbars().first().title, QStringLiteral("Failed!"));
        QVERIFY(!settings().isBusy());
    }

    void refusedChannelGoesBack()
    {
        DrawerEnv env;
        env.prefs->set(pref_keys::mfaMobileStatus, true);
        env.ops.server.setReply("POST", kProfileUpdate,
                                ops::Reply::json(R"({"status":false,"message":"SMS not configured"})"));
        QCoro::waitFor(settings().setOtpType(1));
        QCOMPARE(lastBody(env, kProfileUpdate).at("otp_type").as_int64(), 1);
        QCOMPARE(env.prefs->get(pref_keys::otpType), 0);
        QCOMPARE(env.navigator().snackbars().last().message, QStringLiteral("SMS not configured"));
    }

    void mobileChannelNeedsTheServersOffer()
    {
        DrawerEnv env;
        env.prefs->set(pref_keys::mfaMobileStatus, false);
        QCoro::waitFor(settings().setOtpType(1));
        QCOMPARE(env.prefs->get(pref_keys::otpType), 0);
        QCOMPARE(posts(env, kProfileUpdate), 0);
        // The stored channel again: nothing to send.
        QCoro::waitFor(settings().setOtpType(0));
        QCOMPARE(posts(env, kProfileUpdate), 0);
    }

    void oneTapOneRequest()
    {
        DrawerEnv env;
        ops::Reply slow = ops::Reply::json(R"({"status":true,"message":"ok"})");
        slow.delayMs = 300;
        env.ops.server.setReply("POST", kProfileUpdate, slow);
        auto first = settings().setTwoFactor(true);
        QVERIFY(settings().isBusy());
        QCoro::waitFor(settings().setTwoFactor(false));
        QCoro::waitFor(std::move(first));
        QCOMPARE(posts(env, kProfileUpdate), 1);
        QVERIFY(env.prefs->get(pref_keys::isTwoFactorAuth));
    }

    void refusedSessionStillSignsOut()
    {
        DrawerEnv env;
        env.ops.server.setReply("POST", kProfileUpdate, ops::Reply::json(R"({"message":"Unauthenticated."})", 401));
        QCoro::waitFor(settings().setTwoFactor(true));
        QTRY_VERIFY(!env.prefs->get(pref_keys::login));
        QVERIFY(!env.prefs->get(pref_keys::isTwoFactorAuth));
        // The refusal itself is not reported as a failed change: the only
        // message says that the session ended.
        QTRY_COMPARE(env.navigator().snackbars().size(), 1);
        QCOMPARE(env.navigator().snackbars().first().message,
                 QStringLiteral("Your session has ended. Please sign in again."));
    }

    void biometricKeepsThePasswordOnlyWhileOn()
    {
        DrawerEnv env;
        const QString key = QString::fromLatin1(secure_keys::loginPass);
        const auto before = env.ops.server.requests().size();
        QCoro::waitFor(settings().enableBiometric(QString()));
        QVERIFY(!env.prefs->get(pref_keys::isBiomatricEnabled));
        QCoro::waitFor(settings().enableBiometric(QStringLiteral("Harbour-2026!")));
        QVERIFY(env.prefs->get(pref_keys::isBiomatricEnabled));
        QCOMPARE(env.secrets->value(key), std::optional<QString>(QStringLiteral("Harbour-2026!")));
        QCoro::waitFor(settings().disableBiometric());
        QVERIFY(!env.prefs->get(pref_keys::isBiomatricEnabled));
        QVERIFY(!env.secrets->value(key));
        // Nothing of it reaches the server.
        QCOMPARE(env.ops.server.requests().size(), before);
    }
};

QTEST_MAIN(TestSettingsController)
#include "test_settings_controller.moc"
