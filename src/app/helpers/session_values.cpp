/*
 * Looks the session object up in the registry at each call, registering a default-built one when
 * there is none.
 */
#include "app/helpers/session_values.h"

#include "app/core/registry.h"

SessionValues &SessionValues::current()
{
    if (!core::Registry::isRegistered<SessionValues>())
        core::Registry::lazyPut<SessionValues>([] { return std::make_shared<SessionValues>(); });
    return core::Registry::find<SessionValues>();
}
