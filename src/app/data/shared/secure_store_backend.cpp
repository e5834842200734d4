/*
 * Turns a read's outcome into a value, none or an exception, and answers store requests from a
 * hash in memory. The coroutines here never suspend; they wrap the same synchronous methods that
 * callers can use directly.
 */
#include "app/data/shared/secure_store_backend.h"

std::optional<QString> SecureRead::answer() const
{
    switch (_kind) {
    case Kind::found:
        return _text;
    case Kind::absent:
        return std::nullopt;
    case Kind::unreachable:
    case Kind::unanswered:
        break;
    }
    // For these kinds _text is the reason, not a stored value; it is empty for a
    // default-constructed read.
    throw SecureStoreUnanswered("The secure store gave no answer: " + _text.toStdString());
}

QCoro::Task<SecureRead> MemorySecureStore::read(QString key)
{
    const std::optional<QString> found = value(key);
    co_return found ? SecureRead::found(*found) : SecureRead::absent();
}

QCoro::Task<SecureKept> MemorySecureStore::write(QString key, QString value)
{
    setValue(key, value);
    co_return _keepsAcrossRestarts ? SecureKept::lasting : SecureKept::thisRunOnly;
}

QCoro::Task<bool> MemorySecureStore::remove(QString key)
{
    removeValue(key);
    co_return true;
}

std::optional<QString> MemorySecureStore::value(const QString &key) const
{
    const auto found = _values.constFind(key);
    if (found == _values.constEnd())
        return std::nullopt;
    return *found;
}
