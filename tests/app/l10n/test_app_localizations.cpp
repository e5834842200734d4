/*
 * Checks the localization tables from lookup to use in widgets. The first tests resolve locales to
 * tables and expect an exception for languages without one; the next walk the key list to check
 * that the tables are complete, translated and hold certain exact texts. The last tests install
 * scopes on small widget trees and read the table back through AppLocalizations::of, including
 * after a language switch.
 */
#include "app/l10n/app_localizations.h"
#include "app/l10n/app_localizations_delegate.h"
#include "app/l10n/app_localizations_keys.h"
#include "app/l10n/localization_scope.h"
#include "app/l10n/unsupported_locale_error.h"
#include "support/test_case.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The loops over languages below run on this list alone, so a new language is covered by them only
// once its code is added here.
const QStringList kLanguages = {QStringLiteral("ar"), QStringLiteral("de"), QStringLiteral("en"),
                                QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("nl")};

// The caller owns the returned table. A code whose language has no table makes the lookup throw.
std::unique_ptr<AppLocalizations> table(const QString &code)
{
    return lookupAppLocalizations(QLocale(code));
}

// Finds the key by name in a linear scan and calls the member function stored with it, which lets
// data rows name a text by a plain string.
QString text(const AppLocalizations &table, const char *key)
{
    for (const auto &entry : l10n::allKeys())
        if (qstrcmp(entry.name, key) == 0)
            return (table.*entry.text)();
    // A misspelled key ends the whole test run here instead of passing as an empty text; the
    // return after it is not reached.
    qFatal("unknown key %s", key);
    return {};
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data is not a test
// itself: it fills the rows, and the slot of the same name without the suffix then runs once per
// row.
class AppLocalizationsTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void lookupByLanguageCode_data()
    {
        // The rows mix bare language codes with codes that carry a territory, since the territory
        // must not affect the result: "de" and "de_CH" expect the same text.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("selectRoom");
        QTest::newRow("de") << "de"
                            << "Wählen Sie Raum";
        QTest::newRow("de_CH picks German") << "de_CH"
                                            << "Wählen Sie Raum";
        QTest::newRow("en") << "en"
                            << "Select Room";
        QTest::newRow("en_US") << "en_US"
                               << "Select Room";
        QTest::newRow("en_GB") << "en_GB"
                               << "Select Room";
        QTest::newRow("ar") << "ar"
                            << "اختر الغرفة";
        QTest::newRow("ar_AE") << "ar_AE"
                               << "اختر الغرفة";
        QTest::newRow("es") << "es_ES"
                            << "Seleccionar sala";
        QTest::newRow("fr_CA") << "fr_CA"
                               << "Sélectionner une pièce";
        QTest::newRow("nl_BE") << "nl_BE"
                               << "Selecteer ruimte";
    }

    void lookupByLanguageCode()
    {
        QFETCH(QString, locale);
        QFETCH(QString, selectRoom);
        const auto found = lookupAppLocalizations(QLocale(locale));
        // Stops this row before the pointer is used, as a failed QVERIFY returns from the slot.
        QVERIFY(found);
        QCOMPARE(found->selectRoom(), selectRoom);
        // The delegate's answer has to agree with the lookup: what it calls supported must also
        // give a table.
        QVERIFY(l10n::AppLocalizationsDelegate::instance().isSupported(QLocale(locale)));
    }

    void unsupportedLanguageFails_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("textForm");
        // QLocale fills in a default territory when given only a language, yet the message must
        // say just "it" here. With Switzerland given, it must say "it_CH".
        QTest::newRow("it") << QLocale(QLocale::Italian) << "it";
        QTest::newRow("it_CH") << QLocale(QLocale::Italian, QLocale::Switzerland) << "it_CH";
        QTest::newRow("ja") << QLocale(QLocale::Japanese) << "ja";
    }

    void unsupportedLanguageFails()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, textForm);
        // Callers can ask this first and so avoid the exception.
        QVERIFY(!l10n::AppLocalizationsDelegate::instance().isSupported(locale));
        // The closing quote right after the locale matters: without it, the start expected for
        // "it" would also match a message about "it_CH".
        const QString expectedStart =
            QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"") + textForm +
            QStringLiteral("\". This is likely an issue with the localizations generation "
                           "tool. ");
        // Caught by hand because the message is examined as well as the type. If nothing is
        // thrown, QFAIL ends the row as failed.
        try {
            lookupAppLocalizations(locale);
            QFAIL("an unsupported language must not give a table");
        } catch (const l10n::UnsupportedLocaleError &error) {
            QVERIFY2(error.message().startsWith(expectedStart), qPrintable(error.message()));
            // More text has to follow the fixed start, but its wording is left open.
            QVERIFY(error.message().size() > expectedStart.size());
        }
        // load() is the same lookup.
        QVERIFY_THROWS_EXCEPTION(l10n::UnsupportedLocaleError,
                                 l10n::AppLocalizationsDelegate::instance().load(locale));
    }

    void delegateNeverReloads()
    {
        const auto &delegate = l10n::AppLocalizationsDelegate::instance();
        // The delegate is compared with itself, the one case this test covers.
        QVERIFY(!delegate.shouldReload(delegate));
        QCOMPARE(delegate.load(QLocale(QLocale::French))->settings(), QStringLiteral("Paramètres"));
    }

    void everyKeyHasTextInEveryLanguage()
    {
        // The exact counts make an added or removed key fail here until the number is updated. The
        // casts give both sides of QCOMPARE the same type.
        QCOMPARE(l10n::allKeys().size(), std::size_t(435));
        QCOMPARE(l10n::allCountKeys().size(), std::size_t(12)); // read in test_plural_texts
        for (const QString &code : kLanguages) {
            const auto localizations = table(code);
            for (const auto &key : l10n::allKeys()) {
                // The key holds a pointer to a member function. unique_ptr has no ->* operator, so
                // the raw pointer is needed to call it.
                const QString value = (localizations.get()->*key.text)();
                QVERIFY2(!value.isEmpty(), qPrintable(code + QLatin1Char(' ') + QLatin1String(key.name)));
                // Also catches a text made only of spaces, which passes the check for emptiness
                // but trims to nothing.
                QVERIFY2(value == value.trimmed(),
                         qPrintable(code + QLatin1Char(' ') + QLatin1String(key.name)));
            }
        }
    }

    void tablesAreTranslated()
    {
        // Apart from names and words that read the same, a table is not a copy of the English one.
        const auto english = table(QStringLiteral("en"));
        // English is skipped because, compared with itself, every text would be equal and the
        // limit below would fail.
        for (const QString &code : kLanguages) {
            if (code == QLatin1String("en"))
                continue;
            const auto other = table(code);
            // Each comparison adds 1 when the texts are equal and 0 when not. With 24 equal texts
            // a table still passes; with 25 it fails, and the message gives the count.
            int same = 0;
            for (const auto &key : l10n::allKeys())
                same += (other.get()->*key.text)() == (english.get()->*key.text)();
            QVERIFY2(same < 25, qPrintable(code + QStringLiteral(": %1 texts equal English").arg(same)));
        }
    }

    void givenTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Each row is language code, key name and expected text. The key must match a name in
        // allKeys() exactly, or text() aborts the run.
        const char *rows[][3] = {
            {"ar", "brevaloFeatures", "ميزات Brevalo"},
            {"de", "brevaloFeatures", "Brevalo-Funktionen"},
            {"es", "brevaloFeatures", "Funciones de Brevalo"},
            {"fr", "brevaloFeatures", "Fonctionnalités de Brevalo"},
            {"nl", "brevaloFeatures", "Brevalo-functies"},
            {"ar", "brevaloModules", "وحدات Brevalo"},
            {"de", "brevaloModules", "Brevalo-Module"},
            {"es", "brevaloModules", "Módulos Brevalo"},
            {"fr", "brevaloModules", "Modules Brevalo"},
            {"nl", "brevaloModules", "Brevalo-modules"},
            {"ar", "welcomeToApp", "مرحبًا بك في Brevalo"},
            {"de", "welcomeToApp", "Willkommen bei Brevalo"},
            {"es", "welcomeToApp", "Bienvenido a Brevalo"},
            {"fr", "welcomeToApp", "Bienvenue sur Brevalo"},
            {"nl", "welcomeToApp", "Welkom bij Brevalo"},
            {"ar", "createdByQuenlith", "تم إنشاؤها بواسطة Quenlith"},
            {"de", "createdByQuenlith", "Erstellt von Quenlith"},
            {"es", "createdByQuenlith", "Creado por Quenlith"},
            {"fr", "createdByQuenlith", "Créé par Quenlith"},
            {"nl", "createdByQuenlith", "Gemaakt door Quenlith"},
            {"ar", "tooltipDescription", "ال"},
            {"de", "tooltipDescription", "Der"},
            {"en", "tooltipDescription", "The"},
            {"es", "tooltipDescription", "El"},
            {"fr", "tooltipDescription", "Le"},
            {"nl", "tooltipDescription", "De"},
            {"de", "bvoValueType", "Bvo-Werttyp"},
            {"en", "bvoValueType", "Bvo Value Type"},
            {"nl", "bvoValueType", "Bvo-waardetype"},
            {"es", "tooltipDescription4",
             "Esta disponibilidad constante de información sobre herramientas mejora la experiencia del "
             "usuario, "
             "permitiéndoles tomar decisiones informadas e interactuar con confianza con botones e íconos en "
             "toda la "
             "aplicación."},
            {"fr", "tooltipDescription4",
             "Cette disponibilité constante des info-bulles améliore l'expérience utilisateur, permettant "
             "aux "
             "utilisateurs de prendre des décisions éclairées et d'interagir en toute confiance avec les "
             "boutons et "
             "les icônes dans l'ensemble de l'application."},
            {"de", "darkMode", "Dunkler Modus"},
            {"fr", "darkMode", "Mode sombre"},
            {"en", "darkMode", "Dark Mode"},
            {"de", "location", "Standortberichte"},
            {"de", "locationReporting", "Standortberichterstattung"},
            {"nl", "yourFavorites", "Uw favorieten"},
            {"nl", "favoriteMenuDescription5", "Je favorieten"},
            {"en", "delete", "Delete"},
            {"en", "register", "Register"},
        };
        // The texts hold Arabic and accented letters, so they are decoded as UTF-8. Code and key
        // form the row name, such as "de darkMode", which shows in a failure.
        for (const auto &row : rows)
            QTest::addRow("%s %s", row[0], row[1])
                << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]) << QString::fromUtf8(row[2]);
        // This key must read the same in all six languages, so its rows come from the list.
        for (const QString &code : kLanguages)
            QTest::addRow("%s brevalo", qPrintable(code)) << code << "brevalo"
                                                          << "Brevalo";
    }

    void givenTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The temporary Latin-1 bytes live until the end of the full expression, so the pointer
        // stays valid while text() searches.
        QCOMPARE(text(*table(code), key.toLatin1().constData()), expected);
    }

    void sharedTexts()
    {
        for (const QString &code : kLanguages) {
            const auto t = table(code);
            // Different keys that must hold the same text within one language. A change to one of
            // them has to be made to its partners too; in German the last three all read "Der".
            QCOMPARE(t->deleteNotification(), t->deleteNotificationDescription());
            QCOMPARE(t->favoriteMenuDescription(), t->drilldownReportsDescription());
            QCOMPARE(t->tooltipDescription(), t->drilldownReportsDescription());
            // Checks both directions at once: the two texts must differ in German
            // ("Standortberichte" and "Standortberichterstattung") and be equal in the other
            // languages. The next line does the same with Dutch as the exception ("Uw favorieten"
            // and "Je favorieten").
            QCOMPARE(t->location() == t->locationReporting(), code != QLatin1String("de"));
            QCOMPARE(t->yourFavorites() == t->favoriteMenuDescription5(), code != QLatin1String("nl"));
        }
    }

    void ofFindsTheNearestScope()
    {
        // The label sits two levels below root, so finding a scope on root takes a walk up through
        // inner. The widget outside has no parent and must stay without a table throughout.
        QWidget root;
        auto *inner = new QWidget(&root);
        auto *label = new QLabel(inner);
        QWidget outside;
        // Without a scope the result is null, so callers have to check before using it.
        QCOMPARE(AppLocalizations::of(label), nullptr);
        QCOMPARE(AppLocalizations::of(&outside), nullptr);

        auto *scope = l10n::LocalizationScope::install(&root, QLocale(QLocale::German));
        QCOMPARE(AppLocalizations::of(label)->settings(), QStringLiteral("Einstellungen"));
        // Compares addresses: of() must return the scope's own table, not another one with the
        // same texts.
        QCOMPARE(AppLocalizations::of(&root), &scope->localizations());
        QCOMPARE(AppLocalizations::of(&outside), nullptr);

        // A nested scope wins below it.
        l10n::LocalizationScope::install(inner, QLocale(QLocale::Dutch));
        // The label now gets Dutch from inner, while root, above the nested scope, keeps German.
        QCOMPARE(AppLocalizations::of(label)->settings(), QStringLiteral("Instellingen"));
        QCOMPARE(AppLocalizations::of(&root)->settings(), QStringLiteral("Einstellungen"));
    }

    void scopeResolvesUnsupportedToEnglish()
    {
        QWidget root;
        // Unlike the direct lookup, which throws for Italian, installing a scope falls back to
        // English. The scope then reports English as its locale, not the one asked for.
        auto *scope = l10n::LocalizationScope::install(&root, QLocale(QLocale::Italian));
        QCOMPARE(scope->locale().language(), QLocale::English);
        QCOMPARE(AppLocalizations::of(&root)->settings(), QStringLiteral("Settings"));
    }

    void switchingToArabicMirrorsTheTree()
    {
        QWidget root;
        auto *layout = new QVBoxLayout(&root);
        auto *label = new QLabel(&root);
        layout->addWidget(label);
        auto *scope = l10n::LocalizationScope::install(&root, QLocale(QLocale::English));
        // The spy is created after the install, so it counts only changes made by later switches.
        QSignalSpy changes(scope, &l10n::LocalizationScope::localeChanged);
        QCOMPARE(label->layoutDirection(), Qt::LeftToRight);

        // Takes no widget or scope: the switch must reach the installed scope by itself and signal
        // the change once.
        l10n::LocalizationScope::switchAll(QLocale(QLocale::Arabic));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(root.layoutDirection(), Qt::RightToLeft);
        // The label was never set directly; direction and locale have to reach it from root.
        QCOMPARE(label->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(AppLocalizations::of(label)->settings(), QStringLiteral("الإعدادات"));
        QCOMPARE(label->locale().language(), QLocale::Arabic);

        // Switching back shows that the mirroring is undone and does not stick after Arabic.
        l10n::LocalizationScope::switchAll(QLocale(QLocale::French));
        QCOMPARE(label->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(AppLocalizations::of(label)->settings(), QStringLiteral("Paramètres"));
    }
};

// The tests build widgets, which need the application object this macro creates. The include after
// it is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(AppLocalizationsTest)
#include "test_app_localizations.moc"
