#pragma once

// A secure store that holds the write of one key until released (a desktop
// keyring whose unlock prompt waits behind the window), and its reads and
// removals too when asked (a keyring that stays silent from the start), with
// the time limit of the platform store: a request still held when the limit
// runs out is given up as the platform store gives it up (a read brings no
// answer, a removal is not confirmed, a write is kept for the run only).
// Or, told to fail, it refuses every request of the key at once, as the
// platform store where it reaches no keyring (no secret service, a keyring
// that refuses). Every other request answers at once from `values`, the
// store's contents.

#include "app/data/shared/secure_store_backend.h"

#include <QCoroSignal>
#include <QTimer>

#include <chrono>
#include <memory>

namespace testsupport {

class HeldSecureStore : public SecureStoreBackend {
public:
    HeldSecureStore(QString heldKey, std::chrono::milliseconds limit,
                    std::shared_ptr<MemorySecureStore> values = std::make_shared<MemorySecureStore>())
        : _heldKey(std::move(heldKey)), _limit(limit), _values(std::move(values))
    {
        _gate.setSingleShot(true);
    }

    QCoro::Task<SecureRead> read(QString key) override
    {
        if (_holdReads && !co_await answers(key)) {
            // A failure at once is the platform store's unreachable keyring.
            co_return _failing ? SecureRead::unreachable(QStringLiteral("refused"))
                               : SecureRead::unanswered(noAnswer());
        }
        if (const std::optional<QString> kept = _runOnly.value(key))
            co_return SecureRead::found(*kept);
        co_return co_await _values->read(key);
    }
    QCoro::Task<SecureKept> write(QString key, QString value) override
    {
        if (!co_await answers(key)) {
            _runOnly.setValue(key, value);
            co_return SecureKept::thisRunOnly;
        }
        _runOnly.removeValue(key);
        co_return co_await _values->write(key, value);
    }
    QCoro::Task<bool> remove(QString key) override
    {
        _runOnly.removeValue(key);
        if (_holdRemovals && !co_await answers(key))
            co_return false;
        ++_removalsDone;
        co_return co_await _values->remove(key);
    }
    std::optional<std::chrono::milliseconds> answerTimeLimit() const override { return _limit; }

    // Reads of the held key wait as well from now on.
    void holdReadsToo() { _holdReads = true; }
    // Removals of the held key wait as well from now on.
    void holdRemovalsToo() { _holdRemovals = true; }
    // Every held request of the key fails at once instead of waiting, until released.
    void failInstead() { _failing = true; }
    // Requests of the held key waiting now.
    int waiting() const { return _waiting; }
    // Removals that reached the store's contents.
    int removalsDone() const { return _removalsDone; }
    // Answers the waiting requests, and every later one at once.
    void release()
    {
        _released = true;
        _failing = false;
        _gate.start(0);
    }

private:
    QString noAnswer() const
    {
        return QStringLiteral("no answer within %1 s").arg(double(_limit.count()) / 1000);
    }

    // True once the request may be answered; false when it is refused or
    // its time limit ran out first.
    QCoro::Task<bool> answers(const QString &key)
    {
        if (key != _heldKey || _released)
            co_return true;
        if (_failing)
            co_return false;
        ++_waiting;
        co_await qCoro(&_gate, &QTimer::timeout, _limit);
        --_waiting;
        co_return _released;
    }

    QString _heldKey;
    std::chrono::milliseconds _limit;
    std::shared_ptr<MemorySecureStore> _values;
    MemorySecureStore _runOnly; // what writes given up on keep for the run
    QTimer _gate;
    int _waiting = 0;
    int _removalsDone = 0;
    bool _holdReads = false;
    bool _holdRemovals = false;
    bool _failing = false;
    bool _released = false;
};

} // namespace testsupport
