#include "app/data/box/app_remote_message_model_box.h"

#include <optional>

namespace {

// The entry's data "user_id" as an integer: push messages carry it as
// decimal text, mirrored alerts may carry a number.
std::optional<qint64> dataUserId(const AppRemoteMessageModel &entry)
{
    for (const boxstore::MapEntry &item : entry.data) {
        if (item.key.toText() != QLatin1String("user_id"))
            continue;
        if (item.value.kind() == boxstore::Value::Kind::Int)
            return item.value.toInt();
        bool ok = false;
        const qint64 id = item.value.toText().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

int AppRemoteMessageModelBox::unViewedCount() const
{
    const qint64 user = currentUserId();
    int count = 0;
    for (const auto &entry : box().values()) {
        if (entry && !entry->isViewed && dataUserId(*entry) == user)
            ++count;
    }
    return count;
}
