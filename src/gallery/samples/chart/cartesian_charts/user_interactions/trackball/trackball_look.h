#pragma once

#include "charts/cartesian/cartesian_chart.h"
#include "charts/cartesian/trackball_behavior.h"

#include <memory>

// The trackball both samples build: shown by a single tap (a click) and moved by
// dragging, a line 1 wide, 10 x 10 circles with a border 1 wide on the tracked
// points, hidden hideDelayMs after the pointer is released.
namespace trackball_samples {

std::shared_ptr<charts::TrackballBehavior> trackball(charts::TrackballDisplayMode mode, int hideDelayMs);

// Puts next on the chart in place of held, the trackball an earlier build put
// there (a sample keeps its chart across builds), and holds next.
void replaceTrackball(charts::CartesianChart &chart, std::shared_ptr<charts::TrackballBehavior> &held,
                      std::shared_ptr<charts::TrackballBehavior> next);

} // namespace trackball_samples
