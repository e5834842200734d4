// Compaction: when it runs, what the file holds afterwards, and its failure.
#include "box_test_support.h"

#include "boxstore/box_error.h"
#include "boxstore/compaction_job.h"
#include "boxstore/frame_loader.h"
#include "boxstore/prepared_frames.h"
#include "support/test_case.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

using namespace boxstore;
using boxtest::sameEntries;

namespace {

// The frames point into the file's bytes.
std::vector<LoadedFrame> framesIn(const QByteArray &file)
{
    AdapterRegistry registry;
    std::vector<LoadedFrame> frames;
    const qint64 end = loadFrames(file, registry, [&](LoadedFrame &&f) { frames.push_back(std::move(f)); });
    if (end != file.size())
        qWarning("file has a bad frame");
    return frames;
}

QString longText(int key)
{
    return QString(300, QChar('a' + key % 26));
}

// Holds the copies that workers run, before their first buffer, until
// release() or until the box cancels them, and records the threads copies
// ran on, how many started on a worker and how many were handed back. A copy
// on the test's own thread (compact()) is never held: it would hold the test.
class CompactionHold {
public:
    CompactionHold()
    {
        CompactionJob::probe = [this](CompactionJob::Step step, const std::atomic<bool> &cancelled) {
            std::unique_lock lock(_mutex);
            switch (step) {
            case CompactionJob::Step::started:
                ++_started;
                break;
            case CompactionJob::Step::copying:
                _threads.insert(QThread::currentThread());
                if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                    _onTestThread = true;
                    _changed.notify_all();
                    break;
                }
                _holding = true;
                _changed.notify_all();
                // The cancel flag tells nobody: it is looked at now and then.
                while (!_released && !cancelled)
                    _changed.wait_for(lock, std::chrono::milliseconds(5));
                _holding = false;
                if (cancelled)
                    ++_cancelledSteps;
                break;
            case CompactionJob::Step::handedBack:
                ++_handedBack;
                _changed.notify_all();
                break;
            }
        };
    }
    // Every box is closed by then: no copy is left to call the probe.
    ~CompactionHold() { CompactionJob::probe = nullptr; }

    // False when no copy came to be held: one ran on the test's thread, or
    // none came (the time limit is only a safety net).
    bool waitHeld()
    {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, std::chrono::minutes(1), [this] { return _holding || _onTestThread; });
        return _holding;
    }
    bool waitHandedBack(int count)
    {
        return waitFor([&] { return _handedBack >= count; });
    }
    void release()
    {
        const std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    int started()
    {
        const std::lock_guard lock(_mutex);
        return _started;
    }
    std::set<QThread *> threads()
    {
        const std::lock_guard lock(_mutex);
        return _threads;
    }
    // Buffers a copy came to once it was cancelled: the one it stops at.
    int cancelledSteps()
    {
        const std::lock_guard lock(_mutex);
        return _cancelledSteps;
    }

private:
    template <class Predicate> bool waitFor(Predicate done)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::minutes(1), done);
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    bool _holding = false;
    bool _onTestThread = false;
    bool _released = false;
    int _started = 0;
    int _handedBack = 0;
    int _cancelledSteps = 0;
    std::set<QThread *> _threads;
};

} // namespace

class TestBoxCompaction : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;
    std::unique_ptr<CompactionHold> _hold;

    std::shared_ptr<Box> reopen(const QString &name)
    {
        _store = std::make_unique<BoxStore>(_dir->path());
        return _store->openBox(name);
    }
    QString compactionFile(const QString &name) const { return compactionFilePath(_dir->path(), name); }

    // A box of 400 entries of which the last write put 61 again: that write
    // found the compaction due and started it, and _hold holds its copy
    // before the first buffer. model holds what the box holds. The file holds
    // several times what a copy reads before its first buffer is written.
    // Null (and said why) when no copy came to be held.
    std::shared_ptr<Box> boxBeingCompacted(const QString &name, std::map<Key, QString> &model)
    {
        _hold = std::make_unique<CompactionHold>();
        auto box = _store->openBox(name);
        std::vector<std::pair<Key, Value>> entries;
        for (int key = 0; key < 400; ++key) {
            const QString text(1000, QChar('a' + key % 26));
            entries.emplace_back(key, text);
            model[key] = text;
        }
        box->putAll(entries);
        entries.clear();
        for (int key = 0; key < 61; ++key) {
            entries.emplace_back(key, QStringLiteral("new %1").arg(key));
            model[key] = QStringLiteral("new %1").arg(key);
        }
        box->putAll(entries);
        if (!box->isCompacting()) {
            qWarning("the write started no compaction");
            return nullptr;
        }
        if (!_hold->waitHeld()) {
            qWarning("no copy came to be held: it ran on the box's thread, or never came");
            return nullptr;
        }
        return box;
    }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<BoxStore>(_dir->path());
    }
    void cleanup()
    {
        // The boxes first: closing them ends their copies.
        _store.reset();
        _hold.reset();
        _dir.reset();
        TestCase::cleanup();
    }

    void thresholds_data()
    {
        QTest::addColumn<int>("overwrites");
        QTest::addColumn<bool>("compacted");
        QTest::newRow("60 of 400: not due") << 60 << false;
        QTest::newRow("61 of 400: due") << 61 << true;
    }

    void thresholds()
    {
        QFETCH(int, overwrites);
        QFETCH(bool, compacted);
        auto box = _store->openBox("big");
        std::vector<std::pair<Key, Value>> entries;
        for (int key = 0; key < 400; ++key)
            entries.emplace_back(key, longText(key));
        box->putAll(entries);
        const QByteArray original = boxtest::readFile(box->path());
        for (int key = 0; key < overwrites; ++key)
            box->put(key, QStringLiteral("new %1").arg(key));
        QCOMPARE(box->isCompacting(), compacted);
        QTRY_VERIFY(!box->isCompacting());

        const QByteArray file = boxtest::readFile(box->path());
        const std::vector<LoadedFrame> frames = framesIn(file);
        QCOMPARE(int(frames.size()), compacted ? 400 : 400 + overwrites);
        QCOMPARE(box->supersededCount(), compacted ? 0 : overwrites);
        QCOMPARE(box->writeOffset(), file.size());
        if (compacted) {
            // Former file order: the untouched frames first, then the rewritten ones.
            for (int i = 0; i < 400; ++i)
                QCOMPARE(frames[i].body.key.toInt(),
                         quint32(i < 400 - overwrites ? i + overwrites : i - (400 - overwrites)));
            // Frames are copied byte for byte.
            const qint64 untouchedStart = frames[0].length * qint64(overwrites);
            QCOMPARE(file.left(original.size() - untouchedStart), original.mid(untouchedStart));
        }
        box->put(1000, "after");
        _store = std::make_unique<BoxStore>(_dir->path());
        box = _store->openBox("big");
        QCOMPARE(box->length(), 401);
        QCOMPARE(box->get(0).toText(), QStringLiteral("new 0"));
        QCOMPARE(box->get(399).toText(), longText(399));
        QCOMPARE(box->get(1000).toText(), QStringLiteral("after"));
        QVERIFY(!QFile::exists(_dir->path() + "/big" + kCompactionFileExtension));
    }

    void emptyBoxWithManySupersededIsDue()
    {
        auto box = _store->openBox("churn");
        for (int i = 0; i < 61; ++i) {
            box->put("k", i);
            box->remove("k");
        }
        QTRY_VERIFY(!box->isCompacting());
        QCOMPARE(box->supersededCount(), 0);
        QCOMPARE(QFileInfo(box->path()).size(), 0);
        box->put("k", 1);
        QCOMPARE(_store->openBox("churn")->get("k").toInt(), 1);
    }

    void manualCompaction()
    {
        auto box = _store->openBox("manual");
        box->put(2, "b");
        box->put(1, "a");
        const QByteArray before = boxtest::readFile(box->path());
        box->compact(); // nothing superseded: nothing to do
        QCOMPARE(boxtest::readFile(box->path()), before);
        box->put(2, "c");
        box->compact();
        const QByteArray file = boxtest::readFile(box->path());
        const std::vector<LoadedFrame> frames = framesIn(file); // they point into file
        QCOMPARE(frames.size(), size_t(2));
        QCOMPARE(frames[0].body.key.toInt(), 1u);
        QCOMPARE(frames[1].body.decodeValue(AdapterRegistry()).toText(), QStringLiteral("c"));
        QCOMPARE(frames[1].offset, qint64(frames[0].length));
    }

    // The compaction a write starts copies on a worker while the box serves
    // reads and takes writes: what is written meanwhile follows the copy into
    // the new file. Each case is checked while the copy is held, after the
    // new file replaced the old one, and after reopening.
    void changesDuringTheCopy_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("frames");     // in the file afterwards
        QTest::addColumn<int>("superseded"); // afterwards
        QTest::addColumn<int>("copies");     // started on a worker
        QTest::newRow("new keys") << "new keys" << 410 << 0 << 1;
        QTest::newRow("overwrites") << "overwrites" << 410 << 10 << 1;
        QTest::newRow("deletions") << "deletions" << 410 << 10 << 1;
        // Due again at once: nothing starts until the copy under way is done.
        QTest::newRow("due again") << "due again" << 400 << 0 << 2;
        QTest::newRow("compact()") << "compact" << 400 << 0 << 1;
        QTest::newRow("clear()") << "clear" << 1 << 0 << 1;
        QTest::newRow("close()") << "close" << 461 << 61 << 1;
    }
    void changesDuringTheCopy()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, frames);
        QFETCH(int, superseded);
        QFETCH(int, copies);
        std::map<Key, QString> model;
        auto box = boxBeingCompacted("during", model);
        QVERIFY(box);
        CompactionHold &hold = *_hold;
        const qint64 sizeAtStart = box->writeOffset();
        QVERIFY(QFile::exists(compactionFile("during")));

        if (meanwhile == "new keys") {
            std::vector<std::pair<Key, Value>> entries;
            for (int key = 1000; key < 1010; ++key) {
                entries.emplace_back(key, QStringLiteral("added %1").arg(key));
                model[key] = QStringLiteral("added %1").arg(key);
            }
            box->putAll(entries);
        } else if (meanwhile == "overwrites" || meanwhile == "due again") {
            const int first = meanwhile == "overwrites" ? 100 : 200;
            const int count = meanwhile == "overwrites" ? 10 : 61;
            for (int key = first; key < first + count; ++key) {
                box->put(key, QStringLiteral("again %1").arg(key));
                model[key] = QStringLiteral("again %1").arg(key);
            }
        } else if (meanwhile == "deletions") {
            std::vector<Key> gone{5000}; // absent: writes nothing
            for (int key = 100; key < 110; ++key) {
                gone.push_back(key);
                model.erase(key);
            }
            box->removeAll(gone);
        } else if (meanwhile == "compact") {
            box->compact();
            QVERIFY(!box->isCompacting());
        } else if (meanwhile == "clear") {
            QCOMPARE(box->clear(), 400);
            QVERIFY(!box->isCompacting());
            QVERIFY(!QFile::exists(compactionFile("during")));
            model = {{1, QStringLiteral("after")}};
            box->put(1, "after");
        } else if (meanwhile == "close") {
            box->close();
            QVERIFY(!box->isCompacting());
            QCOMPARE(hold.cancelledSteps(), 1);
            QVERIFY(!QFile::exists(compactionFile("during")));
            QCOMPARE(QFileInfo(box->path()).size(), sizeAtStart);
            box = reopen("during");
            QVERIFY(sameEntries(*box, model));
            QCOMPARE(box->supersededCount(), superseded);
            QCOMPARE(int(framesIn(boxtest::readFile(box->path())).size()), frames);
            return;
        }
        // Readers see every change at once, the copy still held.
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(hold.started(), 1);
        // compact() and clear() gave the copy up: it stopped at the buffer it was held at.
        QCOMPARE(hold.cancelledSteps(), meanwhile == "compact" || meanwhile == "clear" ? 1 : 0);
        hold.release();
        QTRY_VERIFY(!box->isCompacting());

        QCOMPARE(hold.started(), copies);
        // The copies ran off the box's thread; compact() copies on it.
        QCOMPARE(hold.threads().contains(box->thread()), meanwhile == "compact");
        QVERIFY(!hold.threads().empty());
        QVERIFY(!QFile::exists(compactionFile("during")));
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(box->supersededCount(), superseded);
        const QByteArray file = boxtest::readFile(box->path());
        QCOMPARE(file.size(), box->writeOffset());
        QVERIFY(file.size() < sizeAtStart);
        QCOMPARE(int(framesIn(file).size()), frames);

        box = reopen("during");
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(box->supersededCount(), superseded);
        QCOMPARE(box->writeOffset(), file.size());
    }

    // A copy that ends while a sliced write is under way waits for that
    // write to end, whether it commits or fails: the slices' bytes lie past
    // the write offset, in the file the copy would replace.
    void theCopyWaitsForASlicedWrite_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("the write commits") << false;
        QTest::newRow("the write fails") << true;
    }
    void theCopyWaitsForASlicedWrite()
    {
        QFETCH(bool, fails);
        std::map<Key, QString> model;
        auto box = boxBeingCompacted("sliced", model);
        QVERIFY(box);
        CompactionHold &hold = *_hold;
        const qint64 sizeAtStart = box->writeOffset();
        auto frames = std::make_shared<PreparedFrames>(box->registry());
        for (int i = 0; i < int(3 * Box::kSliceBytes / 1000); ++i) {
            const QString text(1000, QChar('a' + i % 26));
            frames->put(1000 + i, text);
            if (!fails)
                model[1000 + i] = text;
        }
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(frames, [&](std::exception_ptr error) { outcome = error; });
        hold.release();
        QVERIFY(hold.waitHandedBack(1));
        {
            // Room for the first slice only.
            std::optional<boxtest::FileSizeLimit> limit;
            if (fails)
                limit.emplace(rlim_t(sizeAtStart + Box::kSliceBytes + Box::kSliceBytes / 2));
            // The copy's hand-back arrives with the first slice at most written.
            QCoreApplication::processEvents();
            QVERIFY(box->isWritingSlices());
            QVERIFY(box->isCompacting());
            QVERIFY(QFile::exists(compactionFile("sliced")));
            QCOMPARE(box->writeOffset(), sizeAtStart);
            QTRY_VERIFY(outcome);
        }
        QCOMPARE(bool(*outcome), fails);
        QVERIFY(!box->isCompacting());
        QVERIFY(!QFile::exists(compactionFile("sliced")));
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(box->supersededCount(), 0);
        const QByteArray file = boxtest::readFile(box->path());
        QCOMPARE(file.size(), box->writeOffset());
        QCOMPARE(int(framesIn(file).size()), int(model.size()));

        box = reopen("sliced");
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(box->supersededCount(), 0);
    }

    // A copy that fails (its file cannot grow, the box file ends early)
    // leaves the box as it was and its file removed, and tells the log; the
    // next write that finds the compaction due tries again.
    void aFailedCopyChangesNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("the copy cannot be written") << "size limit";
        QTest::newRow("the box file ends early") << "cut";
    }
    void aFailedCopyChangesNothing()
    {
        QFETCH(QString, failure);
        std::map<Key, QString> model;
        auto box = boxBeingCompacted("failing", model);
        QVERIFY(box);
        CompactionHold &hold = *_hold;
        const QByteArray before = boxtest::readFile(box->path());
        {
            std::optional<boxtest::FileSizeLimit> limit;
            if (failure == "size limit")
                limit.emplace(rlim_t(FrameCopier::kBufferSize / 2));
            else
                QVERIFY(QFile::resize(box->path(), before.size() - 400));
            hold.release();
            QVERIFY(hold.waitHandedBack(1));
        }
        if (failure == "cut")
            boxtest::writeFile(box->path(), before);
        QTest::ignoreMessage(
            QtWarningMsg, failure == "cut" ? QRegularExpression("^Could not compact box: Unexpected EOF\\.$")
                                           : QRegularExpression("^Could not compact box: .+"));
        QTRY_VERIFY(!box->isCompacting());
        QVERIFY(!QFile::exists(compactionFile("failing")));
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(box->supersededCount(), 61);
        QCOMPARE(box->writeOffset(), before.size());
        QCOMPARE(boxtest::readFile(box->path()), before);

        box->put(1000, "next");
        model[1000] = QStringLiteral("next");
        QVERIFY(box->isCompacting());
        QTRY_VERIFY(!box->isCompacting());
        QCOMPARE(box->supersededCount(), 0);
        QVERIFY(boxtest::readFile(box->path()).size() < before.size());
        box = reopen("failing");
        QVERIFY(sameEntries(*box, model));
        QCOMPARE(box->supersededCount(), 0);
    }

    void fileEndingEarlyFailsCompaction()
    {
        auto box = _store->openBox("short");
        for (int key = 0; key < 10; ++key)
            box->put(key, longText(key));
        box->put(0, "again");
        QFile::resize(box->path(), box->writeOffset() - 400);
        try {
            box->compact();
            QFAIL("no error");
        } catch (const BoxError &error) {
            QCOMPARE(error.message(), QStringLiteral("Could not compact box: Unexpected EOF."));
        }
        QVERIFY(!QFile::exists(_dir->path() + "/short" + kCompactionFileExtension));
        QCOMPARE(box->supersededCount(), 1);
        QCOMPARE(box->get(9).toText(), longText(9));
    }
};

QTEST_GUILESS_MAIN(TestBoxCompaction)
#include "test_box_compaction.moc"
