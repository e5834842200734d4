#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace ops::report_variants {

// A report fixture fitted to what the request asks for, so that changing a
// filter in the demo changes what the report shows. The values are made up
// but stable: the same request always gets the same answer, and a month,
// year or space gets the same values in every report that shows it.
//   "/monthly-power-usage" with "month1", "year1", "month2", "year2": the
//     device table, the daily comparison and the hourly comparison of those
//     months, titled after them (not for an alert's report, which is its own);
//   "/three-year-report": the three years up to "year" (2026 when absent),
//     named after them;
//   "/space-device-list": the devices of the space "space_id" with their
//     shares of the space's usage ("percentage"); the total ("is_total" 1)
//     holds more of them than the space's own list;
//   "/annual-energy-report", "/distribution-energy-report",
//     "/distribution-general-report", "/meters-period-report": the building's
//     figures scaled for "year" and for each narrower filter given
//     ("property_id", "tower_id", "floor_id", "room_id", "building_part_id",
//     "general_distribution_id"), so each selection has figures of its own;
//   "/complex-device-list", "/property-device-list" with "building_part_id":
//     only the meters of that building part ("purpose_id").
// Any other answer, or one that is no JSON object, comes back unchanged.
QByteArray fit(const QString &endpoint, const QHash<QString, QString> &parameters, const QByteArray &body);

} // namespace ops::report_variants
