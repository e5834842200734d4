#pragma once

#include <optional>

namespace platform {

// The one switch between the mobile and the desktop paths. The build decides,
// tests may force either side.
bool isMobile();
inline bool isDesktop()
{
    return !isMobile();
}

// Forces isMobile() to the given value; std::nullopt returns to the build's own.
void forceMobile(std::optional<bool> mobile);

} // namespace platform
