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
    Key() : m_key(quint32(0)) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Key(I value) // NOLINT: keys are written as plain numbers everywhere
    {
        if (!std::in_range<quint32>(value))
            throw BoxError(QStringLiteral("Integer keys must lie between 0 and 4294967295."));
        m_key = static_cast<quint32>(value);
    }
    Key(const QString &text) : m_key(text) {}                 // NOLINT
    Key(const char *text) : m_key(QString::fromUtf8(text)) {} // NOLINT

    bool isInt() const { return std::holds_alternative<quint32>(m_key); }
    bool isText() const { return !isInt(); }
    quint32 toInt() const { return isInt() ? std::get<quint32>(m_key) : 0; }
    QString toText() const { return isText() ? std::get<QString>(m_key) : QString(); }
    QString toDebugString() const { return isInt() ? QString::number(toInt()) : toText(); }

    friend bool operator==(const Key &a, const Key &b) { return a.m_key == b.m_key; }
    friend std::strong_ordering operator<=>(const Key &a, const Key &b)
    {
        const quint32 *x = std::get_if<quint32>(&a.m_key);
        const quint32 *y = std::get_if<quint32>(&b.m_key);
        if (x && y)
            return *x <=> *y;
        return compareMixed(a, b);
    }

private:
    static std::strong_ordering compareMixed(const Key &a, const Key &b);

    std::variant<quint32, QString> m_key;
};

} // namespace boxstore
