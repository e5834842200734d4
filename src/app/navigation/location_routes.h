#pragma once

// The power-usage pages, built for what leads to them (the alert card's
// "View report") without depending on the pages themselves.

#include <QVariantMap>

class QWidget;

namespace location_routes {

// A new monthly power-usage page; arguments as the page takes them
// ("notificationAlertId": the alert whose report it shows).
QWidget *monthlyPowerUsagePage(const QVariantMap &arguments);

} // namespace location_routes
