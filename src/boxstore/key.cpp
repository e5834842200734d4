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
    return std::lexicographical_compare_three_way(x.utf16(), x.utf16() + x.size(), y.utf16(),
                                                  y.utf16() + y.size());
}

} // namespace boxstore
