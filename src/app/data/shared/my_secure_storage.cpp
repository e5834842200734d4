#include "app/data/shared/my_secure_storage.h"

#include "app/data/shared/keychain_secure_store.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <map>
#include <set>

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

MySecureStorage::MySecureStorage() : MySecureStorage(std::make_shared<KeychainSecureStore>()) {}

MySecureStorage::MySecureStorage(std::shared_ptr<SecureStoreBackend> backend)
    : _backend(std::move(backend)), _waits(std::make_shared<Waits>())
{
}

MySecureStorage::~MySecureStorage() = default;

QCoro::Task<std::optional<QString>> MySecureStorage::read(QString key)
{
    // The backend is held for the request: the holder may be replaced meanwhile.
    const std::shared_ptr<SecureStoreBackend> backend = _backend;
    const Wait wait(_waits, backend->answerTimeLimit());
    co_return co_await backend->read(std::move(key));
}

QCoro::Task<> MySecureStorage::write(QString key, QString value)
{
    const std::shared_ptr<SecureStoreBackend> backend = _backend;
    const Wait wait(_waits, backend->answerTimeLimit());
    co_await backend->write(std::move(key), std::move(value));
}

QCoro::Task<> MySecureStorage::remove(QString key)
{
    const std::shared_ptr<SecureStoreBackend> backend = _backend;
    const Wait wait(_waits, backend->answerTimeLimit());
    co_await backend->remove(std::move(key));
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
