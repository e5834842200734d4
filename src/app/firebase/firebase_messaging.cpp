/*
 * Stores a push message received in the background and reports what became of it. The handler
 * builds an entry, takes the preferences and the box store from the registry or makes its own,
 * registers the adapters, then opens the message box and adds the entry. When the box is locked,
 * the message goes to an inbox under the documents folder instead. Standard exceptions are logged
 * and become the outcome failed.
 */
#include "app/firebase/firebase_messaging.h"

#include "app/core/registry.h"
#include "app/data/box/app_remote_message_model_box.h"
#include "app/data/model/fcm/app_remote_message_type_model.h"
#include "app/data/shared/keychain_secure_store.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/data/shared/my_shared_preferences.h"
#include "app/firebase/push_inbox.h"
#include "app/helpers/string_functions.h"
#include "boxstore/box_error.h"
#include "boxstore/box_paths.h"
#include "boxstore/box_store.h"
#include "platform/platform.h"
#include "platform/platform_services.h"

#include <QDir>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcPush, "brevalo.push")

using firebase_messaging::BackgroundOutcome;

std::shared_ptr<MySharedPreferences> preferencesHolder()
{
    // Start-up's registrations when this runs beside the application;
    // otherwise holders of our own, registered as start-up would.
    core::Registry::lazyPut<MySharedPreferences>([] { return std::make_shared<MySharedPreferences>(); });
    // The secure storage gets the registry's preferences object rather than a second one, so both
    // see the same values in memory, including changes not yet written to the file.
    core::Registry::lazyPut<MySecureStorage>([] {
        return std::make_shared<MySecureStorage>(std::make_shared<KeychainSecureStore>(),
                                                 core::Registry::findShared<MySharedPreferences>());
    });
    return core::Registry::findShared<MySharedPreferences>();
}

// The application's store when it is open in this process; otherwise a
// store of our own on the same folder, which goes (with its locks) when the
// caller drops it.
std::shared_ptr<boxstore::BoxStore> storeFor(const QString &folder)
{
    if (core::Registry::isPrepared<boxstore::BoxStore>()) {
        std::shared_ptr<boxstore::BoxStore> shared = core::Registry::findShared<boxstore::BoxStore>();
        // Comparing as QDir rather than as text means a trailing slash does not make the same
        // folder look different. A prepared store on another folder is passed over.
        if (QDir(shared->folder()) == QDir(folder))
            return shared;
    }
    return std::make_shared<boxstore::BoxStore>(folder);
}

// The store may be the application's own, with adapters already in place, so each id is checked
// separately: with 16 present and 17 missing, only 17 is added.
void registerMessageAdapters(boxstore::BoxStore &store)
{
    if (!store.adapters().isAdapterRegistered(16))
        store.registerAdapter(std::make_shared<const AppRemoteMessageModelAdapter>());
    if (!store.adapters().isAdapterRegistered(17))
        store.registerAdapter(std::make_shared<const AppRemoteMessageTypeAdapter>());
}

// Passes on the message as it was received, not the cleaned entry built from it.
BackgroundOutcome handOver(const QString &documents, const platform::RemoteMessage &message)
{
    if (PushInbox(documents).deliver(message))
        return BackgroundOutcome::handedOver;
    return BackgroundOutcome::failed;
}

} // namespace

namespace firebase_messaging {

// Gives null for a message that is not to be stored. Title, body and data values are cleaned; data
// keys and the message id are copied unchanged.
std::shared_ptr<AppRemoteMessageModel> entryOf(const platform::RemoteMessage &message)
{
    // This check must stay first, because the title and body are read through the notification
    // below.
    if (!message.notification || message.messageId.isEmpty())
        return nullptr;
    // The server's texts, without controls that would turn them around.
    using string_functions::withoutDirectionControls;
    auto entry = std::make_shared<AppRemoteMessageModel>();
    entry->title = withoutDirectionControls(message.notification->title);
    entry->body = withoutDirectionControls(message.notification->body);
    entry->data.reserve(size_t(message.data.size()));
    for (const auto &[key, value] : message.data)
        entry->data.push_back({boxstore::Value(key), boxstore::Value(withoutDirectionControls(value))});
    entry->messageId = message.messageId;
    return entry;
}

BackgroundOutcome firebaseMessagingBackgroundHandler(const platform::RemoteMessage &message)
{
    try {
        platform::services().push().initialize();
        const std::shared_ptr<AppRemoteMessageModel> entry = entryOf(message);
        // Decided before the preferences and the store are obtained, so an ignored message opens
        // neither.
        if (!entry) {
            qCInfo(lcPush) << "A push message without notification or id is ignored";
            return BackgroundOutcome::ignored;
        }
        const QString documents = platform::services().documents().path();
        const std::shared_ptr<MySharedPreferences> preferences = preferencesHolder();
        // Declared before the box object, so it is destroyed after it. A store made just for this
        // call is let go on every way out of the handler.
        const std::shared_ptr<boxstore::BoxStore> store =
            storeFor(documents + QLatin1Char('/') + boxstore::kStoreFolderName);
        registerMessageAdapters(*store);

        AppRemoteMessageModelBox messages(preferences);
        try {
            messages.openBoxIn(*store);
        } catch (const boxstore::BoxError &error) {
            // Only a lock leads to the inbox. Other box errors are rethrown to the outer handler,
            // so a damaged box, say, is not mistaken for a busy one.
            if (error.kind() != boxstore::BoxError::Kind::locked)
                throw;
            // The running application holds the box: it stores the message.
            return handOver(documents, message);
        }
        if (!messages.addData(entry))
            return BackgroundOutcome::duplicate;
        // Counted after the entry was added, so the badge includes the new message; a duplicate
        // returns earlier and leaves the badge as it is.
        if (platform::isMobile() && platform::services().badge().isSupported())
            platform::services().badge().setCount(messages.unViewedCount());
        return BackgroundOutcome::stored;
    } catch (const std::exception &error) {
        qCWarning(lcPush) << "A push message received in the background was not stored:" << error.what();
        return BackgroundOutcome::failed;
    }
}

} // namespace firebase_messaging
