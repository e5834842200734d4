/*
 * Checks the text helpers: numbers written in the user's format, title case, two ways of
 * shortening a text, and colours drawn near a palette colour. The text cases are tables whose rows
 * are fetched by the function of the same name. The number format is application-wide state, so
 * formatNumberText() sets it for its row and cleanup() puts it back. The colour tests draw many
 * times from generators with a fixed seed, so a failure can be repeated.
 */
#include "app/constants/app_global.h"
#include "app/helpers/string_functions.h"
#include "support/test_case.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace string_functions;

class StringFunctionsTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    // Runs after each data row, a failed one included, so format 2 never leaks into a later test.
    // It hides the base class's cleanup(), which therefore has to be called by hand.
    void cleanup()
    {
        app_global::setUserNumberFormat(1);
        TestCase::cleanup();
    }

    void formatNumberText_data()
    {
        // Format 1 groups with commas and has a decimal point; format 2 swaps the two.
        QTest::addColumn<int>("numberFormatId");
        QTest::addColumn<QString>("text");
        // With 0 the text is a label and a value parted by a colon; with 1 the whole text is the
        // value.
        QTest::addColumn<int>("textType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en label and value") << 1 << "Usage: 1234.5" << 0 << "Usage: 1,234.50";
        QTest::newRow("de label and value") << 2 << "Usage: 1234.5" << 0 << "Usage: 1.234,50";
        // Two decimals are written, so 12500.219 becomes 12.500,22.
        QTest::newRow("de rounds") << 2 << "Energy: 12500.219" << 0 << "Energy: 12.500,22";
        QTest::newRow("en millions") << 1 << "Total:1234567.891" << 0 << "Total:1,234,567.89";
        QTest::newRow("en negative") << 1 << "Delta: -1500" << 0 << "Delta: -1,500.00";
        QTest::newRow("de negative") << 2 << "Delta: -1500" << 0 << "Delta: -1.500,00";
        // The label holds the same digits as the value. Replacing the first "5" found in the whole
        // text would change the wrong one.
        QTest::newRow("en label digits kept") << 1 << "5: 5" << 0 << "5: 5.00";
        QTest::newRow("de label digits kept") << 2 << "Floor 1200: 1200" << 0 << "Floor 1200: 1.200,00";
        // Two colons give three pieces, which is not a label and a value, so the text stays as it
        // is.
        QTest::newRow("three pieces") << 1 << "a: b: 5" << 0 << "a: b: 5";
        QTest::newRow("no colon") << 1 << "1234" << 0 << "1234";
        // Zero is left as written: it does not become 0.00, and the 0.00 of the next row does not
        // become 0,00.
        QTest::newRow("zero") << 1 << "Total: 0" << 0 << "Total: 0";
        QTest::newRow("zero decimals") << 2 << "Total: 0.00" << 0 << "Total: 0.00";
        QTest::newRow("not a number") << 1 << "Total: abc" << 0 << "Total: abc";
        QTest::newRow("grouped already") << 1 << "Total: 1,234" << 0 << "Total: 1,234";
        QTest::newRow("nan") << 1 << "Total: nan" << 0 << "Total: nan";
        QTest::newRow("empty") << 1 << "" << 0 << "";
        // The blanks round the value survive the formatting.
        QTest::newRow("bare value en") << 1 << " 42 " << 1 << " 42.00 ";
        QTest::newRow("bare value de") << 2 << "98765.4" << 1 << "98.765,40";
        QTest::newRow("bare value with colon") << 1 << "1:2" << 1 << "1:2";
        QTest::newRow("bare zero") << 1 << "0" << 1 << "0";
    }
    void formatNumberText()
    {
        QFETCH(int, numberFormatId);
        QFETCH(QString, text);
        QFETCH(int, textType);
        QFETCH(QString, expected);
        // The function takes no format argument, so the setting has to be in place before the
        // call.
        app_global::setUserNumberFormat(numberFormatId);
        QCOMPARE(string_functions::formatNumberText(text, textType), expected);
    }

    void convertToTitleCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two words") << "total_kwh"
                                   << "Total Kwh";
        // Just the first letter of a piece is raised; the rest keeps its case, so "nameID" becomes
        // "NameID" and not "Nameid".
        QTest::newRow("rest unchanged") << "device_nameID"
                                        << "Device NameID";
        QTest::newRow("one letter") << "a"
                                    << "A";
        QTest::newRow("one word") << "kwh"
                                  << "Kwh";
        QTest::newRow("empty") << ""
                               << "";
        // The two underscores enclose an empty piece. It has no first letter to raise, and it
        // leaves two blanks in the result.
        QTest::newRow("empty piece kept") << "a__b"
                                          << "A  B";
        QTest::newRow("digits") << "floor_2"
                                << "Floor 2";
    }
    void convertToTitleCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(string_functions::convertToTitleCase(text), expected);
    }

    void truncateCharString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // The limit counts the characters kept; the three dots come on top of it.
        QTest::newRow("shorter") << "abcdef" << 3 << "abc...";
        QTest::newRow("equal") << "abcdef" << 6 << "abcdef";
        // A limit of zero or below means no cut at all, not an empty text.
        QTest::newRow("zero") << "abcdef" << 0 << "abcdef";
        QTest::newRow("negative") << "abcdef" << -2 << "abcdef";
        QTest::newRow("longer") << "abc" << 30 << "abc";
        // The flame takes two UTF-16 units, so a limit of 2 keeps it whole and cuts right after
        // it.
        QTest::newRow("utf-16 units")
            << QString::fromUtf8("\xF0\x9F\x94\xA5xyz") << 2 << QString::fromUtf8("\xF0\x9F\x94\xA5...");
    }
    void truncateCharString()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(string_functions::truncateCharString(text, n), expected);
    }

    void truncateString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("five words") << "one two three four five"
                                    << "one two three four...";
        QTest::newRow("four words") << "one two three four"
                                    << "one two three four";
        // The double blank counts as an empty word: a, nothing, b, c and d make five, and the
        // first four are joined again as "a  b c".
        QTest::newRow("double blank") << "a  b c d"
                                      << "a  b c...";
        QTest::newRow("empty") << ""
                               << "";
    }
    void truncateString()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(string_functions::truncateString(text), expected);
    }

    void paletteHasTwentyColours()
    {
        QCOMPARE(colorPalette.size(), 20);
        QCOMPARE(colorPalette.first(), QStringLiteral("#3366CC"));
        QCOMPARE(colorPalette.at(2), QStringLiteral("#FF9900"));
        // One colour stands in the palette twice, so a colour does not tell its index.
        QCOMPARE(colorPalette.at(5), colorPalette.last());
    }

    void nearColorStaysWithinSixteenAndClamps()
    {
        QRandomGenerator generator(42);
        // Each starts at the far end of its range, so the first draw already replaces it or equals
        // it.
        int lowestRed = 255, lowestBlue = 255, highestBlue = 0;
        // A channel has 33 possible steps, so with even odds each comes up about 60 times in 2000
        // draws, enough to meet both ends.
        for (int i = 0; i < 2000; ++i) {
            const QString colour = nearColorHexString(QStringLiteral("#FF9900"), generator);
            QVERIFY2(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(colour).hasMatch(),
                     qPrintable(colour));
            const int red = colour.mid(1, 2).toInt(nullptr, 16);
            const int green = colour.mid(3, 2).toInt(nullptr, 16);
            const int blue = colour.mid(5, 2).toInt(nullptr, 16);
            // Red starts at 255: 16 less is 239, and steps upwards are clamped. Blue starts at 0,
            // so its downward steps are clamped to 0.
            QVERIFY(red >= 239 && red <= 255);
            QVERIFY(green >= 0x99 - 16 && green <= 0x99 + 16);
            QVERIFY(blue >= 0 && blue <= 16);
            lowestRed = std::min(lowestRed, red);
            lowestBlue = std::min(lowestBlue, blue);
            highestBlue = std::max(highestBlue, blue);
        }
        // Both ends of the -16..16 step are reached.
        QCOMPARE(lowestRed, 239);
        QCOMPARE(lowestBlue, 0);
        QCOMPARE(highestBlue, 16);
    }

    void randomColourIsNearSomePaletteColour()
    {
        QRandomGenerator generator(7);
        for (int i = 0; i < 500; ++i) {
            const QString colour = randomColorHexString(generator);
            QVERIFY2(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(colour).hasMatch(),
                     qPrintable(colour));
            // All three channels must lie within 16 of the same palette colour; a match put
            // together from several colours does not count.
            const bool near = std::any_of(colorPalette.begin(), colorPalette.end(), [&](const QString &base) {
                for (int channel = 0; channel < 3; ++channel) {
                    const int a = base.mid(1 + channel * 2, 2).toInt(nullptr, 16);
                    const int b = colour.mid(1 + channel * 2, 2).toInt(nullptr, 16);
                    if (std::abs(a - b) > 16)
                        return false;
                }
                return true;
            });
            QVERIFY2(near, qPrintable(colour));
        }
        // No seeded generator is passed here, so the form of the result is checked and not its
        // value.
        QVERIFY(randomColorHexString().startsWith(QLatin1Char('#')));
    }
};

QTEST_GUILESS_MAIN(StringFunctionsTest)
#include "test_string_functions.moc"
