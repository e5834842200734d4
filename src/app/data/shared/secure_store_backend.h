#pragma once

// What MySecureStorage needs of a credential store: asynchronous read, write
// and removal of texts by key.

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

class SecureStoreBackend {
public:
    virtual ~SecureStoreBackend() = default;
    // No value when the key is absent.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
    // False when the values end with the process (no platform store answers).
    virtual bool keepsAcrossRestarts() const { return true; }
    // How long a request may wait for its answer before the store gives up
    // on it; none for a store that answers at once.
    virtual std::optional<std::chrono::milliseconds> answerTimeLimit() const { return std::nullopt; }
};

// Values in memory only; they end with the process.
class MemorySecureStore : public SecureStoreBackend {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // Synchronous views for callers that cannot suspend.
    std::optional<QString> value(const QString &key) const;
    void setValue(const QString &key, const QString &value) { _values.insert(key, value); }
    void removeValue(const QString &key) { _values.remove(key); }
    bool isEmpty() const { return _values.isEmpty(); }
    // As the platform store it stands in for, unless told otherwise (tests).
    bool keepsAcrossRestarts() const override { return _keepsAcrossRestarts; }
    void setKeepsAcrossRestarts(bool keeps) { _keepsAcrossRestarts = keeps; }

private:
    QHash<QString, QString> _values;
    bool _keepsAcrossRestarts = true;
};
