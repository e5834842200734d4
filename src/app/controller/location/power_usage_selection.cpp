/*
 * Reads item ids as signed 64-bit decimals, either throwing on bad text or falling back to 0.
 */
#include "app/controller/location/power_usage_selection.h"

qint64 power_usage::idNumber(const std::optional<QString> &id, bool chosen)
{
    if (!chosen)
        return 0;
    // Only an absent id becomes "0"; empty text fails the parse and throws.
    const QString text = id.value_or(QStringLiteral("0"));
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok)
        throw InvalidId(QStringLiteral("Invalid id: \"%1\"").arg(text).toStdString());
    return value;
}

qint64 power_usage::lenientNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}
