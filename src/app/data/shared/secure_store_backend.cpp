#include "app/data/shared/secure_store_backend.h"

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    co_return value(key);
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value)
{
    setValue(key, value);
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key)
{
    removeValue(key);
    co_return;
}

std::optional<QString> MemorySecureStore::value(const QString &key) const
{
    const auto found = _values.constFind(key);
    if (found == _values.constEnd())
        return std::nullopt;
    return *found;
}
