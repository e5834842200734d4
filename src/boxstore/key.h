#pragma once

#include "box_error.h"

#include <QString>

#include <compare>
#include <concepts>
#include <limits>
#include <variant>

namespace boxstore {

// A box key: an unsigned 32-bit integer or a text. Integer keys sort before
// text keys; texts sort by their UTF-16 code units.
class Key {
public:
    Key() : _key(quint32(0)) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Key(I value) // NOLINT: keys are written as plain numbers everywhere
    {
        if (!std::in_range<quint32>(value))
            throw BoxError(QStringLiteral("Integer keys must lie between 0 and 4294967295."));
        _key = static_cast<quint32>(value);
    }
    Key(const QString &text) : _key(text) {}                 // NOLINT
    Key(const char *text) : _key(QString::fromUtf8(text)) {} // NOLINT

    bool isInt() const { return std::holds_alternative<quint32>(_key); }
    bool isText() const { return !isInt(); }
    quint32 toInt() const { return isInt() ? std::get<quint32>(_key) : 0; }
    QString toText() const { return isText() ? std::get<QString>(_key) : QString(); }
    QString toDebugString() const { return isInt() ? QString::number(toInt()) : toText(); }

    friend bool operator==(const Key &a, const Key &b) { return a._key == b._key; }
    friend std::strong_ordering operator<=>(const Key &a, const Key &b)
    {
        const quint32 *x = std::get_if<quint32>(&a._key);
        const quint32 *y = std::get_if<quint32>(&b._key);
        if (x && y)
            return *x <=> *y;
        return compareMixed(a, b);
    }

private:
    static std::strong_ordering compareMixed(const Key &a, const Key &b);

    std::variant<quint32, QString> _key;
};

} // namespace boxstore
