/*
 * Makes a trackball with the settings the samples share, leaving mode and hide delay to the
 * caller, and exchanges the one on a chart.
 */
#include "gallery/samples/chart/cartesian_charts/user_interactions/trackball/trackball_look.h"

namespace trackball_samples {

std::shared_ptr<charts::TrackballBehavior> trackball(charts::TrackballDisplayMode mode, int hideDelayMs)
{
    auto trackball = std::make_shared<charts::TrackballBehavior>();
    trackball->enable = true;
    trackball->activationMode = charts::ActivationMode::SingleTap;
    // A click or a drag shows it; hovering alone does not.
    trackball->showOnHover = false;
    trackball->lineWidth = 1;
    trackball->markerWidth = 10;
    trackball->markerHeight = 10;
    trackball->markerBorderWidth = 1;
    trackball->hideDelay = hideDelayMs;
    trackball->tooltipDisplayMode = mode;
    return trackball;
}

void replaceTrackball(charts::CartesianChart &chart, std::shared_ptr<charts::TrackballBehavior> &held,
                      std::shared_ptr<charts::TrackballBehavior> next)
{
    // Nothing is held at the first build. Removal has to come before held is overwritten, as held
    // identifies the old trackball.
    if (held)
        chart.removeBehavior(held.get());
    held = std::move(next);
    // After the move next is empty, so held is what gets added.
    chart.addBehavior(held);
}

} // namespace trackball_samples
