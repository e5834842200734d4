#pragma once

// What MySecureStorage needs of a credential store: asynchronous read, write
// and removal of texts by key. Each tells an answer of the store ("this
// value", "none stored", "removed") from a store that failed or did not
// answer: only an answer may decide anything, a failure decides nothing.

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>

// Thrown where a value is needed and the store gave no answer.
class SecureStoreUnanswered : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a read brought back: the stored value, the store's answer that it
// holds none, or no answer: the store failed or did not answer within its
// time limit (unanswered), or it found no store to ask at all, as where a
// desktop has no secret service (unreachable). Neither is "none stored";
// MySecureStorage decides what an unreachable store means for each key.
class SecureRead {
public:
    enum class Kind { found, absent, unreachable, unanswered };

    // No answer (yet).
    SecureRead() : SecureRead(Kind::unanswered, {}) {}
    static SecureRead found(QString value) { return SecureRead(Kind::found, std::move(value)); }
    static SecureRead absent() { return SecureRead(Kind::absent, {}); }
    // The reasons are for the log: they never hold a secret.
    static SecureRead unreachable(QString reason) { return SecureRead(Kind::unreachable, std::move(reason)); }
    static SecureRead unanswered(QString reason) { return SecureRead(Kind::unanswered, std::move(reason)); }

    Kind kind() const { return _kind; }
    bool isFound() const { return _kind == Kind::found; }
    // The store answered: found, or none stored.
    bool isAnswer() const { return _kind == Kind::found || _kind == Kind::absent; }
    // The value when found; an empty text otherwise.
    QString value() const { return isFound() ? _text : QString(); }
    // Why the store gave no answer; empty for an answer.
    QString reason() const { return isAnswer() ? QString() : _text; }
    // The value, or none when the store holds none. Throws
    // SecureStoreUnanswered when the store gave no answer.
    std::optional<QString> answer() const;

    friend bool operator==(const SecureRead &, const SecureRead &) = default;

private:
    SecureRead(Kind kind, QString text) : _kind(kind), _text(std::move(text)) {}

    Kind _kind;
    QString _text; // the value, or the reason
};

// Where a write put its value: in a store that outlives the process, or in
// this process's memory (no platform store took it).
enum class SecureKept { lasting, thisRunOnly };

class SecureStoreBackend {
public:
    virtual ~SecureStoreBackend() = default;
    virtual QCoro::Task<SecureRead> read(QString key) = 0;
    // Throws when no store, not even memory, took the value.
    virtual QCoro::Task<SecureKept> write(QString key, QString value) = 0;
    // True once the store has answered that it holds no value under the key
    // (removed, or none was there); false when it failed or did not answer,
    // and whatever it held may still be there.
    virtual QCoro::Task<bool> remove(QString key) = 0;
    // How long a request may wait for its answer before the store gives up
    // on it; none for a store that answers at once.
    virtual std::optional<std::chrono::milliseconds> answerTimeLimit() const { return std::nullopt; }
};

// Values in memory only; they end with the process. Every request answers.
class MemorySecureStore : public SecureStoreBackend {
public:
    QCoro::Task<SecureRead> read(QString key) override;
    QCoro::Task<SecureKept> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    // Synchronous views for callers that cannot suspend.
    std::optional<QString> value(const QString &key) const;
    void setValue(const QString &key, const QString &value) { _values.insert(key, value); }
    void removeValue(const QString &key) { _values.remove(key); }
    bool isEmpty() const { return _values.isEmpty(); }
    // As the platform store it stands in for, unless told otherwise (tests):
    // what a write answers.
    bool keepsAcrossRestarts() const { return _keepsAcrossRestarts; }
    void setKeepsAcrossRestarts(bool keeps) { _keepsAcrossRestarts = keeps; }

private:
    QHash<QString, QString> _values;
    bool _keepsAcrossRestarts = true;
};
