// Letting go elsewhere: what is let go is freed on a worker, not by the
// caller, and the memory freed goes back to the system, even where it lies
// between blocks still in use (where the allocator would keep it).
#include "boxstore/let_go.h"
#include "support/resident_memory.h"
#include "support/test_case.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using testsupport::residentKiB;

// Tells the thread it was destroyed on.
struct Witness {
    std::shared_ptr<std::atomic<QThread *>> freedOn;
    ~Witness() { *freedOn = QThread::currentThread(); }
};

} // namespace

class TestLetGo : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void whatIsLetGoIsFreedOnAWorker()
    {
        auto freedOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        auto held = std::make_unique<Witness>(Witness{freedOn});
        boxstore::letGoElsewhere(std::move(held));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(freedOn->load());
        QVERIFY(freedOn->load() != QThread::currentThread());
    }

    void freedMemoryBetweenBlocksInUseGoesBack()
    {
#if !defined(__GLIBC__)
        QSKIP("The heap is given back through glibc's allocator");
#endif
        constexpr int kBlocks = 64 * 1024;
        constexpr size_t kBlockBytes = 1024;
        auto blocks = std::make_unique<std::vector<std::unique_ptr<char[]>>>();
        blocks->reserve(kBlocks);
        for (int i = 0; i < kBlocks; ++i) {
            blocks->push_back(std::make_unique<char[]>(kBlockBytes));
            std::memset(blocks->back().get(), 1, kBlockBytes);
        }
        // Made after the blocks and kept: the 64 MiB freed lie below it.
        const auto kept = std::make_unique<char[]>(kBlockBytes);
        std::memset(kept.get(), 1, kBlockBytes);
        const qint64 before = residentKiB();
        QVERIFY(before > 64 * 1024);

        boxstore::letGoElsewhere(std::move(blocks));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(boxstore::waitUntilMemoryGivenBack(10000));
        const qint64 after = residentKiB();
        QVERIFY2(before - after > 48 * 1024,
                 qPrintable(QStringLiteral("resident %1 KiB before the 64 MiB were let go, %2 KiB after")
                                .arg(before)
                                .arg(after)));
    }

    // Giving memory back holds each heap's lock a while: it waits until the
    // application has been quiet for a moment, frees and input pushing it back.
    void memoryIsGivenBackOnceTheApplicationIsQuiet_data()
    {
        QTest::addColumn<bool>("byInput");
        QTest::newRow("frees keep coming") << false;
        QTest::newRow("the user keeps typing") << true;
    }
    void memoryIsGivenBackOnceTheApplicationIsQuiet()
    {
        QFETCH(bool, byInput);
        QVERIFY(boxstore::waitUntilMemoryGivenBack(10000));
        const int before = boxstore::timesMemoryGivenBack();
        QElapsedTimer busy;
        busy.start();
        boxstore::giveBackFreedMemory();
        // Busy for three times the quiet asked, never quiet for a tenth of it.
        while (busy.elapsed() < 3 * boxstore::kQuietBeforeGivingBack) {
            QTest::qWait(boxstore::kQuietBeforeGivingBack / 10);
            if (byInput) {
                QEvent typed(QEvent::KeyPress);
                QCoreApplication::sendEvent(this, &typed);
            } else {
                boxstore::letGoElsewhere(std::vector<int>(1000));
            }
        }
        QCOMPARE(boxstore::timesMemoryGivenBack(), before);
        QVERIFY(boxstore::waitUntilMemoryGivenBack(10000));
        QCOMPARE(boxstore::timesMemoryGivenBack(), before + 1);
    }
};

QTEST_GUILESS_MAIN(TestLetGo)
#include "test_let_go.moc"
