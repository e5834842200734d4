#include "gallery/samples/gallery_sample_harness.h"
#include "support/test_case.h"

#include <QToolButton>
#include <QtTest>

#include <malloc.h>

namespace {

// Bytes the heap holds for the program now (small blocks and mapped ones).
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

// Opens the sample, draws it once and closes it, as the gallery does.
void openDrawAndClose(const QString &key)
{
    std::unique_ptr<SampleView> view = openSample(key, {520, 420});
    QVERIFY(view);
    QVERIFY(!view->grab().isNull());
    view->dispose();
    view.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestSampleMemory : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void reopeningASampleLeavesMemoryFlat_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("add_remove_points") << QStringLiteral("add_remove_points");
        QTest::newRow("add_remove_series") << QStringLiteral("add_remove_series");
        QTest::newRow("update_data_source") << QStringLiteral("update_data_source");
        QTest::newRow("auto_scrolling") << QStringLiteral("auto_scrolling");
        QTest::newRow("pagination") << QStringLiteral("pagination");
    }

    void reopeningASampleLeavesMemoryFlat()
    {
        QFETCH(QString, key);
        // The first openings fill what Qt keeps for good (fonts, styles, glyphs).
        for (int i = 0; i < 10; ++i) {
            openDrawAndClose(key);
            if (QTest::currentTestFailed())
                return;
        }
        malloc_trim(0);
        const qint64 before = heapInUse();
        for (int i = 0; i < 100; ++i) {
            openDrawAndClose(key);
            if (QTest::currentTestFailed())
                return;
        }
        malloc_trim(0);
        const qint64 grown = heapInUse() - before;
        // A kilobyte an opening would be 100 KB: far below what a leaked chart,
        // widget or picture costs, well above the heap's own noise.
        QVERIFY2(grown < 100 * 1024, qPrintable(QStringLiteral("%1 bytes more after 100 openings").arg(grown)));
    }

    // Pagination's day buttons show the icons of the last opening: new ones each
    // time would leave their scaled pictures in Qt's pixmap cache for good.
    void paginationReusesItsDayIcons()
    {
        const auto iconKeys = [] {
            std::unique_ptr<SampleView> view = openSample(QStringLiteral("pagination"), {760, 560});
            QList<qint64> keys;
            for (int day = 0; day < 5; ++day) {
                auto *button =
                    view ? view->findChild<QToolButton *>(QStringLiteral("day%1").arg(day)) : nullptr;
                keys << (button ? button->icon().cacheKey() : -1);
            }
            if (view)
                view->dispose();
            return keys;
        };
        const QList<qint64> first = iconKeys();
        QVERIFY(!first.contains(-1));
        QCOMPARE(iconKeys(), first);
    }
};

QTEST_MAIN(TestSampleMemory)
#include "test_sample_memory.moc"
