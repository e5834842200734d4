// The worker's hand-back: a work is handed back to the coroutine that awaits
// it while the object that awaits is there, and dropped once it is gone.

#include "app/helpers/off_ui_thread.h"
#include "app/helpers/picture_decoding.h"
#include "support/test_case.h"
#include "support/thread_pool_hold.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// What a work makes; tells on which thread it was let go.
struct Made {
    explicit Made(std::shared_ptr<std::atomic<QThread *>> freedOn) : freedOn(std::move(freedOn)) {}
    Made(Made &&other) noexcept : freedOn(std::move(other.freedOn)) {}
    Made(const Made &) = delete;
    ~Made()
    {
        if (freedOn)
            freedOn->store(QThread::currentThread());
    }
    std::shared_ptr<std::atomic<QThread *>> freedOn;
};

// An object that awaits its works and is no QObject.
struct Reader {
    off_ui_thread::Life life;
    int resumed = 0;

    QCoro::Task<> read(std::shared_ptr<std::atomic<QThread *>> freedOn)
    {
        Made made = co_await off_ui_thread::run(life, [freedOn] { return Made(freedOn); });
        ++resumed; // runs on in this object
    }
};

// The same for a QObject.
struct QReader : QObject {
    int resumed = 0;

    QCoro::Task<int> read(bool fail)
    {
        const int value = co_await off_ui_thread::run(this, [fail] {
            if (fail)
                throw std::runtime_error("unreadable");
            return 42;
        });
        ++resumed;
        co_return value;
    }
};

} // namespace

class TestOffUiThread : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void aLivingWaiterGetsTheValueOrTheError_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("value") << false;
        QTest::newRow("error") << true;
    }
    void aLivingWaiterGetsTheValueOrTheError()
    {
        QFETCH(bool, fail);
        QReader reader;
        // What the read gives, or the error it fails with.
        const auto outcome = [](QReader &reader, bool fail) -> QCoro::Task<std::pair<int, QByteArray>> {
            try {
                co_return std::pair<int, QByteArray>(co_await reader.read(fail), {});
            } catch (const std::runtime_error &error) {
                co_return std::pair<int, QByteArray>(0, error.what());
            }
        };
        QCoro::Task<std::pair<int, QByteArray>> reading = outcome(reader, fail);
        QCOMPARE(off_ui_thread::unfinished(), 1);
        const auto [value, error] = QCoro::waitFor(std::move(reading));
        const bool threw = error == "unreadable";
        QCOMPARE(threw, fail);
        QCOMPARE(value, fail ? 0 : 42);
        QCOMPARE(reader.resumed, fail ? 0 : 1);
        QCOMPARE(off_ui_thread::unfinished(), 0);
    }

    // Destroyed while its work waits on the worker, or once the work has
    // finished and its hand-back waits for the UI thread.
    void aWaiterDestroyedMeanwhileIsNotResumed_data()
    {
        QTest::addColumn<bool>("whileHandedBack");
        QTest::newRow("while the work runs") << false;
        QTest::newRow("while it is handed back") << true;
    }
    void aWaiterDestroyedMeanwhileIsNotResumed()
    {
        QFETCH(bool, whileHandedBack);
        auto freedOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        auto reader = std::make_unique<Reader>();
        std::optional<QCoro::Task<>> reading;
        {
            testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
            reading.emplace(reader->read(freedOn));
            QCOMPARE(off_ui_thread::unfinished(), 1);
            if (whileHandedBack) {
                hold.release();
                QVERIFY(off_ui_thread::pool().waitForDone(10000)); // the hand-back is posted, not run
            } else {
                reader.reset();
            }
        }
        if (whileHandedBack)
            reader.reset();
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        QVERIFY(!reading->isReady());
        // What the work made is let go on the worker, not on this thread.
        QVERIFY(off_ui_thread::pool().waitForDone(10000));
        QVERIFY(freedOn->load());
        QVERIFY(freedOn->load() != QThread::currentThread());
    }

    // A copy is another object: the one copied from still ends, and its
    // works with it, while the copy lives on.
    void aCopyHasALifeOfItsOwn()
    {
        auto original = std::make_unique<Reader>();
        std::optional<QCoro::Task<>> reading;
        std::optional<Reader> copy;
        {
            testsupport::ThreadPoolHold hold(&off_ui_thread::pool());
            const auto freedOn = std::make_shared<std::atomic<QThread *>>(nullptr);
            reading.emplace(original->read(freedOn));
            copy.emplace(*original);
            original.reset();
        }
        QTRY_COMPARE(off_ui_thread::unfinished(), 0);
        QVERIFY(!reading->isReady());
        // The copy's own works are handed back to it.
        const auto freedOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        QCoro::Task<> copyReading = copy->read(freedOn);
        QCoro::waitFor(std::move(copyReading));
        QCOMPARE(copy->resumed, 1);
    }

    // Tests may start every work late, on both workers, as on a machine
    // whose cores are all busy; the work still runs and is handed back.
    void aLateStartHoldsEveryWorkThatLong_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("the app's worker") << false;
        QTest::newRow("the pictures' worker") << true;
    }
    void aLateStartHoldsEveryWorkThatLong()
    {
        QFETCH(bool, picture);
        constexpr int kLateMs = 250;
        off_ui_thread::startLate(kLateMs);
        // As the program started (a run may set it for every test).
        const auto back = qScopeGuard(
            [] { off_ui_thread::startLate(qEnvironmentVariableIntValue("BREVALO_TEST_WORKER_LATE_MS")); });
        QElapsedTimer queued;
        queued.start();
        qint64 handedBackAfter = -1;
        QObject context;
        std::optional<QCoro::Task<>> reading;
        if (picture) {
            // A path that is no file: read at once, when it is read.
            picture_decoding::decodeFile(QStringLiteral("/nonexistent/picture.png"), &context,
                                         [&](const QImage &) { handedBackAfter = queued.elapsed(); });
        } else {
            reading.emplace([](QObject *context, QElapsedTimer *queued, qint64 *after) -> QCoro::Task<> {
                co_await off_ui_thread::run(context, [] {});
                *after = queued->elapsed();
            }(&context, &queued, &handedBackAfter));
        }
        QTRY_VERIFY_WITH_TIMEOUT(handedBackAfter >= 0, 20000);
        QVERIFY2(handedBackAfter >= kLateMs, qPrintable(QString::number(handedBackAfter)));
    }
};

QTEST_MAIN(TestOffUiThread)
#include "test_off_ui_thread.moc"
