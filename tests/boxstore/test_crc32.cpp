// The frame CRC: the folding path and zlib agree on every length, start
// alignment and content, and both give the standard check value.

#include "boxstore/crc32.h"
#include "support/test_case.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QtTest>

using namespace boxstore;

class TestCrc32 : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void checkValue()
    {
        const QByteArray text("123456789");
        QCOMPARE(crc32(text.constData(), size_t(text.size())), 0xCBF43926u);
        QCOMPARE(crc32Plain(text.constData(), size_t(text.size())), 0xCBF43926u);
        QCOMPARE(crc32(nullptr, 0), 0u);
    }

    void foldingAgreesWithZlib_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {1, 15, 16, 63, 128, 129, 191, 200, 255, 256, 4103, 1 << 20})
            QTest::newRow(qPrintable(QString::number(size))) << size;
        // Every tail length after whole lanes, after one extra lane and
        // after four lanes: the last bytes are folded in registers.
        for (int size = 64; size <= 96; ++size)
            QTest::newRow(qPrintable(QString::number(size))) << size;
        for (int size = 113; size <= 127; ++size)
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void foldingAgreesWithZlib()
    {
        QFETCH(int, size);
        if (!crc32IsAccelerated())
            qInfo("This processor has no carry-less multiplication: only zlib is compared with itself.");
        QRandomGenerator random(quint32(size) * 7919u);
        QByteArray bytes(size + 16, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        // Every start alignment: the folding loads are unaligned.
        for (int shift = 0; shift < 16; ++shift) {
            const char *data = bytes.constData() + shift;
            QCOMPARE(crc32(data, size_t(size)), crc32Plain(data, size_t(size)));
        }
        // Runs of zeros and ones, where a wrong constant shows at once.
        for (const char fill : {'\0', '\xff'}) {
            const QByteArray same(size, fill);
            QCOMPARE(crc32(same.constData(), size_t(size)), crc32Plain(same.constData(), size_t(size)));
        }
    }
};

QTEST_MAIN(TestCrc32)
#include "test_crc32.moc"
