/*
 * Reads single typed fields out of a stored row by field number. present() treats a missing field
 * and a stored null alike; required() turns that case into a BoxError, and the readers with a
 * fallback return the fallback instead. A value that is there passes checkKind() before it is
 * converted.
 */
#include "app/data/model/home_modules/menu_stored_fields.h"

#include "boxstore/box_error.h"

#include <limits>

namespace menu_stored {

namespace {

using boxstore::BoxError;
using boxstore::Value;

const Value *present(const boxstore::FieldTable &fields, int number)
{
    const Value *value = fields.find(number);
    return value && !value->isNull() ? value : nullptr;
}

const Value &required(const boxstore::FieldTable &fields, int number)
{
    const Value *value = present(fields, number);
    if (!value)
        throw BoxError(QStringLiteral("Missing field %1.").arg(number));
    return *value;
}

// Runs ahead of the typed getters, so none of them is called on a value of another kind.
void checkKind(const Value &value, Value::Kind kind, int number)
{
    if (value.kind() != kind)
        throw BoxError(QStringLiteral("Field %1 holds a value of another type.").arg(number));
}

int toInt(const Value &value, int number)
{
    checkKind(value, Value::Kind::Int, number);
    const qint64 stored = value.toInt();
    // Stored integers are 64 bits wide; checking before the cast makes 3000000000 fail instead of
    // becoming a different int.
    if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max())
        throw BoxError(QStringLiteral("Field %1 is out of range.").arg(number));
    return static_cast<int>(stored);
}

} // namespace

int requiredInt(const boxstore::FieldTable &fields, int number)
{
    // The number is passed twice, once to find the field and once to name it in an error.
    return toInt(required(fields, number), number);
}

int intOr(const boxstore::FieldTable &fields, int number, int fallback)
{
    const Value *value = present(fields, number);
    return value ? toInt(*value, number) : fallback;
}

QString requiredText(const boxstore::FieldTable &fields, int number)
{
    const Value &value = required(fields, number);
    checkKind(value, Value::Kind::Text, number);
    return value.toText();
}

// An empty stored text is a value and is returned as it is; only a missing or null field gives the
// fallback.
QString textOr(const boxstore::FieldTable &fields, int number, const QString &fallback)
{
    const Value *value = present(fields, number);
    if (!value)
        return fallback;
    checkKind(*value, Value::Kind::Text, number);
    return value->toText();
}

bool boolOr(const boxstore::FieldTable &fields, int number, bool fallback)
{
    const Value *value = present(fields, number);
    if (!value)
        return fallback;
    // A stored integer 0 or 1 is not taken for a boolean.
    checkKind(*value, Value::Kind::Bool, number);
    return value->toBool();
}

} // namespace menu_stored
