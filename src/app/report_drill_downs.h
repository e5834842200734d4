#pragma once

// Hands the chart builder the report views that its drill-down double taps
// open: the card-reader day, the operator month and the operator date.
// Runs once when the application's root is built.

namespace report_drill_downs {

void install();

} // namespace report_drill_downs
