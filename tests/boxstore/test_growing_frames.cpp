// A sliced write of frames that a producer still encodes: it ends with the
// file, the entries and the events of a whole write, its pieces are written
// before the last frame is encoded, the producer waits while the box is
// behind, and a failure in the middle leaves the box as it was and lets the
// producer go.
#include "box_test_support.h"

#include "boxstore/box_error.h"
#include "boxstore/prepared_frames.h"
#include "support/disk_full.h"
#include "support/test_case.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

using namespace boxstore;
using boxtest::Sample;

Q_DECLARE_METATYPE(boxstore::BoxEvent)

namespace {

// A record type without an adapter: the box cannot write it.
struct Unknown {};

using Entries = std::vector<std::pair<Key, Value>>;

// Room for a piece and the frame that ends it.
constexpr qsizetype kPieceRoom = Box::kWritePieceBytes + Box::kWritePieceBytes / 4;
// A small bound, so that a few MB hold the producer back.
constexpr qsizetype kBound = 4 * Box::kWritePieceBytes;

// count entries of about 1 KB, from key 2 on, a quarter of the keys twice.
Entries entriesOf(int count)
{
    Entries entries;
    for (int i = 0; i < count; ++i)
        entries.emplace_back(i % (count * 3 / 4) + 2, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
    return entries;
}

// Puts the entries into growing frames on a thread of its own, in steps
// that the test lets go one at a time, then seals them, keeping what put
// threw. At its end it fails the frames (so it never waits for a box a
// failed check left behind) and joins.
class Producer {
public:
    Producer(std::shared_ptr<PreparedFrames> frames, Entries entries, int steps)
        : _frames(std::move(frames)), _entries(std::move(entries)), _steps(steps)
    {
        _thread = std::thread([this] { run(); });
    }
    ~Producer()
    {
        _frames->fail(std::make_exception_ptr(BoxError(QStringLiteral("The test ended."))));
        _gate.release(_steps);
        _thread.join();
    }
    Producer(const Producer &) = delete;
    Producer &operator=(const Producer &) = delete;

    void letGo(int steps = 1) { _gate.release(steps); }
    bool finished() const { return _finished.load(); }
    // What put threw; empty when the frames were all put and sealed. Read once finished.
    QString error() const { return _error; }

private:
    void run()
    {
        try {
            const size_t perStep = (_entries.size() + size_t(_steps) - 1) / size_t(_steps);
            for (size_t i = 0; i < _entries.size(); ++i) {
                if (i % perStep == 0)
                    _gate.acquire();
                _frames->put(_entries[i].first, _entries[i].second);
            }
            _frames->seal();
        } catch (const BoxError &error) {
            _error = error.message();
        }
        _finished = true;
    }

    std::shared_ptr<PreparedFrames> _frames;
    Entries _entries;
    int _steps;
    QSemaphore _gate;
    QString _error;
    std::atomic<bool> _finished{false};
    std::thread _thread;
};

QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const BoxError &boxError) {
        return boxError.message();
    }
}

} // namespace

class TestGrowingFrames : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;

    std::unique_ptr<BoxStore> newStore(const QString &folder)
    {
        auto store = std::make_unique<BoxStore>(_dir->path() + folder);
        store->registerAdapter(std::make_shared<boxtest::SampleAdapter>());
        return store;
    }
    void reopenStore()
    {
        _store.reset();
        _store = newStore(QStringLiteral("/boxes/"));
    }
    static qint64 fileSize(const Box &box) { return QFileInfo(box.path()).size(); }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _store = newStore(QStringLiteral("/boxes/"));
    }
    void cleanup()
    {
        _store.reset();
        _dir.reset();
        TestCase::cleanup();
    }

    // Fed while it is written, the write ends as a whole one: the same file,
    // entries, records and events as putAll of the same entries. Each step's
    // pieces are in the file before the next step is encoded, while readers
    // see the old rows; another change meanwhile waits for the producer and
    // comes after the write.
    void aGrowingWriteEndsAsAWholeOne_data()
    {
        QTest::addColumn<bool>("overStoredRows");
        QTest::addColumn<bool>("changeMeanwhile");
        QTest::newRow("new rows") << false << false;
        QTest::newRow("over the same rows stored") << true << false;
        QTest::newRow("another put meanwhile") << false << true;
    }
    void aGrowingWriteEndsAsAWholeOne()
    {
        QFETCH(bool, overStoredRows);
        QFETCH(bool, changeMeanwhile);
        const Entries entries = entriesOf(int(3 * Box::kSliceBytes / 1000));
        auto plain = _store->openBox("plain");
        auto box = _store->openBox("growing");
        for (Box *each : {plain.get(), box.get()}) {
            each->putAll({{1, "one"}, {2, boxtest::sample(2, "two")}});
            if (overStoredRows)
                each->putAll(entriesOf(int(Box::kSliceBytes / 1000)));
        }
        const std::vector<Key> keysBefore = box->keys();
        const auto two = box->get(2).as<Sample>();
        QSignalSpy plainSpy(plain.get(), &Box::changed);
        plain->putAll(entries);
        if (changeMeanwhile)
            plain->put("after", "later");

        const qint64 before = fileSize(*box);
        auto frames = PreparedFrames::growing(box->registry(), kBound);
        constexpr int kSteps = 3;
        Producer producer(frames, entries, kSteps);
        QSignalSpy spy(box.get(), &Box::changed);
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(frames, [&](std::exception_ptr error) { outcome = error; });
        qint64 written = before;
        for (int step = 1; step < kSteps; ++step) {
            producer.letGo();
            // This step's pieces reach the file while the next is not encoded yet.
            QTRY_VERIFY(fileSize(*box) > written + Box::kSliceBytes / 2);
            written = fileSize(*box);
            QVERIFY(!producer.finished());
            QVERIFY(frames->size() < entries.size());
            QVERIFY(box->isWritingSlices());
            QVERIFY(!outcome);
            QCOMPARE(box->keys(), keysBefore);
            QCOMPARE(box->get(2).as<Sample>(), two);
            QCOMPARE(spy.count(), 0);
        }
        producer.letGo();
        if (changeMeanwhile) {
            box->put("after", "later");
            QVERIFY(!box->isWritingSlices());
        }
        QTRY_VERIFY(outcome);
        QVERIFY(!*outcome);
        QVERIFY(producer.finished());
        QCOMPARE(producer.error(), QString());
        QCOMPARE(frames->unwrittenBytes(), 0);
        QVERIFY2(frames->peakUnwrittenBytes() <= kBound + kPieceRoom,
                 qPrintable(QString::number(frames->peakUnwrittenBytes())));

        QTRY_VERIFY(!box->isCompacting() && !plain->isCompacting());
        QCOMPARE(boxtest::readFile(box->path()), boxtest::readFile(plain->path()));
        QCOMPARE(box->keys(), plain->keys());
        QCOMPARE(box->supersededCount(), plain->supersededCount());
        // The box keeps the records it was given, not copies.
        const auto &[lastKey, lastValue] = entries.back();
        QCOMPARE(box->get(lastKey).as<Sample>(), lastValue.as<Sample>());
        QCOMPARE(spy.count(), plainSpy.count());
        for (int i = 0; i < spy.count(); ++i) {
            const auto event = spy.at(i).at(0).value<BoxEvent>();
            const auto plainEvent = plainSpy.at(i).at(0).value<BoxEvent>();
            QVERIFY(event.key == plainEvent.key && event.deleted == plainEvent.deleted);
        }
        reopenStore();
        QCOMPARE(_store->openBox("growing")->keys(), _store->openBox("plain")->keys());
    }

    // The producer waits while the pieces the box has not taken reach the
    // bound, before the write has begun and while it runs; it goes on as the
    // box takes them.
    void theProducerWaitsWhileTheBoxIsBehind()
    {
        auto box = _store->openBox("bounded");
        const Entries entries = entriesOf(int(3 * Box::kSliceBytes / 1000));
        auto frames = PreparedFrames::growing(box->registry(), kBound);
        Producer producer(frames, entries, 1);
        producer.letGo();
        QTRY_VERIFY(frames->producerIsWaiting());
        QVERIFY(!producer.finished());
        QVERIFY(frames->size() < entries.size() / 2);
        QVERIFY(frames->unwrittenBytes() >= kBound);
        QVERIFY(frames->unwrittenBytes() <= kBound + kPieceRoom);

        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(frames, [&](std::exception_ptr error) { outcome = error; });
        QTRY_VERIFY(outcome);
        QVERIFY(!*outcome);
        QVERIFY(producer.finished());
        QCOMPARE(producer.error(), QString());
        QVERIFY2(frames->peakUnwrittenBytes() <= kBound + kPieceRoom,
                 qPrintable(QString::number(frames->peakUnwrittenBytes())));
        QCOMPARE(box->length(), qsizetype(entries.size() * 3 / 4));
    }

    // A failure while the frames are still put: the box as it was, in memory
    // (seen before any reopening) and on disk, the write's awaiter told why,
    // and the producer let go with the error.
    void aFailureInTheMiddleLeavesTheBoxAndLetsTheProducerGo_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("a full disk") << QStringLiteral("disk full")
                                     << QStringLiteral("Could not write to box \"failing\"");
        QTest::newRow("room for no more after some slices")
            << QStringLiteral("size limit") << QStringLiteral("Could not write to box \"failing\"");
        QTest::newRow("a value the box cannot write")
            << QStringLiteral("unknown") << QStringLiteral("Cannot write, unknown type: ");
        QTest::newRow("given up") << QStringLiteral("given up")
                                  << QStringLiteral("The write to box \"failing\" was given up");
        QTest::newRow("the box closed")
            << QStringLiteral("closed")
            << QStringLiteral("Box \"failing\" was closed before the write ended.");
    }
    void aFailureInTheMiddleLeavesTheBoxAndLetsTheProducerGo()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        auto box = _store->openBox("failing");
        box->putAll({{1, "one"}, {2, boxtest::sample(2, "two")}});
        const QByteArray before = boxtest::readFile(box->path());
        const auto two = box->get(2).as<Sample>();
        Entries entries = entriesOf(int(3 * Box::kSliceBytes / 1000));
        if (failure == QLatin1String("unknown"))
            entries[entries.size() * 3 / 4].second = std::make_shared<Unknown>();
        auto frames = PreparedFrames::growing(box->registry(), kBound);
        Producer producer(frames, entries, 2);
        bool wanted = true;
        QSignalSpy spy(box.get(), &Box::changed);
        std::optional<std::exception_ptr> outcome;
        box->putPreparedInSlices(
            frames, [&](std::exception_ptr error) { outcome = error; }, [&] { return wanted; });
        // A full disk from the first slice on (the file as /dev/full cannot
        // be cut back); the others once some slices are in the file.
        std::optional<testsupport::ScopedDiskFull> full;
        if (failure == QLatin1String("disk full")) {
            full.emplace(box->path());
            if (full->redirected() == 0)
                QSKIP("no /dev/full to write into");
        }
        producer.letGo();
        if (!full) {
            QTRY_VERIFY(fileSize(*box) > before.size() + Box::kSliceBytes / 2);
            QVERIFY(box->isWritingSlices());
        }
        std::optional<boxtest::FileSizeLimit> limit;
        if (failure == QLatin1String("size limit")) {
            limit.emplace(rlim_t(fileSize(*box) + Box::kWritePieceBytes / 2));
        } else if (failure == QLatin1String("given up")) {
            wanted = false;
        } else if (failure == QLatin1String("closed")) {
            box->close();
        }
        producer.letGo();
        QTRY_VERIFY(outcome);
        QTRY_VERIFY(producer.finished());
        full.reset();
        limit.reset();
        QVERIFY2(*outcome, "the write was taken");
        QVERIFY2(messageOf(*outcome).startsWith(message), qPrintable(messageOf(*outcome)));
        QVERIFY2(!producer.error().isEmpty(), "the producer sealed a failed write");
        QVERIFY(!box->isWritingSlices());
        QCOMPARE(frames->unwrittenBytes(), 0);
        QCOMPARE(boxtest::readFile(box->path()), before);
        if (failure != QLatin1String("closed")) {
            QCOMPARE(box->keys(), (std::vector<Key>{1, 2}));
            QCOMPARE(box->get(2).as<Sample>(), two);
            QCOMPARE(box->writeOffset(), before.size());
            QCOMPARE(box->supersededCount(), 0);
            // Nothing changed: the listeners hear nothing.
            QCOMPARE(spy.count(), 0);
        }
        reopenStore();
        box = _store->openBox("failing");
        QCOMPARE(box->keys(), (std::vector<Key>{1, 2}));
        QCOMPARE(box->get(2).as<Sample>()->name, QStringLiteral("two"));
    }

    // A growing batch that a box refuses (closed, another store's, a write
    // in one go) writes nothing; refused by a sliced write, its producer is
    // let go with the box's error.
    void aRefusedGrowingBatchWritesNothing_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("a closed box")
            << QStringLiteral("closed") << QStringLiteral("Box \"refusing\" is closed.");
        QTest::newRow("another store's frames")
            << QStringLiteral("other store")
            << QStringLiteral("Box \"refusing\" cannot write frames prepared for another store.");
        QTest::newRow("written in one go") << QStringLiteral("whole")
                                           << QStringLiteral("Box \"refusing\" writes a growing batch only a "
                                                             "slice at a time.");
        QTest::newRow("replacing in slices")
            << QStringLiteral("replace")
            << QStringLiteral("Box \"refusing\" replaces only with a whole batch.");
    }
    void aRefusedGrowingBatchWritesNothing()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        auto box = _store->openBox("refusing");
        box->putAll({{1, "one"}});
        const QByteArray before = boxtest::readFile(box->path());
        std::unique_ptr<BoxStore> other;
        std::shared_ptr<PreparedFrames> frames;
        if (refusal == QLatin1String("other store")) {
            other = newStore(QStringLiteral("/other/"));
            frames = PreparedFrames::growing(other->openBox("refusing")->registry(), kBound);
        } else {
            frames = PreparedFrames::growing(box->registry(), kBound);
        }
        Producer producer(frames, entriesOf(int(3 * Box::kSliceBytes / 1000)), 1);
        producer.letGo();
        QTRY_VERIFY(frames->producerIsWaiting());
        if (refusal == QLatin1String("closed"))
            box->close();
        QString error;
        bool reported = false;
        try {
            if (refusal == QLatin1String("whole"))
                box->putPrepared(*frames);
            else if (refusal == QLatin1String("replace"))
                box->replaceInSlices({Key(1)}, frames, [&](std::exception_ptr) { reported = true; });
            else
                box->putPreparedInSlices(frames, [&](std::exception_ptr) { reported = true; });
        } catch (const BoxError &caught) {
            error = caught.message();
        }
        QCOMPARE(error, message);
        QCoreApplication::processEvents();
        QVERIFY(!reported);
        QCOMPARE(boxtest::readFile(box->path()), before);
        if (refusal == QLatin1String("whole")) {
            QCOMPARE(box->keys(), (std::vector<Key>{1}));
            QVERIFY(!producer.finished());
            return;
        }
        QTRY_VERIFY(producer.finished());
        QCOMPARE(producer.error(), message);
    }
};

QTEST_GUILESS_MAIN(TestGrowingFrames)
#include "test_growing_frames.moc"
