/*
 * Answers whether the mobile paths apply, from a build-time constant that a process-wide override
 * can replace.
 */
#include "platform/platform.h"

namespace platform {
namespace {
// Empty means not forced; a held false still overrides, so a mobile build can take the desktop
// paths.
std::optional<bool> gForced;

constexpr bool builtForMobile()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS) || defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}
} // namespace

bool isMobile()
{
    return gForced.value_or(builtForMobile());
}

void forceMobile(std::optional<bool> mobile)
{
    gForced = mobile;
}

} // namespace platform
