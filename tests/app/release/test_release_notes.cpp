/*
 * Checks the list that releaseNotes() returns, with each test reading it afresh. One test fixes
 * the full order of versions, others fix the newest entry and the exact wording of chosen entries,
 * and another checks the form of each entry. A new release therefore means changing the expected
 * list, its count and the first-entry test together. The tests hold references and iterators into
 * the list, which relies on the function returning the same object on each call, as the last test
 * checks.
 */
#include "app/release/release_notes.h"
#include "support/test_case.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

class ReleaseNotesTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void listsEveryReleaseNewestFirst()
    {
        // The order is by number, not by text: 2.4.10 stands before 2.4.9, which a descending sort
        // of the strings would reverse. A new version goes at the front.
        const QStringList expected = {"2.6.0",  "2.5.0",  "2.4.16", "2.4.15", "2.4.14", "2.4.13", "2.4.12",
                                      "2.4.11", "2.4.10", "2.4.9",  "2.4.8",  "2.4.7",  "2.4.6",  "2.4.5",
                                      "2.4.4",  "2.4.3",  "2.4.2",  "2.4.1",  "2.4.0",  "2.3.5",  "2.3.4",
                                      "2.3.3",  "2.3.2",  "2.3.1",  "2.3.0",  "2.2.0",  "2.1.0",  "2.0.23",
                                      "2.0.22", "2.0.21", "2.0.20", "2.0.19", "2.0.18", "2.0.17", "2.0.16",
                                      "2.0.15", "2.0.14", "2.0.13", "2.0.12", "2.0.11", "2.0.10", "2.0.9",
                                      "2.0.8",  "2.0.7",  "2.0.6",  "2.0.5",  "2.0.4",  "2.0.3",  "2.0.2"};
        QStringList versions;
        for (const ReleaseNotes &note : releaseNotes())
            versions << note.version;
        // Comparing the size first reports a missing or extra entry as a plain difference in
        // count.
        QCOMPARE(releaseNotes().size(), 49);
        QCOMPARE(versions, expected);
    }

    void firstEntryIsThisVersion()
    {
        // The newest release is written out here, so this test has to change with each new one;
        // the last entry stays as the fixed far end.
        const ReleaseNotes &first = releaseNotes().first();
        QCOMPARE(first.version, QStringLiteral("2.6.0"));
        QCOMPARE(first.date, QStringLiteral("22 APR 2024"));
        QCOMPARE(first.text, QStringLiteral("Added MFA for secure login."));
        QCOMPARE(releaseNotes().last().date, QStringLiteral("24 MAR 2023"));
    }

    void tellingEntriesKeepTheirText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        // The version is also the row's tag, so a failure names the entry. Texts are compared to
        // the letter, so spelling and spacing here must match the list.
        QTest::newRow("2.5.0") << "2.5.0"
                               << "28 MAR 2024"
                               << "Card Reader Report, App Language Updates, and some major fixes.";
        QTest::newRow("2.4.15") << "2.4.15"
                                << "19 FEB 2024"
                                << "chart tooltip number format (EU style - EN).";
        QTest::newRow("2.4.2") << "2.4.2"
                               << "29 NOV 2023"
                               << "Dashboard Report added for desktop app.";
        // A null text means that only the date is compared for this entry.
        QTest::newRow("2.3.4") << "2.3.4"
                               << "26 SEPT 2023" << QString();
        QTest::newRow("2.2.0")
            << "2.2.0"
            << "31 JULY 2023"
            << "Notification settings, Mutiple select and delete options for notifications, "
               "new ticket from alert with chart attachment,some cosmetic layout changes and "
               "some minor required fixes";
        QTest::newRow("2.0.23") << "2.0.23"
                                << "21 JUNE 2023" << QString();
        QTest::newRow("2.0.21") << "2.0.21"
                                << "13 JUNE 2023"
                                << "Added building map powered by google maps";
        QTest::newRow("2.0.9") << "2.0.9"
                               << "11 APR 2023"
                               << "Alert notifications sync from server functionality added, badge and "
                                  "notification count added.";
        QTest::newRow("2.0.2") << "2.0.2"
                               << "24 MAR 2023"
                               << "Update App Icons.";
    }
    void tellingEntriesKeepTheirText()
    {
        QFETCH(QString, version);
        QFETCH(QString, date);
        QFETCH(QString, text);
        const auto &notes = releaseNotes();
        const auto found = std::find_if(notes.begin(), notes.end(),
                                        [&](const ReleaseNotes &note) { return note.version == version; });
        // Without this check a version missing from the list would lead to reading past its end.
        QVERIFY(found != notes.end());
        QCOMPARE(found->date, date);
        // The test is for null, not for empty: a row with "" would still be compared, while
        // QString() skips the comparison.
        if (!text.isNull())
            QCOMPARE(found->text, text);
    }

    void everyEntryIsWellFormed()
    {
        const QRegularExpression version(QStringLiteral(R"(^\d+\.\d+\.\d+$)"));
        // Days have two digits, and June, July and September have longer forms: "26 SEPT 2023"
        // passes, "26 SEP 2023" does not.
        const QRegularExpression date(
            QStringLiteral(R"(^\d\d (JAN|FEB|MAR|APR|MAY|JUNE|JULY|AUG|SEPT|OCT|NOV|DEC) \d{4}$)"));
        QSet<QString> seen;
        for (const ReleaseNotes &note : releaseNotes()) {
            QVERIFY2(version.match(note.version).hasMatch(), qPrintable(note.version));
            QVERIFY2(date.match(note.date).hasMatch(), qPrintable(note.date));
            // Text made only of spaces counts as empty. This also covers the entries whose text
            // the data rows leave out.
            QVERIFY2(!note.text.trimmed().isEmpty(), qPrintable(note.version));
            // Checked before the insert, or each version would find itself. A duplicate would
            // otherwise stay hidden from the search by version, which stops at the first match.
            QVERIFY2(!seen.contains(note.version), qPrintable(note.version));
            seen.insert(note.version);
        }
    }

    // Compares addresses, not contents: a list built anew or returned by value would not pass.
    void builtOnce() { QCOMPARE(&releaseNotes(), &releaseNotes()); }
};

// Only data is checked, so the test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(ReleaseNotesTest)
#include "test_release_notes.moc"
