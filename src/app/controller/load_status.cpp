#include "app/controller/load_status.h"

#include "app/data/network/api_exceptions.h"

QString load_status::messageOf(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const ApiExceptions *>(&error))
        return api->message;
    return QString::fromUtf8(error.what());
}
