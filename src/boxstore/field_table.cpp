/*
 * Keeps a record's fields as unsorted pairs of number and value, searched from the front. The
 * getters go through find(), the typed ones by way of findOfKind(), so a field of the wrong kind
 * reads like a missing one.
 */
#include "field_table.h"

#include "box_error.h"

namespace boxstore {

void FieldTable::set(int number, Value value)
{
    for (auto &field : _fields) {
        if (field.first == number) {
            // A repeated number overwrites its entry, so the last value wins and no number is
            // stored twice.
            field.second = std::move(value);
            return;
        }
    }
    // Growing the array may move its entries: don't keep a pointer from find() across set().
    _fields.emplace_back(number, std::move(value));
}

const Value *FieldTable::find(int number) const
{
    for (const auto &field : _fields) {
        if (field.first == number)
            return &field.second;
    }
    return nullptr;
}

Value FieldTable::value(int number) const
{
    const Value *field = find(number);
    return field ? *field : Value();
}

const Value &FieldTable::require(int number) const
{
    const Value *field = find(number);
    if (!field)
        throw BoxError(QStringLiteral("Missing field %1.").arg(number));
    return *field;
}

const Value *FieldTable::findOfKind(int number, Value::Kind kind) const
{
    const Value *field = find(number);
    return field && field->kind() == kind ? field : nullptr;
}

qint64 FieldTable::intOr(int number, qint64 fallback) const
{
    const Value *field = findOfKind(number, Value::Kind::Int);
    return field ? field->toInt() : fallback;
}

double FieldTable::realOr(int number, double fallback) const
{
    // A stored integer 3 gives 3.0; beyond 2^53 it may be rounded. intOr() does not do the
    // reverse: a real 3.0 gives its fallback.
    if (const Value *field = findOfKind(number, Value::Kind::Int))
        return static_cast<double>(field->toInt());
    const Value *field = findOfKind(number, Value::Kind::Real);
    return field ? field->toReal() : fallback;
}

bool FieldTable::boolOr(int number, bool fallback) const
{
    const Value *field = findOfKind(number, Value::Kind::Bool);
    return field ? field->toBool() : fallback;
}

QString FieldTable::textOr(int number, const QString &fallback) const
{
    const Value *field = findOfKind(number, Value::Kind::Text);
    return field ? field->toText() : fallback;
}

} // namespace boxstore
