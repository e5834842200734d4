// What a work on the worker read and freed there (a large answer's bytes,
// their parsed form) goes back to the system once the work is handed back,
// even where it lies in the worker's own heap below blocks still in use.

#include "app/helpers/off_ui_thread.h"
#include "boxstore/let_go.h"
#include "support/resident_memory.h"
#include "support/test_case.h"

#include <QFile>
#include <QTest>
#include <QThreadPool>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using testsupport::residentKiB;

struct Read {
    // Made after what the work freed, and kept by the caller.
    std::shared_ptr<char[]> kept;
    qint64 residentOnceFreed = 0;
};

} // namespace

class WorkerMemoryTest : public testsupport::TestCase {
    Q_OBJECT
private slots:
    void whatAWorkFreedGoesBackToTheSystem()
    {
#if !defined(__GLIBC__)
        QSKIP("The heap is given back through glibc's allocator");
#endif
        const Read read = QCoro::waitFor(off_ui_thread::run(this, [] {
            constexpr int kBlocks = 64 * 1024;
            constexpr size_t kBlockBytes = 1024;
            std::vector<std::unique_ptr<char[]>> parsed;
            parsed.reserve(kBlocks);
            for (int i = 0; i < kBlocks; ++i) {
                parsed.push_back(std::make_unique<char[]>(kBlockBytes));
                std::memset(parsed.back().get(), 1, kBlockBytes);
            }
            Read result;
            result.kept = std::shared_ptr<char[]>(new char[kBlockBytes]());
            parsed.clear();
            result.residentOnceFreed = residentKiB();
            return result;
        }));
        QVERIFY(read.kept);
        // The worker asks for the memory back once it has handed the work back.
        QVERIFY(off_ui_thread::pool().waitForDone(10000));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QVERIFY(boxstore::waitUntilMemoryGivenBack(10000));
        const qint64 after = residentKiB();
        QVERIFY2(read.residentOnceFreed - after > 48 * 1024,
                 qPrintable(QStringLiteral("resident %1 KiB once the work had freed 64 MiB, %2 KiB after it")
                                .arg(read.residentOnceFreed)
                                .arg(after)));
    }
};

QTEST_GUILESS_MAIN(WorkerMemoryTest)
#include "test_worker_memory.moc"
