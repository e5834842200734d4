#pragma once

// The notification centre sorts and groups its list on the app's worker,
// showing its busy state meanwhile: a test that opens the centre waits for
// that list before it looks at the screen or ends.

#include "app/controller/notification/notificaiton_controller.h"
#include "app/core/registry.h"

#include <QCoreApplication>
#include <QTest>

namespace alerttest {

// Waits until the centre's controller has its list (sorted and grouped on
// the app's worker), then lets the screen build and lay it out; false when
// the list has not come within 20 s.
[[nodiscard]] inline bool waitForCentreList()
{
    const bool listed = QTest::qWaitFor(
        [] {
            return core::Registry::find<NotificationController>().status() !=
                   NotificationController::Status::loading;
        },
        20000);
    QCoreApplication::processEvents();
    return listed;
}

} // namespace alerttest
