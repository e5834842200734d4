#pragma once

// Holder of the secure credential store ("access_token", "login_pass").
//
// A platform store may take long to answer (a desktop keyring whose unlock
// prompt waits behind the window). Once a request has gone unanswered for
// kWaitNoticeDelay, waitingUntil() holds the moment (steady clock, ms) by
// which the store gives up on it, so a screen can say what it waits for and
// how long at most; it is empty again when no request is waiting.

#include "app/core/observable.h"
#include "app/data/shared/secure_store_backend.h"

#include <chrono>
#include <memory>
#include <optional>

class MySecureStorage {
public:
    // Shorter waits pass unremarked.
    static constexpr std::chrono::milliseconds kWaitNoticeDelay{1000};

    // The platform's store (QtKeychain, with the in-memory fallback).
    MySecureStorage();
    explicit MySecureStorage(std::shared_ptr<SecureStoreBackend> backend);
    ~MySecureStorage();

    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<> write(QString key, QString value);
    QCoro::Task<> remove(QString key);

    SecureStoreBackend &backend() const { return *_backend; }

    // The steady clock's time (ms) by which the longest-waiting request is
    // given up; empty while none has waited kWaitNoticeDelay.
    core::Observable<std::optional<qint64>> &waitingUntil() const;
    // The steady clock the times above are read on.
    static qint64 steadyNowMs();

    // True the first time it is asked while the store keeps nothing across
    // a restart, so the user is told once that the session is not remembered.
    bool takeUnrememberedNotice()
    {
        if (_noticeGiven || _backend->keepsAcrossRestarts())
            return false;
        _noticeGiven = true;
        return true;
    }

private:
    struct Waits;
    class Wait;

    std::shared_ptr<SecureStoreBackend> _backend;
    std::shared_ptr<Waits> _waits;
    bool _noticeGiven = false;
};
