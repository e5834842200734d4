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
    // An answer that is not JSON at all (a web page, a proxy's notice): the
    // address reaches a web server, but not an operations server.
    static inline const QString kNotAServer =
        QStringLiteral("This address answers, but not as an operations server. Check the host name.");

    explicit ServerRepository(std::shared_ptr<ServerService> service);

    // An accepted answer (status 200, "status" true) read whole; an answer
    // that is not JSON kNotAServer; any other answer "Internal error!"; a
    // failed request "Invalid host". An answer
    // that cannot be read throws ServerModel::FormatError.
    QCoro::Task<ServerModel> getServer(QString host);

private:
    std::shared_ptr<ServerService> _service;
};
