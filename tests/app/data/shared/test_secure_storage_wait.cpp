// The secure store's holder says when a request keeps the caller waiting: an
// answer within a moment is never announced; a request that has not been
// answered after it is, with the time by which the store gives up on it; the
// announcement ends with the answer.

#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/preference_keys.h"
#include "support/held_secure_store.h"
#include "support/test_case.h"

#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

class TestSecureStorageWait : public testsupport::TestCase {
    Q_OBJECT

private slots:
    // Answers within the moment are not announced, from a store with a time
    // limit as from one without.
    void anAnswerInTimeIsNotAnnounced_data()
    {
        QTest::addColumn<bool>("limited");
        QTest::newRow("platform store") << true;
        QTest::newRow("memory") << false;
    }
    void anAnswerInTimeIsNotAnnounced()
    {
        QFETCH(bool, limited);
        std::shared_ptr<SecureStoreBackend> backend;
        if (limited)
            backend = std::make_shared<testsupport::HeldSecureStore>(QStringLiteral("nothing held"), 15s);
        else
            backend = std::make_shared<MemorySecureStore>();
        MySecureStorage storage(backend);
        int announced = 0;
        const auto watching = storage.waitingUntil().watch([&announced](const auto &) { ++announced; });
        QCoro::waitFor(storage.write(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(QCoro::waitFor(storage.read(QStringLiteral("k"))), SecureRead::found(QStringLiteral("v")));
        QTest::qWait(int(MySecureStorage::kWaitNoticeDelay.count()) + 300);
        QCOMPARE(announced, 0);
        QCOMPARE(storage.waitingUntil()(), std::nullopt);
    }

    void aWaitIsAnnouncedWithItsLimitUntilTheAnswer()
    {
        auto held = std::make_shared<testsupport::HeldSecureStore>(QStringLiteral("access_token"), 15s);
        MySecureStorage storage(held);
        const qint64 started = MySecureStorage::steadyNowMs();
        bool done = false;
        QCoro::connect(storage.write(QStringLiteral("access_token"), QStringLiteral("t")), &_context,
                       [&done] { done = true; });
        QCOMPARE(held->waiting(), 1);
        // A moment passes unremarked.
        QCOMPARE(storage.waitingUntil()(), std::nullopt);
        QTRY_VERIFY(storage.waitingUntil()().has_value());
        const qint64 deadline = *storage.waitingUntil()();
        QVERIFY2(deadline >= started + 15000 && deadline <= MySecureStorage::steadyNowMs() + 15000,
                 qPrintable(QString::number(deadline - started)));
        QVERIFY(!done);
        held->release();
        QTRY_VERIFY(done);
        QCOMPARE(storage.waitingUntil()(), std::nullopt);
    }

    // Two held at once: the later limit is the one to wait for; the first
    // answer leaves the other announced.
    void overlappingWaitsShowTheLatestLimit()
    {
        auto held = std::make_shared<testsupport::HeldSecureStore>(QStringLiteral("access_token"), 15s);
        MySecureStorage storage(held);
        int done = 0;
        QCoro::connect(storage.write(QStringLiteral("access_token"), QStringLiteral("a")), &_context,
                       [&done] { ++done; });
        QTest::qWait(300);
        QCoro::connect(storage.write(QStringLiteral("access_token"), QStringLiteral("b")), &_context,
                       [&done] { ++done; });
        QTRY_VERIFY(storage.waitingUntil()().has_value());
        QTRY_VERIFY(*storage.waitingUntil()() - MySecureStorage::steadyNowMs() > 14000 - 1000);
        held->release();
        QTRY_COMPARE(done, 2);
        QCOMPARE(storage.waitingUntil()(), std::nullopt);
    }

private:
    QObject _context;
};

QTEST_MAIN(TestSecureStorageWait)
#include "test_secure_storage_wait.moc"
