#pragma once

#include "value.h"

#include <QVarLengthArray>

#include <utility>
#include <vector>

namespace boxstore {

// The fields of a stored record by field number, as read by
// BinaryReader::readFields(). Fields may have come in any order; numbers the
// record does not know are simply never asked for.
class FieldTable {
public:
    void set(int number, Value value);

    bool has(int number) const { return find(number) != nullptr; }
    const Value *find(int number) const;
    // The field, or null when it is missing.
    Value value(int number) const;
    // The field; fails when it is missing.
    const Value &require(int number) const;

    // These give the default when the field is missing, null or of another kind.
    qint64 intOr(int number, qint64 fallback = 0) const;
    double realOr(int number, double fallback = 0.0) const; // integers are accepted
    bool boolOr(int number, bool fallback = false) const;
    QString textOr(int number, const QString &fallback = {}) const;

    template <class T> std::shared_ptr<T> object(int number) const
    {
        const Value *field = find(number);
        return field ? field->as<T>() : nullptr;
    }
    // The records of a generic list field; other elements are left out.
    template <class T> std::vector<std::shared_ptr<T>> objectList(int number) const
    {
        std::vector<std::shared_ptr<T>> result;
        if (const Value *field = find(number)) {
            for (const Value &item : field->toList()) {
                if (auto object = item.as<T>())
                    result.push_back(std::move(object));
            }
        }
        return result;
    }

    int size() const { return static_cast<int>(_fields.size()); }
    void reserve(int count) { _fields.reserve(count); }

private:
    const Value *findOfKind(int number, Value::Kind kind) const;

    // Records have few fields: keep them off the heap while decoding.
    QVarLengthArray<std::pair<int, Value>, 24> _fields;
};

} // namespace boxstore
