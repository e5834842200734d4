// Texts read from JSON: each reads back as sent, however many texts share
// the reading thread's table of short texts, and a short text read again
// shares the copy read before instead of taking its own.

#include "app/data/record/json_codec.h"
#include "support/test_case.h"

#include <QtTest>

#include <boost/json.hpp>

using record::json::toQString;

class TestJsonTexts : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void aTextReadsBackAsSent_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QByteArray &utf8) {
            QTest::newRow(name) << utf8 << QString::fromUtf8(utf8);
        };
        row("empty", QByteArray());
        row("one letter", QByteArray("a"));
        row("a date", QByteArray("2026-11-15"));
        row("23 bytes", QByteArray(23, 'x'));
        row("24 bytes", QByteArray(24, 'x'));
        row("long", QByteArray("Monthly power usage of the north wing, rendered on schedule"));
        row("letters of two bytes", QByteArray("é ü ß"));
        row("Arabic", QByteArray("استهلاك الطاقة"));
        row("a zero byte inside", QByteArray("a\0b", 3));
        // U+FEFF at the start of a value is a character of it, kept, in a
        // short text and a long one, alone and twice.
        const QString bom(QChar(0xFEFF));
        QTest::newRow("a leading U+FEFF") << QByteArray("\xEF\xBB\xBF"
                                                        "Pump 1")
                                          << bom + QStringLiteral("Pump 1");
        QTest::newRow("U+FEFF alone") << QByteArray("\xEF\xBB\xBF") << bom;
        QTest::newRow("U+FEFF twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                    "a")
                                      << bom + bom + QStringLiteral("a");
        QTest::newRow("a long text after U+FEFF")
            << QByteArray("\xEF\xBB\xBF"
                          "Monthly power usage of the north wing")
            << bom + QStringLiteral("Monthly power usage of the north wing");
        QTest::newRow("U+FEFF inside") << QByteArray("a\xEF\xBB\xBF"
                                                     "b")
                                       << QStringLiteral("a") + bom + QStringLiteral("b");
    }

    void aTextReadsBackAsSent()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QString, expected);
        const boost::json::string text(std::string_view(utf8.constData(), size_t(utf8.size())));
        // Read twice: once new, once from the table.
        QCOMPARE(toQString(text), expected);
        QCOMPARE(toQString(text), expected);
    }

    // Names that differ only by a leading U+FEFF stay two names, as keys of
    // a map and as values, read from an answer's body and written back.
    void aLeadingByteOrderMarkStaysInKeysAndValues()
    {
        const QString bom(QChar(0xFEFF));
        const boost::json::value body = boost::json::parse("{\"\xEF\xBB\xBF"
                                                           "Pump\": \"\xEF\xBB\xBF"
                                                           "on\", \"Pump\": \"on\"}");
        const boxstore::Value read = record::json::toValue(body);
        const boxstore::ValueMap &map = read.toMap();
        QCOMPARE(map.size(), size_t(2));
        QCOMPARE(map[0].key.toText(), bom + QStringLiteral("Pump"));
        QCOMPARE(map[0].value.toText(), bom + QStringLiteral("on"));
        QCOMPARE(map[1].key.toText(), QStringLiteral("Pump"));
        QCOMPARE(boost::json::serialize(record::json::fromValue(read)), boost::json::serialize(body));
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
