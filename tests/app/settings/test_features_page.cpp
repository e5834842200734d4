// The features page: six cards in a fixed order in every language, each
// description joined from its localized texts and the fixed pieces.

#include "app/l10n/app_localizations.h"
#include "app/l10n/app_localizations_delegate.h"
#include "app/ui/view/features/features_page.h"
#include "support/test_case.h"

#include <QTest>

// Compares the cards built from a loaded language table with texts put together here from the same
// table. Wording is therefore checked just where it is fixed, and a changed translation does not
// break the test.
class TestFeaturesPage : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void joinedTexts()
    {
        const auto table = l10n::AppLocalizationsDelegate::instance().load(QLocale(QLocale::English));
        // t refers to the loaded table, so table has to stay in scope for as long as t is used.
        const AppLocalizations &t = *table;
        const QList<FeaturesPage::Feature> cards = FeaturesPage::features(t);
        // Stands before the indexed checks, which would read past the end of a shorter list; a
        // failed QCOMPARE leaves the test here.
        QCOMPARE(cards.size(), 6);
        QCOMPARE(cards[0].title, QStringLiteral("Your Favorites"));
        QCOMPARE(cards[0].description,
                 QStringLiteral("The \"Favorite Menu\" ") + t.favoriteMenuDescription3() + QStringLiteral(" /n/n ") +
                     t.favoriteMenuDescription4() + QStringLiteral(" \"Your Favorites ") +
                     t.favoriteMenuDescription6() + QStringLiteral("\""));
        QCOMPARE(cards[1].description, QStringLiteral("The \"Tooltip\" ") + t.tooltipDescription3() +
                                           QStringLiteral(" /n/n ") + t.tooltipDescription4());
        QCOMPARE(cards[1].secondPicture, QStringLiteral("assets/images/features/tooltip3.gif"));
        QCOMPARE(cards[2].description, QStringLiteral("The \"Drill Down Chart or Report\" ") +
                                           t.drilldownReportsDescription3() + QStringLiteral(" /n/n ") +
                                           t.drilldownReportsDescription4());
        QCOMPARE(cards[3].description,
                 t.biometricLoginDescription() + QStringLiteral(" /n/n ") + t.biometricLoginDescription2());
        QCOMPARE(cards[4].description, t.buildingMapDescription());
        QCOMPARE(cards[5].description,
                 QStringLiteral("\"Delete Notifications\" ") + t.deleteNotificationDescription2());
        // Card 1 alone has a second picture. For i = 1 the right side is false, so its
        // secondPicture must be filled; for the other five it must be empty.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(cards[i].secondPicture.isEmpty() == (i != 1), qPrintable(cards[i].title));
    }

    void sameCardsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("code");
        // English is not among the rows because it is the yardstick that the others are compared
        // with.
        for (const char *code : {"ar", "de", "es", "fr", "nl"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void sameCardsInEveryLanguage()
    {
        QFETCH(QString, code);
        const auto english = l10n::AppLocalizationsDelegate::instance().load(QLocale(QLocale::English));
        const auto other = l10n::AppLocalizationsDelegate::instance().load(QLocale(code));
        const auto inEnglish = FeaturesPage::features(*english);
        const auto cards = FeaturesPage::features(*other);
        QCOMPARE(cards.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(cards[i].picture, inEnglish[i].picture);
            QCOMPARE(cards[i].icon, inEnglish[i].icon);
            // The texts differ between languages, so the number of separators is compared instead.
            // A card that lost or gained a joined part in one language would show here.
            QCOMPARE(cards[i].description.count(QStringLiteral(" /n/n ")),
                     inEnglish[i].description.count(QStringLiteral(" /n/n ")));
        }
        QCOMPARE(cards[0].title, other->yourFavorites());
        // In English this start reads "Delete Notifications" in quotes, as joinedTexts expects.
        // Building it from the other table catches a start left in English wherever the
        // translation differs.
        QVERIFY(cards[5].description.startsWith(QLatin1Char('"') + other->deleteNotificationDescription() +
                                                QStringLiteral("\" ")));
    }
};

QTEST_MAIN(TestFeaturesPage)
#include "test_features_page.moc"
