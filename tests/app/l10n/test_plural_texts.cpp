// The texts that go with a count take the form the language's plural rules
// ask for, in all six languages: Arabic has six forms (after 11 and more the
// noun is singular: "منذ 13 ساعة", not "منذ 13 ساعات"), French says "0 heure",
// English "1 hour" but "0 hours". The ages of lists and cards, the ticket
// card's action line and the password rules read them so; a count the server
// sends as a text that is no plain number ("01") takes the general form, shown
// as sent. Every count text of every table, for every count, is whole.

#include "app/controller/userauth/password_rules.h"
#include "app/helpers/session_values.h"
#include "app/l10n/app_localizations_keys.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/widget/localized_texts.h"
#include "support/test_case.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

namespace {

using CountText = QString (AppLocalizations::*)(const l10n::Count &) const;

std::unique_ptr<AppLocalizations> table(const QString &language)
{
    return lookupAppLocalizations(QLocale(language));
}

} // namespace

Q_DECLARE_METATYPE(CountText)

class TestPluralTexts : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void countsTakeTheirLanguagesForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<CountText>("text");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *language, CountText text, const char *name, qint64 count,
                            const QString &expected) {
            QTest::addRow("%s %s %lld", language, name, count)
                << QString::fromLatin1(language) << text << count << expected;
        };
        const CountText hours = &AppLocalizations::hoursAgo;
        const CountText days = &AppLocalizations::daysAgo;
        const CountText minutes = &AppLocalizations::minutesAgo;
        const CountText months = &AppLocalizations::monthsAgo;
        const CountText years = &AppLocalizations::yearsAgo;
        // Arabic: zero, one, two, few (3 to 10 of each hundred), many (11 to 99), other.
        row("ar", hours, "hours", 0, QStringLiteral("منذ 0 ساعة"));
        row("ar", hours, "hours", 1, QStringLiteral("منذ ساعة"));
        row("ar", hours, "hours", 2, QStringLiteral("منذ ساعتين"));
        row("ar", hours, "hours", 3, QStringLiteral("منذ 3 ساعات"));
        row("ar", hours, "hours", 10, QStringLiteral("منذ 10 ساعات"));
        row("ar", hours, "hours", 11, QStringLiteral("منذ 11 ساعة"));
        row("ar", hours, "hours", 13, QStringLiteral("منذ 13 ساعة"));
        row("ar", hours, "hours", 99, QStringLiteral("منذ 99 ساعة"));
        row("ar", hours, "hours", 100, QStringLiteral("منذ 100 ساعة"));
        row("ar", hours, "hours", 103, QStringLiteral("منذ 103 ساعات"));
        row("ar", hours, "hours", 111, QStringLiteral("منذ 111 ساعة"));
        row("ar", days, "days", 2, QStringLiteral("منذ يومين"));
        row("ar", days, "days", 5, QStringLiteral("منذ 5 أيام"));
        row("ar", days, "days", 29, QStringLiteral("منذ 29 يومًا"));
        row("ar", minutes, "minutes", 44, QStringLiteral("منذ 44 دقيقة"));
        row("ar", minutes, "minutes", 7, QStringLiteral("منذ 7 دقائق"));
        row("ar", months, "months", 11, QStringLiteral("منذ 11 شهرًا"));
        row("ar", years, "years", 2, QStringLiteral("منذ سنتين"));
        row("ar", years, "years", 25, QStringLiteral("منذ 25 سنة"));
        // German, Dutch and English: one for 1 alone.
        row("de", hours, "hours", 1, QStringLiteral("vor 1 Stunde"));
        row("de", hours, "hours", 13, QStringLiteral("vor 13 Stunden"));
        row("de", days, "days", 0, QStringLiteral("vor 0 Tagen"));
        row("en", hours, "hours", 1, QStringLiteral("1 hour ago"));
        row("en", hours, "hours", 0, QStringLiteral("0 hours ago"));
        row("en", hours, "hours", 13, QStringLiteral("13 hours ago"));
        row("en", years, "years", 2, QStringLiteral("2 years ago"));
        row("nl", days, "days", 1, QStringLiteral("1 dag geleden"));
        row("nl", days, "days", 4, QStringLiteral("4 dagen geleden"));
        // French: 0 and 1 take the singular; Spanish 1 alone; a million is
        // their "many", written in digits as the other counts are.
        row("fr", hours, "hours", 0, QStringLiteral("il y a 0 heure"));
        row("fr", hours, "hours", 1, QStringLiteral("il y a 1 heure"));
        row("fr", hours, "hours", 2, QStringLiteral("il y a 2 heures"));
        row("fr", hours, "hours", 1000000, QStringLiteral("il y a 1000000 heures"));
        row("es", hours, "hours", 1, QStringLiteral("hace 1 hora"));
        row("es", hours, "hours", 0, QStringLiteral("hace 0 horas"));
        row("es", months, "months", 1000000, QStringLiteral("hace 1000000 meses"));
        // The keyring's wait counts seconds down.
        const CountText wait = &AppLocalizations::keyringWaiting;
        row("en", wait, "wait", 1,
            QStringLiteral("Waiting for the system keyring to answer, at most 1 more second."));
        row("en", wait, "wait", 15,
            QStringLiteral("Waiting for the system keyring to answer, at most 15 more seconds."));
        row("ar", wait, "wait", 15, QStringLiteral("في انتظار رد سلسلة مفاتيح النظام، 15 ثانية على الأكثر."));
        row("ar", wait, "wait", 3, QStringLiteral("في انتظار رد سلسلة مفاتيح النظام، 3 ثوانٍ على الأكثر."));
        row("de", wait, "wait", 15,
            QStringLiteral(
                "Warten auf die Antwort des Schlüsselbunds des Systems, höchstens noch 15 Sekunden."));
    }
    void countsTakeTheirLanguagesForm()
    {
        QFETCH(QString, language);
        QFETCH(CountText, text);
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        QCOMPARE((table(language).get()->*text)(count), expected);
    }

    // An age on a list reads so: thirteen hours in Arabic.
    void anAgeReadsInItsForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("hoursBack");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ar 13") << "ar" << 13 << QStringLiteral("منذ 13 ساعة");
        QTest::newRow("ar 5") << "ar" << 5 << QStringLiteral("منذ 5 ساعات");
        QTest::newRow("ar 2") << "ar" << 2 << QStringLiteral("منذ ساعتين");
        QTest::newRow("de 13") << "de" << 13 << QStringLiteral("vor 13 Stunden");
        QTest::newRow("fr 2") << "fr" << 2 << QStringLiteral("il y a 2 heures");
    }
    void anAgeReadsInItsForm()
    {
        QFETCH(QString, language);
        QFETCH(int, hoursBack);
        QFETCH(QString, expected);
        // The server writes its own wall-clock time, in its time zone.
        const int serverOffset = SessionValues::current().userTimezone;
        const QDateTime then =
            QDateTime::currentDateTimeUtc().addSecs(qint64(serverOffset) * 60 - qint64(hoursBack) * 3600);
        const QString serverTime = then.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(timeAgo(*table(language), serverTime), expected);
    }

    // The ticket card's action line and the password rules.
    void cardAndRuleCountsReadInTheirForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ar 13") << "ar"
                               << "13" << QStringLiteral("13 إجراءً، وآخرها Inspection");
        QTest::newRow("ar 4") << "ar"
                              << "4" << QStringLiteral("4 إجراءات، وآخرها Inspection");
        QTest::newRow("ar 1") << "ar"
                              << "1" << QStringLiteral("إجراء واحد، وآخره Inspection");
        QTest::newRow("de 1") << "de"
                              << "1" << QStringLiteral("1 Aktion, zuletzt Inspection");
        QTest::newRow("fr 0") << "fr"
                              << "0" << QStringLiteral("0 action, la dernière : Inspection");
        // A count that is no plain number: the general form, as sent.
        QTest::newRow("en 01") << "en"
                               << "01" << QStringLiteral("01 actions and last was Inspection");
        QTest::newRow("ar 01") << "ar"
                               << "01" << QStringLiteral("01 إجراء، وآخرها Inspection");
        QTest::newRow("en empty") << "en"
                                  << "" << QStringLiteral(" actions and last was Inspection");
    }
    void cardAndRuleCountsReadInTheirForm()
    {
        QFETCH(QString, language);
        QFETCH(QString, count);
        QFETCH(QString, expected);
        QCOMPARE(MyCard::actionLine(*table(language), count, QStringLiteral("Inspection")), expected);
    }

    void passwordRulesReadInTheirForm()
    {
        const auto arabic = table(QStringLiteral("ar"));
        QCOMPARE(password_rules::ruleLine(*arabic, password_rules::length),
                 QStringLiteral("6 أحرف على الأقل"));
        QCOMPARE(password_rules::ruleLine(*arabic, password_rules::upperCase),
                 QStringLiteral("1 حرف كبير"));
        QCOMPARE(password_rules::ruleLine(*arabic, password_rules::digits), QStringLiteral("3 أرقام"));
        // A rule's count stands in digits in every form, as in the other lines of the list.
        QCOMPARE(arabic->passwordRuleDigits(2), QStringLiteral("2 رقمان"));
        QCOMPARE(arabic->passwordRuleDigits(11), QStringLiteral("11 رقمًا"));
        const auto french = table(QStringLiteral("fr"));
        QCOMPARE(password_rules::ruleLine(*french, password_rules::length),
                 QStringLiteral("Au moins 6 caractères"));
        QCOMPARE(password_rules::ruleLine(*french, password_rules::special),
                 QStringLiteral("1 caractère spécial"));
        // English keeps the rule texts as they were.
        const auto english = table(QStringLiteral("en"));
        QCOMPARE(password_rules::ruleLine(*english, password_rules::length),
                 QStringLiteral("At least 6 character"));
    }

    // Every count text of every table, for the counts that choose every
    // form: a text of its own, no placeholder of the count left, the
    // numbered ones of the English text kept.
    void everyCountTextIsWholeInEveryLanguage()
    {
        QVERIFY(!l10n::allCountKeys().empty());
        const auto english = table(QStringLiteral("en"));
        static const QRegularExpression numbered(QStringLiteral("%[1-9]"));
        for (const char *language : {"ar", "de", "en", "es", "fr", "nl"}) {
            const auto texts = table(QString::fromLatin1(language));
            for (const auto &key : l10n::allCountKeys()) {
                for (qint64 count : {0, 1, 2, 3, 7, 11, 13, 25, 99, 100, 101, 102, 103, 111, 1000000}) {
                    const QString text = (texts.get()->*key.text)(count);
                    const QString where = QStringLiteral("%1 %2 %3: %4")
                                              .arg(QLatin1String(language), QLatin1String(key.name))
                                              .arg(count)
                                              .arg(text);
                    QVERIFY2(!text.trimmed().isEmpty() && !text.contains(QLatin1String("%n")),
                             qPrintable(where));
                    QVERIFY2(text.count(numbered) == (english.get()->*key.text)(count).count(numbered),
                             qPrintable(where));
                }
            }
        }
    }
};

QTEST_MAIN(TestPluralTexts)
#include "test_plural_texts.moc"
