/*
 * Orders two keys of which at least one is a text; the header's operator<=> settles integer pairs
 * inline, so the integer branch here is only a fallback.
 */
#include "key.h"

#include <algorithm>

namespace boxstore {

std::strong_ordering Key::compareMixed(const Key &a, const Key &b)
{
    if (a.isInt() != b.isInt())
        return a.isInt() ? std::strong_ordering::less : std::strong_ordering::greater;
    if (a.isInt())
        return a.toInt() <=> b.toInt();
    const QString &x = std::get<QString>(a._key);
    const QString &y = std::get<QString>(b._key);
    // By UTF-16 code unit, then by length.
    return QStringView(x).compare(QStringView(y), Qt::CaseSensitive) <=> 0;
}

} // namespace boxstore
