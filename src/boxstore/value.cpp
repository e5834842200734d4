#include "value.h"

namespace boxstore {

Value::Value(ValueList value) : m_data(std::in_place_type<ValueList>, std::move(value)) {}

Value::Value(ValueMap value) : m_data(std::in_place_type<ValueMap>, std::move(value)) {}

const ValueList &Value::toList() const
{
    static const ValueList empty;
    const ValueList *list = std::get_if<ValueList>(&m_data);
    return list ? *list : empty;
}

const ValueMap &Value::toMap() const
{
    static const ValueMap empty;
    const ValueMap *map = std::get_if<ValueMap>(&m_data);
    return map ? *map : empty;
}

bool operator==(const Value &a, const Value &b)
{
    return a.m_data == b.m_data;
}

} // namespace boxstore
