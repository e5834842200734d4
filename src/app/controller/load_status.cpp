#include "app/controller/load_status.h"

#include "app/data/network/api_exceptions.h"
#include "app/data/repository/base_repository.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcLoadStatus, "brevalo.load")

} // namespace

QString load_status::messageOf(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const ApiExceptions *>(&error))
        return api->message;
    if (BaseRepository::isStoredCopyDamaged(error))
        return BaseRepository::messageOf(error);
    // The reader's own text names records and keys: for the log, not for people.
    qCWarning(lcLoadStatus) << "Answer not readable:" << error.what();
    return BaseRepository::kUnreadableAnswer;
}
