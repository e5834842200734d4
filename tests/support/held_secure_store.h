#pragma once

// A secure store that holds the write of one key until released (a desktop
// keyring whose unlock prompt waits behind the window), and its reads too
// when asked (a keyring that stays silent from the start), with the time
// limit of the platform store; every other request answers at once.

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

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (_holdReads)
            co_await held(key);
        co_return _values->value(key);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        co_await held(key);
        _values->setValue(key, value);
    }
    QCoro::Task<> remove(QString key) override
    {
        _values->removeValue(key);
        co_return;
    }
    std::optional<std::chrono::milliseconds> answerTimeLimit() const override { return _limit; }

    // Reads of the held key wait as well from now on.
    void holdReadsToo() { _holdReads = true; }
    // Requests of the held key waiting now.
    int waiting() const { return _waiting; }
    // Answers the waiting requests, and every later one at once.
    void release()
    {
        _released = true;
        _gate.start(0);
    }

private:
    QCoro::Task<> held(const QString &key)
    {
        if (key != _heldKey || _released)
            co_return;
        ++_waiting;
        co_await qCoro(&_gate, &QTimer::timeout);
        --_waiting;
    }

    QString _heldKey;
    std::chrono::milliseconds _limit;
    std::shared_ptr<MemorySecureStore> _values;
    QTimer _gate;
    int _waiting = 0;
    bool _holdReads = false;
    bool _released = false;
};

} // namespace testsupport
