#pragma once

// Holder of the secure credential store ("access_token", "login_pass").

#include "app/data/shared/secure_store_backend.h"

#include <memory>

class MySecureStorage {
public:
    // The platform's store (QtKeychain, with the in-memory fallback).
    MySecureStorage();
    explicit MySecureStorage(std::shared_ptr<SecureStoreBackend> backend);

    QCoro::Task<std::optional<QString>> read(QString key) { return _backend->read(std::move(key)); }
    QCoro::Task<> write(QString key, QString value)
    {
        return _backend->write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) { return _backend->remove(std::move(key)); }

    SecureStoreBackend &backend() const { return *_backend; }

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
    std::shared_ptr<SecureStoreBackend> _backend;
    bool _noticeGiven = false;
};
