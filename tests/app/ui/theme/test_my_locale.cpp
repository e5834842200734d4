/*
 * Checks how a language name becomes a locale and how switching it reaches the localization scope,
 * the default QLocale, the layout direction and the store. The name itself is what gets stored,
 * and a new MyLocale on the same store must arrive at the same locale. The tables of language
 * models and number formats are checked as well, including the entry used for an unknown id. Much
 * of this state belongs to the process, so cleanup() puts it back after every test.
 */
#include "app/constants/app_global.h"
#include "app/l10n/localization_scope.h"
#include "app/ui/theme/app_theme.h"
#include "app/ui/theme/my_locale.h"
#include "support/test_case.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class MyLocaleTest : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        // The number format is global too. Id 1 is en_US, the entry that unknown ids also fall
        // back to.
        app_global::setUserNumberFormat(1);
        TestCase::cleanup();
    }

    void emptyStoreIsEnglish()
    {
        const MyLocale locale(std::make_shared<MemorySettingsStore>());
        QCOMPARE(locale.language(), QStringLiteral("English"));
        QCOMPARE(locale.currentLocale().language(), QLocale::English);
    }

    // Names match exactly, as each language is spelled in the table. An unknown name, or a known
    // one in another case, gives English.
    void namesGiveTheirLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("English") << "English"
                                 << "en";
        QTest::newRow("Deutsche") << "Deutsche"
                                  << "de";
        QTest::newRow("Français") << "Français"
                                  << "fr";
        QTest::newRow("Español") << "Español"
                                 << "es";
        QTest::newRow("Dutch") << "Dutch"
                               << "nl";
        QTest::newRow("Arabic") << "Arabic"
                                << "ar";
        QTest::newRow("unknown name") << "Klingon"
                                      << "en";
        QTest::newRow("case counts") << "arabic"
                                     << "en";
    }

    void namesGiveTheirLanguage()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        auto store = std::make_shared<MemorySettingsStore>();
        QWidget root;
        // Starts in English and is never passed to MyLocale, so the change seen below has to reach
        // the installed scope on its own.
        l10n::LocalizationScope::install(&root, QLocale(QLocale::English));

        MyLocale(store).switchLocal(name);
        // The name is stored even when it is unknown: "Klingon" stays in the store while the
        // locale is English.
        QCOMPARE(store->value(settings_keys::lang), QVariant(name));
        QCOMPARE(QLocale::languageToCode(l10n::LocalizationScope::on(&root)->locale().language()), code);
        // A default-constructed QLocale is the process default, so this shows that it was switched
        // as well as the scope.
        QCOMPARE(QLocale::languageToCode(QLocale().language()), code);
        // After a restart the stored name gives the same locale.
        const MyLocale restarted(store);
        QCOMPARE(restarted.language(), name);
        QCOMPARE(QLocale::languageToCode(restarted.currentLocale().language()), code);
    }

    void arabicTurnsTheApplicationRightToLeft()
    {
        auto store = std::make_shared<MemorySettingsStore>();
        MyLocale locale(store);
        locale.switchLocal(QStringLiteral("Arabic"));
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        // The direction has to be set on every switch; setting it only for Arabic would leave
        // Spanish mirrored.
        locale.switchLocal(QStringLiteral("Español"));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    }

    void supportedLocalesFollowTheLanguageTable()
    {
        const QList<QLocale> locales = apptheme::supportedLocales();
        QStringList codes;
        for (const auto &locale : locales)
            codes << QLocale::languageToCode(locale.language());
        // The order counts as well: it is that of ids 1 to 6 in languageModels_data().
        QCOMPARE(codes, (QStringList{"en", "de", "fr", "es", "nl", "ar"}));
    }

    void languageModels_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("1") << 1 << "English"
                           << "en";
        QTest::newRow("2") << 2 << "Deutsche"
                           << "de";
        QTest::newRow("3") << 3 << "Français"
                           << "fr";
        QTest::newRow("4") << 4 << "Español"
                           << "es";
        QTest::newRow("5") << 5 << "Dutch"
                           << "nl";
        QTest::newRow("6") << 6 << "Arabic"
                           << "ar";
        // Ids on either side of the range 1 to 6 give the English entry and not an error.
        QTest::newRow("9 is English") << 9 << "English"
                                      << "en";
        QTest::newRow("0 is English") << 0 << "English"
                                      << "en";
    }

    void languageModels()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, code);
        const LanguageModel &found = LanguageModel::findLanguageModel(id);
        QCOMPARE(found.name, name);
        QCOMPARE(found.code, code);
        // Looking up an unknown id must not add an entry to the list.
        QCOMPARE(app_global::gLanguageModelList().size(), 6);
    }

    // A separate column holds the expected id because an unknown one is replaced: asking for 3
    // gives id 1 with en_US.
    void numberFormat_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("expectedId");
        QTest::addColumn<QString>("value");
        QTest::newRow("2") << 2 << 2 << "de_DE";
        QTest::newRow("1") << 1 << 1 << "en_US";
        QTest::newRow("3") << 3 << 1 << "en_US";
    }

    void numberFormat()
    {
        QFETCH(int, id);
        QFETCH(int, expectedId);
        QFETCH(QString, value);
        app_global::setUserNumberFormat(id);
        QCOMPARE(app_global::gUserNumberFormat(), (NumberFormat{expectedId, value}));
    }
};

// Widgets and the application's layout direction need a full QApplication.
QTEST_MAIN(MyLocaleTest)
#include "test_my_locale.moc"
