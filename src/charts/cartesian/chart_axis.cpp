/*
 * Makes the two ordinary axis styles from a default-constructed axis by zeroing the strokes each
 * goes without.
 */
#include "charts/cartesian/chart_axis.h"

namespace charts {

ChartAxis ChartAxis::usualX(AxisKind kind)
{
    ChartAxis a;
    a.kind = kind;
    a.majorGridWidth = 0;
    return a;
}

ChartAxis ChartAxis::usualY(AxisKind kind)
{
    ChartAxis a;
    a.kind = kind;
    a.axisLineWidth = 0;
    a.majorTickSize = 0;
    return a;
}

} // namespace charts
