#include "charts/core/chart_text.h"

namespace charts {

QFont TextStyle::font() const
{
    QFont f;
    if (!fontFamily.isEmpty())
        f.setFamily(fontFamily);
    f.setPointSizeF(fontSize);
    f.setBold(bold);
    return f;
}

} // namespace charts
