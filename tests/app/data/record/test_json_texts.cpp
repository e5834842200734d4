// Texts read from JSON: each reads back as sent, however many texts share
// the reading thread's table of short texts, and a short text read again
// shares the copy read before instead of taking its own.

#include "app/data/record/json_codec.h"
#include "support/test_case.h"

#include <QtTest>

#include <boost/json/string.hpp>

using record::json::toQString;

class TestJsonTexts : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void aTextReadsBackAsSent_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one letter") << QByteArray("a");
        QTest::newRow("a date") << QByteArray("2026-11-15");
        QTest::newRow("23 bytes") << QByteArray(23, 'x');
        QTest::newRow("24 bytes") << QByteArray(24, 'x');
        QTest::newRow("long") << QByteArray("Monthly power usage of the north wing, rendered on schedule");
        QTest::newRow("letters of two bytes") << QByteArray("é ü ß");
        QTest::newRow("Arabic") << QByteArray("استهلاك الطاقة");
        QTest::newRow("a zero byte inside") << QByteArray("a\0b", 3);
    }

    void aTextReadsBackAsSent()
    {
        QFETCH(QByteArray, utf8);
        const boost::json::string text(std::string_view(utf8.constData(), size_t(utf8.size())));
        const QString expected = QString::fromUtf8(utf8);
        // Read twice: once new, once from the table.
        QCOMPARE(toQString(text), expected);
        QCOMPARE(toQString(text), expected);
    }

    // Many more texts than the table has slots, read in turns: a slot taken
    // by another text since never gives that other text back.
    void manyTextsEachReadBackAsSent()
    {
        std::vector<std::string> sent;
        for (int i = 0; i < 20000; ++i)
            sent.push_back("row " + std::to_string(i * 7919 % 100003));
        for (int round = 0; round < 3; ++round) {
            for (size_t i = 0; i < sent.size(); i += size_t(1 + round)) {
                const QString read = toQString(boost::json::string(sent[i]));
                if (read != QString::fromStdString(sent[i]))
                    QFAIL(qPrintable(
                        QStringLiteral("read \"%1\" for \"%2\"").arg(read, QString::fromStdString(sent[i]))));
            }
        }
    }

    void aRepeatedShortTextSharesOneCopy()
    {
        const QString first = toQString(boost::json::string("2026-11-15"));
        const QString again = toQString(boost::json::string("2026-11-15"));
        QCOMPARE(again, first);
        QCOMPARE(again.constData(), first.constData());
        // A change to one copy leaves the other as it was.
        QString changed = again;
        changed[0] = QLatin1Char('3');
        QCOMPARE(toQString(boost::json::string("2026-11-15")), QStringLiteral("2026-11-15"));
        QCOMPARE(first, QStringLiteral("2026-11-15"));
    }
};

QTEST_GUILESS_MAIN(TestJsonTexts)
#include "test_json_texts.moc"
