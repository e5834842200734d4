#include "value.h"

namespace boxstore {

Value::Value(ValueList value) : _data(std::in_place_type<ValueList>, std::move(value)) {}

Value::Value(ValueMap value) : _data(std::in_place_type<ValueMap>, std::move(value)) {}

const ValueList &Value::toList() const
{
    static const ValueList empty;
    const ValueList *list = std::get_if<ValueList>(&_data);
    return list ? *list : empty;
}

const ValueMap &Value::toMap() const
{
    static const ValueMap empty;
    const ValueMap *map = std::get_if<ValueMap>(&_data);
    return map ? *map : empty;
}

bool operator==(const Value &a, const Value &b)
{
    return a._data == b._data;
}

} // namespace boxstore
