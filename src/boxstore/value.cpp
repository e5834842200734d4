#include "value.h"

namespace boxstore {

static_assert(sizeof(Value) == 16, "a value is two words");

// The null and the empty text are the defaults of many record fields (and
// what a missing key reads as): each is one node, shared by all of them.
const Value::Node *Value::emptyText(bool null)
{
    static const Node *const nullNode = new Node(std::in_place_type<QString>, QString());
    static const Node *const emptyNode = new Node(std::in_place_type<QString>, QString(QLatin1String("")));
    return null ? nullNode : emptyNode;
}

Value::Value(QString &&value)
{
    if (value.isEmpty()) {
        _node = emptyText(value.isNull());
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
