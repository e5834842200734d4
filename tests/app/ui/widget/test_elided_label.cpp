// A wrapped label held to a number of lines: a text that fits shows whole,
// without a tooltip; one that goes on ends in an ellipsis on its last line
// and shows whole in the tooltip; a word too long for a line is cut on its
// own line; its own line breaks count as lines (what follows the last is
// joined to it, and the tooltip shows the breaks); without a limit the
// label takes the lines its text takes.

#include "app/ui/widget/elided_label.h"
#include "support/test_case.h"

#include <QTest>

class ElidedLabelTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void aWrappedLabelKeepsToItsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("shownLines"); // 0: all the text takes
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("tip");
        const QString sentence = QStringLiteral("Supply air temperature above set point ");
        QTest::newRow("fits in one") << QStringLiteral("Annual Power Usage") << 3 << 1 << false << false;
        QTest::newRow("fits in three") << sentence.repeated(2).trimmed() << 3 << 3 << false << false;
        QTest::newRow("goes on") << sentence.repeated(50) << 3 << 3 << true << true;
        QTest::newRow("one line of many") << sentence.repeated(50) << 1 << 1 << true << true;
        QTest::newRow("one long word") << QString(2000, QLatin1Char('W')) << 3 << 1 << true << true;
        QTest::newRow("its own breaks")
            << QStringLiteral("one\ntwo\nthree\nfour\nfive") << 3 << 3 << false << true;
        QTest::newRow("no limit") << sentence.repeated(6) << 0 << 0 << false << false;
    }
    void aWrappedLabelKeepsToItsLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(int, shownLines);
        QFETCH(bool, cut);
        QFETCH(bool, tip);
        WrappedElidedLabel label(text);
        QFont font = label.font();
        font.setPixelSize(12);
        label.setFont(font);
        label.setMaximumLines(lines);
        // About thirty characters a line.
        const int width = label.fontMetrics().averageCharWidth() * 30;
        label.resize(width, label.heightForWidth(width));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const QString shown = label.text();
        const QFontMetrics metrics(font);
        const int flags = Qt::AlignLeft | Qt::TextWordWrap;
        const QRect drawn = metrics.boundingRect(0, 0, width, 10000, flags, shown);
        if (shownLines == 0) {
            QCOMPARE(drawn.height(), metrics.boundingRect(0, 0, width, 10000, flags, text).height());
        } else {
            const QString lineCount =
                QStringLiteral("%1 pixels for %2 lines").arg(drawn.height()).arg(shownLines);
            QVERIFY2(drawn.height() <= shownLines * metrics.lineSpacing() + 2, qPrintable(lineCount));
            QVERIFY2(drawn.height() > (shownLines - 1) * metrics.lineSpacing(), qPrintable(lineCount));
        }
        QCOMPARE(label.heightForWidth(width), drawn.height());
        QCOMPARE(shown.endsWith(QChar(0x2026)), cut);
        QCOMPARE(label.toolTip(), tip ? text : QString());
        QCOMPARE(label.fullText(), text);
    }
};

QTEST_MAIN(ElidedLabelTest)
#include "test_elided_label.moc"
