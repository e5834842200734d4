#pragma once

// Push messages on mobile: the notification-centre entry a message becomes,
// and the entry point the push service calls for a message that arrives
// while the application is in the background.
//
// The background entry point may run in a process of its own, with nothing
// of the application's set-up in place, or beside a running application. It
// opens the message box like any writer, under the box's lock; when the
// running application holds that lock it hands the message over through the
// push inbox (push_inbox.h) instead of touching the box. Never throws.

#include "app/data/model/fcm/app_remote_message_model.h"
#include "platform/services.h"

#include <memory>

namespace firebase_messaging {

// The entry of a message: its notification's title and body (empty texts
// when absent), its data as received and its message id, neither viewed nor
// focused. Null for a message without a notification part or without a
// message id: such a message is ignored.
std::shared_ptr<AppRemoteMessageModel> entryOf(const platform::RemoteMessage &message);

enum class BackgroundOutcome {
    stored,     // the entry is in the box, the badge shows the unviewed count
    duplicate,  // the user has an entry with that "notification_id" already
    handedOver, // the running application holds the box: the message waits in its inbox
    ignored,    // no notification part or no message id
    failed,     // not stored (an id that is not decimal, a box that cannot be read); logged
};

// Initialises the push client, uses the registered box store of the
// documents folder or a store of its own, registers the preferences holders
// and the adapters of type ids 16 and 17 where absent, stores the entry and,
// on mobile where supported, sets the app badge to the unviewed count. A
// store of its own is closed before returning, so no box lock outlives the
// call.
BackgroundOutcome firebaseMessagingBackgroundHandler(const platform::RemoteMessage &message);

} // namespace firebase_messaging
