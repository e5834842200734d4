/*
 * Converts widget kinds and groups between enumeration member, server number and text. Kinds go
 * through a table indexed by the member's position, while a group's number is its position.
 * Numbers without a member become none.
 */
#include "app/data/model/demo_usage/basic_widget_id.h"

#include <array>

namespace basic_widget {

namespace {

// By position: none, chart1 .. chart33.
constexpr std::array<int, kIdCount> kIdValues{0,  21, 22, 19, 13, 24, 23, -1, -2, 7,  18, 10,
                                              12, 25, 29, 50, 9,  30, 51, 52, 1,  2,  3,  4,
                                              47, 27, 11, 14, 15, -3, -4, -5, -6, -7};

} // namespace

// chart2 is position 2 and gives 22. There is no range check, so id must be a declared member. A
// new kind needs its enumerator, kIdCount and table entry changed together: a forgotten entry
// would be filled with 0, the number of none.
int value(BasicWidgetId id)
{
    return kIdValues[static_cast<size_t>(id)];
}

int value(BasicWidgetGroupId group)
{
    return static_cast<int>(group);
}

// The reverse search: 22 matches at index 2 and gives chart2. Comparing as qint64 keeps large
// numbers from wrapping into a match.
BasicWidgetId idFromValue(qint64 value)
{
    for (size_t i = 0; i < kIdValues.size(); ++i) {
        if (kIdValues[i] == value)
            return static_cast<BasicWidgetId>(i);
    }
    return BasicWidgetId::none;
}

// The range test must precede the cast, because the enumeration is one byte wide: 257 would
// otherwise turn into group1. Here 8 gives group8, while 9 and -1 give none.
BasicWidgetGroupId groupFromValue(qint64 value)
{
    return value >= 0 && value < kGroupCount ? static_cast<BasicWidgetGroupId>(value) : BasicWidgetGroupId::none;
}

// The text shows the position, not the server's number: chart2 reads "BasicWidgetId.chart2"
// although its value is 22.
QString text(BasicWidgetId id)
{
    const int position = static_cast<int>(id);
    return position == 0 ? QStringLiteral("BasicWidgetId.none") : QStringLiteral("BasicWidgetId.chart%1").arg(position);
}

QString text(BasicWidgetGroupId group)
{
    const int position = static_cast<int>(group);
    return position == 0 ? QStringLiteral("BasicWidgetGroupId.none")
                         : QStringLiteral("BasicWidgetGroupId.group%1").arg(position);
}

} // namespace basic_widget
