/*
 * Turns hex text into colours and hands out palette colours by position, checking both against
 * fixed values. A data table runs accepted and refused spellings through hexToColor, and the
 * palette tests then use hexToColor to check what PaletteColors returns. Positions inside the
 * fixed table must match it, while those from 20 up are tested with a seeded random generator.
 * There each PaletteColors must remember what it drew and share nothing with another instance.
 */
#include "app/helpers/colors_funciton.h"
#include "app/helpers/string_functions.h"
#include "support/test_case.h"

#include <QTest>

using namespace colors_funciton;

class ColorsFuncitonTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void hexToColorReadsHexadecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<uint>("argb");
        // Six digits carry no alpha, so FF is put in front: 3366CC becomes FF3366CC, with or
        // without the hash.
        QTest::newRow("hash six") << "#3366CC" << true << 0xFF3366CCu;
        QTest::newRow("lower six") << "3366cc" << true << 0xFF3366CCu;
        // With eight digits the first pair is the alpha: 80 is half transparent, then 33, 66 and
        // CC are red, green and blue.
        QTest::newRow("eight") << "803366CC" << true << 0x803366CCu;
        QTest::newRow("hash eight") << "#00FFFFFF" << true << 0x00FFFFFFu;
        // Three digits are not doubled as in CSS but read as the plain number 0xFFF: alpha 0, red
        // 0, green 0F, blue FF. The colour is valid yet fully transparent.
        QTest::newRow("three") << "#FFF" << true << 0x00000FFFu;
        QTest::newRow("generated") << "#0a1b2c" << true << 0xFF0A1B2Cu;
        QTest::newRow("empty") << "" << false << 0u;
        QTest::newRow("hash only") << "#" << false << 0u;
        QTest::newRow("not hex") << "#GG0000" << false << 0u;
        QTest::newRow("name") << "red" << false << 0u;
        QTest::newRow("0x prefix") << "0xFF0000" << false << 0u;
        QTest::newRow("blank inside") << "#33 66CC" << false << 0u;
        // Nine digits exceed 32 bits; dropping the leading 1 would wrongly yield FF3366CC, so the
        // text must be refused.
        QTest::newRow("too long") << "#1FF3366CC" << false << 0u;
        QTest::newRow("two hashes") << "##3366CC" << false << 0u;
    }
    void hexToColorReadsHexadecimal()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(uint, argb);
        const QColor colour = colors_funciton::hexToColor(text);
        QCOMPARE(colour.isValid(), valid);
        // Refused rows carry 0 only as a filler, which is not compared.
        if (valid)
            QCOMPARE(colour.rgba(), argb);
    }

    void paletteColorsFollowTheTable()
    {
        PaletteColors colours;
        for (int i = 0; i < string_functions::colorPalette.size(); ++i) {
            QCOMPARE(colours.textAt(i), string_functions::colorPalette.at(i));
            QCOMPARE(colours.colorAt(i), hexToColor(string_functions::colorPalette.at(i)));
        }
        // The loop compares the palette with its own table, so a changed table would still pass;
        // this pins the first entry to a literal value.
        QCOMPARE(colours.colorAt(0).rgba(), 0xFF3366CCu);
    }

    void generatedColoursAreKeptPerPosition()
    {
        // The fixed seed makes the drawn colours the same on each run.
        QRandomGenerator generator(1234);
        PaletteColors colours(&generator);
        const QString twenty = colours.textAt(20);
        const QString twentyOne = colours.textAt(21);
        QVERIFY(hexToColor(twenty).isValid());
        QVERIFY(hexToColor(twentyOne).isValid());
        // A repaint asks again: the same colours come back, none is drawn anew.
        for (int repaint = 0; repaint < 10; ++repaint) {
            QCOMPARE(colours.textAt(20), twenty);
            QCOMPARE(colours.textAt(21), twentyOne);
            QCOMPARE(colours.colorAt(20), hexToColor(twenty));
        }
    }

    void separateWidgetsDrawTheirOwnColours()
    {
        QRandomGenerator generator(99);
        PaletteColors first(&generator);
        PaletteColors second(&generator);
        QStringList firstColours, secondColours;
        for (int i = 20; i < 30; ++i) {
            firstColours << first.textAt(i);
            secondColours << second.textAt(i);
        }
        // Both palettes draw in turn from one generator, so equal lists would point to colours
        // shared between instances. Whole lists are compared, so one chance match does no harm.
        QVERIFY(firstColours != secondColours);
    }
};

QTEST_GUILESS_MAIN(ColorsFuncitonTest)
#include "test_colors_funciton.moc"
