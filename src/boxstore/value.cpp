#include "value.h"

namespace boxstore {

static_assert(sizeof(Value) == 16, "a value is two words");

// A null text is the default of many record fields: they all share one node.
const Value::Node *Value::nullText()
{
    static const Node *const node = new Node(std::in_place_type<QString>, QString());
    return node;
}

Value::Value(QString &&value)
{
    if (value.isNull()) {
        _node = nullText();
        _kind = Kind::Text;
        retain();
        return;
    }
    make<QString>(std::move(value));
}

const ValueList &Value::toList() const
{
    static const ValueList empty;
    return _kind == Kind::List ? *std::get_if<ValueList>(&_node->payload) : empty;
}

const ValueMap &Value::toMap() const
{
    static const ValueMap empty;
    return _kind == Kind::Map ? *std::get_if<ValueMap>(&_node->payload) : empty;
}

bool operator==(const Value &a, const Value &b)
{
    if (a._kind != b._kind)
        return false;
    switch (a._kind) {
    case Value::Kind::Null:
        return true;
    case Value::Kind::Int:
    case Value::Kind::Bool:
        return a._int == b._int;
    case Value::Kind::Real:
        return a._real == b._real;
    default:
        return a._node->payload == b._node->payload;
    }
}

} // namespace boxstore
