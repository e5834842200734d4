/*
 * Builds the monthly page from a route's arguments; having no parent, it belongs to the caller.
 */
#include "app/navigation/location_routes.h"

#include "app/ui/pages/location/monthly_power_usage_page.h"

namespace location_routes {

QWidget *monthlyPowerUsagePage(const QVariantMap &arguments)
{
    return new MonthlyPowerUsagePage(arguments);
}

} // namespace location_routes
