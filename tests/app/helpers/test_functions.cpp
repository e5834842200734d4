/*
 * Checks three text helpers: the removal of HTML tags, the splitting of a joined text into lines,
 * and the building of a page title from two numbers. Each test is a data table plus a short body
 * that calls the helper once per row. The tag table feeds the same text to two helpers, which
 * differ only in what a plain break turns into. The title tables cover both forms of getPageTitle,
 * one without a text table and one that is given the texts of a language.
 */
#include "app/helpers/functions.h"
#include "app/l10n/app_localizations.h"
#include "support/test_case.h"

#include <QTest>

class FunctionsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void removeHtmlTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lineBreaks");
        QTest::addColumn<QString>("blanks");
        // A plain break becomes a newline in one helper and a blank in the other. Other tags
        // vanish with nothing in their place, so the blank after Temp is the text's own.
        QTest::newRow("alert") << "<p>Temp <b>high</b><br>Room 4</p>"
                               << "Temp high\nRoom 4"
                               << "Temp high Room 4";
        // A break with a slash before its closing bracket passes through both helpers unchanged:
        // it is neither converted nor removed.
        QTest::newRow("self-closing kept") << "a<br/>b"
                                           << "a<br/>b"
                                           << "a<br/>b";
        QTest::newRow("spaced kept") << "a<br />b"
                                     << "a<br />b"
                                     << "a<br />b";
        // The break is matched by exact case. In upper case it counts as an ordinary tag and
        // leaves nothing, so a and b run together.
        QTest::newRow("upper-case removed") << "a<BR>b"
                                            << "ab"
                                            << "ab";
        // Breaks are replaced one for one and not merged: two give two newlines or two blanks.
        QTest::newRow("several breaks") << "x<br><br>y"
                                        << "x\n\ny"
                                        << "x  y";
        QTest::newRow("attributes") << "<a href=\"https://x.test\">link</a>"
                                    << "link"
                                    << "link";
        QTest::newRow("break with attribute removed") << "a<br class=\"x\">b"
                                                      << "ab"
                                                      << "ab";
        // Whatever stands between an opening bracket and the next closing one counts as a tag.
        // Here "< 6 and 7 >" goes, and the blanks on either side of it remain, giving two blanks
        // between 5 and 3.
        QTest::newRow("lone brackets") << "5 < 6 and 7 > 3"
                                       << "5  3"
                                       << "5  3";
        // Without a closing bracket nothing is removed, so the rest of the text is not lost.
        QTest::newRow("unclosed") << "a < b"
                                  << "a < b"
                                  << "a < b";
        QTest::newRow("plain") << "no tags"
                               << "no tags"
                               << "no tags";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void removeHtmlTags()
    {
        QFETCH(QString, text);
        QFETCH(QString, lineBreaks);
        QFETCH(QString, blanks);
        QCOMPARE(functions::removeHtmlTags(text), lineBreaks);
        QCOMPARE(functions::removeAllHtmlTags(text), blanks);
    }

    void replaceString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The separator is the bar together with the blank after it. Both are replaced, so the new
        // lines do not start with a blank.
        QTest::newRow("two separators") << "Room 1| Floor 2| Tower A"
                                        << "Room 1\nFloor 2\nTower A";
        // A bar with no blank after it is part of the text and stays.
        QTest::newRow("bar without blank") << "a|b"
                                           << "a|b";
        QTest::newRow("none") << "plain"
                              << "plain";
    }
    void replaceString()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(functions::replaceString(text), expected);
    }

    void getPageTitle_data()
    {
        QTest::addColumn<int>("moduleId");
        QTest::addColumn<int>("specialType");
        QTest::addColumn<QString>("expected");
        // The title is the module's name, a slash between blanks, and the type's name. Type 1
        // reads Scheduled and type 2 On Demand.
        QTest::newRow("dashboard on demand") << 1 << 2 << "Dashboard / On Demand";
        QTest::newRow("location scheduled") << 12 << 1 << "Location Reporting / Scheduled";
        QTest::newRow("advanced on demand") << 18 << 2 << "Advanced Reporting / On Demand";
        QTest::newRow("dashboard none") << 1 << 0 << "Dashboard / None";
        // Each half falls back to None by itself: module 7 is unknown here, while in the next row
        // type 5 is unknown and module 12 keeps its name.
        QTest::newRow("unknown module") << 7 << 0 << "None / None";
        QTest::newRow("unknown type") << 12 << 5 << "Location Reporting / None";
    }
    void getPageTitle()
    {
        QFETCH(int, moduleId);
        QFETCH(int, specialType);
        QFETCH(QString, expected);
        QCOMPARE(functions::getPageTitle(moduleId, specialType), expected);
    }

    // What the report page shows: both names in the interface's language.
    void getPageTitleInTheTablesLanguage_data()
    {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<int>("moduleId");
        QTest::addColumn<int>("specialType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German dashboard on demand") << QLocale::German << 1 << 2 << "Dashboard / Auf Anfrage";
        QTest::newRow("German advanced scheduled")
            << QLocale::German << 18 << 1 << "Erweiterte Berichte / Geplant";
        QTest::newRow("French location on demand")
            << QLocale::French << 12 << 2 << "Rapports de site / À la demande";
        QTest::newRow("Arabic location on demand")
            << QLocale::Arabic << 12 << 2 << "تقارير المواقع / عند الطلب";
        // The fallback word is translated too, so unknown numbers do not bring English into a
        // German title.
        QTest::newRow("German unknown ones") << QLocale::German << 7 << 5 << "Keine / Keine";
        QTest::newRow("English") << QLocale::English << 18 << 2 << "Advanced Reporting / On Demand";
    }
    void getPageTitleInTheTablesLanguage()
    {
        QFETCH(QLocale::Language, language);
        QFETCH(int, moduleId);
        QFETCH(int, specialType);
        QFETCH(QString, expected);
        // The language reaches the helper through the texts passed in, so rows of different
        // languages can follow each other in one run.
        const auto texts = lookupAppLocalizations(QLocale(language));
        QCOMPARE(functions::getPageTitle(*texts, moduleId, specialType), expected);
    }
};

QTEST_GUILESS_MAIN(FunctionsTest)
#include "test_functions.moc"
