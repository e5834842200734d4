#include "app/data/shared/my_secure_storage.h"

#include "app/data/shared/keychain_secure_store.h"
#include "app/data/shared/secure_ledger.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QObject>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>

Q_LOGGING_CATEGORY(lcSecureStorage, "brevalo.secrets")

// The requests under way and what is announced of them. The requests hold
// it too, since one may be answered after the holder is gone.
struct MySecureStorage::Waits {
    QObject timers; // the notice timers end with it
    std::set<quint64> pending;
    std::map<quint64, qint64> announced; // request -> when the store gives up on it
    quint64 lastId = 0;
    core::Observable<std::optional<qint64>> waitingUntil{std::nullopt};

    void announce()
    {
        std::optional<qint64> latest;
        for (const auto &[id, deadline] : announced)
            latest = std::max(latest.value_or(deadline), deadline);
        waitingUntil.set(latest);
    }
};

// One request, from its start to its answer.
class MySecureStorage::Wait {
public:
    Wait(const std::shared_ptr<Waits> &waits, std::optional<std::chrono::milliseconds> limit)
        : _waits(waits), _id(++waits->lastId)
    {
        waits->pending.insert(_id);
        if (!limit)
            return; // a store that answers at once
        const qint64 deadline = steadyNowMs() + limit->count();
        QTimer::singleShot(kWaitNoticeDelay, &waits->timers,
                           [waits = std::weak_ptr<Waits>(waits), id = _id, deadline] {
                               const auto shared = waits.lock();
                               if (!shared || !shared->pending.count(id))
                                   return;
                               shared->announced[id] = deadline;
                               shared->announce();
                           });
    }
    ~Wait()
    {
        const auto waits = _waits.lock();
        if (!waits)
            return;
        waits->pending.erase(_id);
        if (waits->announced.erase(_id))
            waits->announce();
    }
    Wait(const Wait &) = delete;
    Wait &operator=(const Wait &) = delete;

private:
    std::weak_ptr<Waits> _waits;
    quint64 _id;
};

// What is known of the store's keys (secure_ledger.h), and the requests
// under way that decide when an owed removal may be asked again. The
// requests hold it too: one may be answered after the holder is gone.
struct MySecureStorage::Ledger {
    using State = secure_ledger::State;

    std::shared_ptr<MySharedPreferences> preferences; // none: the states are kept in `here`
    QHash<QString, State> here;
    QHash<QString, int> removing;    // removals under way, per key
    QHash<QString, int> writing;     // writes under way, per key
    QHash<QString, quint64> givenUp; // removals asked, per key, in this run
    // Owed keys written again in this run where only memory took the value:
    // reads answer with it, and no removal may reach the store for them
    // (it would take this run's value too), until the next start.
    QSet<QString> rewritten;

    State state(const QString &key) const
    {
        return preferences ? secure_ledger::state(*preferences, key) : here.value(key, State::none);
    }
    void setState(const QString &key, State state)
    {
        if (preferences)
            secure_ledger::setState(*preferences, key, state);
        else if (state == State::none)
            here.remove(key);
        else
            here.insert(key, state);
    }
    QStringList owed() const
    {
        if (preferences)
            return secure_ledger::owed(*preferences);
        QStringList keys;
        for (auto it = here.cbegin(); it != here.cend(); ++it)
            if (it.value() == State::owed)
                keys << it.key();
        return keys;
    }
    bool isOwed(const QString &key) const { return state(key) == State::owed; }
};

// Asks the store to remove the key, and settles what was owed under it once
// the store confirms, unless a write of the key has begun meanwhile (that
// write settles it where the store takes it). Never throws.
QCoro::Task<bool> MySecureStorage::removeOwed(std::shared_ptr<Ledger> ledger,
                                              std::shared_ptr<SecureStoreBackend> backend, QString key)
{
    ++ledger->removing[key];
    bool confirmed = false;
    try {
        confirmed = co_await backend->remove(key);
    } catch (const std::exception &error) {
        qCWarning(lcSecureStorage) << "A removal from the secure store failed:" << error.what();
    }
    if (--ledger->removing[key] == 0)
        ledger->removing.remove(key);
    if (!confirmed) {
        qCInfo(lcSecureStorage).noquote()
            << "The secure store did not confirm the removal of" << key << "- it is asked again later";
        co_return false;
    }
    if (ledger->isOwed(key) && !ledger->writing.contains(key) && !ledger->rewritten.contains(key))
        ledger->setState(key, Ledger::State::none);
    // The store answers: what else it owes is asked again.
    retryOwed(ledger, backend);
    co_return true;
}

void MySecureStorage::retryOwed(const std::shared_ptr<Ledger> &ledger,
                                const std::shared_ptr<SecureStoreBackend> &backend)
{
    for (const QString &key : ledger->owed()) {
        // An earlier removal may have settled it meanwhile.
        if (!ledger->isOwed(key) || ledger->removing.contains(key) || ledger->writing.contains(key) ||
            ledger->rewritten.contains(key))
            continue;
        // Not awaited: it runs on by itself, holding the ledger and the store.
        removeOwed(ledger, backend, key);
    }
}

MySecureStorage::MySecureStorage() : MySecureStorage(std::make_shared<KeychainSecureStore>()) {}

MySecureStorage::MySecureStorage(std::shared_ptr<SecureStoreBackend> backend,
                                 std::shared_ptr<MySharedPreferences> ledger)
    : _backend(std::move(backend)), _waits(std::make_shared<Waits>()), _ledger(std::make_shared<Ledger>())
{
    _ledger->preferences = std::move(ledger);
}

MySecureStorage::~MySecureStorage() = default;

QCoro::Task<SecureRead> MySecureStorage::read(QString key)
{
    // The backend and the ledger are held for the request: the holder may be
    // replaced meanwhile.
    const std::shared_ptr<Ledger> ledger = _ledger;
    // Given up by the app: what the store may still hold is no value of ours.
    if (ledger->isOwed(key) && !ledger->rewritten.contains(key))
        co_return SecureRead::absent();
    const std::shared_ptr<SecureStoreBackend> backend = _backend;
    SecureRead answer;
    {
        const Wait wait(_waits, backend->answerTimeLimit());
        try {
            answer = co_await backend->read(key);
        } catch (const std::exception &error) {
            answer = SecureRead::unanswered(QString::fromUtf8(error.what()));
        }
    }
    if (answer.isAnswer()) {
        retryOwed(ledger, backend);
        co_return answer;
    }
    if (answer.kind() == SecureRead::Kind::unreachable && ledger->state(key) != Ledger::State::kept) {
        // No store to ask (no secret service on this desktop), and no store
        // that outlives the process is known to hold the key: whatever an
        // earlier run kept of it lived in that run's memory, and ended with it.
        co_return SecureRead::absent();
    }
    // The keyring that holds it may answer again: no answer is "none stored".
    co_return SecureRead::unanswered(answer.reason());
}

QCoro::Task<SecureKept> MySecureStorage::write(QString key, QString value)
{
    const std::shared_ptr<Ledger> ledger = _ledger;
    const std::shared_ptr<SecureStoreBackend> backend = _backend;
    ++ledger->writing[key];
    const auto written = qScopeGuard([ledger, key] {
        if (--ledger->writing[key] == 0)
            ledger->writing.remove(key);
    });
    const quint64 removals = ledger->givenUp.value(key);
    const Wait wait(_waits, backend->answerTimeLimit());
    const SecureKept kept = co_await backend->write(key, std::move(value));
    if (ledger->givenUp.value(key) != removals) {
        // Given up while it was written: the removal decides.
    } else if (kept == SecureKept::lasting) {
        // The new value took the place of whatever was given up.
        ledger->rewritten.remove(key);
        ledger->setState(key, Ledger::State::kept);
    } else if (ledger->isOwed(key)) {
        ledger->rewritten.insert(key);
    } else {
        // The value ends with this run.
        ledger->setState(key, Ledger::State::none);
    }
    co_return kept;
}

QCoro::Task<bool> MySecureStorage::remove(QString key)
{
    const std::shared_ptr<Ledger> ledger = _ledger;
    const std::shared_ptr<SecureStoreBackend> backend = _backend;
    ledger->rewritten.remove(key);
    ++ledger->givenUp[key];
    // Owed before the store is asked: a store that never answers, or a
    // process that ends meanwhile, leaves it owed.
    ledger->setState(key, Ledger::State::owed);
    const Wait wait(_waits, backend->answerTimeLimit());
    co_return co_await removeOwed(ledger, backend, std::move(key));
}

void MySecureStorage::retryOwedRemovals()
{
    retryOwed(_ledger, _backend);
}

QStringList MySecureStorage::owedRemovals() const
{
    return _ledger->owed();
}

core::Observable<std::optional<qint64>> &MySecureStorage::waitingUntil() const
{
    return _waits->waitingUntil;
}

qint64 MySecureStorage::steadyNowMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
