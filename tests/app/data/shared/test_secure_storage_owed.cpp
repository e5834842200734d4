// What the app gives up leaves the secure store once the store answers: a
// removal the store does not confirm (no answer within its time limit, or a
// failure at once) is owed in the preferences, the value reads as none stored
// meanwhile, and the removal is asked again at the store's next answer and at
// the next start, never lost; a new value written in its place settles it,
// and no owed removal ever takes a value written since.

#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/data/shared/secure_ledger.h"
#include "support/held_secure_store.h"
#include "support/test_case.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kToken = QStringLiteral("access_token");
const QString kPassword = QStringLiteral("login_pass");

} // namespace

class TestSecureStorageOwed : public testsupport::TestCase {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        _file = _dir.filePath(QStringLiteral("prefs-%1.ini").arg(++_n));
        _prefs = std::make_shared<MySharedPreferences>(_file);
        _values = std::make_shared<MemorySecureStore>();
        _values->setValue(kToken, QStringLiteral("given-up"));
        _values->setValue(kPassword, QStringLiteral("pw"));
    }

    void aRemovalTheStoreDoesNotConfirmIsOwed_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no answer") << false;
        QTest::newRow("fails") << true;
    }
    void aRemovalTheStoreDoesNotConfirmIsOwed()
    {
        QFETCH(bool, fails);
        auto held = heldStore(fails);
        MySecureStorage storage(held, _prefs);
        QVERIFY(!QCoro::waitFor(storage.remove(kToken)));
        QCOMPARE(_values->value(kToken), std::optional<QString>(QStringLiteral("given-up")));
        QCOMPARE(storage.owedRemovals(), QStringList{kToken});
        // Given up by the app: none stored, whatever the store still holds.
        QCOMPARE(QCoro::waitFor(storage.read(kToken)), SecureRead::absent());
        // Kept in the preferences' file, for a later start.
        _prefs->sync();
        QCOMPARE(secure_ledger::owed(MySharedPreferences(_file)), QStringList{kToken});

        // The next start, with the store as silent as before: still owed.
        MySecureStorage again(held, _prefs);
        again.retryOwedRemovals();
        QTRY_COMPARE_WITH_TIMEOUT(held->waiting(), 0, 5000);
        QCOMPARE(again.owedRemovals(), QStringList{kToken});
        QCOMPARE(held->removalsDone(), 0);

        // Once it answers, the start's retry removes it.
        held->release();
        MySecureStorage answering(held, _prefs);
        answering.retryOwedRemovals();
        QTRY_VERIFY(answering.owedRemovals().isEmpty());
        QCOMPARE(_values->value(kToken), std::nullopt);
        QCOMPARE(_values->value(kPassword), std::optional<QString>(QStringLiteral("pw")));
        QCOMPARE(held->removalsDone(), 1);
    }

    // The store's first answer to any later request has what it owes removed.
    void theStoresNextAnswerSettlesWhatItOwes()
    {
        auto held = heldStore(true);
        MySecureStorage storage(held, _prefs);
        QVERIFY(!QCoro::waitFor(storage.remove(kToken)));
        held->release();
        QCOMPARE(QCoro::waitFor(storage.read(kPassword)), SecureRead::found(QStringLiteral("pw")));
        QTRY_VERIFY(storage.owedRemovals().isEmpty());
        QCOMPARE(_values->value(kToken), std::nullopt);
    }

    // A new value the store takes in the place of an owed one settles it:
    // later answers ask no removal that would take the new value.
    void aNewValueSettlesWhatWasOwed()
    {
        auto held = heldStore(true);
        MySecureStorage storage(held, _prefs);
        QVERIFY(!QCoro::waitFor(storage.remove(kToken)));
        held->release();
        QCOMPARE(QCoro::waitFor(storage.write(kToken, QStringLiteral("new"))), SecureKept::lasting);
        QVERIFY(storage.owedRemovals().isEmpty());
        QCOMPARE(secure_ledger::state(*_prefs, kToken), secure_ledger::State::kept);
        QCOMPARE(QCoro::waitFor(storage.read(kPassword)), SecureRead::found(QStringLiteral("pw")));
        storage.retryOwedRemovals();
        QCOMPARE(QCoro::waitFor(storage.read(kToken)), SecureRead::found(QStringLiteral("new")));
        QCOMPARE(_values->value(kToken), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(held->removalsDone(), 0);
    }

    // A new value kept for this run only (the store did not take it) is the
    // run's value: no owed removal reaches the store in this run (it would
    // take the run's value too); the next start asks it again.
    void aValueForThisRunIsNotTakenByWhatIsOwed()
    {
        auto held = heldStore(false);
        MySecureStorage storage(held, _prefs);
        QVERIFY(!QCoro::waitFor(storage.remove(kToken)));
        QCOMPARE(QCoro::waitFor(storage.write(kToken, QStringLiteral("for this run"))),
                 SecureKept::thisRunOnly);
        QCOMPARE(storage.owedRemovals(), QStringList{kToken});
        held->release();
        QCOMPARE(QCoro::waitFor(storage.read(kPassword)), SecureRead::found(QStringLiteral("pw")));
        storage.retryOwedRemovals();
        QCOMPARE(QCoro::waitFor(storage.read(kToken)), SecureRead::found(QStringLiteral("for this run")));
        QCOMPARE(held->removalsDone(), 0);
        QCOMPARE(storage.owedRemovals(), QStringList{kToken});

        // The next start: the run's memory is gone, the removal is asked again.
        auto nextRun = std::make_shared<testsupport::HeldSecureStore>(kToken, 1200ms, _values);
        MySecureStorage again(nextRun, _prefs);
        again.retryOwedRemovals();
        QTRY_VERIFY(again.owedRemovals().isEmpty());
        QCOMPARE(_values->value(kToken), std::nullopt);
        QCOMPARE(QCoro::waitFor(again.read(kToken)), SecureRead::absent());
    }

    // What a lasting store took is known to be kept; a value for one run only
    // is not, and neither is one removed for sure.
    void theLedgerFollowsWhereValuesWent()
    {
        auto held = heldStore(false);
        held->release();
        MySecureStorage storage(held, _prefs);
        QCOMPARE(QCoro::waitFor(storage.write(kToken, QStringLiteral("t"))), SecureKept::lasting);
        QCOMPARE(secure_ledger::state(*_prefs, kToken), secure_ledger::State::kept);
        _values->setKeepsAcrossRestarts(false);
        QCOMPARE(QCoro::waitFor(storage.write(kToken, QStringLiteral("u"))), SecureKept::thisRunOnly);
        QCOMPARE(secure_ledger::state(*_prefs, kToken), secure_ledger::State::none);
        _values->setKeepsAcrossRestarts(true);
        QCOMPARE(QCoro::waitFor(storage.write(kToken, QStringLiteral("v"))), SecureKept::lasting);
        QVERIFY(QCoro::waitFor(storage.remove(kToken)));
        QCOMPARE(secure_ledger::state(*_prefs, kToken), secure_ledger::State::none);
        QVERIFY(_prefs->get(pref_keys::secureStoreLedger).isEmpty());
    }

private:
    // A store that holds (or refuses) the token's reads, writes and removals.
    std::shared_ptr<testsupport::HeldSecureStore> heldStore(bool fails)
    {
        auto held = std::make_shared<testsupport::HeldSecureStore>(kToken, 1200ms, _values);
        held->holdReadsToo();
        held->holdRemovalsToo();
        if (fails)
            held->failInstead();
        return held;
    }

    QTemporaryDir _dir;
    QString _file;
    int _n = 0;
    std::shared_ptr<MySharedPreferences> _prefs;
    std::shared_ptr<MemorySecureStore> _values;
};

QTEST_MAIN(TestSecureStorageOwed)
#include "test_secure_storage_owed.moc"
