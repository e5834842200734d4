#pragma once

#include "object_ref.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <concepts>
#include <memory>
#include <variant>
#include <vector>

namespace boxstore {

class Value;
struct MapEntry;
using ValueList = std::vector<Value>;
// Maps keep the order of their entries: that order is written to the file.
using ValueMap = std::vector<MapEntry>;
using IntList = QList<qint64>;
using RealList = QList<double>;
using BoolList = QList<bool>;

// A dynamically typed box value: one alternative per tag of the file format.
// Typed lists (bytes, integers, reals, booleans, texts) cannot hold null; a
// ValueList is the generic list and may.
//
// A value is two words: null, integers, reals and booleans are held in it;
// texts, byte arrays, lists, maps and records in a shared node that is never
// changed once made, so a copy shares it and any thread may copy, read and
// drop values that another thread made. Records hold many values, mostly
// numbers and nulls: this keeps each at 16 bytes.
class Value {
public:
    enum class Kind : quint8 {
        Null,
        Int,
        Real,
        Bool,
        Text,
        Bytes,
        IntList,
        RealList,
        BoolList,
        TextList,
        List,
        Map,
        Object
    };

    // The constructors, assignments and destructor are defined below
    // MapEntry: a map's entries hold values themselves.
    Value() noexcept;
    Value(const Value &other) noexcept;
    Value(Value &&other) noexcept;
    Value &operator=(const Value &other) noexcept;
    Value &operator=(Value &&other) noexcept;
    ~Value();
    Value(std::nullptr_t) noexcept; // NOLINT
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I value)
    noexcept;                                            // NOLINT
    Value(double value) noexcept;                        // NOLINT
    Value(bool value) noexcept;                          // NOLINT
    Value(const QString &value);                         // NOLINT
    Value(QString &&value);                              // NOLINT
    Value(const char *value);                            // NOLINT
    Value(const QByteArray &value);                      // NOLINT
    Value(const IntList &value);                         // NOLINT
    Value(const RealList &value);                        // NOLINT
    Value(const BoolList &value);                        // NOLINT
    Value(const QStringList &value);                     // NOLINT
    Value(ValueList value);                              // NOLINT
    Value(ValueMap value);                               // NOLINT
    Value(const ObjectRef &value);                       // NOLINT
    Value(ObjectRef &&value);                            // NOLINT
    template <class T> Value(std::shared_ptr<T> object); // NOLINT

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }

    // Accessors give an empty value when the kind differs.
    qint64 toInt() const { return _kind == Kind::Int ? _int : 0; }
    double toReal() const { return _kind == Kind::Real ? _real : 0.0; }
    bool toBool() const { return _kind == Kind::Bool && _int != 0; }
    QString toText() const { return get<QString>(); }
    // A text's characters without a copy, valid while the value lives; an
    // empty view for any other kind.
    QStringView textView() const;
    QByteArray toBytes() const { return get<QByteArray>(); }
    IntList toIntList() const { return get<IntList>(); }
    RealList toRealList() const { return get<RealList>(); }
    BoolList toBoolList() const { return get<BoolList>(); }
    QStringList toTextList() const { return get<QStringList>(); }
    const ValueList &toList() const;
    const ValueMap &toMap() const;
    ObjectRef toObject() const { return get<ObjectRef>(); }
    template <class T> std::shared_ptr<T> as() const { return toObject().template as<T>(); }

    friend bool operator==(const Value &a, const Value &b);

private:
    // The shared node of the kinds from Text on: its alternative's index is
    // the kind less Text.
    struct Node;
    using Payload = std::variant<QString, QByteArray, IntList, RealList, BoolList, QStringList, ValueList,
                                 ValueMap, ObjectRef>;

    template <class T> static constexpr Kind kindOf()
    {
        return Kind(int(Kind::Text) + int(variantIndex<T, Payload>()));
    }
    template <class T, class V, size_t I = 0> static constexpr size_t variantIndex()
    {
        if constexpr (std::is_same_v<T, std::variant_alternative_t<I, V>>)
            return I;
        else
            return variantIndex<T, V, I + 1>();
    }
    template <class T> T get() const;
    template <class T, class A> void make(A &&value);
    static const Node *emptyText(bool null);
    bool holdsNode() const { return _kind >= Kind::Text; }
    void retain() const;
    void release();

    // Booleans are held as the integers 0 and 1.
    union {
        qint64 _int;
        double _real;
        const Node *_node;
    };
    Kind _kind;
};

struct MapEntry {
    Value key;
    Value value;
    friend bool operator==(const MapEntry &, const MapEntry &) = default;
};

struct Value::Node {
    template <class T> Node(std::in_place_type_t<T> type, T &&value) : payload(type, std::forward<T>(value))
    {
    }
    // Starts at one: the value that made it holds it.
    mutable std::atomic<qint32> references{1};
    Payload payload;
};

inline QStringView Value::textView() const
{
    return _kind == Kind::Text ? QStringView(*std::get_if<QString>(&_node->payload)) : QStringView();
}

template <class T> inline T Value::get() const
{
    if (_kind != kindOf<T>())
        return T();
    return *std::get_if<T>(&_node->payload);
}

template <class T, class A> inline void Value::make(A &&value)
{
    _node = new Node(std::in_place_type<T>, T(std::forward<A>(value)));
    _kind = kindOf<T>();
}

inline void Value::retain() const
{
    if (holdsNode())
        _node->references.fetch_add(1, std::memory_order_relaxed);
}

inline void Value::release()
{
    if (holdsNode() && _node->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete _node;
}

inline Value::Value() noexcept : _int(0), _kind(Kind::Null) {}
inline Value::Value(std::nullptr_t) noexcept : Value() {}
inline Value::Value(double value) noexcept : _real(value), _kind(Kind::Real) {}
inline Value::Value(bool value) noexcept : _int(value ? 1 : 0), _kind(Kind::Bool) {}
template <std::integral I>
requires(!std::same_as<I, bool>) inline Value::Value(I value) noexcept
    : _int(static_cast<qint64>(value)), _kind(Kind::Int)
{
}
inline Value::Value(const QString &value) : Value(QString(value)) {}
inline Value::Value(const char *value) : Value(QString::fromUtf8(value)) {}
inline Value::Value(const QByteArray &value)
{
    make<QByteArray>(value);
}
inline Value::Value(const IntList &value)
{
    make<IntList>(value);
}
inline Value::Value(const RealList &value)
{
    make<RealList>(value);
}
inline Value::Value(const BoolList &value)
{
    make<BoolList>(value);
}
inline Value::Value(const QStringList &value)
{
    make<QStringList>(value);
}
inline Value::Value(ValueList value)
{
    make<ValueList>(std::move(value));
}
inline Value::Value(ValueMap value)
{
    make<ValueMap>(std::move(value));
}
inline Value::Value(const ObjectRef &value)
{
    make<ObjectRef>(value);
}
inline Value::Value(ObjectRef &&value)
{
    make<ObjectRef>(std::move(value));
}
template <class T> inline Value::Value(std::shared_ptr<T> object) : Value()
{
    if (object)
        make<ObjectRef>(ObjectRef(std::move(object)));
}
inline Value::Value(const Value &other) noexcept : _int(other._int), _kind(other._kind)
{
    retain();
}
inline Value::Value(Value &&other) noexcept : _int(other._int), _kind(other._kind)
{
    other._kind = Kind::Null;
}
inline Value &Value::operator=(const Value &other) noexcept
{
    other.retain();
    release();
    _int = other._int;
    _kind = other._kind;
    return *this;
}
inline Value &Value::operator=(Value &&other) noexcept
{
    if (this != &other) {
        release();
        _int = other._int;
        _kind = other._kind;
        other._kind = Kind::Null;
    }
    return *this;
}
inline Value::~Value()
{
    release();
}

} // namespace boxstore
