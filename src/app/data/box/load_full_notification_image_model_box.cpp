/*
 * Stores and finds snapshot entries under their own id, checking the 64-bit id against the 32-bit
 * key range before a lookup or a deletion.
 */
#include "app/data/box/load_full_notification_image_model_box.h"

#include <limits>

namespace {

bool isKey(qint64 id)
{
    // 4294967295 still passes; 4294967296 and -1 do not, and count as absent instead of being cut
    // down to some other entry's key.
    return id >= 0 && id <= std::numeric_limits<quint32>::max();
}

} // namespace

void LoadFullNotificationImageModelBox::putData(const Record &record)
{
    box().put(record->userNotificationId, record);
}

std::vector<LoadFullNotificationImageModelBox::Record> LoadFullNotificationImageModelBox::getIterable() const
{
    return box().values();
}

bool LoadFullNotificationImageModelBox::isExist(qint64 userNotificationId) const
{
    return getData(userNotificationId) != nullptr;
}

LoadFullNotificationImageModelBox::Record LoadFullNotificationImageModelBox::getData(qint64 userNotificationId) const
{
    // Entries are keyed by their id, so the key finds the entry directly.
    if (!isKey(userNotificationId))
        return nullptr;
    return box().get(userNotificationId);
}

void LoadFullNotificationImageModelBox::deleteData(qint64 userNotificationId)
{
    if (isKey(userNotificationId))
        box().remove(userNotificationId);
}
