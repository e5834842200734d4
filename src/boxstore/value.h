#pragma once

#include "object_ref.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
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
class Value {
public:
    enum class Kind {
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
    Value();
    Value(const Value &other);
    Value(Value &&other) noexcept;
    Value &operator=(const Value &other);
    Value &operator=(Value &&other) noexcept;
    ~Value();
    Value(std::nullptr_t); // NOLINT
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I value); // NOLINT
    Value(double value);             // NOLINT
    Value(bool value);               // NOLINT
    Value(const QString &value);     // NOLINT
    Value(QString &&value);          // NOLINT
    Value(const char *value);        // NOLINT
    Value(const QByteArray &value);  // NOLINT
    Value(const IntList &value);     // NOLINT
    Value(const RealList &value);    // NOLINT
    Value(const BoolList &value);    // NOLINT
    Value(const QStringList &value); // NOLINT
    Value(ValueList value);          // NOLINT
    Value(ValueMap value);           // NOLINT
    Value(const ObjectRef &value);   // NOLINT
    Value(ObjectRef &&value);        // NOLINT
    template <class T> Value(std::shared_ptr<T> object); // NOLINT

    Kind kind() const { return static_cast<Kind>(_data.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Accessors give an empty value when the kind differs.
    qint64 toInt() const { return get<qint64>(); }
    double toReal() const { return get<double>(); }
    bool toBool() const { return get<bool>(); }
    QString toText() const { return get<QString>(); }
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
    template <class T> T get() const
    {
        const T *value = std::get_if<T>(&_data);
        return value ? *value : T();
    }

    std::variant<std::monostate, qint64, double, bool, QString, QByteArray, IntList, RealList, BoolList,
                 QStringList, ValueList, ValueMap, ObjectRef>
        _data;
};

struct MapEntry {
    Value key;
    Value value;
    friend bool operator==(const MapEntry &, const MapEntry &) = default;
};

inline Value::Value() = default;
inline Value::Value(std::nullptr_t) {}
inline Value::Value(double value) : _data(std::in_place_type<double>, value) {}
inline Value::Value(bool value) : _data(std::in_place_type<bool>, value) {}
inline Value::Value(const QString &value) : _data(std::in_place_type<QString>, value) {}
inline Value::Value(QString &&value) : _data(std::in_place_type<QString>, std::move(value)) {}
inline Value::Value(const char *value) : _data(std::in_place_type<QString>, QString::fromUtf8(value)) {}
inline Value::Value(const QByteArray &value) : _data(std::in_place_type<QByteArray>, value) {}
inline Value::Value(const IntList &value) : _data(std::in_place_type<IntList>, value) {}
inline Value::Value(const RealList &value) : _data(std::in_place_type<RealList>, value) {}
inline Value::Value(const BoolList &value) : _data(std::in_place_type<BoolList>, value) {}
inline Value::Value(const QStringList &value) : _data(std::in_place_type<QStringList>, value) {}
inline Value::Value(const ObjectRef &value) : _data(std::in_place_type<ObjectRef>, value) {}
inline Value::Value(ObjectRef &&value) : _data(std::in_place_type<ObjectRef>, std::move(value)) {}
template <std::integral I>
requires(!std::same_as<I, bool>) inline Value::Value(I value)
    : _data(std::in_place_type<qint64>, static_cast<qint64>(value))
{
}
template <class T> inline Value::Value(std::shared_ptr<T> object)
{
    if (object)
        _data.emplace<ObjectRef>(std::move(object));
}
inline Value::Value(const Value &other) = default;
inline Value::Value(Value &&other) noexcept = default;
inline Value &Value::operator=(const Value &other) = default;
inline Value &Value::operator=(Value &&other) noexcept = default;
inline Value::~Value() = default;

} // namespace boxstore
