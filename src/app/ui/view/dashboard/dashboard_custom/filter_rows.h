#pragma once

// The rows of the dashboard's filters, as the filter panel and the details
// dialog both show them: 0 building, 1 property, 2 tower, 3 floor, 4 room,
// 5 building part, 6 general distribution.

#include <QString>

class AppLocalizations;

namespace dashboard_filters {

inline constexpr int kRowCount = 7;

// The icon and label of a row.
char16_t glyph(int row);
QString label(const AppLocalizations &texts, int row);

} // namespace dashboard_filters
