#pragma once

// Reads the ping answer into a ServerModel. A failed request never leaves as
// an exception: it becomes a refused model with its message.

#include "app/data/model/server/server_model.h"
#include "app/data/service/server/server_service.h"

#include <QCoroTask>

#include <memory>

class ServerRepository {
public:
    static inline const QString kInternalError = QStringLiteral("Internal error!");
    static inline const QString kInvalidHost = QStringLiteral("Invalid host");

    explicit ServerRepository(std::shared_ptr<ServerService> service);

    // An accepted answer (status 200, "status" true) read whole; any other
    // answer "Internal error!"; a failed request "Invalid host". An answer
    // that cannot be read throws ServerModel::FormatError.
    QCoro::Task<ServerModel> getServer(QString host);

private:
    std::shared_ptr<ServerService> _service;
};
