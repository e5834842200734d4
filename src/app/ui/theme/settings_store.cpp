/*
 * Hands stored settings out only when their kind fits. Each typed read fetches the entry once
 * through the virtual value(), so it works over any backing store. An absent entry gives the
 * caller's default silently; an entry of the wrong kind gives it too, but logs a warning first.
 */
#include "app/ui/theme/settings_store.h"

#include <QDebug>

#include <limits>

namespace {

void warnWrongKind(const QString &key, const QVariant &stored)
{
    qWarning().noquote() << "Settings key" << key << "holds a value of kind" << stored.typeName()
                         << "- using its default";
}

} // namespace

void SettingsStore::putAll(const QList<std::pair<QString, QVariant>> &entries)
{
    for (const auto &[key, value] : entries)
        put(key, value);
}

bool SettingsStore::boolValue(const QString &key, bool fallback) const
{
    const QVariant stored = value(key);
    if (!stored.isValid())
        return fallback;
    // The kind is checked before converting, because QVariant would convert other kinds too,
    // turning the integer 2 into true.
    if (stored.typeId() != QMetaType::Bool) {
        warnWrongKind(key, stored);
        return fallback;
    }
    return stored.toBool();
}

int SettingsStore::intValue(const QString &key, int fallback) const
{
    const QVariant stored = value(key);
    if (!stored.isValid())
        return fallback;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        // Wider integers pass if they fit: a LongLong 5 gives 5, while 3000000000 exceeds
        // 2147483647 and ends in the warning and the default.
        if (ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
        break;
    }
    default:
        break;
    }
    warnWrongKind(key, stored);
    return fallback;
}

QString SettingsStore::stringValue(const QString &key, const QString &fallback) const
{
    const QVariant stored = value(key);
    if (!stored.isValid())
        return fallback;
    if (stored.typeId() != QMetaType::QString) {
        warnWrongKind(key, stored);
        return fallback;
    }
    return stored.toString();
}
