#pragma once

namespace charts {

// The easing every chart animation follows, of the share of its time that has
// passed (0..1): fast at first, settling at the end (out-cubic).
inline double easedProgress(double time)
{
    if (time >= 1)
        return 1;
    if (time <= 0)
        return 0;
    const double rest = 1 - time;
    return 1 - rest * rest * rest;
}

} // namespace charts
