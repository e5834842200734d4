// A sliced write whose frames a worker encodes while the box writes them:
// the awaiting coroutine resumes once the rows are taken, or with the
// write's error and the box as it was; the worker is let go whatever ends
// the write, also a write whose beginning never runs.
#include "app/data/box/sliced_put.h"
#include "app/helpers/off_ui_thread.h"
#include "boxstore/box_store.h"
#include "boxstore/box_test_support.h"
#include "support/test_case.h"

#include <QCoroTask>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace boxstore;

namespace {

// More than the worker may encode ahead of the box.
constexpr int kRecords = 12000;

// The write's error, empty when its rows were taken.
QCoro::Task<QString> outcomeOf(box_writes::StreamedPut put)
{
    try {
        co_await put;
    } catch (const BoxError &error) {
        co_return error.message();
    }
    co_return QString();
}

// Encodes kRecords samples of about 1 KB from key 2 on through put on a
// thread of its own, throwing at failAt; says when it has begun to put and
// when it has ended, with what put threw.
class Worker {
public:
    explicit Worker(box_writes::StreamedPut put, int failAt = -1)
    {
        _thread = std::thread([this, put, failAt] {
            put.produce([&](PreparedFrames &frames) {
                _began.release();
                for (int i = 0; i < kRecords; ++i) {
                    if (i == failAt)
                        throw std::runtime_error("no more records");
                    try {
                        frames.put(i + 2, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
                    } catch (const BoxError &error) {
                        _error = error.message();
                        throw;
                    }
                }
            });
            _ended.release();
        });
    }
    ~Worker()
    {
        // A worker still held (a failed check) is left behind, not waited for.
        if (_ended.tryAcquire(1, 0) || _endedOnce)
            _thread.join();
        else
            _thread.detach();
    }
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    void waitUntilItPuts() { _began.acquire(); }
    [[nodiscard]] bool waitUntilEnded()
    {
        _endedOnce = _ended.tryAcquire(1, 30000);
        return _endedOnce;
    }
    // What the frames' put threw; read once ended.
    QString error() const { return _error; }

private:
    QSemaphore _began;
    QSemaphore _ended;
    bool _endedOnce = false;
    QString _error;
    std::thread _thread;
};

} // namespace

class TestStreamedPut : public testsupport::TestCase {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<BoxStore> _store;

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        _store = std::make_unique<BoxStore>(_dir->path() + QStringLiteral("/boxes/"));
        _store->registerAdapter(std::make_shared<boxtest::SampleAdapter>());
    }
    void cleanup()
    {
        _store.reset();
        _dir.reset();
        TestCase::cleanup();
    }

    void aWriteEndsWithItsRowsOrAsItWas_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("workerStopped"); // its put threw
        QTest::newRow("every frame put") << QStringLiteral("none") << QString() << false;
        QTest::newRow("the worker fails")
            << QStringLiteral("worker")
            << QStringLiteral("The frames of the write could not be made: no more records") << false;
        QTest::newRow("no longer wanted")
            << QStringLiteral("unwanted")
            << QStringLiteral("The write to box \"streamed\" was given up: it was no longer wanted.") << true;
        QTest::newRow("the box closed before the write began")
            << QStringLiteral("closed") << QStringLiteral("Box \"streamed\" is closed.") << true;
    }
    void aWriteEndsWithItsRowsOrAsItWas()
    {
        QFETCH(QString, ending);
        QFETCH(QString, message);
        QFETCH(bool, workerStopped);
        auto box = _store->openBox("streamed");
        box->putAll({{1, "one"}});
        const QByteArray before = boxtest::readFile(box->path());
        const box_writes::StreamedPut put{box, [ending] { return ending != QLatin1String("unwanted"); }};
        Worker worker(put, ending == QLatin1String("worker") ? kRecords / 2 : -1);
        worker.waitUntilItPuts();
        if (ending == QLatin1String("closed"))
            box->close();
        QCOMPARE(QCoro::waitFor(outcomeOf(put)), message);
        QVERIFY2(worker.waitUntilEnded(), "the worker was never let go");
        QCOMPARE(worker.error().isEmpty(), !workerStopped);
        if (workerStopped)
            QCOMPARE(worker.error(), message);
        QCOMPARE(boxtest::readFile(box->path()).size() > before.size(), message.isEmpty());
        if (ending == QLatin1String("closed"))
            return;
        QCOMPARE(box->length(), message.isEmpty() ? kRecords + 1 : 1);
        if (!message.isEmpty())
            QCOMPARE(boxtest::readFile(box->path()), before);
    }

    // Encoded on the box's own thread, a batch past the frames' bound would
    // wait there for the box, for ever: the write fails at once instead,
    // saying why, and the box stays as it was. (This batch stays below the
    // bound, so that the fault shows as a write taken, not as a hang.)
    void aWriteEncodedOnTheBoxsThreadFailsAtOnce()
    {
        auto box = _store->openBox("streamed");
        box->putAll({{1, "one"}});
        const QByteArray before = boxtest::readFile(box->path());
        const box_writes::StreamedPut put{box};
        int encoded = 0;
        put.produce([&](PreparedFrames &frames) {
            for (int i = 0; i < 100; ++i, ++encoded)
                frames.put(i + 2, boxtest::sample(i, QString(1000, QChar('a' + i % 26))));
        });
        QCOMPARE(QCoro::waitFor(outcomeOf(put)),
                 QStringLiteral("The frames of a streamed write were to be encoded on the thread that writes "
                                "them, where they would wait for themselves: encode them on a worker."));
        QCOMPARE(encoded, 0);
        QVERIFY(!box->isWritingSlices());
        QCOMPARE(box->length(), 1);
        QCOMPARE(boxtest::readFile(box->path()), before);
    }

    // The awaiting object gone while the rows go in: the write ends whole,
    // and what awaited it is never resumed.
    void aWriteWhoseWaiterIsGoneResumesNothing()
    {
        auto box = _store->openBox("streamed");
        auto waiter = std::make_unique<off_ui_thread::Life>();
        const box_writes::StreamedPut put{box, {}, waiter->watch()};
        QCoro::Task<QString> outcome = outcomeOf(put);
        Worker worker(put);
        worker.waitUntilItPuts();
        waiter.reset();
        QVERIFY(
            QTest::qWaitFor([&box] { return box->length() == kRecords && !box->isWritingSlices(); }, 60000));
        QVERIFY2(worker.waitUntilEnded(), "the worker was never let go");
        QCoreApplication::processEvents();
        QVERIFY2(!outcome.isReady(), "resumed after its waiter had gone");
    }

    // Where the write's beginning is dropped unrun (the application ending
    // first), the worker is let go rather than kept waiting for the box.
    void aWriteThatNeverBeginsLetsTheWorkerGo()
    {
        auto box = _store->openBox("streamed");
        const QByteArray before = boxtest::readFile(box->path());
        const box_writes::StreamedPut put{box};
        Worker worker(put);
        worker.waitUntilItPuts();
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QVERIFY2(worker.waitUntilEnded(), "the worker was never let go");
        QCOMPARE(worker.error(), QStringLiteral("The write ended before it began."));
        QCoreApplication::processEvents();
        QVERIFY(!box->isWritingSlices());
        QCOMPARE(boxtest::readFile(box->path()), before);
    }
};

QTEST_GUILESS_MAIN(TestStreamedPut)
#include "test_streamed_put.moc"
